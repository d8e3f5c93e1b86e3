#ifndef HV_SCENE3D_WORLDFILEHEADER_H
#define HV_SCENE3D_WORLDFILEHEADER_H

#include <cstddef>
#include <cstdint>

namespace hv {

// The first 68 bytes of a world file. Offsets count from the file's first byte and
// 0 means none; they stay offsets and are resolved on access.
struct WorldFileHeader
{
    uint32_t m_auUnused0[3];
    uint32_t m_uMaterialCount;
    uint32_t m_uMaterials;      // offset: material count x Material
    uint32_t m_auTileSize[3];   // whole world units per tile (x, y, z)
    int32_t m_aiOrigin[3];      // grid origin in tiles, added before scaling
    uint32_t m_auTileCount[3];  // tiles along x, y, z
    uint32_t m_uTiles;          // offset: x * y * z Tile records, x fastest, then y, then z
    uint32_t m_uUnused60;
    uint32_t m_uUnused64;       // an offset nothing reads
};

static_assert(sizeof(WorldFileHeader) == 68, "the world file's header");
static_assert(offsetof(WorldFileHeader, m_auTileSize) == 20, "the world file's header");
static_assert(offsetof(WorldFileHeader, m_uTiles) == 56, "the world file's header");

} // namespace hv

#endif
