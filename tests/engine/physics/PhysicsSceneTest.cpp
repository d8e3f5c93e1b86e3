#include <gtest/gtest.h>

#include <deque>

#include "engine/agents/Agent.h"
#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "FakeAnimation.h"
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
// A character walking over level geometry: convex polygons on fixed particles
// placed at the mean of their points, as a level's geometry is built.

struct GroundPiece
{
    hv::Particle particle;
    std::unique_ptr<hv::PolyHull> hull;

    GroundPiece(std::vector<Vector2> points, hv::RTTIBase* level)
    {
        Vector2 mean;
        for (Vector2 const& p : points)
            mean += p;
        mean = mean / Fixed(static_cast<int>(points.size()));
        for (Vector2& p : points)
            p -= mean;
        particle = hv::Particle(Vector3(mean));
        particle.m_bFixed = true;
        hull.reset(new hv::PolyHull(&particle, points, F(0), F(1), nullptr, level, F(256)));
    }
};

// Puts its box into its pool while live and counts what it hears.
class Hiker : public PooledCharacter
{
public:
    using PooledCharacter::PooledCharacter;
    void OnCollision(hv::CollisionInfo const&) override { ++m_iContacts; }

    int m_iContacts = 0;
};

struct HikeResult
{
    Vector3 feet;
    Vector3 ball;
    Fixed deepest;   // the most the hiker's box overlapped the ground after any step
    Fixed highest;   // the smallest y its feet reached
};

uint32_t RunCharacterOnPolygonGround(HikeResult* result)
{
    FakeScene scene;
    CollisionPool* ground = scene.pools.AddDefinition("Ground", 0x0000FFFFu, false);
    CollisionPool* walker = scene.pools.AddDefinition("Walker", 0xFFFFFFFFu, false);
    CollisionPool* balls = scene.pools.AddDefinition("Ball", 0xFF0000FFu, false);
    uint32_t const G = hv::HashString("Ground"), W = hv::HashString("Walker"), B = hv::HashString("Ball");
    scene.pools.SetInteraction(W, G, InteractionType::eResolveAndNotify);
    scene.pools.SetInteraction(B, G, InteractionType::eResolve);
    scene.pools.SetInteraction(B, W, InteractionType::eResolve);

    Owner level;
    // A slab with its top at y 200 and a ramp climbing to 150 at its right end.
    GroundPiece slab({V2(-100, 200), V2(300, 200), V2(300, 240), V2(-100, 240)}, &level);
    GroundPiece ramp({V2(100, 200), V2(200, 150), V2(200, 200)}, &level);
    for (GroundPiece* g : {&slab, &ramp})
        ground->addHull(g->hull.get());

    FakeAnimData data;
    data.script.rects[hv::Character::kCollisionSeries] = Rect(-8, -24, 8, 0); // feet at the position
    Hiker hiker(scene.pool, &data, walker);
    hiker.SetPosition(V3(0, 150, 2));
    hiker.Init();

    hv::Particle ballParticle(V3(160, 100));
    Owner ballOwner;
    hv::CircleHull ballHull(&ballParticle, F(6), F(0.5), F(0.25), nullptr, &ballOwner, F(100));
    balls->addHull(&ballHull);
    scene.engine.AddParticle(&ballParticle);

    uint32_t h = 2166136261u;
    for (int frame = 0; frame < 150; ++frame) {
        // Walk right, keeping whatever the fall and the ground gave in y.
        Vector3 const v = hiker.GetVelocity();
        hiker.SetVelocity(V3(1.5, 0) + Vector3(Fixed(), v.y, Fixed()));
        scene.engine.m_vGlobalAcceleration = V3(0, 0.25);
        hiker.PrePhysics();
        scene.engine.step(1); // one round per frame, as the scenes step
        hiker.PostPhysics();
        Vector3 const p = hiker.GetPosition();
        for (GroundPiece* g : {&slab, &ramp}) {
            hv::CollisionInfo const c = hv::CollisionDetector::testOBBvsPoly(*hiker.GetCollisionHull(), *g->hull);
            if (c.m_bColliding && c.m_rDepth.Abs() > result->deepest)
                result->deepest = c.m_rDepth.Abs();
        }
        if (p.y < result->highest)
            result->highest = p.y;
        for (Fixed f : {p.x, p.y, p.z, ballParticle.m_vPosition.x, ballParticle.m_vPosition.y})
            h = Fnv(h, f);
    }
    h = Fnv(h, Fixed(hiker.m_iContacts));
    result->feet = hiker.GetPosition();
    result->ball = ballParticle.m_vPosition;

    scene.engine.RemoveParticle(&ballParticle);
    balls->removeHull(&ballHull);
    for (GroundPiece* g : {&slab, &ramp})
        ground->removeHull(g->hull.get());
    return h;
}

TEST(PhysicsScene, CharacterOnPolygonGroundTrace)
{
    HikeResult run{Vector3(), Vector3(), F(0), F(1000)};
    uint32_t const first = RunCharacterOnPolygonGround(&run);
    HikeResult again{Vector3(), Vector3(), F(0), F(1000)};
    EXPECT_EQ(first, RunCharacterOnPolygonGround(&again));
    // The hiker (elastic, as characters are) hops up the ramp and off its top:
    // after every step its box is clear of the ground, its feet have been up
    // at the ramp's top, and it keeps its depth.
    EXPECT_LT(run.deepest, F(0.05)); // one round a frame: a push off one piece may graze the other
    EXPECT_GT(run.feet.x, F(210));
    EXPECT_LT(run.highest, F(151));
    EXPECT_EQ(run.feet.z, F(2));
    // The ball rolled down the ramp's slope and rests on the slab left of it.
    EXPECT_LT(run.ball.x, F(100));
    EXPECT_NEAR(run.ball.y.ToDouble(), 194.0, 0.1);
    // Pinned: any change to the character's passes, the polygon and circle
    // tests or the resolution shows here.
    EXPECT_EQ(first, 0x31ca021eu) << std::hex << first;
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
