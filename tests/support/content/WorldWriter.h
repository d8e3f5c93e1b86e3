#ifndef TESTS_SUPPORT_CONTENT_WORLDWRITER_H
#define TESTS_SUPPORT_CONTENT_WORLDWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/ChunkFileWriter.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/ModelWriter.h"

// Writes tile worlds: the world file (68-byte header, materials, tile records and
// their submesh tables) and its ".render" streamed chunk file, one chunk of
// interleaved vertices per tile. The mirror of the engine's world loader. Numbers
// marked raw are 16.16 words (0x10000 = 1.0).
namespace content {

// Submesh attribute bits.
constexpr uint32_t kWorldNormals = 1, kWorldTexCoords = 2, kWorldColours = 4;

struct WorldVertex {
    int32_t position[3] = {0, 0, 0}; // raw
    int32_t normal[3] = {0, 0, 0x10000};
    int32_t texCoord[2] = {0, 0};
    uint8_t colour[4] = {255, 255, 255, 255};
};

struct WorldSubMeshDesc {
    uint32_t attributes = 0;
    uint32_t material = 0;
    std::vector<WorldVertex> vertices; // three a triangle
    // Written instead of vertices.size() / 3 when set (for damaged files).
    int64_t triangleCount = -1;
};

struct WorldTileDesc {
    int32_t boundsMin[3] = {0, 0, 0}; // raw
    int32_t boundsMax[3] = {0, 0, 0};
    std::vector<WorldSubMeshDesc> subMeshes;
    int64_t chunk = -1; // -1: the tile's own chunk, numbered as the tile
};

struct WorldDesc {
    std::vector<ModelMaterialDesc> materials;
    uint32_t tileSize[3] = {1, 1, 1}; // whole units
    int32_t origin[3] = {0, 0, 0};    // tiles
    uint32_t count[3] = {1, 1, 1};
    std::vector<WorldTileDesc> tiles; // x fastest, then y, then z; one per grid cell
    bool compressed = false;          // the render file's chunks zlib-packed
};

// Where the writer put each part, for tests that damage a file on purpose.
struct WorldLayout {
    uint32_t materials = 0, tiles = 0;
    std::vector<uint32_t> subMeshTables; // per tile (0 = none)
};

// Header field offsets of the world file.
constexpr uint32_t kWorldMaterialCount = 12, kWorldMaterials = 16, kWorldTileSize = 20, kWorldOrigin = 32,
                   kWorldCount = 44, kWorldTiles = 56;
constexpr uint32_t kWorldHeaderSize = 68, kWorldTileRecordSize = 36, kWorldSubMeshSize = 24;

// Bytes per interleaved vertex of the attribute bits.
uint32_t WorldVertexStride(uint32_t attributes);
Bytes WorldVertexBytes(uint32_t attributes, std::vector<WorldVertex> const& vertices);

Bytes WorldBytes(WorldDesc const& desc, WorldLayout* layout = nullptr);
ChunkFile WorldRenderFile(WorldDesc const& desc);
// The render file's name beside a world file's.
std::string WorldRenderPath(std::string const& worldPath);
// Writes the world file and its render file.
bool WriteWorld(std::string const& worldPath, WorldDesc const& desc);

// A world of count[0] x count[1] x count[2] cells of size x size x size units: each
// tile a square at height 0 of its cell, textured with material 0.
WorldDesc GridWorld(uint32_t countX, uint32_t countY, uint32_t countZ, uint32_t size);

} // namespace content

#endif
