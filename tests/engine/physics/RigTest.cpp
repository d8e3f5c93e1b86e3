/*
 * Tests for two ways of grouping physics objects: Rig, which takes ownership of particles,
 * constraints and hulls and adds them to or removes them from an engine and their pools together,
 * and CollisionRig, which builds one box per numbered rectangle series of an animation and moves
 * the boxes to each frame. The Ragdoll helper builds a two-particle rig whose two boxes sit in
 * different pools, and ExpectIn checks every member's presence at once. The CollisionRig tests
 * edit AnimScript's rectangle maps, which FakeAnimation reads, and then call Initialize and
 * UpdateRig.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionRig.h"
#include "engine/physics/Rig.h"
#include "engine/physics/StickConstraint.h"
#include "FakeAnimation.h"

using namespace phys_test;
using hv::CollisionPool;
using hv::Particle;
using hv::PhysicsEngine;
using hv::Rig;

namespace {

// Counts entries rather than testing presence, so a particle or constraint added twice shows up as
// 2 instead of passing as "present".
template <class T>
int Occurrences(std::vector<T*> const& v, T const* x)
{
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// Two particles on a stick, a box on each, one in each of two pools.
struct Ragdoll
{
    Rig rig;
    Particle* head;
    Particle* foot;
    hv::AbstractConstraint* bone;
    hv::AbstractHull* headBox;
    hv::AbstractHull* footBox;
    Owner owner;

    // Each Track call takes ownership through the unique_ptr and returns the raw pointer kept
    // here. The head box goes to the upper pool and the foot box to the lower one, so a mix-up
    // between pools can be detected.
    Ragdoll(PhysicsEngine* engine, CollisionPool* upper, CollisionPool* lower) : rig(engine)
    {
        head = rig.TrackParticle(std::make_unique<Particle>(V3(0, 0)));
        foot = rig.TrackParticle(std::make_unique<Particle>(V3(0, 10)));
        bone = rig.TrackConstraint(std::make_unique<hv::StickConstraint>(*head, *foot));
        headBox = rig.TrackHull(
            std::make_unique<hv::RectangleHull>(head, F(4), F(4), F(0), F(0), nullptr, &owner, F(10)), upper);
        footBox = rig.TrackHull(
            std::make_unique<hv::RectangleHull>(foot, F(4), F(4), F(0), F(0), nullptr, &owner, F(10)), lower);
    }
};

class RigTest : public testing::Test
{
protected:
    // The engine's second argument sizes its node pool; JoinsAndLeavesAsOne expects all 16 nodes
    // to be free again after a delist.
    RigTest() : engine(F(1), 16), upper(engine, 0, false), lower(engine, 0, false) {}

    // Every tracked body is in (true) or out of (false) the engine and its pool.
    void ExpectIn(Ragdoll const& doll, bool in)
    {
        // Exactly one occurrence is expected while enlisted, so an enlist that adds a body twice
        // fails here as well as one that forgets it.
        int const n = in ? 1 : 0;
        EXPECT_EQ(Occurrences(engine.m_particles, doll.head), n);
        EXPECT_EQ(Occurrences(engine.m_particles, doll.foot), n);
        EXPECT_EQ(Occurrences(engine.m_constraints, doll.bone), n);
        EXPECT_EQ(upper.Contains(doll.headBox), in);
        EXPECT_EQ(lower.Contains(doll.footBox), in);
        // The foot box must never appear in the upper pool, whether enlisted or not.
        EXPECT_FALSE(upper.Contains(doll.footBox));
    }

    PhysicsEngine engine;
    CollisionPool upper;
    CollisionPool lower;
};

TEST_F(RigTest, JoinsAndLeavesAsOne)
{
    Ragdoll doll(&engine, &upper, &lower);
    ExpectIn(doll, false);
    doll.rig.enlist();
    doll.rig.enlist(); // once is enough
    EXPECT_TRUE(doll.rig.IsEnlisted());
    ExpectIn(doll, true);
    // The second delist must be a no-op, like the second enlist.
    doll.rig.delist();
    doll.rig.delist();
    ExpectIn(doll, false);
    EXPECT_EQ(upper.GetCount(), 0u);
    // All 16 nodes back on the free list shows that delisting returned every pool node it took.
    EXPECT_EQ(engine.GetNodePool().GetFreeCount(), 16u);
}

// Inside a step the engine's changes wait for its end, and the pools' too.
TEST_F(RigTest, InsideAStepTheChangesWaitForItsEnd)
{
    Ragdoll doll(&engine, &upper, &lower);
    // The trigger and sensor boxes overlap at (50, 50) in a pool that notifies against itself, so
    // each step fires the trigger's listeners.
    Box trigger(50, 50, 4, 4), sensor(50, 50, 4, 4);
    CollisionPool triggers(engine, 0, false);
    engine.AddCollisionPool(&triggers);
    triggers.interactsWith(triggers, hv::InteractionType::eNotify);
    triggers.addHull(&trigger.hull);
    triggers.addHull(&sensor.hull);
    struct Listener
    {
        Rig* rig;
        bool enlist;
        void On(hv::CollisionInfo const&)
        {
            if (enlist)
                rig->enlist();
            else
                rig->delist();
        }
    } listener{&doll.rig, true};
    hv::CollisionNotifier n(&listener, &hv::HullCallback<Listener, &Listener::On>);

    struct Probe
    {
        PhysicsEngine* engine;
        Particle* head;
        int seen = -1;
        void On(hv::CollisionInfo const&) { seen = Occurrences(engine->m_particles, head); }
    } probe{&engine, doll.head};
    hv::CollisionNotifier p(&probe, &hv::HullCallback<Probe, &Probe::On>);
    // Listeners run newest first: the probe looks right after the rig has changed.
    trigger.hull.AddNotifier(&p);
    trigger.hull.AddNotifier(&n);

    // During this step the listener enlists the rig, but the probe still counts the head 0 times,
    // because engine changes are applied only when the step ends.
    engine.step(1);
    EXPECT_EQ(probe.seen, 0);
    ExpectIn(doll, true);

    listener.enlist = false;
    engine.step(1);
    // The delist requested inside the step is also deferred, so the probe still finds the head
    // once; ExpectIn then sees everything out.
    EXPECT_EQ(probe.seen, 1);
    ExpectIn(doll, false);
    triggers.removeHull(&trigger.hull);
    triggers.removeHull(&sensor.hull);
    engine.RemoveCollisionPool(&triggers);
}

TEST_F(RigTest, DeleteTrackedDelistsFirst)
{
    int deleted = 0;
    // Counts its own destruction, which shows that the rig deleted the constraint it owned rather
    // than just forgetting it.
    struct Counted : hv::StickConstraint
    {
        int* deleted;
        Counted(Particle& a, Particle& b, int* d) : hv::StickConstraint(a, b), deleted(d) {}
        ~Counted() override { ++*deleted; }
    };
    {
        Ragdoll doll(&engine, &upper, &lower);
        doll.rig.TrackConstraint(std::make_unique<Counted>(*doll.head, *doll.foot, &deleted));
        doll.rig.enlist();
        // deleteTracked must delist before deleting, so the engine and pools are left without any
        // pointer to the freed objects, as the checks below confirm.
        doll.rig.deleteTracked();
        EXPECT_FALSE(doll.rig.IsEnlisted());
        EXPECT_EQ(deleted, 1);
        EXPECT_TRUE(engine.m_particles.empty());
        EXPECT_TRUE(engine.m_constraints.empty());
        EXPECT_EQ(upper.GetCount() + lower.GetCount(), 0u);
        EXPECT_EQ(doll.rig.GetParticleCount() + doll.rig.GetConstraintCount() + doll.rig.GetHullCount(), 0u);
        // A second call on an emptied rig must do nothing.
        doll.rig.deleteTracked();
    }
    // The destructor does the same for an enlisted rig.
    {
        Ragdoll doll(&engine, &upper, &lower);
        doll.rig.TrackConstraint(std::make_unique<Counted>(*doll.head, *doll.foot, &deleted));
        doll.rig.enlist();
    }
    // Leaving the scope destroyed the enlisted rig, which deleted the second Counted and emptied
    // the engine and pools.
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(engine.m_particles.empty());
    EXPECT_EQ(upper.GetCount() + lower.GetCount(), 0u);
}

TEST_F(RigTest, SettersReachEverythingTracked)
{
    Ragdoll doll(&engine, &upper, &lower);
    doll.rig.setVelocity(V3(1, 2, 0));
    // Forces add up: two pushes of 3 on y give 6 on each particle.
    doll.rig.addForce(V3(0, 3, 0));
    doll.rig.addForce(V3(0, 3, 0));
    doll.rig.setFixed(true);
    doll.rig.setFriction(F(0.25));
    doll.rig.setElasticity(F(0.75));
    for (Particle* p : {doll.head, doll.foot}) {
        EXPECT_EQ(p->GetVelocity(), V3(1, 2, 0));
        EXPECT_EQ(p->m_vForce, V3(0, 6, 0));
        EXPECT_TRUE(p->m_bFixed);
    }
    for (hv::AbstractHull* h : {doll.headBox, doll.footBox}) {
        EXPECT_EQ(h->m_rFriction, F(0.25));
        EXPECT_EQ(h->m_rElasticity, F(0.75));
    }
}

// Moving a hull to another pool: at once while enlisted; otherwise only
// recorded, so the next enlist does not put it into a pool twice.
TEST_F(RigTest, SetPoolKeepsOneNodePerHull)
{
    Ragdoll doll(&engine, &upper, &lower);
    doll.rig.setPool(doll.footBox, &upper);
    EXPECT_EQ(doll.rig.GetPool(doll.footBox), &upper);
    EXPECT_EQ(upper.GetCount(), 0u);
    doll.rig.enlist();
    // Enlisting uses the pool recorded earlier, so both boxes go to upper and none to lower.
    EXPECT_EQ(upper.GetCount(), 2u);
    EXPECT_EQ(lower.GetCount(), 0u);
    // While enlisted, the hull moves at once: upper drops to 1 and lower gains the foot box.
    doll.rig.setPool(doll.footBox, &lower);
    EXPECT_EQ(upper.GetCount(), 1u);
    EXPECT_TRUE(lower.Contains(doll.footBox));
    doll.rig.delist();
    EXPECT_EQ(upper.GetCount() + lower.GetCount(), 0u);

    // A hull it does not track is refused; tracking one twice keeps one entry.
    Box stranger(0, 0, 1, 1);
    doll.rig.setPool(&stranger.hull, &upper);
    EXPECT_EQ(doll.rig.GetPool(&stranger.hull), nullptr);
    std::unique_ptr<hv::AbstractHull> again(doll.headBox);
    EXPECT_EQ(doll.rig.TrackHull(std::move(again), &lower), doll.headBox);
    EXPECT_EQ(doll.rig.GetHullCount(), 2u);
    // Tracking the same hull again ignores the new pool argument; the hull keeps its earlier pool,
    // upper.
    EXPECT_EQ(doll.rig.GetPool(doll.headBox), &upper);
}

// A rig of hulls alone needs no engine.
TEST(Rig, HullsOnlyWithoutAnEngine)
{
    PhysicsEngine engine(F(1), 4);
    CollisionPool pool(engine, 0, false);
    Particle body(V3(5, 5));
    Owner owner;
    Rig rig(nullptr);
    rig.TrackHull(std::make_unique<hv::RectangleHull>(&body, F(2), F(2), F(0), F(0), nullptr, &owner, F(1)), &pool);
    rig.enlist();
    EXPECT_EQ(pool.GetCount(), 1u);
    rig.delist();
    EXPECT_EQ(pool.GetCount(), 0u);
    // Particles without an engine are left out rather than crash.
    rig.TrackParticle(std::make_unique<Particle>());
    rig.enlist();
    EXPECT_EQ(pool.GetCount(), 1u);
}

// ---------------------------------------------------------------------------

class CollisionRigTest : public testing::Test
{
protected:
    // A series id is the hash of "Hotspot" with one digit appended, the same ids the rig reports
    // through GetSeriesId.
    static uint32_t Series(char digit) { return hv::HashAppend(hv::HashString("Hotspot"), digit); }

    // The animation reads the script's rectangle maps, so a test can change the frame between
    // UpdateRig calls by editing script.
    CollisionRigTest() : pool(scene.engine, 0, false) { anim = std::make_unique<FakeAnimation>(&script); }

    struct Heard
    {
        std::vector<int> boxes;
        void On(int box, hv::CollisionInfo const&) { boxes.push_back(box); }
    };

    FakeScene scene;
    CollisionPool pool;
    AnimScript script;
    std::unique_ptr<FakeAnimation> anim;
    Heard heard;
    Owner owner;
};

TEST_F(CollisionRigTest, CountsTheNumberedSeries)
{
    struct Case
    {
        const char* name;
        const char* current;
        const char* other;
        int boxes;
    };
    // Counting stops at the first missing digit, so "013" yields boxes 0 and 1 only. Series found
    // in another sequence also count: 0 here plus 1 and 2 there make 3.
    const Case cases[] = {
        {"0, 1 and 3: two boxes", "013", "", 2},
        {"only 1: none", "1", "", 0},
        {"a series of another sequence counts", "0", "12", 3},
        {"all ten", "0123456789", "", 10},
        {"none at all", "", "", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        script.rects.clear();
        script.otherSequenceRects.clear();
        for (char const* d = c.current; *d != '\0'; ++d)
            script.rects[Series(*d)] = Rect(0, 0, 1, 1);
        for (char const* d = c.other; *d != '\0'; ++d)
            script.otherSequenceRects.insert(Series(*d));
        hv::CollisionRig rig;
        rig.Initialize(anim.get(), "Hotspot", &pool, nullptr, nullptr, &owner);
        EXPECT_EQ(rig.GetHullCount(), c.boxes);
        EXPECT_EQ(static_cast<int>(pool.GetCount()), c.boxes);
        EXPECT_TRUE(rig.IsEnabled());
        for (int i = 0; i < c.boxes; ++i) {
            EXPECT_EQ(rig.GetSeriesId(i), Series(static_cast<char>('0' + i)));
            // Boxes start out not collidable until the first UpdateRig places them.
            EXPECT_FALSE(rig.GetHullAtIndex(i)->m_bCollidable);
            EXPECT_EQ(rig.GetHullAtIndex(i)->m_pOwner, &owner);
        }
        // An empty rig reports zero extents, and UpdateRig on it must not fail.
        if (c.boxes == 0) {
            EXPECT_EQ(rig.GetMaxExtents(), hv::Rectangle());
            EXPECT_EQ(rig.GetMaxWidthHeight(), Vector2());
            rig.UpdateRig(F(0), F(1));
        }
    }
    EXPECT_EQ(pool.GetCount(), 0u); // each rig took its boxes out
}

TEST_F(CollisionRigTest, BoxesFollowTheFrame)
{
    script.rects[Series('0')] = Rect(-10, -20, 10, 0);
    script.rects[Series('1')] = Rect(4, 4, 8, 12);
    hv::CollisionRig rig;
    rig.Initialize(anim.get(), "Hotspot", &pool, nullptr, nullptr, &owner);
    anim->position = V3(100, 50);
    // Never applied: the union takes in the zero rectangles.
    EXPECT_EQ(rig.GetMaxExtents(), hv::Rectangle());

    // At position (100, 50) the rectangle (-10,-20,10,0) becomes a 20 by 20 box centred at (100,
    // 40). The first argument sets z to 3 and the second, 2, gives a half depth of 1. Box 1 lands
    // at (104,54,108,62), and the union of the two boxes is (90,30,110,62).
    rig.UpdateRig(F(3), F(2));
    Particle& p0 = *rig.GetParticleAtIndex(0);
    hv::RectangleHull& h0 = *rig.GetHullAtIndex(0);
    EXPECT_EQ(p0.m_vPosition, V3(100, 40, 3));
    EXPECT_TRUE(h0.m_bCollidable);
    EXPECT_EQ(h0.GetWidth(), F(20));
    EXPECT_EQ(h0.GetHeight(), F(20));
    EXPECT_EQ(h0.m_rHalfDepth, F(1));
    EXPECT_EQ(rig.GetRigExtents(1), Rect(104, 54, 108, 62));
    EXPECT_EQ(rig.GetRigWidthHeight(1), V2(4, 8));
    EXPECT_EQ(rig.GetMaxExtents(), Rect(90, 30, 110, 62));
    EXPECT_EQ(rig.GetMaxWidthHeight(), V2(20, 20));

    // The same rectangle again leaves the moved flag as it was; a moved one sets
    // it and keeps the particle's implied velocity.
    p0.m_bMoved = false;
    // Setting the old position 1 unit behind gives the particle a velocity of (1, 0), which the
    // moved update must keep.
    p0.m_vOldPosition = p0.m_vPosition - V3(1, 0);
    rig.UpdateRig(F(3), F(2));
    EXPECT_FALSE(p0.m_bMoved);
    // A position shift of 10 changes the placed rectangle, so the flag is set, yet the velocity is
    // still (1, 0).
    anim->position = V3(110, 50);
    rig.UpdateRig(F(3), F(2));
    EXPECT_TRUE(p0.m_bMoved);
    EXPECT_EQ(p0.GetVelocity(), V3(1, 0));

    // A frame without the series: not collidable, the last rectangle kept.
    script.rects.erase(Series('1'));
    // Series 1 is missing from this frame, so its box stops colliding, but its last rectangle
    // still follows the position: (4,4,8,12) plus (110, 50) gives (114,54,118,62).
    rig.UpdateRig(F(3), F(2));
    EXPECT_FALSE(rig.GetHullAtIndex(1)->m_bCollidable);
    EXPECT_EQ(rig.GetRigExtents(1), Rect(114, 54, 118, 62));

    // Disabled, the boxes stop following and stop colliding; enabling follows at once.
    rig.Disable();
    EXPECT_FALSE(h0.m_bCollidable);
    anim->position = V3(200, 50);
    rig.UpdateRig(F(3), F(2));
    // The disabled rig ignores the move to x 200 and stays at the last placement.
    EXPECT_EQ(p0.m_vPosition, V3(110, 40, 3));
    rig.Enable(F(3), F(2));
    EXPECT_EQ(p0.m_vPosition, V3(200, 40, 3));
    EXPECT_TRUE(h0.m_bCollidable);

    rig.SetHullsCollidable(true);
    EXPECT_TRUE(rig.GetHullAtIndex(1)->m_bCollidable);
    // The rig's boxes share one owner, and this flag lets boxes with the same owner collide.
    rig.SetHullsCollidableWithSameRTTI(true);
    EXPECT_TRUE(h0.m_bCollideWithSameOwner);

    // Indices outside the rig give nothing.
    EXPECT_EQ(rig.GetHullAtIndex(2), nullptr);
    EXPECT_EQ(rig.GetHullAtIndex(-1), nullptr);
    // An index out of range gives an empty rectangle instead of reading past the list.
    EXPECT_EQ(rig.GetRigExtents(7), hv::Rectangle());
}

TEST_F(CollisionRigTest, ABoxCollisionReachesTheCallbackOnceWithItsIndex)
{
    // The character code of '0' is 48, and 48 * 20 - 960 is 0, so '0', '1' and '2' give boxes
    // starting at x 0, 20 and 40, each 10 wide.
    for (char d : {'0', '1', '2'})
        script.rects[Series(d)] = Rect(d * 20 - 960, 0, d * 20 - 950, 10); // boxes at x 0, 20, 40
    CollisionPool probes(scene.engine, 0, false);
    scene.engine.AddCollisionPool(&pool);
    scene.engine.AddCollisionPool(&probes);
    probes.interactsWith(pool, hv::InteractionType::eNotify);
    // A 4-wide probe centred at x 45 spans 43 to 47, which overlaps only box 2 (40 to 50).
    Box probe(45, 5, 4, 4);
    probes.addHull(&probe.hull);

    hv::CollisionRig rig;
    rig.Initialize(anim.get(), "Hotspot", &pool, &hv::CollisionRigCallback<Heard, &Heard::On>, &heard, &owner);
    rig.UpdateRig(F(0), F(1));
    scene.engine.step(1);
    // The callback runs once and receives the box's index in the rig, not a hull pointer.
    EXPECT_EQ(heard.boxes, std::vector<int>{2});

    // Initialising again rebuilds the boxes without leaving the old ones in the pool.
    rig.Initialize(anim.get(), "Hotspot", &pool, &hv::CollisionRigCallback<Heard, &Heard::On>, &heard, &owner);
    // Three boxes, not six: the boxes from the first Initialize left the pool.
    EXPECT_EQ(pool.GetCount(), 3u);
    hv::CollisionNotifier* head = rig.GetHullAtIndex(0)->m_pNotifiers;
    ASSERT_NE(head, nullptr);
    // The rebuilt box carries exactly one notifier, so a collision would not be reported twice.
    EXPECT_EQ(head->m_pNext, nullptr);
    probes.removeHull(&probe.hull);
    scene.engine.RemoveCollisionPool(&probes);
    scene.engine.RemoveCollisionPool(&pool);
}

// Without a pool the boxes still follow the animation, as area tests.
TEST_F(CollisionRigTest, WithoutAPoolTheBoxesServeAsAreas)
{
    script.rects[Series('0')] = Rect(0, 0, 6, 6);
    hv::CollisionRig rig;
    rig.Initialize(anim.get(), "Hotspot", nullptr, nullptr, nullptr, &owner);
    anim->position = V3(10, 10);
    rig.UpdateRig(F(0), F(1));
    // With no pool the box is placed all the same: (0,0,6,6) shifted by (10, 10).
    EXPECT_EQ(rig.GetMaxExtents(), Rect(10, 10, 16, 16));
    EXPECT_EQ(pool.GetCount(), 0u);
}

} // namespace
