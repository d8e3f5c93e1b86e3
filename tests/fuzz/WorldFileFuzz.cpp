// Tile worlds from arbitrary bytes. The input's first word says how many of the
// following bytes are the world file; the rest is its ".render" chunk file. A
// refused world holds nothing; a loaded one walks cleanly: every tile loads or is
// refused, a loaded tile's submeshes lie wholly inside its chunk (every byte is
// read, so a sanitizer sees an overrun), and releasing every tile leaves the chunk
// cache without references.
// Not part of the normal build: the fuzz build links it with hv and the content writers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "device/Device.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/RenderFunction.h"
#include "engine/scene3d/Tile.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/World.h"
#include "engine/scene3d/WorldTileInstance.h"
#include "tests/fuzz/FuzzFile.h"

namespace {

volatile uint8_t g_uSink;

// "<input>.world" and, beside it, "<input>.render": removed when the process ends.
struct WorldFiles {
    std::string world = fuzz::InputPath() + ".world";
    std::string render = fuzz::InputPath() + ".render";
    WorldFiles() { device::SetDebugEcho(false); }
    ~WorldFiles()
    {
        unlink(world.c_str());
        unlink(render.c_str());
    }
};

WorldFiles const& Files()
{
    static WorldFiles const files;
    return files;
}

void Write(std::string const& path, uint8_t const* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
}

void Walk(std::string const& path, uint32_t slots)
{
    hv::World world;
    world.Load(path, slots);
    if (!world.HasWorldData()) {
        FUZZ_CHECK(world.GetTileCount() == 0 && world.GetMaterialCount() == 0 && world.GetHeader() == nullptr);
        FUZZ_CHECK(!world.IsLoaded());
        return;
    }
    FUZZ_CHECK(world.GetTileCount() <= 65536);
    for (uint32_t m = 0; m < world.GetMaterialCount(); ++m)
        FUZZ_CHECK(world.GetMaterial(m) != nullptr);
    uint32_t const nx = world.GetTileCount(0), ny = world.GetTileCount(1), nz = world.GetTileCount(2);
    FUZZ_CHECK(uint64_t(nx) * ny * nz == world.GetTileCount());
    // An empty axis empties the grid: walking the other two (up to 65535 x 65535
    // steps) would find nothing and only spin.
    uint32_t const slices = world.GetTileCount() != 0 ? nz : 0;
    for (uint32_t z = 0; z < slices; ++z)
        for (uint32_t y = 0; y < ny; ++y)
            for (uint32_t x = 0; x < nx; ++x) {
                hv::WorldTileInstance* tile = world.GetTileInstance(x, y, z);
                FUZZ_CHECK(tile != nullptr && tile->GetX() == x && tile->GetY() == y && tile->GetZ() == z);
                for (uint32_t s = 0; s < world.GetSubMeshCount(tile->GetTile()); ++s)
                    FUZZ_CHECK(world.GetSubMesh(tile->GetTile(), s)->m_uMaterial < world.GetMaterialCount());
                if (world.LoadTile(x, y, z) == nullptr)
                    continue;
                uint8_t sum = 0;
                for (uint32_t s = 0; s < world.GetSubMeshCount(tile->GetTile()); ++s) {
                    hv::TileSubMesh const* sub = world.GetSubMesh(tile->GetTile(), s);
                    uint64_t const bytes = uint64_t(sub->m_uTriangleCount) * 3u *
                                           hv::RenderFunction::GetStride(hv::RenderFunction::GetTileFeatures(*sub));
                    FUZZ_CHECK(sub->m_uVertexData + bytes <= tile->GetRenderDataSize());
                    uint8_t const* p = tile->GetRenderData() + sub->m_uVertexData;
                    for (uint64_t i = 0; i < bytes; ++i)
                        sum = static_cast<uint8_t>(sum + p[i]);
                }
                g_uSink = sum;
                world.ReleaseTile(x, y, z);
            }
    // A refused render file keeps no slots.
    for (uint32_t s = 0; s < world.GetCacheSlots(); ++s)
        FUZZ_CHECK(world.GetCacheEntry(s) == nullptr || world.GetCacheEntry(s)->m_uRefCount == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    WorldFiles const& files = Files();
    if (size < 4)
        return 0;
    uint32_t const said = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                          static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    size_t const worldSize = std::min<size_t>(said, size - 4);
    Write(files.world, data + 4, worldSize);
    Write(files.render, data + 4 + worldSize, size - 4 - worldSize);
    Walk(files.world, 0);
    Walk(files.world, 1);
    Walk(files.world, 3);
    return 0;
}
