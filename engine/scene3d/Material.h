#ifndef HV_SCENE3D_MATERIAL_H
#define HV_SCENE3D_MATERIAL_H

#include <cstddef>
#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// A material record of a model file (172 bytes). Owners may change a loaded record
// in place (colours, flags, texture matrix); the loader guarantees that the texture
// name is terminated inside its 32 bytes.
struct Material
{
    uint32_t m_uId;       // the renderer keeps one batch per id
    uint32_t m_uNameHash; // djb2 of the material's name
    uint8_t m_auUnused8[32];
    Fixed m_afAmbient[4]; // RGBA
    Fixed m_afDiffuse[4]; // also the colour while the material is applied
    Fixed m_afEmission[4];
    Fixed m_afSpecular[4];
    uint32_t m_uUnused104;
    char m_acTexture[32]; // base name of the ".tex" file; empty = untextured
    Fixed m_fTexTranslateU;
    Fixed m_fTexTranslateV;
    Fixed m_fTexRotation; // degrees about the texture's z axis
    Fixed m_fTexScaleU;
    Fixed m_fTexScaleV;
    uint8_t m_auUnused160[2];
    uint8_t m_uWrapS; // non-zero repeat, zero clamp to edge
    uint8_t m_uWrapT;
    uint8_t m_uDecal;
    uint8_t m_uLit;              // use vertex normals
    uint8_t m_uUseVertexColours;
    uint8_t m_uAlphaBlend;       // blended, with an alpha test
    uint8_t m_uNoDepthWrite;     // blended, no depth writes, drawn after all others
    uint8_t m_auUnused169[3];

    bool IsTextured() const { return m_acTexture[0] != '\0'; }
};

static_assert(sizeof(Material) == 172, "a material record");
static_assert(offsetof(Material, m_afAmbient) == 40, "a material record");
static_assert(offsetof(Material, m_acTexture) == 108, "a material record");
static_assert(offsetof(Material, m_uWrapS) == 162, "a material record");
static_assert(offsetof(Material, m_uNoDepthWrite) == 168, "a material record");

} // namespace hv

#endif
