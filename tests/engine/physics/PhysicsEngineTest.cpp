/*
 * Checks PhysicsEngine on its own: the constructor's defaults, Verlet integration with damping and
 * fixed particles, how global force and acceleration are applied and cleared, and how the round
 * count given to step drives constraint resolution and collision. It also covers the queues that
 * defer particle additions and removals made while a step is running (m_bInStep), including order,
 * duplicates and cancelling requests. The last cases cover debug drawing behind the cheat flag,
 * the draw flag and the "Draw Physics" setting, growth of the collision node store, and ownership
 * of the height map.
 */
#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/Settings.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::Particle;
using hv::PhysicsEngine;

namespace {

// Counts resolve calls, so a step's number of constraint rounds can be read back.
struct CountingConstraint : hv::AbstractConstraint
{
    int resolves = 0;
    void resolve() override { ++resolves; }
};

TEST(PhysicsEngine, ConstructionDefaults)
{
    // A time step of 2 squares to 4; the second argument becomes the node pool's free count, and
    // at least 2000 particle slots are reserved up front.
    PhysicsEngine engine(F(2), 5);
    EXPECT_EQ(engine.m_rTimeStepSquared, F(4));
    EXPECT_EQ(engine.GetDamping(), F(1));
    EXPECT_FALSE(engine.GetDebugDraw());
    EXPECT_FALSE(engine.IsInStep());
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 5u);
    EXPECT_GE(engine.m_particles.capacity(), 2000u);
    EXPECT_EQ(engine.GetHeightMap(), nullptr);
}

// Verlet with damping 1.0: a unit push per step accelerates, and the velocity is kept after.
TEST(PhysicsEngine, VerletIntegrationCarriesVelocity)
{
    PhysicsEngine engine(F(1), 0);
    Particle p;
    engine.AddParticle(&p);
    // Starting at rest, a unit force moves the particle to 1; the next step adds the carried
    // velocity 1 and another unit push, reaching 3; with no force the velocity 2 is kept, reaching
    // 5, and the force is cleared each step.
    p.m_vForce = V3(0, 1);
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, V3(0, 1));
    p.m_vForce = V3(0, 1);
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, V3(0, 3));
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, V3(0, 5));
    EXPECT_EQ(p.m_vForce, Vector3());
    EXPECT_TRUE(p.m_bMoved);
}

TEST(PhysicsEngine, DampingScalesDisplacementAndForce)
{
    PhysicsEngine engine(F(1), 0);
    engine.SetDamping(F(0.5));
    Particle p(V3(10, 0));
    p.m_vOldPosition = V3(8, 0);  // velocity 2.0
    p.m_vForce = V3(2, 0);
    engine.AddParticle(&p);
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, V3(12, 0)); // 10 + (2 + 2) * 0.5
    // The old position takes the position from before the step.
    EXPECT_EQ(p.m_vOldPosition, V3(10, 0));
}

TEST(PhysicsEngine, FixedParticleOnlyLosesItsAccumulator)
{
    PhysicsEngine engine(F(1), 0);
    Particle p(V3(3, 4));
    p.m_vOldPosition = V3(1, 1);
    p.m_bFixed = true;
    engine.AddParticle(&p);
    for (int i = 0; i < 5; ++i) {
        p.m_vForce = V3(7, 7);
        // The global force is set too, yet neither it nor the particle's own force moves a fixed
        // particle; only the particle's force is zeroed.
        engine.m_vGlobalForce = V3(0, 9);
        engine.step(1);
        EXPECT_EQ(p.m_vPosition, V3(3, 4));
        EXPECT_EQ(p.m_vOldPosition, V3(1, 1));
        EXPECT_EQ(p.m_vForce, Vector3());
    }
    EXPECT_FALSE(p.m_bMoved);
}

TEST(PhysicsEngine, MovementInZAloneDoesNotSetMoved)
{
    PhysicsEngine engine(F(1), 0);
    Particle p;
    // The old z of -1 gives a velocity of 1 in z alone, so z moves from 0 to 1 while m_bMoved is
    // not set.
    p.m_vOldPosition = V3(0, 0, -1);
    engine.AddParticle(&p);
    engine.step(1);
    EXPECT_EQ(p.m_vPosition.z, F(1));
    EXPECT_FALSE(p.m_bMoved);
}

struct GlobalCase
{
    const char* name;
    Vector3 force;
    Vector3 acceleration;
    // All cases run one step(0) from the origin, so this is also the final position.
    Vector3 expectedMove;      // after one step, particle with inverse mass 0.5
    Vector3 forceAfter;        // pending force left over
    Vector3 accelerationAfter;
};

TEST(PhysicsEngine, GlobalForcesAppliedOnlyWithXOrY)
{
    const GlobalCase cases[] = {
        {"z-only force stays pending", V3(0, 0, 5), Vector3(), Vector3(), V3(0, 0, 5), Vector3()},
        {"y force applied scaled and cleared", V3(0, 1, 0), Vector3(), V3(0, 0.5), Vector3(), Vector3()},
        {"force z rides along with x", V3(2, 0, 4), Vector3(), V3(1, 0, 2), Vector3(), Vector3()},
        {"acceleration unscaled", Vector3(), V3(1, 1), V3(1, 1), Vector3(), Vector3()},
        {"z-only acceleration stays pending", Vector3(), V3(0, 0, 3), Vector3(), Vector3(), V3(0, 0, 3)},
        {"both together", V3(2, 0), V3(0, 2), V3(1, 2), Vector3(), Vector3()},
    };
    for (GlobalCase const& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsEngine engine(F(1), 0);
        Particle p;
        // With inverse mass 0.5, a global force of (0, 1) moves the particle 0.5, while an
        // acceleration of (1, 1) moves it the full (1, 1).
        p.m_rInvMass = F(0.5);
        engine.AddParticle(&p);
        engine.m_vGlobalForce = c.force;
        engine.m_vGlobalAcceleration = c.acceleration;
        // A pending global vector is applied and zeroed only if its x or y is non-zero; its z then
        // goes along with the rest, as (2, 0, 4) moving (1, 0, 2) shows, while a vector with z
        // alone stays pending.
        engine.step(0);
        EXPECT_EQ(p.m_vPosition, c.expectedMove);
        EXPECT_EQ(engine.m_vGlobalForce, c.forceAfter);
        EXPECT_EQ(engine.m_vGlobalAcceleration, c.accelerationAfter);
    }
}

TEST(PhysicsEngine, ZeroRoundsIntegrateButNeitherResolveNorCollide)
{
    PhysicsEngine engine(F(1), 4);
    CountingConstraint c;
    engine.AddConstraint(&c);
    // The boxes at x 0 and 5, each 10 wide, overlap, so any collision round flags them.
    Box a(0, 0, 10, 10), b(5, 0, 10, 10);
    hv::CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, hv::InteractionType::eResolve);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    engine.AddParticle(&a.particle);
    a.particle.m_vForce = V3(1, 0);
    // Zero rounds still integrates the pushed particle to x 1, but no constraint is resolved and
    // no collision is flagged.
    engine.step(0);
    EXPECT_EQ(c.resolves, 0);
    EXPECT_EQ(a.particle.m_vPosition, V3(1, 0));
    EXPECT_FALSE(a.hull.m_bCollided);
    engine.step(1);
    EXPECT_EQ(c.resolves, 1);
    EXPECT_TRUE(a.hull.m_bCollided);
    // Two more rounds bring the resolve count from 1 to 3: one per round.
    engine.step(2);
    EXPECT_EQ(c.resolves, 3);
    // The pool lives on the stack, so it is taken out of the engine before it goes.
    engine.RemoveCollisionPool(&pool);
}

// Queue order: removals before additions, each queue consumed from its back.
TEST(PhysicsEngine, QueuesAppliedFromTheBackAfterRemovals)
{
    PhysicsEngine engine(F(1), 0);
    Particle e, a, b, c;
    engine.AddParticle(&e);
    engine.m_bInStep = true;  // as inside a listener
    engine.AddParticle(&a);
    engine.AddParticle(&b);
    engine.AddParticle(&c);
    engine.AddParticle(&b);  // already queued: once
    // While in a step, adds only go on the queue, so just e is active.
    EXPECT_TRUE(engine.m_particles.size() == 1u);
    engine.m_bInStep = false;
    engine.ProcessAllocation();
    // Queued a, b, c are consumed from the back, so c, b, a follow e.
    std::vector<Particle*> const expected = {&e, &c, &b, &a};
    EXPECT_EQ(engine.m_particles, expected);

    // Outside a step a removal applies at once, and removing a particle that was never added
    // changes nothing.
    engine.RemoveParticle(&b);
    std::vector<Particle*> const afterRemove = {&e, &c, &a};
    EXPECT_EQ(engine.m_particles, afterRemove);

    Particle stranger;
    engine.RemoveParticle(&stranger);
    EXPECT_EQ(engine.m_particles, afterRemove);
}

TEST(PhysicsEngine, AddingAnActiveParticleTwiceIntegratesItTwice)
{
    PhysicsEngine engine(F(1), 0);
    Particle p;
    p.m_vOldPosition = V3(-1, 0);
    engine.AddParticle(&p);
    // Outside a step the add is not checked for duplicates, so p appears twice.
    engine.AddParticle(&p);
    ASSERT_EQ(engine.m_particles.size(), 2u);
    // Starting at 0 with old -1, the first integration moves p to 1 and the second, now with
    // velocity 1, to 2; RemoveParticle then drops one of the two entries.
    engine.step(0);
    EXPECT_EQ(p.m_vPosition, V3(2, 0));
    engine.RemoveParticle(&p);
    EXPECT_EQ(engine.m_particles.size(), 1u);
}

// Opposite requests made inside one step cancel, so an owner that adds and
// then removes (and deletes) its object leaves no stale pointer behind.
TEST(PhysicsEngine, OppositeRequestsInOneStepCancel)
{
    struct Case
    {
        const char* name;
        bool activeBefore;
        bool addFirst;
        bool activeAfter;
    };
    // Only the last request counts: add then remove restores the earlier state, and remove then
    // add leaves p active either way.
    const Case cases[] = {
        {"add then remove, not active", false, true, false},
        {"add then remove, active", true, true, true},
        {"remove then add, active", true, false, true},
        {"remove then add, not active", false, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsEngine engine(F(1), 0);
        Particle other, p;
        engine.AddParticle(&other);
        if (c.activeBefore)
            engine.AddParticle(&p);
        engine.m_bInStep = true;
        if (c.addFirst) {
            engine.AddParticle(&p);
            engine.RemoveParticle(&p);
        } else {
            engine.RemoveParticle(&p);
            engine.AddParticle(&p);
        }
        engine.m_bInStep = false;
        engine.ProcessAllocation();
        size_t const count = std::count(engine.m_particles.begin(), engine.m_particles.end(), &p);
        EXPECT_EQ(count, c.activeAfter ? 1u : 0u);
        EXPECT_EQ(engine.m_particles.front(), &other); // an active object keeps its place
    }
}

// A listener that adds a particle mid-step: it joins at the step's end, having
// missed that step's integration.
TEST(PhysicsEngine, ParticleAddedFromAListenerJoinsAfterTheStep)
{
    PhysicsEngine engine(F(1), 8);
    hv::CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, hv::InteractionType::eNotify);
    // The two boxes overlap, so a's notifier fires during the step.
    Box a(0, 0, 10, 10), b(5, 0, 10, 10);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);

    struct Adder
    {
        PhysicsEngine* engine;
        Particle* late;
        size_t sizeDuringStep = 0;
        void On(hv::CollisionInfo const&)
        {
            engine->AddParticle(late);
            sizeDuringStep = engine->m_particles.size();
        }
    };
    Particle late;
    late.m_vOldPosition = V3(-1, 0);
    Adder adder{&engine, &late};
    hv::CollisionNotifier n(&adder, &hv::HullCallback<Adder, &Adder::On>);
    a.hull.AddNotifier(&n);
    engine.step(1);
    // Inside the listener the add is only queued, so the active list is still empty.
    EXPECT_EQ(adder.sizeDuringStep, 0u);
    ASSERT_EQ(engine.m_particles.size(), 1u);
    EXPECT_EQ(late.m_vPosition, Vector3()); // not integrated in the step that added it
    // The next step integrates late from 0 with old -1, moving it to 1.
    engine.step(0);
    EXPECT_EQ(late.m_vPosition, V3(1, 0));
    a.hull.RemoveNotifier(&n);
    engine.RemoveCollisionPool(&pool);
}

// Drawing is gated by cheats first, then by the draw flag.
TEST(PhysicsEngine, DebugDrawingGates)
{
    struct DrawCounter : hv::RectangleHull
    {
        int draws = 0;
        using hv::RectangleHull::RectangleHull;
        void Draw(Vector2 const&, uint32_t) override { ++draws; }
    };
    struct Case
    {
        bool cheats;
        bool flag;
        int draws;
    };
    // Only cheats and the flag both on draw the hull once.
    const Case cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "cheats " << c.cheats << " flag " << c.flag);
        device::Reset();
        device::SetCheats(c.cheats);
        PhysicsEngine engine(F(1), 2);
        hv::CollisionPool pool(engine, 0xFF0000FFu, false);
        engine.AddCollisionPool(&pool);
        Particle p;
        DrawCounter hull(&p, F(1), F(1), F(0), F(0), nullptr, nullptr, F(1));
        pool.addHull(&hull);
        engine.SetDebugDraw(c.flag);
        engine.Draw();
        EXPECT_EQ(hull.draws, c.draws);
        hull.m_bCollidable = false; // only collidable hulls are drawn
        engine.Draw();
        EXPECT_EQ(hull.draws, c.draws);
        engine.RemoveCollisionPool(&pool);
        // The hull is taken out of the pool only after the pool has left the engine.
        pool.removeHull(&hull);
    }

    // The "Draw Physics" setting stands in for the draw flag on the offset
    // entry, still behind the cheats.
    hv::Settings::Create();
    // The setting is registered as on while the engine's draw flag stays off.
    hv::Settings::s_pSettings->RegisterBool("Draw Physics", true, "Physics");
    for (bool cheats : {false, true}) {
        SCOPED_TRACE(testing::Message() << "setting on, cheats " << cheats);
        device::Reset();
        device::SetCheats(cheats);
        PhysicsEngine engine(F(1), 2);
        hv::CollisionPool pool(engine, 0xFF0000FFu, false);
        engine.AddCollisionPool(&pool);
        Particle p;
        DrawCounter hull(&p, F(1), F(1), F(0), F(0), nullptr, nullptr, F(1));
        pool.addHull(&hull);
        Vector2 offset;
        engine.Draw(offset);
        EXPECT_EQ(hull.draws, cheats ? 1 : 0);
        engine.Draw(); // the flag is off: the setting is not consulted here
        EXPECT_EQ(hull.draws, cheats ? 1 : 0);
        engine.RemoveCollisionPool(&pool);
        pool.removeHull(&hull);
    }
    hv::Settings::Destroy();
    device::Reset();
}

TEST(PhysicsEngine, NodeStoreGrowsInsteadOfFailing)
{
    PhysicsEngine engine(F(1), 1);
    hv::CollisionPool pool(engine, 0, false);
    // The engine starts with one free node; three hulls need two more nodes to be grown, and all
    // three return to the free list when removed.
    Box a(0, 0, 1, 1), b(5, 0, 1, 1), c(9, 0, 1, 1);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    pool.addHull(&c.hull);
    EXPECT_EQ(pool.GetCount(), 3u);
    EXPECT_EQ(engine.GetNodePool().GetGrownCount(), 2u);
    pool.removeHull(&a.hull);
    pool.removeHull(&b.hull);
    pool.removeHull(&c.hull);
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 3u);
}

TEST(PhysicsEngine, OwnsItsHeightMap)
{
    struct Counted : hv::HeightMap
    {
        // Counts its own destruction so the engine's deletes can be seen.
        explicit Counted(int& deleted) : m_rDeleted(deleted) {}
        ~Counted() override { ++m_rDeleted; }
        int& m_rDeleted;
    };
    int deleted = 0;
    {
        PhysicsEngine engine(F(1), 0);
        auto first = std::make_unique<Counted>(deleted);
        hv::HeightMap* const firstMap = first.get();
        // SetHeightMap takes ownership; the engine returns the same pointer it was given.
        engine.SetHeightMap(std::move(first));
        EXPECT_EQ(engine.GetHeightMap(), firstMap);
        engine.SetHeightMap(std::make_unique<Counted>(deleted)); // the old one goes
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2); // and the engine takes the last one with it
}

} // namespace
