#include <gtest/gtest.h>

#include <deque>

#include "engine/agents/Agent.h"
#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::CollisionPool;
using hv::InteractionType;
using hv::PhysicsEngine;

namespace {

uint32_t Fnv(uint32_t h, Fixed v)
{
    uint32_t const r = static_cast<uint32_t>(v.GetRaw());
    for (int i = 0; i < 4; ++i) {
        h ^= (r >> (8 * i)) & 0xFFu;
        h *= 16777619u;
    }
    return h;
}

// A small scene as the title builds them: a fixed floor and wall, falling
// crates that bounce off them and push each other, a stacking pile, and a
// sensor that only listens. Every position of every step goes into the hash.
uint32_t RunGoldenScene(std::vector<Vector3>* finals)
{
    PhysicsEngine engine(F(1), 825);
    hv::CollisionPoolMap map(engine);
    CollisionPool* level = map.AddDefinition("Level", 0x00FF00FFu, false);
    CollisionPool* crates = map.AddDefinition("Crates", 0xFF0000FFu, false);
    CollisionPool* pile = map.AddDefinition("Pile", 0x0000FFFFu, true);
    CollisionPool* sensor = map.AddDefinition("Sensor", 0xFFFFFFFFu, false);
    uint32_t const L = hv::HashString("Level"), C = hv::HashString("Crates"), P = hv::HashString("Pile"),
                   S = hv::HashString("Sensor");
    map.SetInteraction(C, L, InteractionType::eResolveAndNotify);
    map.SetInteraction(C, C, InteractionType::eResolve);
    map.SetInteraction(P, L, InteractionType::eResolve);
    map.SetInteraction(P, P, InteractionType::eResolve);
    map.SetInteraction(S, C, InteractionType::eNotify);

    std::deque<Box> boxes;
    boxes.emplace_back(100, 200, 400, 20, 0, 1);  // floor
    boxes.emplace_back(-90, 100, 20, 200, 0, 1);  // wall
    for (Box* b : {&boxes[0], &boxes[1]}) {
        b->particle.m_bFixed = true;
        level->addHull(&b->hull);
    }
    double const crateX[] = {-60, -45, 0, 10, 60};
    double const crateY[] = {120, 90, 150, 130, 40};
    for (int i = 0; i < 5; ++i) {
        boxes.emplace_back(crateX[i], crateY[i], 16, 16, 0.25 * (i % 3), 0.5);
        Box& b = boxes.back();
        b.SetVelocity(V3(i % 2 == 0 ? -1.5 : 2, 0));
        crates->addHull(&b.hull);
        engine.AddParticle(&b.particle);
    }
    for (int i = 0; i < 3; ++i) {
        boxes.emplace_back(200 + i * 3, 180 - i * 18, 12, 12, 0, 1);
        Box& b = boxes.back();
        b.particle.m_rMass = F(1 + i);
        b.particle.m_rInvMass = Fixed(1) / b.particle.m_rMass;
        pile->addHull(&b.hull);
        engine.AddParticle(&b.particle);
    }
    boxes.emplace_back(0, 170, 60, 40);
    Box& eye = boxes.back();
    eye.particle.m_bFixed = true;
    sensor->addHull(&eye.hull);

    int heard = 0;
    struct Counter
    {
        int* n;
        void On(hv::CollisionInfo const&) { ++*n; }
    } counter{&heard};
    hv::CollisionNotifier n(&counter, &hv::HullCallback<Counter, &Counter::On>);
    eye.hull.AddNotifier(&n);

    uint32_t h = 2166136261u;
    for (int step = 0; step < 60; ++step) {
        engine.m_vGlobalAcceleration = V3(0, 0.25);
        if (step == 20)
            engine.m_vGlobalForce = V3(3, 0);
        engine.step(2);
        for (Box const& b : boxes) {
            h = Fnv(h, b.particle.m_vPosition.x);
            h = Fnv(h, b.particle.m_vPosition.y);
            h = Fnv(h, b.particle.m_vOldPosition.x);
            h = Fnv(h, b.particle.m_vOldPosition.y);
        }
    }
    h = Fnv(h, Fixed(heard));
    if (finals != nullptr) {
        for (Box const& b : boxes)
            finals->push_back(b.particle.m_vPosition);
    }
    return h;
}

TEST(PhysicsScene, GoldenTrace)
{
    std::vector<Vector3> finals;
    uint32_t const first = RunGoldenScene(&finals);
    EXPECT_EQ(first, RunGoldenScene(nullptr));
    // The crates and the pile rest on the floor (top at 190) and stay right of the wall.
    for (size_t i = 2; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(finals[i].y, F(191));
        EXPECT_GE(finals[i].x, F(-81));
    }
    // The pile settles into a stack of three on the floor.
    EXPECT_EQ(finals[7].y, F(184));
    EXPECT_EQ(finals[8].y, F(172));
    // Pinned: any change to integration, sweep order or resolution shows here.
    EXPECT_EQ(first, 0x752749f7u) << std::hex << first;
}

// ---------------------------------------------------------------------------
// Agents destroyed by a collision listener live until the step is over.

struct Crate : hv::Agent
{
    Box box;
    CollisionPool* pool;
    int* deletions;
    hv::CollisionNotifier notifier;
    int heard = 0;

    Crate(hv::ContextPool& cp, CollisionPool* p, int* d, double x)
        : hv::Agent(cp), box(x, 0, 10, 10), pool(p), deletions(d),
          notifier(this, &hv::HullCallback<Crate, &Crate::OnHit>)
    {
        box.hull.AddNotifier(&notifier);
        pool->addHull(&box.hull);
    }
    ~Crate() override
    {
        pool->removeHull(&box.hull);
        ++*deletions;
    }
    void Update(uint32_t) override {}
    void OnHit(hv::CollisionInfo const&)
    {
        ++heard;
        Destroy();
    }
};

TEST(PhysicsScene, AgentDestroyedByAListenerIsDeletedAfterTheStep)
{
    for (bool ownerBusy : {false, true}) {
        SCOPED_TRACE(ownerBusy ? "container already updating" : "container idle");
        PhysicsEngine engine(F(1), 8);
        CollisionPool pool(engine, 0, false);
        engine.AddCollisionPool(&pool);
        pool.interactsWith(pool, InteractionType::eNotify);
        hv::AgentEngine agents;
        hv::AgentContext agentContext{&agents};
        hv::ContextPool context{1, nullptr, nullptr, nullptr, nullptr, &agentContext};
        engine.AddAgentContainer(&agents);

        int deletions = 0;
        Crate* a = new Crate(context, &pool, &deletions, 0);
        Crate* b = new Crate(context, &pool, &deletions, 5);
        agents.AddAgent(a);
        agents.AddAgent(b);
        ASSERT_EQ(agents.GetNumAgents(), 2u);

        struct Probe
        {
            int* deletions;
            int seen = -1;
            void On(hv::CollisionInfo const&) { seen = *deletions; }
        } probe{&deletions};
        hv::CollisionNotifier probeNotifier(&probe, &hv::HullCallback<Probe, &Probe::On>);
        b->box.hull.AddNotifier(&probeNotifier);  // runs before b's own listener

        agents.SetUpdating(ownerBusy);
        engine.step(1);
        EXPECT_EQ(probe.seen, 0);  // a had destroyed itself, yet still lived while b heard
        if (ownerBusy) {
            EXPECT_EQ(deletions, 0); // its owner applies the queues, not the engine
            EXPECT_TRUE(agents.IsUpdating());
            agents.SetUpdating(false);
            agents.ProcessQueues();
        }
        EXPECT_EQ(deletions, 2);
        EXPECT_FALSE(agents.IsUpdating());
        EXPECT_EQ(agents.GetNumAgents(), 0u);
        EXPECT_EQ(pool.GetCount(), 0u);
        EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 8u);
        engine.RemoveAgentContainer(&agents);
        engine.RemoveCollisionPool(&pool);
    }
}

} // namespace
