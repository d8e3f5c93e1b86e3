#include <gtest/gtest.h>

#include <memory>

#include "device/Device.h"
#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPoolOwner.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/SpawnPointFactory.h"
#include "framework/world/Volume.h"
#include "framework/world/VolumeFactory.h"
#include "tests/engine/physics/FakeAnimation.h"

using fixedtest::F;
using fixedtest::V3;

namespace {

// A scene with physics, and an arena stand-in whose container the entries join.
struct LevelScene : hv::ContextPoolOwner {
    phys_test::FakeScene services;
    hv::CollisionPool* sensors = services.pools.AddDefinition("Sensor", 0xFF000000u, false);
    hv::CollisionPool* doors = services.pools.AddDefinition("Door", 0x00FF0000u, false);

    hv::ContextPool* GetContextPool() override { return &services.pool; }
};

struct ArenaStandIn : hv::Agent, hv::AgentContainer {
    explicit ArenaStandIn(hv::ContextPool& pool) : hv::Agent(pool), hv::AgentContainer(this) {}
    void Update(uint32_t) override {}
};

// Fills in only type, position, scene and container. Every other field keeps its AgentEntry
// default.
hv::AgentEntry Entry(LevelScene& scene, hv::AgentContainer* container, uint32_t type, double x, double y)
{
    hv::AgentEntry e;
    e.m_uElementType = type;
    e.m_vPosition = V3(x, y, 0);
    e.m_pScene = &scene;
    e.m_pContainer = container;
    return e;
}

// Pool attributes name a pool by the hash of its definition name, so these match the pools
// LevelScene defines.
uint32_t const kSensor = hv::HashString("Sensor");
uint32_t const kDoor = hv::HashString("Door");

} // namespace

TEST(VolumeFactory, BuildsAVolumeFromItsEntryWithTheStyleBeforeTheEntrysAttributes)
{
    LevelScene scene;
    ArenaStandIn arena(scene.services.pool);
    // The style sets width 10 and height 20, and the entry sets width 40 and the Sensor pool.
    // Since the style is applied first, the entry's width 40 wins while the style's height 20
    // stays. Without a style, the height keeps the volume's own default of 1.
    hv::KeyValuePair const stylePairs[] = {{hvfw::Volume::kKeyWidth, 10}, {hvfw::Volume::kKeyHeight, 20}};
    hv::AgentStyle const style{stylePairs, 2, hv::HashString("Box"), "Box"};
    hv::KeyValuePair const pairs[] = {{hvfw::Volume::kKeyWidth, 40}, {hvfw::Volume::kKeyPool, kSensor}};

    struct Case {
        char const* what;
        hv::AgentStyle const* style;
        hv::Fixed width, height;
    };
    Case const cases[] = {{"with a style", &style, F(40), F(20)}, {"without a style", nullptr, F(40), F(1)}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hvfw::VolumeFactory factory;
        EXPECT_EQ(factory.GetElementTypeId(), hv::HashString("Volume"));
        hv::AgentEntry entry = Entry(scene, &arena, factory.GetElementTypeId(), 30, 60);
        // The entry places the volume at (30, 60), joins it to the arena and puts it into the pool
        // named by the entry's pool attribute.
        std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, c.style, hv::AttributeList(pairs, 2)));
        auto* volume = hv::dynamic_downcast<hvfw::Volume>(agent.get());
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->GetWidth(), c.width);
        EXPECT_EQ(volume->GetHeight(), c.height);
        EXPECT_EQ(volume->GetPosition(), V3(30, 60, 0));
        EXPECT_EQ(volume->GetParticle().m_vPosition, V3(30, 60, 0));
        EXPECT_EQ(volume->GetParticle().GetVelocity(), hv::Vector3()); // placing it gave it no speed
        EXPECT_EQ(volume->GetParent(), static_cast<hv::Agent*>(&arena));
        EXPECT_TRUE(volume->IsInitialised());
        // Live, so in the engine, and its hull in the pool the entry named.
        EXPECT_TRUE(volume->IsInPhysicsEngine());
        EXPECT_TRUE(scene.services.HasParticle(&volume->GetParticle()));
        EXPECT_TRUE(scene.sensors->Contains(&volume->GetHull()));
        // With no owner given, the hull's owner is the volume itself.
        EXPECT_EQ(volume->GetHull().m_pOwner, static_cast<hv::RTTIBase*>(volume));
        agent.reset();
        // Deleting a volume still in the engine takes it out.
        EXPECT_EQ(scene.sensors->GetCount(), 0u);
        EXPECT_TRUE(scene.services.engine.m_particles.empty());
    }
}

TEST(Volume, ThePoolAttributeMovesTheHullOnlyWhileInTheEngine)
{
    LevelScene scene;
    // Built with the Sensor pool but not yet in the engine, so no pool holds its hull.
    hvfw::Volume volume(scene.services.pool, kSensor);
    EXPECT_TRUE(volume.HandleAction(hvfw::Volume::kKeyPool, kDoor)); // outside: only stored
    EXPECT_EQ(volume.GetPoolId(), kDoor);
    EXPECT_EQ(scene.doors->GetCount(), 0u);

    volume.AddToPhysicsEngine();
    volume.AddToPhysicsEngine(); // once only
    // The second add changed nothing: one hull in Door and one particle.
    EXPECT_EQ(scene.doors->GetCount(), 1u);
    EXPECT_EQ(scene.services.engine.m_particles.size(), 1u);

    // While live, a new pool id moves the hull from Door to Sensor, and the particle stays in the
    // engine.
    EXPECT_TRUE(volume.HandleAction(hvfw::Volume::kKeyPool, kSensor));
    EXPECT_EQ(scene.doors->GetCount(), 0u);
    EXPECT_TRUE(scene.sensors->Contains(&volume.GetHull()));
    EXPECT_EQ(scene.services.engine.m_particles.size(), 1u);

    // A pool the scene does not have: the volume is in the engine but hears nothing.
    volume.HandleAction(hvfw::Volume::kKeyPool, hv::HashString("Nowhere"));
    // The hull has left Sensor but the particle has not left the engine, so the volume still
    // counts as in it.
    EXPECT_TRUE(volume.IsInPhysicsEngine());
    EXPECT_EQ(scene.sensors->GetCount(), 0u);

    volume.RemoveFromPhysicsEngine();
    // A second remove is harmless.
    volume.RemoveFromPhysicsEngine();
    EXPECT_FALSE(volume.IsInPhysicsEngine());
    EXPECT_TRUE(scene.services.engine.m_particles.empty());
}

TEST(Volume, ManualEntryNeedsAnEngineAndAPool)
{
    LevelScene scene;
    // A ready context pool whose service pointers are all null, so no physics engine can be
    // reached through it.
    hv::ContextPool bare{1, nullptr, nullptr, nullptr, nullptr, nullptr};
    struct Case {
        char const* what;
        hv::ContextPool* pool;
        uint32_t poolId;
        bool enters;
    };
    // A pool id of 0 names no pool and the bare pool has no engine. Either keeps
    // AddToPhysicsEngineManually from entering, and the manual remove must leave every case out.
    Case const cases[] = {
        {"engine and pool", &scene.services.pool, kSensor, true},
        {"no pool named", &scene.services.pool, 0, false},
        {"no physics", &bare, kSensor, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hvfw::Volume volume(*c.pool, c.poolId);
        volume.AddToPhysicsEngineManually();
        EXPECT_EQ(volume.IsInPhysicsEngine(), c.enters);
        volume.AddToPhysicsEngine(); // without an engine this must not crash either
        volume.RemoveFromPhysicsEngineManually();
        EXPECT_FALSE(volume.IsInPhysicsEngine());
    }
}

TEST(Volume, PositionFixedFlagAndOwner)
{
    LevelScene scene;
    phys_test::Owner door;
    hvfw::Volume volume(scene.services.pool, kSensor, &door);
    EXPECT_EQ(volume.GetHull().m_pOwner, static_cast<hv::RTTIBase*>(&door));

    volume.SetPosition(V3(5, 6, 0));
    // A move to a new place sets m_bMoved. The flag is cleared by hand before trying the same
    // place again.
    EXPECT_TRUE(volume.GetParticle().m_bMoved);
    volume.GetParticle().m_bMoved = false;
    volume.SetPosition(V3(5, 6, 0));
    EXPECT_FALSE(volume.GetParticle().m_bMoved); // the same place is no move

    // "fixed" is the volume's, and the entity sees it too (it does not know it).
    EXPECT_FALSE(volume.HandleAction(hvfw::Volume::kKeyFixed, 1));
    EXPECT_TRUE(volume.GetParticle().m_bFixed);
    // A value of 0 clears the particle's fixed flag again.
    volume.HandleAction(hvfw::Volume::kKeyFixed, 0);
    EXPECT_FALSE(volume.GetParticle().m_bFixed);
    // Keys of the agent still reach it.
    EXPECT_TRUE(volume.HandleAction(hv::Agent::kKeyId, 77));
    // kKeyId sets the agent's name to the value given.
    EXPECT_EQ(volume.GetName(), 77u);
}

namespace {

// Counts OnCollision calls. It takes Volume's constructors unchanged.
struct Tripwire : hvfw::Volume {
    using hvfw::Volume::Volume;
    void OnCollision(hv::CollisionInfo const&) override { ++hits; }
    int hits = 0;
};

} // namespace

TEST(Volume, HearsWhatCrossesIt)
{
    LevelScene scene;
    hv::CollisionPool* movers = scene.services.pools.AddDefinition("Movers", 0xFFFFFFFFu, false);
    // The notify interaction makes a Movers hull touching a Sensor hull report a collision without
    // pushing either one.
    scene.services.pools.SetInteraction(hv::HashString("Movers"), kSensor, hv::InteractionType::eNotify);
    Tripwire wire(scene.services.pool, kSensor);
    // A fixed sensor 10 wide and 100 high at x 50, in the ball's path along y 0.
    wire.HandleAction(hvfw::Volume::kKeyWidth, 10);
    wire.HandleAction(hvfw::Volume::kKeyHeight, 100);
    wire.SetPosition(V3(50, 0, 0));
    wire.HandleAction(hvfw::Volume::kKeyFixed, 1);
    wire.AddToPhysicsEngine();

    phys_test::Box ball(0, 0, 4, 4);
    movers->addHull(&ball.hull);
    scene.services.engine.AddParticle(&ball.particle);
    // Speed 2 over 60 steps of 1 is enough to carry the ball past x 50 and beyond 100, but only if
    // the wire never blocks it.
    ball.SetVelocity(V3(2, 0));
    for (int i = 0; i < 60; ++i)
        scene.services.engine.step(1);
    EXPECT_GT(wire.hits, 0);
    EXPECT_EQ(wire.GetParticle().m_vPosition, V3(50, 0, 0)); // it only listens
    EXPECT_GT(ball.particle.m_vPosition.x, F(100));           // and lets the ball through
    // The ball is a local declared after the scene, so it is destroyed first. It is taken out of
    // the engine and pool here so that neither keeps its pointers.
    scene.services.engine.RemoveParticle(&ball.particle);
    movers->removeHull(&ball.hull);
}

TEST(SpawnPointFactory, BuildsANamedPointWithItsSpawnId)
{
    LevelScene scene;
    ArenaStandIn arena(scene.services.pool);
    hvfw::SpawnPointFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), hv::HashString("SpawnPoint"));
    // The spawn id is 7, and the agent's id key becomes its name, the hash of "Pan0".
    hv::KeyValuePair const pairs[] = {{hvfw::SpawnPoint::kKeySpawnId, 7}, {hv::Agent::kKeyId, hv::HashString("Pan0")}};
    hv::AgentEntry entry = Entry(scene, &arena, factory.GetElementTypeId(), -12, 340);
    std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, nullptr, hv::AttributeList(pairs, 2)));
    auto* point = hv::dynamic_downcast<hvfw::SpawnPoint>(agent.get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetSpawnId(), 7u);
    EXPECT_EQ(point->GetName(), hv::HashString("Pan0"));
    EXPECT_EQ(point->GetPosition(), V3(-12, 340, 0));
    EXPECT_EQ(point->GetParent(), static_cast<hv::Agent*>(&arena));
    EXPECT_TRUE(point->IsInitialised());
    // A spawn point puts nothing into the physics engine.
    EXPECT_TRUE(scene.services.engine.m_particles.empty());

    // An entry that names no container gives a point without a parent.
    hv::AgentEntry loose = Entry(scene, nullptr, factory.GetElementTypeId(), 1, 2);
    // Neither a container nor any attributes: the point is still built and simply has no parent.
    std::unique_ptr<hv::Agent> free(factory.CreateAgent(&loose, nullptr, hv::AttributeList()));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetParent(), nullptr);
}

TEST(PlacedEntityFactory, AnEntryWithoutASceneBuildsNothing)
{
    hvfw::SpawnPointFactory points;
    hvfw::VolumeFactory volumes;
    for (hv::AgentFactory* factory : {static_cast<hv::AgentFactory*>(&points), static_cast<hv::AgentFactory*>(&volumes)}) {
        hv::AgentEntry entry;
        entry.m_uElementType = factory->GetElementTypeId();
        // Cleared for each factory, so the count below is this factory's alone.
        device::ClearDebugLines();
        EXPECT_EQ(factory->CreateAgent(&entry, nullptr, hv::AttributeList()), nullptr);
        EXPECT_EQ(factory->CreateAgent(nullptr, nullptr, hv::AttributeList()), nullptr);
        // Each refused build, first for an entry with no scene and then for a null entry, adds one
        // debug line, hence two.
        EXPECT_EQ(device::DebugLines().size(), 2u);
    }
}
