// The ride's field pieces on their own: a pickup's states and motion, an obstacle's
// types, placing, hit and removal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionInfo.h"
#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "tests/game/minigames/A1Fixture.h"

namespace {

using game::A1Collectible;
using game::A1Obstacle;
// The pickup states as these tests use them: Queue parks the pickup at x 600, Lock moves it with
// the ground, Float travels to a destination, and Collect turns straight back into Queue.
typedef A1Collectible::State PickupState;

// Builds a fixed value from its 16.16 raw bits, so FieldRaw(1) is the smallest step, 1/65536.
hv::Fixed FieldRaw(int32_t raw)
{
    return hv::Fixed::FromRaw(raw);
}

// The draws a seed gives for these bounds; the generator is seeded again after, so
// the code under test sees the same ones.
std::vector<uint32_t> Draws(uint32_t seed, std::vector<uint32_t> const& bounds)
{
    // Seeding, drawing and then seeding again means the code under test draws the same values in
    // the same order, so expected heights and speed gains can be computed first.
    hv::GameHost::SetRandomSeed(seed);
    std::vector<uint32_t> out;
    for (uint32_t b : bounds)
        out.push_back(hv::GameHost::GetRandomU32(b));
    hv::GameHost::SetRandomSeed(seed);
    return out;
}

class A1FieldTest : public A1Test {
protected:
    void SetUp() override
    {
        A1Test::SetUp();
        // Every test starts the scene first, because pickups and obstacles are built from its
        // context pool and animation data.
        Start();
    }
    std::unique_ptr<A1Collectible> Pickup(char const* data = "A2_Wisps")
    {
        // The caller owns the pickup through the returned pointer. The A2_Wisps art is used unless
        // another name is passed.
        return std::unique_ptr<A1Collectible>(
            new A1Collectible(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData(data)));
    }
    std::unique_ptr<A1Obstacle> Obstacle()
    {
        return std::unique_ptr<A1Obstacle>(
            new A1Obstacle(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("A1_Obstacle")));
    }
    // Locked at an exact speed, the motion the scene gives pickups sent with the ground.
    static void LockAt(A1Collectible& p, hv::Fixed x, hv::Fixed y, hv::Fixed speed)
    {
        // Lock is entered before the speed is set, so SetSpeed stores the value exactly. The
        // position is set last, so no state entry can move it.
        p.SetState(PickupState::Lock);
        p.SetSpeed(speed);
        p.SetPosition(hv::Vector2(x, y));
    }
};

TEST_F(A1FieldTest, PickupIsBuiltParkedAtARandomHeight)
{
    // One draw with bound 45 gives the height above 80 that the constructor picks from the same
    // seed.
    std::vector<uint32_t> const r = Draws(41, {45});
    auto p = Pickup();
    EXPECT_EQ(p->GetState(), PickupState::Queue);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(600));
    // The new pickup is parked in Queue at x 600 and depth 600, with y equal to 80 plus the draw,
    // and it is visible.
    EXPECT_EQ(p->GetPosition().y, hv::Fixed(80 + static_cast<int32_t>(r[0])));
    EXPECT_EQ(p->GetPosition().z, hv::Fixed(600));
    EXPECT_TRUE(p->Anim()->m_bVisible);
}

TEST_F(A1FieldTest, PickupStatesAndTheirEntries)
{
    auto p = Pickup();
    // Collect is never kept: the pickup is parked again.
    LockAt(*p, hv::Fixed(100), hv::Fixed(90), hv::Fixed(3));
    // The draw is made after locking and before Collect, so r[0] is the height that Collect's
    // re-parking picks.
    std::vector<uint32_t> r = Draws(7, {45});
    p->SetState(PickupState::Collect);
    EXPECT_EQ(p->GetState(), PickupState::Queue);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(600));
    EXPECT_EQ(p->GetPosition().y, hv::Fixed(80 + static_cast<int32_t>(r[0])));

    // Float picks an end point at the left edge and does not move the pickup.
    r = Draws(8, {45});
    p->SetPosition(hv::Vector2(hv::Fixed(300), hv::Fixed(95)));
    // Float takes its end height from seed 8, and x stays at 300 until an update.
    p->SetState(PickupState::Float);
    EXPECT_EQ(p->GetState(), PickupState::Float);
    EXPECT_EQ(p->GetDestination().x, hv::Fixed(-20));
    EXPECT_EQ(p->GetDestination().y, hv::Fixed(80 + static_cast<int32_t>(r[0])));
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(300));

    // Lock keeps the place; a value past the last state changes nothing.
    p->SetState(PickupState::Lock);
    EXPECT_EQ(p->GetState(), PickupState::Lock);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(300));
    // The values 4, 9 and all ones lie past the last state, and each leaves Lock and the position
    // unchanged.
    for (uint32_t v : {4u, 9u, 0xFFFFFFFFu}) {
        p->SetState(static_cast<PickupState>(v));
        EXPECT_EQ(p->GetState(), PickupState::Lock) << v;
        EXPECT_EQ(p->GetPosition().x, hv::Fixed(300)) << v;
    }
}

TEST_F(A1FieldTest, LockedPickupMovesWithTheGroundUntilTheLeftEdge)
{
    struct Case {
        char const* what;
        hv::Fixed x, speed;
        bool parked;
        hv::Fixed wantX;
    };
    // Each update subtracts the speed from x: 100 - 3 = 97. From -17, x lands exactly on -20 and
    // parks at 600. One raw step right of -17 ends one step right of -20 and stays locked. From 0,
    // 0 - 25 = -25 overshoots and parks.
    Case const cases[] = {
        {"ordinary step", hv::Fixed(100), hv::Fixed(3), false, hv::Fixed(97)},
        {"exactly at -20 parks", hv::Fixed(-17), hv::Fixed(3), true, hv::Fixed(600)},
        {"a hair right of -20 moves", hv::Fixed(-17) + FieldRaw(1), hv::Fixed(3), false, hv::Fixed(-20) + FieldRaw(1)},
        {"past -20 parks", hv::Fixed(0), hv::Fixed(25), true, hv::Fixed(600)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Pickup();
        LockAt(*p, c.x, hv::Fixed(100), c.speed);
        // With 16 as the argument, each update moves x by exactly the speed.
        p->Update(16);
        EXPECT_EQ(p->GetState(), c.parked ? PickupState::Queue : PickupState::Lock);
        EXPECT_EQ(p->GetPosition().x, c.wantX);
        if (!c.parked) {
            EXPECT_EQ(p->GetPosition().y, hv::Fixed(100));
        }
    }
    // Parked, it stays where it was put.
    auto p = Pickup();
    // A new pickup is in Queue, and updating it moves neither coordinate.
    p->SetPosition(hv::Vector2(hv::Fixed(5), hv::Fixed(125)));
    p->Update(16);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(5));
    EXPECT_EQ(p->GetPosition().y, hv::Fixed(125));
}

TEST_F(A1FieldTest, FloatingPickupTravelsStraightAndParksOnTheStepThatWouldReachTheEnd)
{
    auto p = Pickup("A2_Charms");
    // Locking first sets the speed to exactly 62 with no random tenth. Float is then entered, and
    // the destination and start are overwritten with known values.
    LockAt(*p, hv::Fixed(600), hv::Fixed(100), hv::Fixed(62));
    p->SetState(PickupState::Float);
    p->SetDestination(hv::Vector2(hv::Fixed(-20), hv::Fixed(40)));
    p->SetPosition(hv::Vector2(hv::Fixed(600), hv::Fixed(100)));
    // From 600 at 62 a step: 538 ... 42, then the step to -20 parks.
    for (int step = 1; step <= 9; ++step) {
        p->Update(16);
        hv::Vector3 const at = p->GetPosition();
        ASSERT_EQ(p->GetState(), PickupState::Float) << step;
        EXPECT_EQ(at.x, hv::Fixed(600 - 62 * step)) << step;
        // On the line from (600, 100) to (-20, 40), within the fixed point's rounding.
        double const line = 100.0 + (at.x.ToDouble() - 600.0) * 60.0 / 620.0;
        EXPECT_NEAR(at.y.ToDouble(), line, 0.01) << step;
    }
    p->Update(16);
    EXPECT_EQ(p->GetState(), PickupState::Queue);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(600));

    // An end point not to the left leaves it where it is.
    LockAt(*p, hv::Fixed(10), hv::Fixed(100), hv::Fixed(5));
    p->SetState(PickupState::Float);
    p->SetDestination(hv::Vector2(hv::Fixed(10), hv::Fixed(50)));
    // The destination x of 10 equals the current x, so the update moves nothing and the state
    // stays Float.
    p->Update(16);
    EXPECT_EQ(p->GetState(), PickupState::Float);
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(10));
    EXPECT_EQ(p->GetPosition().y, hv::Fixed(100));
}

TEST_F(A1FieldTest, SpeedIsExactWhenLockedAndGainsARandomTenthOtherwise)
{
    // One tenth is raw 6553, truncated from 6553.6, so k tenths built from it would drift. The
    // expected gain below is instead computed from k directly.
    EXPECT_EQ((hv::Fixed(1) / hv::Fixed(10)).GetRaw(), 6553);
    auto p = Pickup();
    p->SetState(PickupState::Lock);
    // 0x30001 raw is 3 plus one raw step, and in Lock it comes back bit for bit.
    p->SetSpeed(FieldRaw(0x30001));
    EXPECT_EQ(p->GetSpeed(), FieldRaw(0x30001));
    for (PickupState s : {PickupState::Queue, PickupState::Float}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            p->SetState(s);
            std::vector<uint32_t> const k = Draws(seed, {10});
            p->SetSpeed(hv::Fixed(3));
            // Shifting left by 32, dividing by 10 and shifting right by 16 gives k / 10 in raw
            // units with a single truncation. For example, k = 3 gives 19660, one more than 3 ×
            // 6553.
            int32_t const tenth = static_cast<int32_t>(((static_cast<int64_t>(k[0]) << 32) / 10) >> 16);
            EXPECT_EQ(p->GetSpeed(), hv::Fixed(3) + FieldRaw(tenth)) << seed;
        }
    }
    // Adding 2 and taking away 5 nets -3 from the last speed of 3 plus its gain, leaving only the
    // gain, whose integer part is expected to be 0.
    p->IncreaseSpeed(hv::Fixed(2));
    p->DecreaseSpeed(hv::Fixed(5));
    EXPECT_EQ(p->GetSpeed().ToInt(), 0);
}

TEST_F(A1FieldTest, PickupShiftsAndHotspot)
{
    auto p = Pickup();
    p->SetPosition(hv::Vector2(hv::Fixed(200), hv::Fixed(100)));
    // Shifts change only x and y: (200, 100) becomes (140, 105), and the depth stays 600.
    p->ShiftXPos(hv::Fixed(-60));
    p->ShiftYPos(hv::Fixed(5));
    EXPECT_EQ(p->GetPosition().x, hv::Fixed(140));
    EXPECT_EQ(p->GetPosition().y, hv::Fixed(105));
    EXPECT_EQ(p->GetPosition().z, hv::Fixed(600));
    p->PlayAnim(hv::HashString("Wisp1"));
    hv::Rectangle const r = p->GetHotspot();
    // With Wisp1 playing, the hotspot is 24 by 24. Its bottom is y + 1 = 106, and its left is x -
    // 12 = 128, half the width.
    EXPECT_EQ(r.right - r.left, hv::Fixed(24));
    EXPECT_EQ(r.bottom - r.top, hv::Fixed(24));
    // The art's origin is its bottom centre (the bottom row's pixel).
    EXPECT_EQ(r.bottom, hv::Fixed(106));
    EXPECT_EQ(r.left, hv::Fixed(128));
}

TEST_F(A1FieldTest, ObstacleTypesPlayTheirSequencesAndSizeTheBox)
{
    auto o = Obstacle();
    // A new obstacle is parked at (-200, 210) at depth 800, unplaced and unhit, and shows Log.
    EXPECT_EQ(o->GetPosition().x, hv::Fixed(-200));
    EXPECT_EQ(o->GetPosition().y, hv::Fixed(210));
    EXPECT_EQ(o->GetPosition().z, hv::Fixed(800));
    EXPECT_FALSE(o->IsPlaced());
    EXPECT_FALSE(o->IsHit());
    EXPECT_EQ(o->Anim()->GetCurrentSequenceHash(), hv::HashString("Log"));

    o->SetType(A1Obstacle::Rock);
    EXPECT_EQ(o->Anim()->GetCurrentSequenceHash(), hv::HashString("Rock"));
    // The box is the art's "Hotspot0", low and narrower than the picture.
    EXPECT_EQ(o->GetWidth(), hv::Fixed(24));
    EXPECT_EQ(o->GetHeight(), hv::Fixed(8));
    // An unknown type keeps the sequence but still sizes the box from it.
    o->SetWidth(hv::Fixed(1));
    o->SetHeight(hv::Fixed(1));
    // Type 2 is none of the named types. It is stored anyway, the Rock sequence stays, and the box
    // is resized from Rock's hotspot, undoing the 1 by 1 set above.
    o->SetType(static_cast<A1Obstacle::ObstacleTypes>(2));
    EXPECT_EQ(o->GetType(), static_cast<A1Obstacle::ObstacleTypes>(2));
    EXPECT_EQ(o->Anim()->GetCurrentSequenceHash(), hv::HashString("Rock"));
    EXPECT_EQ(o->GetWidth(), hv::Fixed(24));
    EXPECT_EQ(o->GetHeight(), hv::Fixed(8));
    o->SetType(A1Obstacle::Log);
    EXPECT_EQ(o->Anim()->GetCurrentSequenceHash(), hv::HashString("Log"));
}

TEST_F(A1FieldTest, PlaceKeepsTheHeightAndClearsTheHit)
{
    auto o = Obstacle();
    o->SetType(A1Obstacle::Log);
    // Place sets x to 600 plus the offset and keeps y, so an offset of 0 gives 600.
    o->Place(hv::Fixed(0));
    EXPECT_EQ(o->GetPosition().x, hv::Fixed(600));
    EXPECT_EQ(o->GetPosition().y, hv::Fixed(210));
    EXPECT_TRUE(o->IsPlaced());
    // The box goes with the animation.
    EXPECT_EQ(o->hvfw::Volume::GetPosition().x, hv::Fixed(600));

    // The contact lands on a placed but unarmed obstacle, and the checks after the next Place show
    // no hit remains.
    o->OnCollision(hv::CollisionInfo());
    o->SetPosition(hv::Vector3(hv::Fixed(40), hv::Fixed(150), hv::Fixed(7)));
    // SetPosition takes x and y, but the depth stays 800.
    EXPECT_EQ(o->GetPosition().z, hv::Fixed(800));
    // An offset of 400 plus three raw steps puts x at 1000 plus three raw steps, and y keeps the
    // 150 set just before.
    o->Place(FieldRaw(0x10000 * 400 + 3));
    EXPECT_EQ(o->GetPosition().x, hv::Fixed(1000) + FieldRaw(3));
    EXPECT_EQ(o->GetPosition().y, hv::Fixed(150));
    EXPECT_FALSE(o->IsHit());
    // Placing does not arm: the scene does that in its next frame.
    EXPECT_FALSE(o->IsCollidable());
}

TEST_F(A1FieldTest, HitByTypeDisarmsAndPlaysTheHit)
{
    struct Case {
        int type;
        uint32_t sequence;
    };
    // Each case sets Rock first, so the unknown type 2 keeps the Rock sequence, and a hit on it
    // plays no hit sequence of its own.
    Case const cases[] = {
        {A1Obstacle::Log, hv::HashString("LogHit")},
        {A1Obstacle::Rock, hv::HashString("RockHit")},
        {2, hv::HashString("Rock")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        auto o = Obstacle();
        o->SetType(A1Obstacle::Rock);
        o->SetType(static_cast<A1Obstacle::ObstacleTypes>(c.type));
        o->Place(hv::Fixed(0));
        // Arm makes the placed obstacle collidable and active, and the hit undoes both.
        o->Arm();
        ASSERT_TRUE(o->IsCollidable());
        ASSERT_TRUE(o->IsActive());
        o->OnCollision(hv::CollisionInfo());
        EXPECT_TRUE(o->IsHit());
        EXPECT_FALSE(o->IsCollidable());
        EXPECT_FALSE(o->IsActive());
        EXPECT_EQ(o->Anim()->GetCurrentSequenceHash(), c.sequence);
    }
}

TEST_F(A1FieldTest, RemoveTakesTheBoxOffTheFieldWithTheAnimation)
{
    auto o = Obstacle();
    o->SetType(A1Obstacle::Rock);
    // The obstacle is placed at x 200 (600 - 400), armed and hit, then removed.
    o->Place(hv::Fixed(-400));
    o->Arm();
    o->OnCollision(hv::CollisionInfo());
    o->Remove();
    // Both the animation and the hvfw::Volume box go back to the parked spot (-200, 210).
    EXPECT_EQ(o->GetPosition().x, hv::Fixed(-200));
    EXPECT_EQ(o->GetPosition().y, hv::Fixed(210));
    EXPECT_EQ(o->hvfw::Volume::GetPosition().x, hv::Fixed(-200));
    EXPECT_EQ(o->hvfw::Volume::GetPosition().y, hv::Fixed(210));
    EXPECT_FALSE(o->IsPlaced());
    EXPECT_FALSE(o->IsActive());
    EXPECT_FALSE(o->IsCollidable());
    // The hit and the type stay.
    EXPECT_TRUE(o->IsHit());
    EXPECT_EQ(o->GetType(), A1Obstacle::Rock);
}

} // namespace
