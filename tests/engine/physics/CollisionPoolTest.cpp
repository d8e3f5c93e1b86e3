/*
 * Checks the collision pools: how they keep their hulls in a linked list of projected nodes
 * ordered by x start, and how engine.step drives their self and partner sweeps. It also checks how
 * adds and removals made during a step are held back and then applied. Most tests build a
 * PhysicsEngine with a fixed node store, register pools and add Box or LoggedBox hulls. They then
 * inspect the list order, the free node count, the detector calls logged through collide, or what
 * the Recorders hear. The last test compares the sweep's pair calls against a brute-force
 * enumeration over thirty random steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::CollisionPool;
using hv::InteractionType;
using hv::PhysicsEngine;

namespace {

// One shape test, logged as (other, this) of the collide call, which is the detector's (first,
// second).
typedef std::pair<hv::AbstractHull const*, hv::AbstractHull const*> Pair;

// A box that logs each shape test the detector asks of it: the detector tests
// the pair (a, b) through b.collide(a).
struct LoggedBox
{
    struct Hull : hv::RectangleHull
    {
        using hv::RectangleHull::RectangleHull;
        std::vector<Pair>* log = nullptr;
        // It logs and then defers to the rectangle's own test, so logging changes no result. The
        // using declaration keeps the base's other collide overloads from being hidden.
        hv::CollisionInfo collide(hv::AbstractHull& other) override
        {
            if (log != nullptr)
                log->push_back(Pair(&other, this));
            return hv::RectangleHull::collide(other);
        }
        using hv::RectangleHull::collide;
    };
    hv::Particle particle;
    Owner owner;
    Hull hull;
    // The hull is built from the box's particle and owner, which are declared before it and so are
    // initialised first.
    LoggedBox(Vector3 const& p, Fixed w, Fixed h, std::vector<Pair>* log)
        : particle(p), hull(&particle, w, h, F(0), F(0), nullptr, &owner, F(10))
    {
        hull.log = log;
    }
};

std::vector<hv::AbstractHull*> ListOf(CollisionPool const& pool)
{
    std::vector<hv::AbstractHull*> out;
    // Walks from the first node through m_pNext, giving the hulls in list order.
    for (hv::ProjectedHull* n = pool.GetFirst(); n != nullptr; n = n->m_pNext)
        out.push_back(n->m_pHull);
    return out;
}

TEST(CollisionPool, NewHullsGoToTheFrontUntilSorted)
{
    PhysicsEngine engine(F(1), 8);
    CollisionPool pool(engine, 0, false);
    // The boxes are centred, so x.min is 30 for a, 10 for b, 20 for c, and 20 again for d.
    Box a(35, 0, 10, 2), b(15, 0, 10, 2), c(25, 0, 10, 2), d(25, 5, 10, 2);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    pool.addHull(&c.hull);
    // Each new hull goes to the front, so the list is the reverse of the adds until projectPool
    // sorts it.
    EXPECT_EQ(ListOf(pool), (std::vector<hv::AbstractHull*>{&c.hull, &b.hull, &a.hull}));
    EXPECT_TRUE(a.hull.m_bDirty);
    pool.projectPool();
    EXPECT_EQ(ListOf(pool), (std::vector<hv::AbstractHull*>{&b.hull, &c.hull, &a.hull}));
    // Equal x.min keep the order of the list before the sort.
    pool.addHull(&d.hull);
    pool.projectPool();
    // d and c share x.min 20. d stood in front of c before the sort and stays there.
    EXPECT_EQ(ListOf(pool), (std::vector<hv::AbstractHull*>{&b.hull, &d.hull, &c.hull, &a.hull}));
    EXPECT_EQ(pool.GetCount(), 4u);
}

TEST(CollisionPool, ProjectionFollowsMovesAndDirtOfCollidableHulls)
{
    // The store holds two nodes. a spans [9, 11] after its first projection.
    PhysicsEngine engine(F(1), 2);
    CollisionPool pool(engine, 0, false);
    Box a(10, 0, 2, 2);
    pool.addHull(&a.hull);
    pool.projectPool();
    EXPECT_FALSE(a.hull.m_bDirty);
    a.particle.m_vPosition = V3(50, 0);   // moved flag not set: the node keeps its interval
    pool.projectPool();
    EXPECT_EQ(pool.GetFirst()->m_x, hv::Interval(F(9), F(11)));
    // A hull that is not collidable is not projected again, even with its moved flag up.
    a.hull.m_bCollidable = false;
    a.particle.m_bMoved = true;
    pool.projectPool();
    EXPECT_EQ(pool.GetFirst()->m_x, hv::Interval(F(9), F(11)));
    a.hull.SetCollidable(true);
    pool.projectPool();
    // SetCollidable(true) brings the hull back, and its next projection picks up position 50.
    EXPECT_EQ(pool.GetFirst()->m_x, hv::Interval(F(49), F(51)));
}

TEST(CollisionPool, TouchingHullsReachTheDetectorButNotTheListeners)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, InteractionType::eNotify);
    std::vector<Pair> tests;
    // a spans [0, 10] and b spans [10, 20], so they meet only at x = 10.
    LoggedBox a(V3(5, 0), F(10), F(10), &tests), b(V3(15, 0), F(10), F(10), &tests);
    std::vector<Recorder::Entry> heard;
    Recorder r(&heard, 1);
    a.hull.AddNotifier(&r.notifier);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    engine.step(1);
    ASSERT_EQ(tests.size(), 1u);
    // The sweep still asks for one shape test, logged as b.collide(a). Touching is not colliding,
    // though, so no listener runs.
    EXPECT_EQ(tests[0], Pair(&a.hull, &b.hull));
    EXPECT_TRUE(heard.empty());
    engine.RemoveCollisionPool(&pool);
}

TEST(CollisionPool, RemovalInsideAndOutsideTheStep)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, InteractionType::eNotify);
    // All three boxes overlap one another, and c at 8 meets both a and b.
    Box a(0, 0, 10, 10), b(5, 0, 10, 10), c(8, 0, 10, 10);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    pool.addHull(&c.hull);

    struct Remover
    {
        CollisionPool* pool;
        hv::AbstractHull* victim;
        int calls = 0;
        uint32_t countDuring = 0;
        void On(hv::CollisionInfo const&)
        {
            ++calls;
            // A removal asked for during a step is held back: the count stays at 3, and c is still
            // tested and told.
            pool->removeHull(victim);
            countDuring = pool->GetCount();
        }
    } remover{&pool, &c.hull};
    std::vector<Recorder::Entry> heardByC;
    Recorder rc(&heardByC, 3);
    c.hull.AddNotifier(&rc.notifier);
    hv::CollisionNotifier n(&remover, &hv::HullCallback<Remover, &Remover::On>);
    a.hull.AddNotifier(&n);

    engine.step(1);
    EXPECT_EQ(remover.countDuring, 3u);   // still listed during the step...
    EXPECT_EQ(heardByC.size(), 2u);       // ...and still tested and told (with a and with b)
    EXPECT_EQ(pool.GetCount(), 2u);       // gone at its end
    EXPECT_FALSE(pool.Contains(&c.hull));
    // Four nodes less a's and b's leaves two free, so c's node went back to the store.
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 2u);

    a.hull.RemoveNotifier(&n);
    pool.removeHull(&b.hull);             // outside a step: at once
    EXPECT_EQ(pool.GetCount(), 1u);
    pool.removeHull(&b.hull);             // not there: nothing
    EXPECT_EQ(pool.GetCount(), 1u);
    engine.RemoveCollisionPool(&pool);
}

TEST(CollisionPool, PartnersServedInDeclarationOrderAndRepeated)
{
    PhysicsEngine engine(F(1), 8);
    hv::CollisionPoolMap map(engine);
    CollisionPool* a = map.AddDefinition("A", 0, false);
    CollisionPool* wall = map.AddDefinition("Wall", 0, false);
    CollisionPool* thing = map.AddDefinition("Thing", 0, false);
    // A's partners are declared as Thing, Wall, Wall, and then a name with no definition. The
    // unknown name adds nothing, so three entries remain.
    map.SetInteraction(hv::HashString("A"), hv::HashString("Thing"), InteractionType::eNotify);
    map.SetInteraction(hv::HashString("A"), hv::HashString("Wall"), InteractionType::eNotify);
    map.SetInteraction(hv::HashString("A"), hv::HashString("Wall"), InteractionType::eNotify);
    map.SetInteraction(hv::HashString("A"), hv::HashString("Nowhere"), InteractionType::eNotify);
    ASSERT_EQ(a->m_partners.size(), 3u);

    // p at 0 overlaps both w at 5 and t at -5, so each partner entry gives one notification.
    Box p(0, 0, 10, 10), w(5, 0, 10, 10), t(-5, 0, 10, 10);
    std::vector<Recorder::Entry> heard;
    Recorder r(&heard, 1);
    p.hull.AddNotifier(&r.notifier);
    a->addHull(&p.hull);
    wall->addHull(&w.hull);
    thing->addHull(&t.hull);
    engine.step(1);
    ASSERT_EQ(heard.size(), 3u);
    // The records name the partner's pool first and A second, in declaration order.
    EXPECT_EQ(heard[0].info.m_pFirstPool, thing);
    EXPECT_EQ(heard[1].info.m_pFirstPool, wall);
    EXPECT_EQ(heard[2].info.m_pFirstPool, wall);  // declared twice: told twice
    EXPECT_EQ(heard[0].info.m_pSecondPool, a);
}

TEST(CollisionPool, EmptyPartnerCostsNothing)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool a(engine, 0, false), empty(engine, 0, false);
    // Neither entry can produce a test: the partner pool has no hulls, and the self entry is
    // eNone, even though x and y overlap.
    a.interactsWith(empty, InteractionType::eNotify);
    a.interactsWith(a, InteractionType::eNone);
    std::vector<Pair> tests;
    LoggedBox x(V3(0, 0), F(10), F(10), &tests), y(V3(1, 0), F(10), F(10), &tests);
    a.addHull(&x.hull);
    a.addHull(&y.hull);
    a.projectPool();
    a.collide();
    EXPECT_TRUE(tests.empty());
}

TEST(CollisionPool, TraceReturnsTheFirstInListOrder)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool pool(engine, 0, false);
    // near spans [45, 55], off [95, 105] and far [145, 155]. After sorting, the list is near, off,
    // far.
    Box near(50, 0, 10, 10), far(150, 0, 10, 10), off(100, 0, 10, 10);
    pool.addHull(&far.hull);
    pool.addHull(&near.hull);
    pool.addHull(&off.hull);
    off.hull.m_bCollidable = false;
    pool.projectPool();
    Vector3 out;
    // Cast from the right: the far box (150) is nearer the origin, but near (50) comes first.
    EXPECT_EQ(pool.Trace(V3(200, 0), V3(0, 0), out), &near.hull);
    // The hit point is near's right edge, x = 55, where a ray coming from the right enters it.
    EXPECT_EQ(out, V3(55, 0));
    EXPECT_EQ(pool.Trace(V3(0, 50), V3(200, 50), out), nullptr);
    // On a miss the result is null and the output is the ray's end point.
    EXPECT_EQ(out, V3(200, 50));
}

TEST(CollisionPool, BoundingBox)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool pool(engine, 0, false);
    // An empty pool gives a default Rectangle.
    EXPECT_EQ(pool.GetBoundingBox(), hv::Rectangle());
    Box a(0, 0, 2, 4), b(10, -5, 2, 2);
    pool.addHull(&a.hull);
    pool.addHull(&b.hull);
    // a spans x [-1, 1] and y [-2, 2], and b spans x [9, 11] and y [-6, -4]. The box covering both
    // reads as min x, min y, max x, max y.
    EXPECT_EQ(pool.GetBoundingBox(), hv::Rectangle(F(-1), F(-6), F(11), F(2)));
    // a is in the pool, so the pool finds it overlapping itself.
    EXPECT_TRUE(pool.collidesWithHull(a.hull));
    Box lone(100, 100, 2, 2);
    EXPECT_FALSE(pool.collidesWithHull(lone.hull));
}

// Stacking: the lower of a resting pair holds still, so only the upper box is
// pushed; the lower particle's fixed flag is back afterwards.
TEST(CollisionPool, StackingHoldsTheLowerBox)
{
    for (bool selfPool : {true, false}) {
        SCOPED_TRACE(selfPool ? "self" : "partner");
        PhysicsEngine engine(F(1), 4);
        CollisionPool upperPool(engine, 0, true), lowerPool(engine, 0, true);
        // With selfPool both boxes live in one pool that interacts with itself; otherwise they
        // live in two.
        CollisionPool& lowerHome = selfPool ? upperPool : lowerPool;
        engine.AddCollisionPool(&upperPool);
        if (!selfPool)
            engine.AddCollisionPool(&lowerPool);
        upperPool.interactsWith(lowerHome, InteractionType::eResolve);
        // upper spans y [-5, 5] and lower spans y [4, 14]. They overlap by 1 in y against 9 in x,
        // so the pair parts along y.
        Box upper(0, 0, 10, 10), lower(1, 9, 10, 10);
        upperPool.addHull(&upper.hull);
        lowerHome.addHull(&lower.hull);
        engine.step(1);
        EXPECT_EQ(lower.particle.m_vPosition, V3(1, 9));
        // The upper box takes the whole overlap of 1 and moves from 0 to -1, while the lower one
        // is held for the step.
        EXPECT_EQ(upper.particle.m_vPosition, V3(0, -1));
        EXPECT_FALSE(lower.particle.m_bFixed);
        EXPECT_FALSE(upper.particle.m_bFixed);
        upperPool.removeHull(&upper.hull);
        lowerHome.removeHull(&lower.hull);
        engine.RemoveCollisionPool(&upperPool);
        engine.RemoveCollisionPool(&lowerPool);
    }
}

// Which particle is held depends on each pool's own flag: the partner's lower
// hull when the driver's hull is above it, else the driver's hull when the
// driver's pool stacks.
TEST(CollisionPool, StackingHoldsByEachPoolsOwnFlag)
{
    struct Case
    {
        const char* name;
        bool upperDrives;
        bool upperStacks;
        bool lowerStacks;
        Vector3 upperEnd;
        Vector3 lowerEnd;
    };
    const Case cases[] = {
        {"driver above, only the partner stacks: partner held", true, false, true, V3(0, -1), V3(1, 9)},
        {"driver below, both stack: driver held", false, true, true, V3(0, -1), V3(1, 9)},
        {"driver below, only the partner stacks: both move", false, true, false, V3(0, -0.5), V3(1, 9.5)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsEngine engine(F(1), 4);
        CollisionPool upperPool(engine, 0, c.upperStacks), lowerPool(engine, 0, c.lowerStacks);
        engine.AddCollisionPool(&upperPool);
        engine.AddCollisionPool(&lowerPool);
        (c.upperDrives ? upperPool : lowerPool).interactsWith(c.upperDrives ? lowerPool : upperPool,
                                                              InteractionType::eResolve);
        Box upper(0, 0, 10, 10), lower(1, 9, 10, 10);
        upperPool.addHull(&upper.hull);
        lowerPool.addHull(&lower.hull);
        engine.step(1);
        EXPECT_EQ(upper.particle.m_vPosition, c.upperEnd);
        EXPECT_EQ(lower.particle.m_vPosition, c.lowerEnd);
        EXPECT_FALSE(upper.particle.m_bFixed);
        EXPECT_FALSE(lower.particle.m_bFixed);
        upperPool.removeHull(&upper.hull);
        lowerPool.removeHull(&lower.hull);
        engine.RemoveCollisionPool(&upperPool);
        engine.RemoveCollisionPool(&lowerPool);
    }
}

// The regression for hulls added during a step: they stay in the pool, collide
// from the next step on, give their node back when removed, and the store
// never drains however often it happens.
TEST(CollisionPool, HullAddedByAListenerStaysInThePool)
{
    for (bool stacking : {false, true}) {
        SCOPED_TRACE(stacking ? "stacking" : "plain");
        PhysicsEngine engine(F(1), 4);
        CollisionPool pool(engine, 0, stacking);
        engine.AddCollisionPool(&pool);
        pool.interactsWith(pool, InteractionType::eNotify);
        // late at x = 3 overlaps a and b, so once it joins it is told twice per step.
        Box a(0, 0, 10, 10), b(5, 0, 10, 10), late(3, 0, 10, 10);

        struct Adder
        {
            CollisionPool* pool;
            hv::AbstractHull* late;
            bool armed = true;
            void On(hv::CollisionInfo const&)
            {
                if (armed)
                    pool->addHull(late);
                // Each arming adds once; later notifications in the same step do nothing.
                armed = false;
            }
        } adder{&pool, &late.hull};
        hv::CollisionNotifier n(&adder, &hv::HullCallback<Adder, &Adder::On>);
        a.hull.AddNotifier(&n);
        std::vector<Recorder::Entry> heardByLate;
        Recorder r(&heardByLate, 9);
        late.hull.AddNotifier(&r.notifier);

        pool.addHull(&a.hull);
        pool.addHull(&b.hull);
        for (int round = 0; round < 50; ++round) {
            adder.armed = true;
            heardByLate.clear();
            engine.step(1);
            ASSERT_TRUE(pool.Contains(&late.hull));
            // late is in the pool by the end of the step whose listener added it.
            ASSERT_EQ(pool.GetCount(), 3u);
            EXPECT_TRUE(heardByLate.empty()); // not swept in the step that added it
            adder.armed = false;
            engine.step(1);
            // In the following step it is swept with both a and b.
            EXPECT_EQ(heardByLate.size(), 2u);
            pool.removeHull(&late.hull);
            ASSERT_EQ(pool.GetCount(), 2u);
            // a and b hold two of the four nodes, so two free after each removal means late's node
            // always comes back.
            ASSERT_EQ(engine.GetNodePool().GetFreeCount(), 2u);
        }
        // Across fifty rounds the store never had to grow.
        EXPECT_EQ(engine.GetNodePool().GetGrownCount(), 0u);

        // Added and removed within one step: it never joins.
        struct AddRemove
        {
            CollisionPool* pool;
            hv::AbstractHull* late;
            void On(hv::CollisionInfo const&)
            {
                pool->addHull(late);
                pool->removeHull(late);
            }
        } addRemove{&pool, &late.hull};
        hv::CollisionNotifier n2(&addRemove, &hv::HullCallback<AddRemove, &AddRemove::On>);
        a.hull.RemoveNotifier(&n);
        a.hull.AddNotifier(&n2);
        engine.step(1);
        EXPECT_FALSE(pool.Contains(&late.hull));
        EXPECT_EQ(pool.GetCount(), 2u);
        // Adding and then removing in one step leaves nothing queued.
        EXPECT_EQ(pool.GetPendingCount(), 0u);
        a.hull.RemoveNotifier(&n2);
        engine.RemoveCollisionPool(&pool);
    }
}

// A listener may take a hull out of a pool that is mid-sweep, while its links
// are partly undone (hulls the partner sweep has left behind, or the list cut
// after a stacking run). The removal must still land: otherwise the owner
// deletes a hull that the pool goes on sweeping.
TEST(CollisionPool, RemovalDuringASweepIsNotLost)
{
    struct Case
    {
        const char* name;
        bool selfSweep;
        bool stacking;
        double victimX;
    };
    const Case cases[] = {
        {"partner: victim already left behind", false, false, 0},
        {"partner: victim beyond the stacking run", false, true, 300},
        {"self: victim beyond the stacking run", true, true, 300},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsEngine engine(F(1), 8);
        // In both layouts the target pool stacks exactly when the case asks for it.
        CollisionPool first(engine, 0, c.selfSweep && c.stacking), second(engine, 0, c.stacking);
        CollisionPool& target = c.selfSweep ? first : second;
        engine.AddCollisionPool(&first);
        engine.AddCollisionPool(&second);
        first.interactsWith(target, InteractionType::eNotify);
        // a at 100 overlaps hit at 103. The victim sits either at 0, behind the sweep, or at 300,
        // beyond it.
        Box a(100, 0, 10, 10), hit(103, 0, 10, 10), victim(c.victimX, 0, 10, 10);
        first.addHull(&a.hull);
        target.addHull(&hit.hull);
        target.addHull(&victim.hull);

        // Before removing it, the listener looks the victim up: the lookups see
        // the whole pool too.
        struct Remover
        {
            CollisionPool* pool;
            hv::AbstractHull* victim;
            Vector3 x;
            int calls = 0;
            hv::AbstractHull* traced = nullptr;
            bool overlaps = false;
            void On(hv::CollisionInfo const&)
            {
                // Only the first notification acts.
                if (calls++ != 0)
                    return;
                Vector3 out;
                // A vertical ray 100 long through the victim's centre must find it, and the victim
                // overlaps itself, so the lookups still see it right before removal.
                traced = pool->Trace(x - V3(0, 50), x + V3(0, 50), out);
                overlaps = pool->collidesWithHull(*victim);
                pool->removeHull(victim);
            }
        } remover{&target, &victim.hull, victim.particle.m_vPosition};
        hv::CollisionNotifier n(&remover, &hv::HullCallback<Remover, &Remover::On>);
        a.hull.AddNotifier(&n);

        engine.step(1);
        EXPECT_EQ(remover.calls, 1);
        EXPECT_EQ(remover.traced, &victim.hull);
        EXPECT_TRUE(remover.overlaps);
        EXPECT_FALSE(target.Contains(&victim.hull));
        // The target keeps a and hit in the self case, and only hit otherwise.
        EXPECT_EQ(target.GetCount(), c.selfSweep ? 2u : 1u);
        // Eight nodes less a's and hit's leaves six, so the victim's node came back.
        EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 6u);
        a.hull.RemoveNotifier(&n);
        engine.RemoveCollisionPool(&first);
        engine.RemoveCollisionPool(&second);
    }
}

// A box not yet given its particle is refused with a diagnostic instead of
// being projected through a null particle.
TEST(CollisionPool, HullWithoutParticleIsRefused)
{
    // Device state is reset around the test, and the debug lines read below are searched for the
    // refusal message.
    device::Reset();
    PhysicsEngine engine(F(1), 2);
    CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, InteractionType::eResolveAndNotify);
    // Built with no arguments, so the hull has no particle.
    hv::RectangleHull unset;
    Box other(0, 0, 10, 10);
    pool.addHull(&unset);
    pool.addHull(&other.hull);
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_FALSE(pool.Contains(&unset));
    // Of the two nodes, only other's is in use.
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 1u);
    std::vector<std::string> const lines = device::DebugLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](std::string const& l) { return l.find("without a particle") != std::string::npos; }));
    // A step must run through after the refusal, and a later removal of the refused hull changes
    // nothing.
    engine.step(1);
    pool.removeHull(&unset);
    EXPECT_EQ(pool.GetCount(), 1u);
    engine.RemoveCollisionPool(&pool);
    device::Reset();
}

TEST(CollisionPoolMap, DefinitionsAndDestroy)
{
    PhysicsEngine engine(F(1), 4);
    hv::CollisionPoolMap map(engine);
    CollisionPool* ground = map.AddDefinition("Ground", 0xFF0000FFu, false);
    ASSERT_NE(ground, nullptr);
    // A second definition of the same name returns the first pool and keeps the colour and
    // stacking flag it was first given.
    EXPECT_EQ(map.AddDefinition("Ground", 0x12345678u, true), ground);
    EXPECT_EQ(ground->m_uColour, 0xFF0000FFu);
    EXPECT_FALSE(ground->m_bStacking);
    EXPECT_EQ(map.GetPool(hv::HashString("Ground")), ground);
    EXPECT_EQ(map.GetPool(hv::HashString("Sky")), nullptr);
    // AddDefinition also registers the pool with the engine.
    EXPECT_EQ(engine.m_pools, (std::vector<CollisionPool*>{ground}));

    Box a(0, 0, 2, 2);
    ground->addHull(&a.hull);
    // One hull uses one of the four nodes.
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 3u);
    map.Destroy();
    EXPECT_TRUE(engine.m_pools.empty());
    EXPECT_EQ(map.GetPoolCount(), 0u);
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 4u); // the pool gave its node back
}

TEST(CollisionPool, DeletedPoolLeavesTheEngine)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool keep(engine, 0, false);
    engine.AddCollisionPool(&keep);
    {
        CollisionPool gone(engine, 0, false);
        engine.AddCollisionPool(&gone);
        Box a(0, 0, 2, 2);
        gone.addHull(&a.hull);
        EXPECT_EQ(engine.m_pools.size(), 2u);
    }
    // When gone leaves the scope, it drops out of the engine's list and its node returns to the
    // store.
    EXPECT_EQ(engine.m_pools, (std::vector<CollisionPool*>{&keep}));
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 4u);
    engine.step(1);
}

// ---------------------------------------------------------------------------
// Differential sweep: the pools' detector calls against a brute-force
// enumeration over every pair, step after step, as boxes move about.

struct Scene
{
    // One log is shared by all boxes, so it holds every shape test of a step in call order.
    std::vector<Pair> log;
    // A deque is used because each hull points at its box's particle, and emplace_back on a deque
    // never moves existing elements.
    std::deque<LoggedBox> boxes;
};

struct Snapshot
{
    hv::AbstractHull* hull;
    hv::Interval x;
    hv::Interval y;
};

std::vector<Snapshot> Sorted(std::vector<LoggedBox*> const& boxes)
{
    std::vector<Snapshot> s;
    for (LoggedBox* b : boxes)
        s.push_back(Snapshot{&b->hull, b->hull.GetProjectionX(), b->hull.GetProjectionY()});
    // Stable sort by x start, the order the pools are seen to keep.
    std::stable_sort(s.begin(), s.end(), [](Snapshot const& l, Snapshot const& r) { return l.x.min < r.x.min; });
    return s;
}

// Steps with equal x starts are skipped, because the pool's order among equal starts depends on
// its earlier list order, which the brute force does not track.
bool HasTies(std::vector<Snapshot> const& s)
{
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i].x.min == s[i - 1].x.min)
            return true;
    }
    return false;
}

void Expect(Snapshot const& a, Snapshot const& b, std::vector<Pair>& out)
{
    // Only y is checked, because the run is already cut to x overlaps, touching included. Touching
    // or apart in y gives 0 and no pair.
    if (hv::CollisionDetector::testIntervals(b.y, a.y) != Fixed(0))
        out.push_back(Pair(a.hull, b.hull));
}

// A run of candidates (in x order) tested against a: straight, or in the
// stacking order (largest y.max first, leaving once they end above a).
void TestRun(Snapshot const& a, std::vector<Snapshot> run, bool stacking, std::vector<Pair>& out)
{
    if (!stacking) {
        for (Snapshot const& b : run)
            Expect(a, b, out);
        return;
    }
    // Largest y.max first: once a candidate ends above a, every later one does too, so the loop
    // stops. A candidate starting below a is skipped.
    std::stable_sort(run.begin(), run.end(), [](Snapshot const& l, Snapshot const& r) { return l.y.max > r.y.max; });
    for (Snapshot const& n : run) {
        if (a.y.min > n.y.max)
            break;
        if (a.y.max < n.y.min)
            continue;
        Expect(a, n, out);
    }
}

void BruteSelf(std::vector<Snapshot> const& s, bool stacking, std::vector<Pair>& out)
{
    for (size_t i = 0; i < s.size(); ++i) {
        std::vector<Snapshot> run;
        // The candidates are the later boxes whose start is at most a's end, so boxes touching in
        // x still count.
        for (size_t j = i + 1; j < s.size() && s[j].x.min <= s[i].x.max; ++j)
            run.push_back(s[j]);
        TestRun(s[i], run, stacking, out);
    }
}

void BruteCross(std::vector<Snapshot> const& sa, std::vector<Snapshot> const& sb, bool stacking,
                std::vector<Pair>& out)
{
    for (Snapshot const& a : sa) {
        std::vector<Snapshot> run;
        for (Snapshot const& b : sb) {
            // sb is sorted, so the first b starting past a's end closes the run; boxes ending
            // before a starts are left out.
            if (b.x.min > a.x.max)
                break;
            if (b.x.max >= a.x.min)
                run.push_back(b);
        }
        TestRun(a, run, stacking, out);
    }
}

TEST(CollisionPoolSweep, MatchesBruteForce)
{
    for (bool stacking : {false, true}) {
        SCOPED_TRACE(stacking ? "stacking" : "plain");
        // Fixed seeds give the same boxes on every run.
        std::mt19937 rng(stacking ? 7u : 3u);
        // Draws a raw fixed-point value; the bounds are written in steps of 1 << 16.
        auto raw = [&rng](int32_t lo, int32_t hi) {
            return Fixed::FromRaw(std::uniform_int_distribution<int32_t>(lo, hi)(rng));
        };
        // The engine gets 700 nodes for the 600 boxes.
        PhysicsEngine engine(F(1), 700);
        CollisionPool a(engine, 0, stacking), b(engine, 0, stacking);
        engine.AddCollisionPool(&a);
        engine.AddCollisionPool(&b);
        a.interactsWith(a, InteractionType::eNotify);
        a.interactsWith(b, InteractionType::eNotify);
        b.interactsWith(b, InteractionType::eNotify);

        Scene scene;
        std::vector<LoggedBox*> inA, inB;
        for (int i = 0; i < 600; ++i) {
            Vector3 const p(raw(0, 400 << 16), raw(0, 200 << 16), Fixed());
            scene.boxes.emplace_back(p, raw(1 << 16, 20 << 16), raw(1 << 16, 20 << 16), &scene.log);
            LoggedBox& box = scene.boxes.back();
            // Setting the old position apart from the current one starts each box moving, by up to
            // 3 * 65536 raw per axis.
            box.particle.m_vOldPosition = box.particle.m_vPosition - Vector3(raw(-3 * 65536, 3 * 65536), raw(-3 * 65536, 3 * 65536), Fixed());
            // Every seventh box is fixed, and every third goes into b.
            box.particle.m_bFixed = (i % 7) == 0;
            ((i % 3) == 0 ? b : a).addHull(&box.hull);
            ((i % 3) == 0 ? inB : inA).push_back(&box);
        }
        // The particles are handed to the engine only after all boxes exist.
        for (LoggedBox& box : scene.boxes)
            engine.AddParticle(&box.particle);

        int compared = 0;
        for (int step = 0; step < 30; ++step) {
            scene.log.clear();
            engine.step(1);
            std::vector<Snapshot> const sa = Sorted(inA), sb = Sorted(inB);
            if (HasTies(sa) || HasTies(sb))
                continue;
            // The expected list is built in the order the interactions were declared: a with a, a
            // with b, b with b. The log is compared as an ordered list, so order and repeats must
            // match as well.
            std::vector<Pair> expected;
            BruteSelf(sa, stacking, expected);
            BruteCross(sa, sb, stacking, expected);
            BruteSelf(sb, stacking, expected);
            ASSERT_EQ(scene.log.size(), expected.size()) << "step " << step;
            ASSERT_TRUE(scene.log == expected) << "step " << step;
            ++compared;
        }
        // At most five of the thirty steps may be skipped for ties.
        EXPECT_GE(compared, 25);
        EXPECT_EQ(a.GetCount(), static_cast<uint32_t>(inA.size()));
        engine.RemoveCollisionPool(&a);
        engine.RemoveCollisionPool(&b);
    }
}

} // namespace
