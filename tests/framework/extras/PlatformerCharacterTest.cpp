/*
 * Exercises PlatformerCharacter through the fixture's TestCharacter, which records state events in
 * a journal and counts deaths. It covers construction defaults, the one-way platform rule in the
 * passthrough resolve handler, damage and death, facing and mirroring, level attributes, head
 * position, gravity, and how animation markers reach the current state. The platform rule is
 * checked in two ways: by calling the handler with a hand-built CollisionInfo, and by running the
 * physics engine with the handler installed on the character's hull, updating the character before
 * each Step. Cases that share one character run in order, so later rows depend on the state
 * earlier rows leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CollisionInfo.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using Events = std::vector<std::string>;

class PlatformerCharacterTest : public ExtrasTest {
protected:
    // The contact the physics step would hand the character's hull for the box.
    static hv::CollisionInfo Contact(TestCharacter& c, hv::RectangleHull& other, hv::CollisionPool* pool)
    {
        hv::CollisionInfo info;
        info.m_pFirstHull = &other;
        info.m_pSecondHull = c.GetCollisionHull();
        // The pool tells the handler what kind of box was hit; only the passthrough pool's answer
        // depends on where the feet and reference position are.
        info.m_pFirstPool = pool;
        info.m_vNormal = V3(0, 1);
        info.m_bColliding = true;
        return info;
    }
    // Puts the box's bottom (the feet) at y, and the reference position's bottom at ref.
    static void PlaceFeet(TestCharacter& c, double y, double ref)
    {
        // The hull is 32 tall and centred on the particle, hence the 16 subtracted; m_vSpare
        // carries the reference position that the handler compares with the platform's top.
        c.GetParticle().m_vPosition = V3(0, y - 16);
        c.GetParticle().m_vSpare = V3(0, ref - 16);
    }
    static Vector3 Colour(TestCharacter& c)
    {
        // Updating by zero milliseconds applies the current modulation without advancing time.
        c.GetTileAnimation()->Update(0);
        return c.GetTileAnimation()->GetModulationColor();
    }
};

TEST_F(PlatformerCharacterTest, ConstructionValues)
{
    TestCharacter& c = MakeCharacter(50, 100);
    EXPECT_EQ(c.GetTypeInfo()->m_uId, hv::HashString("PlatformerCharacter"));
    EXPECT_TRUE(c.IsA<hv::Character>());
    // The gravity's y is the raw constant that the gravity test below accumulates once per update.
    EXPECT_EQ(c.m_vGravity, Vector2(Fixed(0), Raw(0xCCCC)));
    EXPECT_EQ(c.GetHealth(), 10);
    EXPECT_EQ(c.GetLastHitId(), 0xFFFFFFFFu);
    EXPECT_FALSE(c.IsArenaGuard());
    EXPECT_EQ(c.GetFacing(), hvfw::Facing::eFacingRight);
    EXPECT_EQ(c.GetMoveDirection(), V3(1, 0, 0));
    EXPECT_EQ(c.m_uHeadPointName, 0u);
    // (-1, -1) is what GetHeadPosition reports before any head position has been computed.
    EXPECT_EQ(c.GetHeadPosition(), V2(-1, -1));
    EXPECT_FALSE(c.m_bGravityOff);
    EXPECT_TRUE(c.m_bMirrorWithFacing);
    EXPECT_EQ(hvfw::PlatformerCharacter::s_xHeadAdjustment, F(8));
    EXPECT_FALSE(c.GetStateMachine().m_bDeleteStates);
    // Offered, not installed.
    EXPECT_EQ(c.GetPassthroughHandler()->m_pObject, &c);
    EXPECT_EQ(c.GetCollisionHull()->m_pResolveHandler, nullptr);
    // Init made the derived character's first state current.
    EXPECT_EQ(c.journal.events, Events{"enter Stand"});
    EXPECT_EQ(c.GetCollisionHull()->GetHeight(), F(32));
}

TEST_F(PlatformerCharacterTest, OneWayPlatformsDecideByTheFeetAndTheReferencePosition)
{
    TestCharacter& c = MakeCharacter(0, 100);
    // Tops at y = 100.
    hv::RectangleHull& platform = AddBox(m_pPassthrough, 0, 104, 64, 8);
    hv::RectangleHull& wall = AddBox(m_pWall, 0, 104, 64, 8);
    hv::RectangleHull& ground = AddBox(m_pGround, 0, 104, 64, 8);
    struct Case {
        char const* name;
        hv::RectangleHull* other;
        hv::CollisionPool* pool;
        double feet;
        double reference;
        bool resolved;
    };
    // The platform top is at 100. Feet less than one pixel in always stand. At one pixel or
    // deeper, the character lands only with its reference position on or above the top, so a
    // reference even one raw unit below passes through. Wall and ground pools resolve in every
    // position.
    Case const cases[] = {
        {"feet half a pixel in: stands", &platform, m_pPassthrough, 100.5, 120, true},
        {"feet just under a pixel in: stands", &platform, m_pPassthrough, 101 - 1.0 / 65536, 120, true},
        {"a pixel in, reference below the top: passes", &platform, m_pPassthrough, 101, 120, false},
        {"deep, reference below the top: passes", &platform, m_pPassthrough, 110, 110, false},
        {"deep, reference a raw unit below the top: passes", &platform, m_pPassthrough, 110, 100 + 1.0 / 65536,
         false},
        {"deep, reference on the top: lands", &platform, m_pPassthrough, 110, 100, true},
        {"deep, reference above the top: lands", &platform, m_pPassthrough, 110, 90, true},
        {"a wall always resolves", &wall, m_pWall, 110, 120, true},
        {"the ground always resolves", &ground, m_pGround, 110, 120, true},
    };
    // One character serves every row, and PlaceFeet resets both the position and the reference
    // each time, so nothing carries over.
    for (Case const& k : cases) {
        PlaceFeet(c, k.feet, k.reference);
        EXPECT_EQ(c.OnPassthroughCollision(Contact(c, *k.other, k.pool)), k.resolved) << k.name;
        // Through the offered handler, as the engine calls it.
        hv::ResolveHandler* h = c.GetPassthroughHandler();
        // The callback receives the handler's object pointer, which is the character itself, and
        // must answer as the direct call does.
        EXPECT_EQ(h->m_pfnCallback(h->m_pObject, Contact(c, *k.other, k.pool)), k.resolved) << k.name;
    }
}

TEST_F(PlatformerCharacterTest, OneWayPlatformsNeedThePoolAndItsMap)
{
    hv::RectangleHull& platform = AddBox(m_pPassthrough, 0, 104, 64, 8);
    // A scene without a pool map, and one whose map lacks the pool.
    hv::PhysicsContext noMap{&m_Engine, nullptr};
    hv::ContextPool context{1, nullptr, nullptr, nullptr, &noMap, nullptr};
    hv::PhysicsEngine otherEngine(Fixed(1), 16);
    hv::CollisionPoolMap otherPools(otherEngine);
    hv::PhysicsContext otherContext{&otherEngine, &otherPools};
    hv::ContextPool withoutPool{1, nullptr, nullptr, nullptr, &otherContext, nullptr};
    // In both scenes the platform's pool cannot be found, and the handler resolves the contact
    // even with feet at 110 and the reference at 120, a position that passes through on a normal
    // scene.
    for (hv::ContextPool* ctx : {&context, &withoutPool}) {
        // Built on the stack with the given context and initialised by hand, not through
        // MakeCharacter.
        TestCharacter c(*ctx, m_pData.get(), nullptr, true);
        c.Init();
        PlaceFeet(c, 110, 120);
        EXPECT_TRUE(c.OnPassthroughCollision(Contact(c, platform, m_pPassthrough)));
    }
}

TEST_F(PlatformerCharacterTest, JumpsUpThroughAOneWayPlatformAndLandsOnIt)
{
    // Platform top at 80; the character starts with its feet at 130, its head at 98.
    AddBox(m_pPassthrough, 0, 84, 64, 8);
    AddBox(m_pGround, 0, 140, 200, 20);
    // The ground's top is at 130 (box centre 140, height 20), so the 32-tall character starts
    // standing on it.
    TestCharacter& c = MakeCharacter(0, 130, true, m_pBody);
    c.GetCollisionHull()->SetResolveHandler(c.GetPassthroughHandler());
    // Ten frames first let the character settle; each frame updates the character, adding gravity,
    // before the physics step.
    for (int i = 0; i < 10; ++i) {
        c.Update(33);
        Step();
    }
    EXPECT_LT((c.GetPosition().y - F(130)).Abs(), F(1)) << "stands on the ground";
    // Negative y is up, and GetPosition's y is the feet: standing reads 130. A velocity of -10
    // must carry the feet above 80 before gravity brings them back down onto that top.
    c.SetVelocity(V2(0, -10));
    Fixed highest = c.GetPosition().y;
    for (int i = 0; i < 60; ++i) {
        c.Update(33);
        Step();
        if (c.GetPosition().y < highest)
            highest = c.GetPosition().y;
    }
    EXPECT_LT(highest, F(80)) << "rose through the platform";
    EXPECT_LT((c.GetPosition().y - F(80)).Abs(), F(1)) << "landed on its top";
    EXPECT_LT(c.GetVelocity().y.Abs(), F(1));

    // The same jump under a wall: the head stops at its bottom.
    TestCharacter& d = MakeCharacter(300, 130, true, m_pBody);
    d.GetCollisionHull()->SetResolveHandler(d.GetPassthroughHandler());
    AddBox(m_pWall, 300, 84, 64, 8); // bottom at 88
    AddBox(m_pGround, 300, 140, 200, 20);
    d.SetVelocity(V2(0, -9));
    for (int i = 0; i < 60; ++i) {
        d.Update(33);
        Step();
        // The head, 32 above the feet, must never rise more than a pixel into the wall's bottom at
        // 88, since a wall pool always resolves.
        EXPECT_GE(d.GetPosition().y - F(32), F(87)) << "frame " << i;
    }
    EXPECT_LT((d.GetPosition().y - F(130)).Abs(), F(1));
}

TEST_F(PlatformerCharacterTest, DamageCountsEachHitIdOnceAndDiesAtZero)
{
    TestCharacter& c = MakeCharacter(0, 100);
    // The flash colour expected after a counted hit; the animation returns to white once 400 ms
    // have passed.
    Vector3 const red(Fixed(1), Raw(0x3333), Raw(0x3333));
    Vector3 const white(Fixed(1), Fixed(1), Fixed(1));

    EXPECT_TRUE(c.TakeDamage(2, &c, 7));
    EXPECT_EQ(c.GetHealth(), 8);
    EXPECT_EQ(Colour(c), red);
    c.GetTileAnimation()->Update(400);
    c.GetTileAnimation()->Update(1);
    EXPECT_EQ(c.GetTileAnimation()->GetModulationColor(), white) << "back to its own colours after 400 ms";
    // The same hit again: not counted and no second flash.
    EXPECT_FALSE(c.TakeDamage(2, &c, 7));
    EXPECT_EQ(c.GetHealth(), 8);
    EXPECT_EQ(Colour(c), white);

    struct Case {
        char const* name;
        int health;
        int amount;
        unsigned hit;
        int healthAfter;
        int deaths;
        bool counted;
    };
    // Health never goes below 0. A fresh hit id at 0 still counts as another death, while a
    // repeated id changes nothing. A negative amount heals with no cap, up to 0x7FFFFFF0 plus 4.
    Case const cases[] = {
        {"health 3, hit 5: 0 and one death", 3, 5, 100, 0, 1, true},
        {"a new id at 0: dies again", 0, 1, 101, 0, 2, true},
        {"the same id at 0: nothing", 0, 1, 101, 0, 2, false},
        {"exactly the health left", 4, 4, 102, 0, 3, true},
        {"a negative amount heals past the start", 10, -5, 103, 15, 3, true},
        {"no upper bound", 0x7FFFFFF0, -4, 104, 0x7FFFFFF4, 3, true},
    };
    // All rows share c, so the deaths column is cumulative, and the third row reuses the second
    // row's id 101 to show it refused.
    for (Case const& k : cases) {
        c.SetHealth(k.health);
        // A null source is accepted.
        EXPECT_EQ(c.TakeDamage(k.amount, nullptr, k.hit), k.counted) << k.name;
        EXPECT_EQ(c.GetHealth(), k.healthAfter) << k.name;
        EXPECT_EQ(c.deaths, k.deaths) << k.name;
    }
}

TEST_F(PlatformerCharacterTest, DeathClearsTheArenaGuardOnlyWithAnEntityAttribute)
{
    TestCharacter& c = MakeCharacter(0, 100);
    c.SetArenaGuard(true);
    c.SetHealth(1);
    // The first death, before any run word is set, leaves the guard in place.
    EXPECT_TRUE(c.TakeDamage(1, nullptr, 1));
    EXPECT_EQ(c.deaths, 1);
    EXPECT_TRUE(c.IsArenaGuard()) << "no attribute word: the guard stays";
    // Setting a run word, even 0, is what lets the next death clear the guard.
    c.SetRunWord(0);
    EXPECT_TRUE(c.TakeDamage(1, nullptr, 2));
    EXPECT_FALSE(c.IsArenaGuard());
}

TEST_F(PlatformerCharacterTest, FacingMirrorsTheAnimation)
{
    TestCharacter& c = MakeCharacter(0, 100);
    hv::TileAnimation* anim = c.GetTileAnimation();
    // The same facing touches nothing: a flip set by hand stays.
    anim->SetHFlip(true);
    c.SetDirection(hvfw::Facing::eFacingRight);
    EXPECT_TRUE(anim->GetHFlip());
    c.SetDirection(hvfw::Facing::eFacingLeft);
    EXPECT_TRUE(anim->GetHFlip());
    // Turning right clears the flip, showing that each real change of facing writes the flip from
    // the new facing.
    c.SetDirection(hvfw::Facing::eFacingRight);
    EXPECT_FALSE(anim->GetHFlip());
    // With mirroring off, the facing still changes but the flip is left alone.
    c.m_bMirrorWithFacing = false;
    c.SetDirection(hvfw::Facing::eFacingLeft);
    EXPECT_EQ(c.GetFacing(), hvfw::Facing::eFacingLeft);
    EXPECT_FALSE(anim->GetHFlip());
}

TEST_F(PlatformerCharacterTest, LevelAttributes)
{
    struct Case {
        uint32_t key;
        uint32_t value;
        hvfw::Facing::eFacing facing;
        bool guard;
    };
    // Any "dir" value other than 1 faces left and 1 faces right; any non-zero "guard" value sets
    // the guard; each row starts from a fresh character facing right.
    Case const cases[] = {
        {hv::HashString("dir"), 0, hvfw::Facing::eFacingLeft, false},
        {hv::HashString("dir"), 1, hvfw::Facing::eFacingRight, false},
        {hv::HashString("dir"), 2, hvfw::Facing::eFacingLeft, false},
        {hv::HashString("guard"), 5, hvfw::Facing::eFacingRight, true},
        {hv::HashString("guard"), 0, hvfw::Facing::eFacingRight, false},
    };
    for (Case const& k : cases) {
        TestCharacter& c = MakeCharacter(0, 100);
        EXPECT_TRUE(c.HandleAction(k.key, k.value));
        EXPECT_EQ(c.GetFacing(), k.facing) << k.value;
        EXPECT_EQ(c.GetTileAnimation()->GetHFlip(), k.facing == hvfw::Facing::eFacingLeft);
        EXPECT_EQ(c.IsArenaGuard(), k.guard);
    }
    TestCharacter& c = MakeCharacter(0, 100);
    // "run" is answered by the entity base and stored as given, while an unknown key returns
    // false.
    EXPECT_TRUE(c.HandleAction(hv::HashString("run"), 9)) << "the entity's";
    EXPECT_EQ(c.GetRun(), 9u);
    EXPECT_FALSE(c.HandleAction(hv::HashString("nothing"), 1));
}

TEST_F(PlatformerCharacterTest, HeadPosition)
{
    TestCharacter& c = MakeCharacter(50, 100);
    // Hull centre (50, 84), 16 x 32.
    c.CalculateHeadPosition();
    // The fallback comes from the hull. The centre x of 50, moved half the 16 width toward the
    // facing, gives 58 (42 facing left). The top at 84 - 16 = 68, less s_xHeadAdjustment of 8,
    // gives 60.
    EXPECT_EQ(c.GetHeadPosition(), V2(58, 60)) << "no head point named yet: the front edge, 8 above the top";
    c.SetDirection(hvfw::Facing::eFacingLeft);
    c.CalculateHeadPosition();
    EXPECT_EQ(c.GetHeadPosition(), V2(42, 60));

    c.SetDirection(hvfw::Facing::eFacingRight);
    c.m_uHeadPointName = kHead;
    c.CalculateHeadPosition();
    // With kHead named, the current frame's point is used, here (54, 70).
    EXPECT_EQ(c.GetHeadPosition(), V2(54, 70)) << "the point of the frame";
    c.SetDirection(hvfw::Facing::eFacingLeft);
    c.CalculateHeadPosition();
    // Facing left, the expected head is whatever the animation's own GetPoint reports for kHead in
    // the current sequence.
    Vector3 const flipped = c.GetTileAnimation()->GetPoint(kHead, -1, hv::TileAnimation::CurrentSequence);
    EXPECT_EQ(c.GetHeadPosition(), Vector2(flipped.x, flipped.y));
    // Frame 2 has no head point: the fallback again, facing left.
    c.GetTileAnimation()->SetCurrentFrame(2);
    c.CalculateHeadPosition();
    EXPECT_EQ(c.GetHeadPosition(), V2(42, 60));
    // Update computes it first.
    c.GetParticle().m_vPosition = V3(10, 50);
    c.Update(0);
    // Update recomputes the head before the test reads it: with the particle at (10, 50) and
    // facing left, 10 - 8 = 2 and 50 - 16 - 8 = 26.
    EXPECT_EQ(c.GetHeadPosition(), V2(2, 26));
}

TEST_F(PlatformerCharacterTest, GravityIsAForceOnEveryUpdate)
{
    TestCharacter& c = MakeCharacter(0, 100);
    c.GetParticle().m_vForce = Vector3();
    c.Update(33);
    c.Update(5);
    // Update adds m_vGravity to the force on each call, without clearing it and without using the
    // elapsed time, so 33 ms and 5 ms together add twice the constant.
    EXPECT_EQ(c.GetParticle().m_vForce, Vector3(Fixed(0), Raw(2 * 0xCCCC), Fixed(0))) << "not scaled by the time";
    c.m_vGravity = V2(0.5, 1);
    c.Update(33);
    // A changed m_vGravity affects only the next addition, which lands on top of what is already
    // there.
    EXPECT_EQ(c.GetParticle().m_vForce, Vector3(F(0.5), Raw(2 * 0xCCCC) + F(1), Fixed(0)));
    c.GetParticle().m_vForce = Vector3();
    // With m_bGravityOff set, nothing is added.
    c.m_bGravityOff = true;
    c.Update(33);
    EXPECT_EQ(c.GetParticle().m_vForce, Vector3());
}

TEST_F(PlatformerCharacterTest, MarkersReachTheStateOnceSoundFirst)
{
    TestCharacter& c = MakeCharacter(0, 100);
    hv::TileAnimation* anim = c.GetTileAnimation();
    c.journal.events.clear();
    c.Update(0);
    // The first update delivers the sound marker before the state marker and calls the state's
    // update once.
    EXPECT_EQ(c.journal.events, (Events{"sound 3", "state 5"}));
    EXPECT_EQ(c.journal.updates, 1);
    c.Update(0);
    // Markers of a frame already delivered are not delivered again.
    EXPECT_EQ(c.journal.events.size(), 2u) << "each marker once";

    c.journal.events.clear();
    anim->Update(100); // frame 1: both series hold 0
    c.Update(0);
    EXPECT_TRUE(c.journal.events.empty());
    anim->Update(100); // frame 2: a state marker alone
    c.Update(0);
    EXPECT_EQ(c.journal.events, Events{"state 7"});

    // Ended: the state hears of it on every frame.
    c.journal.events.clear();
    anim->Update(100);
    ASSERT_TRUE(anim->IsAnimEnded());
    c.Update(0);
    c.Update(0);
    // Unlike markers, the end of the animation is reported on every update while it stays ended.
    EXPECT_EQ(c.journal.events, (Events{"animend", "animend"}));

    c.SwitchToState(kRun);
    // Switching to the state already current adds no events, so only one exit and one enter
    // appear.
    c.SwitchToState(kRun);
    EXPECT_EQ(c.journal.events, (Events{"animend", "animend", "exit Stand", "enter Run"}));
}

TEST_F(PlatformerCharacterTest, WithoutAStateMarkersAreDroppedAndOneDiagnosticSaysSo)
{
    // The false argument builds the character without a current state.
    TestCharacter& c = MakeCharacter(0, 100, false);
    hv::TileAnimation* anim = c.GetTileAnimation();
    device::ClearDebugLines();
    c.Update(33);
    // The first update clears both marker callbacks, so no marker waits for a state.
    EXPECT_EQ(anim->GetCallback(hvfw::PlatformerCharacter::kSoundFXSeries), 0u) << "cleared";
    EXPECT_EQ(anim->GetCallback(hvfw::PlatformerCharacter::kStateMarkersSeries), 0u) << "cleared";
    anim->Update(100);
    anim->Update(100);
    anim->Update(100);
    ASSERT_TRUE(anim->IsAnimEnded());
    c.Update(33);
    c.Update(33);
    // Two updates after the animation ends still log the missing state only once.
    EXPECT_EQ(CountLines("no current state"), 1);
    // Gravity still applies.
    EXPECT_EQ(c.GetParticle().m_vForce.y, Raw(3 * 0xCCCC));
}

TEST_F(PlatformerCharacterTest, HooksAndSounds)
{
    TestCharacter& c = MakeCharacter(0, 100);
    hv::Vector3 v = V3(0, -1, 0);
    c.SetMoveDirection(v);
    EXPECT_EQ(c.GetMoveDirection(), V3(0, -1, 0));
    // Both the non-const and the const reference overloads set the move direction.
    c.SetMoveDirection(static_cast<hv::Vector3 const&>(V3(-1, 0, 0)));
    EXPECT_EQ(c.GetMoveDirection(), V3(-1, 0, 0));
    // No sound manager: nothing plays, nothing breaks.
    EXPECT_FALSE(c.PlayAttenuatedSound("Jump", 4));
    // The std::string overload answers the same as the C string one.
    EXPECT_FALSE(c.PlayAttenuatedSound(std::string("Jump"), 4));
}

} // namespace
} // namespace extras_test
