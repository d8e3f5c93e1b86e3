/*
 * Checks how a Character ties a physics particle and rectangle hull to its tile animation. The
 * animation script's collision rectangle places and sizes the box, and after each physics step the
 * particle's movement is carried back to the animation through a fixed offset. Walker makes the
 * hooks observable: it optionally enters a CollisionPool when it goes live and records the
 * contacts it hears. FakeScene and FakeAnimData count engine joins, placements and live
 * animations. The tests check that Init, Enable, destruction and animation swaps enter and leave
 * the engines exactly once, in the order PrePhysics, step, PostPhysics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/physics/CollisionPool.h"
#include "FakeAnimation.h"

using namespace phys_test;
using hv::Character;

namespace {

// A character that puts its box into a pool when it goes live, as the
// title's characters do, and keeps what its hull hears.
class Walker : public Character
{
public:
    // The pool is optional and not owned. With nullptr the hull only goes through the base
    // registration.
    Walker(hv::ContextPool& context, hv::PhysicsAnimData* data, hv::CollisionPool* pool = nullptr)
        : Character(context, data), m_pPool(pool)
    {
    }
    // The base can no longer reach this class's hull removal: leave while whole.
    ~Walker() override { Enable(false); }

    // A no-op, so each test drives PrePhysics, the engine step and PostPhysics itself.
    void Update(uint32_t) override {}
    // The hull joins the pool before the base registration runs.
    void AddToPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->addHull(GetCollisionHull());
        Character::AddToPhysicsEngine();
    }
    // Leaves the pool first, then the base removal runs.
    void RemoveFromPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->removeHull(GetCollisionHull());
        Character::RemoveFromPhysicsEngine();
    }
    // Keeps every contact so a test can inspect which hulls and pools were involved.
    void OnCollision(hv::CollisionInfo const& info) override { contacts.push_back(info); }

    // The cast assumes the animation built from the fixture's data is a FakeAnimation.
    FakeAnimation& Anim() { return *static_cast<FakeAnimation*>(GetPhysicsAnimation()); }

    hv::CollisionPool* m_pPool;
    std::vector<hv::CollisionInfo> contacts;
};

class CharacterTest : public testing::Test
{
protected:
    // That rectangle is 20 wide and 40 high, and the particle sits at its centre, (20, 40). The
    // offset to the animation is therefore (25 - 20, 70 - 40) = (5, 30).
    CharacterTest()
    {
        // World (10, 20)-(30, 60) with the animation at (25, 70).
        data.script.rects[Character::kCollisionSeries] = Rect(-15, -50, 5, -10);
    }
    // Each test gets a fresh scene and fresh animation data, so the counters start at zero.
    FakeScene scene;
    FakeAnimData data;
};

// Construction alone creates the animation (alive is 1) but joins neither engine. The collider
// defaults to "Collision".
TEST_F(CharacterTest, BuiltButNotRegistered)
{
    Walker w(scene.pool, &data);
    EXPECT_EQ(data.script.alive, 1);
    EXPECT_EQ(w.Anim().position, Vector3());
    EXPECT_EQ(w.GetCollider(), hv::HashString("Collision"));
    EXPECT_TRUE(w.IsCollidable());
    EXPECT_TRUE(w.IsA<hv::Entity>());
    EXPECT_EQ(w.GetTypeInfo()->m_uId, hv::HashString("Character"));
    EXPECT_EQ(w.GetAnimation(), w.Anim().GetHitTestable());
    EXPECT_EQ(w.GetTileAnimation(), w.Anim().GetTileAnimation());
    EXPECT_EQ(&w.GetPositionReference(), &w.Anim().position);
    EXPECT_TRUE(scene.engine.m_particles.empty());
    EXPECT_EQ(w.Anim().joins, 0);
}

// Init registers the particle and the animation engine, and sizes the box from the rectangle.
TEST_F(CharacterTest, FollowsTheCollisionRectangleAndLeadsTheAnimation)
{
    Walker w(scene.pool, &data);
    w.SetPosition(V3(25, 70, 5));
    w.Init();
    EXPECT_TRUE(scene.HasParticle(&w.GetParticle()));
    EXPECT_EQ(w.Anim().engines.count(scene.AnimationEngine()), 1u);
    EXPECT_EQ(w.GetParticle().m_vPosition, V3(20, 40, 5));
    EXPECT_EQ(w.GetCollisionHull()->GetWidth(), F(20));
    EXPECT_EQ(w.GetCollisionHull()->GetHeight(), F(40));
    EXPECT_EQ(w.GetAnimationOffset(), V3(5, 30, 0));
    EXPECT_EQ(w.GetVelocity(), Vector3());

    // After one step the particle moves from 20 to 21. PostPhysics puts the animation at particle
    // plus offset, 21 + 5 = 26.
    w.SetVelocity(V3(1, 0, 0));
    w.PrePhysics();
    scene.engine.step(1);
    w.PostPhysics();
    EXPECT_EQ(w.GetPosition(), V3(26, 70, 5));

    // Placed by hand between steps, it keeps its velocity: the particle follows
    // the animation, old position and all.
    w.SetPosition(Vector2(F(100), F(70)));
    EXPECT_EQ(w.GetDepth(), F(5));
    // PrePhysics moves the particle to the new animation position minus the offset: 100 - 5 = 95
    // and 70 - 30 = 40. The velocity of 1 survives, so the step lands the animation at 101.
    w.PrePhysics();
    EXPECT_EQ(w.GetParticle().m_vPosition, V3(95, 40, 5));
    EXPECT_EQ(w.GetVelocity(), V3(1, 0, 0));
    scene.engine.step(1);
    w.PostPhysics();
    EXPECT_EQ(w.GetPosition(), V3(101, 70, 5));

    // SetDepth changes only z; x and y are left as they were.
    w.SetDepth(F(9));
    EXPECT_EQ(w.GetPosition(), V3(101, 70, 9));
}

TEST_F(CharacterTest, VelocityOperations)
{
    struct Case
    {
        const char* name;
        Vector3 before;
        int op; // 0 kill, 1 set 2D (4, 0), 2 set 3D (-1, 2, 3)
        Vector3 after;
    };
    const Case cases[] = {
        {"kill stops x and y, z keeps moving", V3(2, 3, 1), 0, V3(0, 0, 1)},
        {"a 2D velocity stops z", V3(0, 0, 2), 1, V3(4, 0, 0)},
        {"a 3D velocity is taken whole", V3(5, 5, 5), 2, V3(-1, 2, 3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh walker for each case, so one case's velocity cannot leak into the next.
        Walker w(scene.pool, &data);
        w.Init();
        w.SetVelocity(c.before);
        EXPECT_EQ(w.GetVelocity(), c.before);
        if (c.op == 0)
            w.KillVelocity();
        else if (c.op == 1)
            w.SetVelocity(Vector2(F(4), F(0)));
        else
            w.SetVelocity(V3(-1, 2, 3));
        EXPECT_EQ(w.GetVelocity(), c.after);
    }
}

TEST_F(CharacterTest, DisabledNeitherResizedNorMoved)
{
    Walker w(scene.pool, &data);
    w.SetPosition(V3(25, 70, 5));
    w.Init();
    // Disabling takes the particle out of the scene and the animation out of its engine.
    w.Enable(false);
    EXPECT_FALSE(scene.HasParticle(&w.GetParticle()));
    EXPECT_TRUE(w.Anim().engines.empty());

    // The box is widened to 60 while disabled, to show that PrePhysics does not resize it; the
    // width stays 20.
    data.script.rects[Character::kCollisionSeries] = Rect(-30, -50, 30, -10);
    int const placements = w.Anim().placements;
    w.SetVelocity(V3(3, 0, 0));
    w.PrePhysics();
    EXPECT_EQ(w.GetCollisionHull()->GetWidth(), F(20));
    // Even a hand-made particle move is not copied to the animation while disabled, so the
    // placement count is unchanged.
    w.GetParticle().m_vPosition += V3(3, 0, 0);
    w.PostPhysics();
    EXPECT_EQ(w.Anim().placements, placements);
    EXPECT_EQ(w.GetPosition(), V3(25, 70, 5));

    // Enabling again registers again, once.
    w.Enable(true);
    // The second Enable(true) is a no-op. The join count of 2 is Init's join plus the first
    // re-enable.
    w.Enable(true);
    EXPECT_TRUE(scene.HasParticle(&w.GetParticle()));
    EXPECT_EQ(w.Anim().engines.size(), 1u);
    EXPECT_EQ(w.Anim().joins, 2);
    // Once live again, PrePhysics picks up the widened rectangle: -30 to 30 gives a width of 60.
    w.PrePhysics();
    EXPECT_EQ(w.GetCollisionHull()->GetWidth(), F(60));
}

TEST_F(CharacterTest, CollidableMarksDirtyOnlyWhenTurnedOn)
{
    Walker w(scene.pool, &data);
    w.Init();
    hv::RectangleHull* hull = w.GetCollisionHull();
    // The dirty flag is reset by hand so that only the SetCollidable calls below can set it.
    hull->m_bDirty = false;
    w.SetCollidable(true);
    EXPECT_FALSE(hull->m_bDirty);
    w.SetCollidable(false);
    EXPECT_FALSE(hull->m_bCollidable);
    EXPECT_FALSE(w.IsCollidable());
    EXPECT_FALSE(hull->m_bDirty);
    w.SetCollidable(true);
    EXPECT_TRUE(hull->m_bCollidable);
    EXPECT_TRUE(hull->m_bDirty);
}

TEST_F(CharacterTest, RegisteredByItsFeetWhenItHasThem)
{
    // With feet, the character registers by the feet series and anchors the animation on "Feet".
    // Without them, both registration and anchor are 0 and the anchor is disabled.
    for (bool feet : {false, true}) {
        SCOPED_TRACE(feet ? "feet" : "no feet");
        data.script.feet = feet;
        Walker w(scene.pool, &data);
        EXPECT_EQ(w.GetRegistration(), feet ? Character::kFeetSeries : 0u);
        EXPECT_EQ(w.Anim().anchor, feet ? hv::HashString("Feet") : 0u);
        EXPECT_EQ(w.Anim().anchorEnabled, feet);
    }
}

// "Hotspot0" has no rectangle in the script, so the box is empty at the origin. The particle keeps
// only the depth, and the offset takes the whole position, (25, 70, 0).
TEST_F(CharacterTest, MissingColliderRectangleGivesAnEmptyBoxAtTheOrigin)
{
    Walker w(scene.pool, &data);
    w.SetPosition(V3(25, 70, 5));
    w.SetCollider(hv::HashString("Hotspot0"));
    EXPECT_EQ(w.GetCollider(), hv::HashString("Hotspot0"));
    w.Init();
    EXPECT_EQ(w.GetParticle().m_vPosition, V3(0, 0, 5));
    EXPECT_EQ(w.GetCollisionHull()->GetWidth(), F(0));
    EXPECT_EQ(w.GetAnimationOffset(), V3(25, 70, 0));
    scene.engine.step(1);
    w.PostPhysics();
    EXPECT_EQ(w.GetPosition(), V3(25, 70, 5)); // the offset keeps it where it was
}

TEST_F(CharacterTest, DestroyedLiveCharacterLeavesBothEnginesAtOnce)
{
    // Deleting a live character removes its particle at once, not through the engine's remove
    // queue. Its animation leaves the animation engine and is destroyed.
    auto* w = new Walker(scene.pool, &data);
    w->Init();
    EXPECT_EQ(data.script.inEngines, 1);
    delete w;
    EXPECT_TRUE(scene.engine.m_particles.empty());
    EXPECT_TRUE(scene.engine.m_particleRemoveQueue.empty());
    EXPECT_EQ(data.script.inEngines, 0);
    EXPECT_EQ(data.script.alive, 0);
}

// A second Init enters the engines once and never links the notifier to itself.
TEST_F(CharacterTest, SecondInitRegistersOnce)
{
    // A repeated Init may leave and rejoin, which is why joins minus leaves is checked rather than
    // joins alone. The hull's notifier list still holds a single entry.
    Walker w(scene.pool, &data);
    w.Init();
    w.Init();
    EXPECT_TRUE(scene.HasParticle(&w.GetParticle()));
    EXPECT_EQ(w.Anim().engines.size(), 1u);
    EXPECT_EQ(w.Anim().joins - w.Anim().leaves, 1);
    hv::CollisionNotifier* head = w.GetCollisionHull()->m_pNotifiers;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_pNext, nullptr);

    // A new animation for a live character takes the old one's place in the engine.
    FakeAnimData other;
    // Replacing the animation of a live character destroys the old one and puts the new one in the
    // single engine slot. Unloading then leaves no animation at all.
    w.InitTileAnimation(&other);
    EXPECT_EQ(data.script.alive, 0);
    EXPECT_EQ(other.script.alive, 1);
    EXPECT_EQ(w.Anim().engines.size(), 1u);
    w.UnloadTileAnimation();
    EXPECT_EQ(other.script.alive, 0);
    EXPECT_EQ(w.GetAnimation(), nullptr);
    EXPECT_EQ(w.GetTileAnimation(), nullptr);
}

TEST_F(CharacterTest, HearsItsHullsContacts)
{
    // The two pools are set to notify each other, and the wall is fixed so that it stays put
    // during the step.
    hv::CollisionPool* walkers = scene.pools.AddDefinition("Walker", 0, false);
    hv::CollisionPool* walls = scene.pools.AddDefinition("Wall", 0, false);
    scene.pools.SetInteraction(hv::HashString("Walker"), hv::HashString("Wall"), hv::InteractionType::eNotify);
    Box wall(24, 40, 10, 100);
    wall.particle.m_bFixed = true;
    walls->addHull(&wall.hull);
    {
        Walker w(scene.pool, &data, walkers);
        w.SetPosition(V3(25, 70, 5));
        w.Init();
        EXPECT_EQ(walkers->GetCount(), 1u);
        w.PrePhysics();
        scene.engine.step(1);
        w.PostPhysics();
        ASSERT_EQ(w.contacts.size(), 1u);
        // The walker's hull is reported as the second hull, with the wall's pool as the first
        // pool.
        EXPECT_EQ(w.contacts[0].m_pSecondHull, w.GetCollisionHull());
        EXPECT_EQ(w.contacts[0].m_pFirstPool, walls);
    }
    // Leaving the scope runs the destructor, which disables the walker and takes its hull out of
    // the Walker pool.
    EXPECT_EQ(walkers->GetCount(), 0u);
    // The wall leaves its pool before the box itself goes out of scope.
    walls->removeHull(&wall.hull);
}

// Without the scene's engines or an animation the character does what it can.
TEST(Character, MissingPartsAreLeftOut)
{
    // A context pool whose engine pointers are all null.
    hv::ContextPool bare{1, nullptr, nullptr, nullptr, nullptr, nullptr};
    FakeAnimData data;
    {
        Walker w(bare, &data);
        // With no engines, Init and the physics hooks run without joining anything, so joins stays
        // at 0.
        w.Init();
        w.PrePhysics();
        w.PostPhysics();
        EXPECT_EQ(w.Anim().joins, 0);
    }
    FakeScene scene;
    // With no animation data there is no animation to move, so PrePhysics leaves the position as
    // set. The particle still joins the scene.
    Walker blind(scene.pool, nullptr);
    blind.Init();
    EXPECT_EQ(blind.GetAnimation(), nullptr);
    blind.SetPosition(V3(3, 4, 5));
    blind.PrePhysics();
    EXPECT_EQ(blind.GetPosition(), V3(3, 4, 5));
    EXPECT_TRUE(scene.HasParticle(&blind.GetParticle()));
}

} // namespace
