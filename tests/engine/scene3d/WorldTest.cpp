// hv::World and hv::WorldTileInstance: the grid of a world file, tiles streamed in
// and out of the render file's chunk cache (also as a camera moves over the world),
// material overrides, and damaged files.
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/Tile.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/World.h"
#include "engine/scene3d/WorldTileInstance.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/WorldWriter.h"

namespace {

using content::WorldDesc;
using hv::Fixed;
using hv::Vector3;
using hv::World;
using hv::WorldTileInstance;

// These tests write world files under Root() and load them through hv::World, reading failures
// from the device's debug lines.
class WorldTest : public DeviceTest
{
protected:
    // A failed write is reported with EXPECT, so the Load that follows still runs and reports as
    // well.
    std::string Write(WorldDesc const& desc, std::string const& name = "Meadow.world")
    {
        std::string path = Root() + "/" + name;
        EXPECT_TRUE(content::WriteWorld(path, desc));
        return path;
    }

    // desc is written first and the world file is then replaced with bytes. Only the world file
    // carries the damage; what WriteWorld puts beside it comes from the intact desc.
    std::string Write(content::Bytes const& bytes, WorldDesc const& desc)
    {
        std::string path = Write(desc);
        EXPECT_TRUE(content::WriteFile(path, bytes));
        return path;
    }

    // References the cache holds, over all its slots.
    static uint32_t HeldReferences(World const& world)
    {
        // The count is summed over every slot, whichever tile holds it, so a leak or an extra
        // release anywhere changes the total.
        uint32_t n = 0;
        for (uint32_t s = 0; s < world.GetCacheSlots(); ++s)
            n += world.GetCacheEntry(s)->m_uRefCount;
        return n;
    }

    static void ExpectEmpty(World const& world)
    {
        EXPECT_FALSE(world.HasWorldData());
        EXPECT_EQ(world.GetTileCount(), 0u);
        EXPECT_EQ(world.GetMaterialCount(), 0u);
        EXPECT_FALSE(world.IsLoaded()); // the render file is not opened
    }
};

// There are two tiles of 10 along x and one along y and z; y cells are made 5 high and the grid is
// shifted one tile toward -x. Tile 0's cell starts at -10, and tile 1's runs from the origin to
// (10, 5, 10).
TEST_F(WorldTest, TheGridPlacesEachTileInItsCell)
{
    WorldDesc desc = content::GridWorld(2, 1, 1, 10);
    desc.tileSize[1] = 5;
    desc.origin[0] = -1;
    World world;
    world.Load(Write(desc), 0);
    ASSERT_TRUE(world.HasWorldData());
    EXPECT_EQ(world.GetWorldNameId(), hv::HashString(world.GetWorldName()));
    EXPECT_EQ(world.GetName(), Root() + "/Meadow.render");
    WorldTileInstance* second = world.GetTileInstance(1, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTile(), world.GetTile(1));
    EXPECT_EQ(std::make_tuple(second->GetX(), second->GetY(), second->GetZ()), std::make_tuple(1, 0, 0));
    EXPECT_EQ(second->GetCellBox().m_vMin, Vector3());
    EXPECT_EQ(second->GetCellBox().m_vMax, Vector3(Fixed(10), Fixed(5), Fixed(10)));
    // Corner 7 is the maximum corner.
    EXPECT_EQ(second->GetCellBox().m_avCorners[7], Vector3(Fixed(10), Fixed(5), Fixed(10)));
    EXPECT_EQ(world.GetTileInstance(0, 0, 0)->GetCellBox().m_vMin, Vector3(Fixed(-10), Fixed(0), Fixed(0)));
    // The bounds box is not the cell box: the cell moved with the origin and starts at 0, while
    // the bounds still start at 10.
    EXPECT_EQ(second->GetBoundsBox().m_vMin, Vector3(Fixed(10), Fixed(0), Fixed(0)));
    // Load alone leaves tiles unloaded; only LoadTile loads them.
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_TRUE(second->GetVisible());
    // Indexes past any count give null, and so does LoadTile outside the grid.
    EXPECT_EQ(world.GetTileInstance(2, 0, 0), nullptr);
    EXPECT_EQ(world.GetTileInstance(0, 1, 0), nullptr);
    EXPECT_EQ(world.LoadTile(0, 0, 1), nullptr);
}

TEST_F(WorldTest, AWorldFileThatCannotBeOpenedLeavesTheWorldEmpty)
{
    World world;
    world.Load(Root() + "/Nowhere.world", 0);
    ExpectEmpty(world);
    EXPECT_EQ(world.GetTileInstance(0, 0, 0), nullptr);
    // Releasing a tile of an empty world must simply return.
    world.ReleaseTile(0, 0, 0);
}

TEST_F(WorldTest, TheCacheHandsOutChunksByReference)
{
    std::string const path = Write(content::GridWorld(3, 1, 1, 4));
    World world;
    // One cache slot turns cache mode on; while one tile holds that slot, no other tile can load.
    world.Load(path, 1);
    ASSERT_TRUE(world.IsCacheMode());
    WorldTileInstance* first = world.LoadTile(0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_NE(first->GetRenderData(), nullptr);
    EXPECT_EQ(world.LoadTile(1, 0, 0), nullptr); // the one slot is held
    EXPECT_FALSE(world.GetTileInstance(1, 0, 0)->IsLoaded());
    // Releasing the last reference frees the slot and takes the render data away, so tile 1 can
    // now load.
    world.ReleaseTile(0, 0, 0);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(first->GetRenderData(), nullptr);
    EXPECT_NE(world.LoadTile(1, 0, 0), nullptr);

    // Twice loaded, twice released.
    world.LoadTile(1, 0, 0);
    world.ReleaseTile(1, 0, 0);
    EXPECT_TRUE(world.GetTileInstance(1, 0, 0)->IsLoaded());
    world.ReleaseTile(1, 0, 0);
    EXPECT_FALSE(world.GetTileInstance(1, 0, 0)->IsLoaded());
    // Releasing what is not loaded takes nothing from anyone.
    world.LoadTile(2, 0, 0);
    world.ReleaseTile(1, 0, 0);
    // Only tile 2's reference is counted: releasing the unloaded tile 1 changed nothing.
    EXPECT_EQ(HeldReferences(world), 1u);
    world.ReleaseTile(2, 0, 0);
    EXPECT_EQ(HeldReferences(world), 0u);
}

TEST_F(WorldTest, ReadWholeATileStaysLoaded)
{
    World world;
    // With zero slots the render file is read whole, so a tile stays loaded through any number of
    // releases.
    world.Load(Write(content::GridWorld(2, 1, 1, 4)), 0);
    ASSERT_FALSE(world.IsCacheMode());
    WorldTileInstance* tile = world.LoadTile(1, 0, 0);
    ASSERT_NE(tile, nullptr);
    world.ReleaseTile(1, 0, 0);
    world.ReleaseTile(1, 0, 0);
    EXPECT_TRUE(tile->IsLoaded());
    // The chunk holds the square's six vertices, position then texture coordinates.
    hv::TileSubMesh const* square = world.GetSubMesh(tile->GetTile(), 0);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_uTriangleCount, 2u);
    int32_t first[5];
    // The first five int32 words of the vertex data are the first vertex: x is 4 << 16 and the
    // last texture coordinate is 0.
    std::memcpy(first, tile->GetRenderData() + square->m_uVertexData, sizeof first);
    EXPECT_EQ(first[0], 4 << 16);
    EXPECT_EQ(first[4], 0);
}

TEST_F(WorldTest, PackedRenderFilesNeedTheCache)
{
    WorldDesc desc = content::GridWorld(2, 1, 1, 4);
    desc.compressed = true;
    std::string const path = Write(desc);
    World cached;
    // With compressed render data, a cached load still reads the first vertex's x as 4 << 16,
    // while the whole-file world refuses the tile and writes one debug line.
    cached.Load(path, 1);
    WorldTileInstance* tile = cached.LoadTile(1, 0, 0);
    ASSERT_NE(tile, nullptr);
    int32_t x;
    std::memcpy(&x, tile->GetRenderData(), sizeof x);
    EXPECT_EQ(x, 4 << 16);

    World whole;
    whole.Load(path, 0);
    device::ClearDebugLines();
    EXPECT_EQ(whole.LoadTile(1, 0, 0), nullptr);
    EXPECT_EQ(device::DebugLines().size(), 1u);
}

TEST_F(WorldTest, OverridesAreToldEvenWhenNothingChanges)
{
    // Each material event is recorded by value; the tile passes it through as EventData.
    struct Listener : hv::EventListener<WorldTileInstance> {
        std::vector<WorldTileInstance::MaterialEvent> seen;
        void OnEventOccurred(WorldTileInstance*, hv::EventData const* data) override
        {
            seen.push_back(*static_cast<WorldTileInstance::MaterialEvent const*>(data));
        }
    } listener;
    World world;
    world.Load(Write(content::GridWorld(1, 1, 1, 4)), 0);
    WorldTileInstance* tile = world.GetTileInstance(0, 0, 0);
    tile->AddEventListener(&listener);
    hv::Material const* own = world.GetMaterial(0);
    // Setting the tile's own material as an override still raises an event, with old and new the
    // same.
    tile->SetMaterialOverride(0, own);
    hv::Material other = *own;
    tile->SetMaterialOverride(0, &other);
    EXPECT_EQ(tile->GetMaterial(0), &other);
    // Null removes the override, and GetMaterial falls back to the world's material.
    tile->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(tile->GetMaterial(0), own);
    ASSERT_EQ(listener.seen.size(), 3u);
    EXPECT_EQ(listener.seen[0].m_pOld, own);
    EXPECT_EQ(listener.seen[0].m_pNew, own);
    EXPECT_EQ(listener.seen[1].m_pNew, &other);
    EXPECT_EQ(listener.seen[2].m_pOld, &other);
    EXPECT_EQ(listener.seen[2].m_pNew, nullptr);
    tile->SetMaterialOverride(1, &other); // past the table
    EXPECT_EQ(listener.seen.size(), 3u);
    tile->RemoveEventListener(&listener);
}

TEST_F(WorldTest, ATileWithoutASubmeshTableHasNoSubmeshes)
{
    WorldDesc desc = content::GridWorld(1, 1, 1, 4);
    content::WorldLayout layout;
    content::Bytes bytes = content::WorldBytes(desc, &layout);
    content::SetU32(bytes, layout.tiles + 28, 0); // the count stays 1
    World world;
    world.Load(Write(bytes, desc), 0);
    ASSERT_TRUE(world.HasWorldData());
    // With that word zeroed, the tile reports no submeshes, and GetSubMesh gives null even for
    // index 0.
    EXPECT_EQ(world.GetSubMeshCount(world.GetTile(0)), 0u);
    EXPECT_EQ(world.GetSubMesh(world.GetTile(0), 0), nullptr);
}

// Each kind of damage makes Load refuse the whole file: the world ends up as empty as one never
// loaded, with exactly one debug line naming the file.
TEST_F(WorldTest, DamagedWorldFilesAreRefusedWhole)
{
    WorldDesc const desc = content::GridWorld(2, 2, 1, 4);
    content::WorldLayout layout;
    content::Bytes const good = content::WorldBytes(desc, &layout);
    struct Case {
        char const* what;
        std::function<void(content::Bytes&)> damage;
    } const cases[] = {
        {"shorter than its header", [](content::Bytes& b) { b.resize(60); }},
        {"materials past the end", [](content::Bytes& b) { content::SetU32(b, content::kWorldMaterialCount, 900); }},
        {"materials at no offset", [](content::Bytes& b) { content::SetU32(b, content::kWorldMaterials, 0); }},
        {"materials misaligned",
         [&](content::Bytes& b) { content::SetU32(b, content::kWorldMaterials, layout.materials + 2); }},
        {"texture name not ended", [&](content::Bytes& b) { std::memset(&b[layout.materials + 108], 'a', 32); }},
        {"too many tiles along x", [](content::Bytes& b) { content::SetU32(b, content::kWorldCount, 70000); }},
        {"too many tiles in all",
         [](content::Bytes& b) {
             // At 41 along each axis the grid holds 41 x 41 x 41 = 68921 tiles in all.
             for (uint32_t i = 0; i < 3; ++i)
                 content::SetU32(b, content::kWorldCount + 4 * i, 41);
         }},
        {"tiles past the end", [](content::Bytes& b) { content::SetU32(b, content::kWorldCount + 4, 300); }},
        {"submeshes past the end", [&](content::Bytes& b) { content::SetU32(b, layout.tiles + 24, 1000); }},
        {"a submesh's material unknown",
         [&](content::Bytes& b) { content::SetU32(b, layout.subMeshTables[3] + 20, 1); }},
    };
    for (Case const& c : cases) {
        content::Bytes bytes = good;
        c.damage(bytes);
        std::string const path = Write(bytes, desc);
        device::ClearDebugLines();
        World world;
        // The world is loaded with two slots, yet ExpectEmpty also needs the render file to stay
        // unopened.
        world.Load(path, 2);
        ExpectEmpty(world);
        std::vector<std::string> const lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // rfind from position 0 can match only at the start, so this checks that the line begins
        // with World, the path and a colon.
        EXPECT_EQ(lines[0].rfind("World " + path + ": ", 0), 0u) << c.what << ": " << lines[0];
    }
}

// A grid empty along one axis but 65535 long along the others holds no tile, and
// loading it does no work per cell (it once walked 65535 x 65535 empty rows).
TEST_F(WorldTest, AGridEmptyAlongOneAxisHoldsNoTile)
{
    WorldDesc const desc = content::GridWorld(1, 1, 1, 4);
    content::Bytes bytes = content::WorldBytes(desc);
    // The counts along x, y and z sit at kWorldCount, +4 and +8; x is set to 0 and the other two
    // to 65535.
    content::SetU32(bytes, content::kWorldCount, 0);
    content::SetU32(bytes, content::kWorldCount + 4, 65535);
    content::SetU32(bytes, content::kWorldCount + 8, 65535);
    World world;
    world.Load(Write(bytes, desc), 0);
    ASSERT_TRUE(world.HasWorldData());
    EXPECT_EQ(world.GetTileCount(), 0u);
}

TEST_F(WorldTest, ATileWhoseChunkIsTooShortIsNotLoaded)
{
    WorldDesc desc = content::GridWorld(2, 1, 1, 4);
    // Tile 1's submesh claims three triangles where its chunk holds two.
    desc.tiles[1].subMeshes[0].triangleCount = 3; // one triangle more than the chunk holds
    World world;
    world.Load(Write(desc), 1);
    device::ClearDebugLines();
    // The cache has one slot. The refused load writes one debug line and must hand the slot back,
    // as the zero reference count and the tile 0 load after it show.
    EXPECT_EQ(world.LoadTile(1, 0, 0), nullptr);
    EXPECT_EQ(device::DebugLines().size(), 1u);
    EXPECT_FALSE(world.GetTileInstance(1, 0, 0)->IsLoaded());
    EXPECT_EQ(HeldReferences(world), 0u); // the chunk went back
    EXPECT_NE(world.LoadTile(0, 0, 0), nullptr);
}

// Keeps loaded exactly the tiles whose cells the camera sees; counts the changes.
struct Streamer {
    explicit Streamer(World& w) : world(w) {}

    World& world;
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> held;
    int in = 0, out = 0;

    // Gathers the cells in the y = 0 row whose boxes the frustum contains. It releases the tiles
    // no longer seen before loading the new ones, so slots freed in this step are free for the
    // loads. At the end, held equals the seen set.
    void Follow(hv::Camera3D const& camera)
    {
        std::set<std::tuple<uint32_t, uint32_t, uint32_t>> seen;
        for (uint32_t z = 0; z < world.GetTileCount(2); ++z)
            for (uint32_t x = 0; x < world.GetTileCount(0); ++x)
                if (camera.GetFrustum().ContainsAxisAlignedBox(world.GetTileInstance(x, 0, z)->GetCellBox()))
                    seen.insert(std::make_tuple(x, 0u, z));
        for (auto const& t : held)
            if (seen.count(t) == 0) {
                world.ReleaseTile(std::get<0>(t), std::get<1>(t), std::get<2>(t));
                ++out;
            }
        for (auto const& t : seen)
            if (held.count(t) == 0) {
                // Every load must succeed, so the cache must be able to hold every tile seen in
                // one step.
                EXPECT_NE(world.LoadTile(std::get<0>(t), std::get<1>(t), std::get<2>(t)), nullptr);
                ++in;
            }
        held = seen;
    }
};

TEST_F(WorldTest, TilesStreamInAndOutAsTheCameraMoves)
{
    // Eight by eight tiles of 10 units; the camera looks along -z from above the
    // ground and sees about 30 units ahead.
    World world;
    // Eight tiles of 10 on x and z make 80 units each way. The camera stays over x = 35 and moves
    // from z = 85 down to 5, 8 units per step, loading tiles ahead and dropping tiles behind.
    world.Load(Write(content::GridWorld(8, 1, 8, 10)), 16);
    hv::Camera3D camera;
    camera.SetFrustum(Fixed(60), Fixed(60), Fixed(1), Fixed(30));
    Streamer streamer(world);
    for (int step = 0; step <= 10; ++step) {
        camera.SetPosition(Vector3(Fixed(35), Fixed(5), Fixed(85 - 8 * step)));
        streamer.Follow(camera);
        uint32_t loaded = 0;
        for (uint32_t i = 0; i < world.GetTileCount(); ++i) {
            WorldTileInstance* tile = world.GetTileInstance(i % 8, 0, i / 8);
            bool const wanted = streamer.held.count(std::make_tuple(i % 8, 0u, i / 8)) != 0;
            // At every step the loaded tiles are exactly the held ones, and each holds one
            // reference, so the reference count equals the number loaded.
            EXPECT_EQ(tile->IsLoaded(), wanted) << "step " << step << ", tile " << i;
            loaded += tile->IsLoaded() ? 1 : 0;
        }
        EXPECT_GT(loaded, 0u);
        EXPECT_EQ(HeldReferences(world), loaded) << "step " << step;
    }
    // Over eleven steps more than eight tiles go out, and more come in than go out, since the last
    // view is still held.
    EXPECT_GT(streamer.out, 8);
    EXPECT_GT(streamer.in, streamer.out);
    // Turned round, the camera sees nothing of the world: every tile goes.
    camera.SetRotation(hv::Quaternion(Vector3(Fixed(0), Fixed(1), Fixed(0)), Fixed(180)));
    // At z = 120 and facing +z, the camera has the grid, which ends at z = 80, behind it.
    camera.SetPosition(Vector3(Fixed(35), Fixed(5), Fixed(120)));
    streamer.Follow(camera);
    EXPECT_TRUE(streamer.held.empty());
    EXPECT_EQ(HeldReferences(world), 0u);
    for (uint32_t i = 0; i < world.GetTileCount(); ++i)
        EXPECT_FALSE(world.GetTileInstance(i % 8, 0, i / 8)->IsLoaded());
}

} // namespace
