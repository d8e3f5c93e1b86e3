#ifndef HV_SCENE3D_VERTEX_H
#define HV_SCENE3D_VERTEX_H

#include <cstdint>

namespace hv {

// A quantised vertex: position bytes (offset + q * scale per axis) and a normal
// index into the normal table.
struct Vertex
{
    uint8_t x;
    uint8_t y;
    uint8_t z;
    uint8_t m_uNormal;
};

static_assert(sizeof(Vertex) == 4, "a vertex");

} // namespace hv

#endif
