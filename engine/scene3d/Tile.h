#ifndef HV_SCENE3D_TILE_H
#define HV_SCENE3D_TILE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One grid cell of a world file (36 bytes): its bounds and its submeshes, whose
// vertex data lie in one chunk of the world's render file.
struct Tile
{
    Fixed m_afBoundsMin[3];
    Fixed m_afBoundsMax[3];
    uint32_t m_uSubMeshCount;
    uint32_t m_uSubMeshes; // offset: submesh count x TileSubMesh; 0 = none
    uint32_t m_uChunk;     // chunk index in the render file
};

static_assert(sizeof(Tile) == 36, "a tile record");

} // namespace hv

#endif
