#ifndef HV_SCENE3D_MODELTRIANGLE_H
#define HV_SCENE3D_MODELTRIANGLE_H

#include <cstdint>

namespace hv {

// Three corners, each a vertex index into a key frame's vertex array and a
// texture-coordinate index, in the same corner order.
struct ModelTriangle
{
    uint16_t m_auVertex[3];
    uint16_t m_auTexCoord[3];
};

static_assert(sizeof(ModelTriangle) == 12, "a triangle record");

} // namespace hv

#endif
