#ifndef HV_SCENE3D_MESHRENDERDATA_H
#define HV_SCENE3D_MESHRENDERDATA_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/scene3d/Matrix4.h"

namespace hv {

// One mesh in one key frame (60 bytes): how to de-quantise its vertices, its box,
// and references (see ModelFile::FixupPointer) to its arrays.
struct MeshRenderData
{
    Fixed m_afScale[3];
    Fixed m_afOffset[3];
    Fixed m_afBoundsMin[3]; // object space
    Fixed m_afBoundsMax[3];
    uint32_t m_uVertices;  // Vertex per vertex index
    uint32_t m_uColours;   // 4 bytes (r, g, b, a) per vertex index; 0 = none
    uint32_t m_uTexCoords; // Vector2 (u, v) per texture-coordinate index; 0 = none
};

static_assert(sizeof(MeshRenderData) == 60, "a frame's mesh record");

// translation(offset) * scale(scale): maps quantised vertex bytes to object space.
Matrix4 CreateCompressedToObject(MeshRenderData const* data);

} // namespace hv

#endif
