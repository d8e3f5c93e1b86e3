/*
 * Checks Arena::GetSpawnPos against a body of one prop and three spawn points, and
 * WorldScene::FindStyle against the StyleManager singleton. Spawn positions exist only once the
 * arena is loaded. Id 0 gives the first spawn point, a repeated id gives its first entry, and an
 * unknown id gives the zero vector.
 */
#include "tests/framework/world/WorldFixture.h"

#include <memory>
#include <sstream>

#include "engine/agents/AgentStyle.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/SpawnPointFactory.h"
#include "framework/world/StyleManager.h"
#include "tests/support/FixedPointHelpers.h"

using content::LevelArena;
using content::LevelEntry;
using fixedtest::V3;

TEST(ArenaSpawnPos, FindsTheFirstSpawnPointOrTheOneWithTheId)
{
    world_test::TestScene scene;
    scene.Enter();
    scene.RegisterFactories(); // spawn points among them
    uint32_t const spawnPoint = hvfw::SpawnPointFactory::kElementTypeId;
    uint32_t const spawnId = hvfw::SpawnPoint::kKeySpawnId;

    LevelArena body;
    body.entries.push_back(LevelEntry{world_test::kProp, "prop", 0, 1, 2, {}});
    body.entries.push_back(LevelEntry{spawnPoint, "a", 0, 10, 20, {{spawnId, 7}}});
    body.entries.push_back(LevelEntry{spawnPoint, "b", 0, 30, 40, {{spawnId, 9}}});
    body.entries.push_back(LevelEntry{spawnPoint, "c", 0, 50, 60, {{spawnId, 9}}});
    std::istringstream in(content::LevelWriter::ArenaText(body));
    hvfw::Arena arena(scene, in);
    EXPECT_EQ(arena.GetSpawnPos(0), hv::Vector3()); // nothing loaded yet
    arena.Load();
    // Entry a at (10, 20) is the first spawn point; b and c share id 9, and b, listed first, wins.
    EXPECT_EQ(arena.GetSpawnPos(0), V3(10, 20, 0));
    EXPECT_EQ(arena.GetSpawnPos(9), V3(30, 40, 0));
    EXPECT_EQ(arena.GetSpawnPos(5), hv::Vector3());
    arena.Unload();
}

TEST(WorldSceneStyles, AreTheStyleManagersAndNoneWithoutIt)
{
    static hv::AgentStyle const table[] = {{nullptr, 0, 42, "Lamp"}};
    world_test::TestScene scene;
    // The qualified call uses the base scene's lookup, which finds nothing before the manager
    // exists.
    EXPECT_EQ(scene.hvfw::WorldScene::FindStyle(42), nullptr);
    hvfw::StyleManager::Create();
    hvfw::StyleManager::sm_pInstance->Load(table, 1);
    EXPECT_EQ(scene.hvfw::WorldScene::FindStyle(42), &table[0]);
    EXPECT_EQ(scene.hvfw::WorldScene::FindStyle(0), nullptr);
    hvfw::StyleManager::Destroy();
}
