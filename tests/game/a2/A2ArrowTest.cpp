// The archery arrow on a stage of its own: the turn and pull of the aim with the guide,
// the release, the flight frame by frame with its look-ahead, speed cap and gravity,
// the turn against the pull start, and the ground.
#include "src/common/activity/minigames/a2/A2Arrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/TileAnimation.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "src/common/activity/minigames/a2/A2Ground.h"
#include "tests/game/a2/A2Fixture.h"

namespace {

using game::A2Arrow;

// How far the engine's fixed-point unit vectors fall short of length 1.
constexpr double kUnitSlack = 0.0004;

// Each test builds its own arrow through Build, and the fixture keeps it in m_pArrow.
class A2ArrowTest : public A2PiecesTest {
protected:
    // The loaded arrow at its rest point, as the scene places it.
    A2Arrow& Build(bool guide = false, bool invert = false)
    {
        // Both settings are written on every Build, so a case never inherits the guide or invert
        // setting of the case before it.
        hv::Settings::s_pSettings->SetBoolValue("Guide", guide);
        hv::Settings::s_pSettings->SetBoolValue("Invert Aim", invert);
        // The arrow is built from the pool and the "A2_Arrow" data and then initialised. Position
        // and origin are both set to the rest point (100, 150).
        m_pArrow.reset(new A2Arrow(Pool(), Data("A2_Arrow")));
        m_pArrow->Init();
        m_pArrow->SetPosition(Rest());
        m_pArrow->SetOrigin(Rest());
        return *m_pArrow;
    }
    void TearDown() override
    {
        // Per the first test, the arrow's destructor takes its hull out of the pool and its
        // particle out of the engine. It is therefore released before the base fixture's TearDown.
        m_pArrow.reset();
        A2PiecesTest::TearDown();
    }
    static hv::Vector2 Rest() { return hv::Vector2(hv::Fixed(100), hv::Fixed(150)); }
    // An offset from the rest point, in whole units, through At.
    static hv::Vector2 Off(double dx, double dy) { return Rest() + At(dx, dy); }
    A2Arrow& Arrow() { return *m_pArrow; }
    hv::Vector2 Velocity() { return XY(Arrow().GetVelocity()); }
    // One flying frame as the scene runs it.
    void Fly()
    {
        // The same order as a scene frame: PrePhysics, the physics step, then PostPhysics.
        Arrow().PrePhysics();
        Stage().Step();
        Arrow().PostPhysics();
    }
    // A release at (speed, 0) from the rest point, flying on its tip.
    void Release(double speed, hv::Vector2 aimStart)
    {
        Arrow().Ready(aimStart);
        // The drawn position is one unit left of the rest point, so the fire direction, drawn to
        // rest, is +x.
        Arrow().m_vDrawnPosition = Off(-1, 0);
        // The speed becomes 16.16 fixed point: 10.5 gives raw 688128.
        Arrow().m_rPullStrength = hv::Fixed::FromRaw(static_cast<int32_t>(speed * 65536.0));
        Arrow().Fire(hv::Vector2());
        Arrow().SetAnchor(hv::HashString("Tip"));
    }

    std::unique_ptr<A2Arrow> m_pArrow;
};

TEST_F(A2ArrowTest, ItIsAnEntityRecordWithItsOwnPoolAndDepth)
{
    A2Arrow& a = Build();
    EXPECT_STREQ(a.GetTypeInfo()->m_pName, "A2Arrow");
    EXPECT_EQ(a.GetTypeInfo()->m_pParent, &hv::Entity::typeInfo);
    // The arrow's type record names the entity as its parent, not the character.
    EXPECT_FALSE(a.IsA<hv::Character>()) << "the record's parent is the entity's";
    EXPECT_TRUE(a.IsA<hv::Entity>());
    EXPECT_EQ(a.GetPosition().z, hv::Fixed(400));
    hv::CollisionPool* arrows = Stage().GetCollisionPoolMap().GetPool(hv::HashString("Arrow"));
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(arrows->Contains(a.GetCollisionHull()));
    // Gravity is raw 0x4CCC, 19660/65536, just under 0.3 per step.
    EXPECT_EQ(a.m_vGravity.y.GetRaw(), 0x4CCC);
    for (int k = 0; k < A2Arrow::kGuideDots; ++k) {
        ASSERT_NE(a.GuideDot(k), nullptr);
        // With the guide off, every dot is parked at (-99, -99) at depth 675.
        EXPECT_EQ(a.GuideDot(k)->GetPosition(), hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), hv::Fixed(675)));
    }
    hv::AbstractHull const* hull = a.GetCollisionHull();
    m_pArrow.reset();
    EXPECT_FALSE(arrows->Contains(hull));
    EXPECT_TRUE(Stage().GetPhysicsEngine().m_particles.empty()) << "the arrow leaves the engine";
}

TEST_F(A2ArrowTest, WithoutItsPoolTheHullStaysOutAndSaysSo)
{
    // The stage is built with false, on which the test expects the "Arrow" pool lookup to fail.
    // The arrow still reports this and still adds its particle.
    m_pStage.reset(new A2Stage(false));
    device::ClearDebugLines();
    Build();
    EXPECT_EQ(Diagnostics("no collision pool \"Arrow\""), 1u);
    EXPECT_EQ(Stage().GetPhysicsEngine().m_particles.size(), 1u) << "the particle still joins";
}

TEST_F(A2ArrowTest, TheAimTurnsWithinSeventyDegrees)
{
    struct Case {
        double dx, dy;
        bool invert;
        bool turns;
        int32_t raw;
    };
    // The raw values are degrees in 16.16. For example, (-100, 100) gives 45 degrees, 2949120 raw;
    // the arrow reads 46 above that, and level reads 36, not 0. atan(2.75) is about 70.02 degrees,
    // just past the limit, so dy ±275 and a pull in front (dx 40) all keep the marker. Invert
    // flips the sign.
    Case const cases[] = {
        {-100, 0, false, true, 36},
        {-100, 100, false, true, 2949166},
        {-100, -100, false, true, -2949095},
        {-100, 100, true, true, -2949166},
        {-100, 275, false, false, 0},
        {-100, -275, false, false, 0},
        {40, 0, false, false, 0},
    };
    // A rotation of 12 marks an aim that did not turn the arrow.
    hv::Fixed const marker(12);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << (c.invert ? " inverted" : ""));
        A2Arrow& a = Build(false, c.invert);
        a.SetRotation(marker);
        a.Ready(Rest());
        a.Aim(Off(c.dx, c.dy));
        EXPECT_EQ(a.GetRotation().GetRaw(), c.turns ? c.raw : marker.GetRaw());
        EXPECT_GT(a.m_rPullStrength, hv::Fixed(0)) << "pulled either way";
    }
}

TEST_F(A2ArrowTest, TheLimitHoldsOnBothSidesToTheLastReachableAngle)
{
    // The degrees come in steps of about 57 raw units (radians truncated to 16.16, then
    // scaled), so no stylus point gives 70.0 itself: these are the two angles on either
    // side of each limit, 37 and 20 raw units from +70, 51 and 6 from -70.
    struct Case {
        int32_t dyRaw;
        int32_t expect; // the rotation after the aim; 12.0 when kept
    };
    // 18005337/65536 is about 274.75, which is 100 times tan 70. 12 << 16 is the 12.0 set before
    // the aim, kept when the aim falls past the limit.
    Case const cases[] = {
        {18005337, 0x460000 - 37},
        {18005338, 12 << 16},
        {-18005837, -0x460000 + 51},
        {-18005838, 12 << 16},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.dyRaw);
        A2Arrow& a = Build();
        a.SetRotation(hv::Fixed(12));
        a.Ready(Rest());
        a.Aim(Rest() + hv::Vector2(hv::Fixed(-100), hv::Fixed::FromRaw(c.dyRaw)));
        EXPECT_EQ(a.GetRotation().GetRaw(), c.expect);
    }
}

TEST_F(A2ArrowTest, APullIsTheDragOverFourUpToFifteen)
{
    struct Case {
        double drag;  // to the left of the pull start (negative: forward)
        double pull;  // how far the arrow moves back
        double strength;
    };
    // The pull is the drag length over 4, capped at 15, and the strength is the pull plus 0.5. So
    // a drag of 8 gives 2 and 2.5, and 60 or more gives 15 and 15.5. A forward drag of 40 counts
    // by its length: 10 and 10.5.
    Case const cases[] = {
        {8, 2.0, 2.5}, {59, 14.75, 15.25}, {60, 15.0, 15.5}, {100, 15.0, 15.5}, {-40, 10.0, 10.5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.drag);
        A2Arrow& a = Build();
        a.Ready(Rest());
        a.Aim(Off(-c.drag, 0));
        // The pointing direction is the engine's fixed-point unit vector, a few
        // thousandths short of 1: the capped pulls land a hair under 15.
        EXPECT_NEAR(a.m_rPullStrength.ToDouble(), c.strength, kUnitSlack * 15);
        // The arrow itself moves back by the pull and stays on the rest point's y; that spot is
        // also the drawn position.
        hv::Vector2 const at = XY(a.GetPosition());
        EXPECT_NEAR(at.x.ToDouble(), 100 - c.pull, kUnitSlack * 15) << "back along where it points";
        EXPECT_NEAR(at.y.ToDouble(), 150, kUnitSlack);
        EXPECT_EQ(a.m_vDrawnPosition, at);
    }
}

TEST_F(A2ArrowTest, TheGuideSamplesThePathEveryFourSteps)
{
    A2Arrow& a = Build(true);
    a.Ready(Rest());
    a.Aim(Off(-40, 0));
    hv::Vector2 const tip = a.GetTip();
    // For a drag of 40 the guide uses the pull, 10, as its step velocity, not the strength of
    // 10.5.
    hv::Vector2 const v1(hv::Fixed(10), hv::Fixed(0));
    hv::Vector2 const g(hv::Fixed(0), hv::Fixed::FromRaw(0x4CCC));
    for (int k = 0; k < A2Arrow::kGuideDots; ++k) {
        SCOPED_TRACE(k);
        // Dot 0 lies 40 ahead of the tip with no drop. Dot 1 lies 80 ahead and 16 gravity steps
        // down, about 4.8.
        hv::Vector2 const want = tip + v1 * hv::Fixed(4 * (k + 1)) + g * hv::Fixed(8 * k * (k + 1));
        EXPECT_EQ(XY(a.GuideDot(k)->GetPosition()), want);
        EXPECT_TRUE(a.GuideDot(k)->m_bVisible);
    }
    // They stay where the pull left them until the release hides them.
    a.SetPosition(Rest());
    // Moving the arrow afterwards leaves the dots where the last aim put them.
    EXPECT_EQ(XY(a.GuideDot(0)->GetPosition()), tip + v1 * hv::Fixed(4));
    a.Aim(Off(-8, 0));
    a.Fire(hv::Vector2());
    for (int k = 0; k < A2Arrow::kGuideDots; ++k)
        EXPECT_FALSE(a.GuideDot(k)->m_bVisible) << k;
}

TEST_F(A2ArrowTest, WithTheGuideOffTheDotsNeverMove)
{
    A2Arrow& a = Build(false);
    a.Ready(Rest());
    // Three drags, each 10 units down, on one readied arrow.
    for (double drag : {8.0, 40.0, 100.0}) {
        a.Aim(Off(-drag, 10));
        for (int k = 0; k < A2Arrow::kGuideDots; ++k)
            EXPECT_EQ(XY(a.GuideDot(k)->GetPosition()), At(-99, -99)) << k;
    }
}

TEST_F(A2ArrowTest, TheReleaseGoesFromTheDrawnArrowToTheRestPoint)
{
    struct Case {
        double drawnX, drawnY, strength;
        double vx, vy;
        double rotation;
    };
    // The velocity has the strength's size, capped at 15, along drawn to rest. A strength of 20 up
    // and right gives 15/sqrt(2) on each axis and 45 degrees. The level shot reads 0.00055
    // degrees, not 0, because of the fixed-point unit vector.
    Case const cases[] = {
        {90, 150, 10.5, 10.5, 0, 0.00055},
        {100, 160, 5.5, 0, -5.5, 90},
        {90, 160, 20, 15 / std::sqrt(2.0), -15 / std::sqrt(2.0), 45},
        {110, 150, 2.5, -2.5, 0, 180},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawnX << ", " << c.drawnY << " at " << c.strength);
        A2Arrow& a = Build(true);
        a.Ready(Rest());
        a.Aim(Off(-40, 0));
        a.m_vDrawnPosition = At(c.drawnX, c.drawnY);
        a.m_rPullStrength = hv::Fixed::FromRaw(static_cast<int32_t>(c.strength * 65536));
        device::ClearAudioRecords();
        // The position passed to Fire plays no part in the expected velocity; only the drawn
        // position and the strength do.
        a.Fire(At(400, 400));
        EXPECT_NEAR(Velocity().x.ToDouble(), c.vx, kUnitSlack * 15);
        EXPECT_NEAR(Velocity().y.ToDouble(), c.vy, kUnitSlack * 15);
        EXPECT_NEAR(a.GetRotation().ToDouble(), c.rotation, 0.01);
        EXPECT_EQ(a.m_rPullStrength, hv::Fixed(0));
        EXPECT_FALSE(a.GuideDot(3)->m_bVisible);
        EXPECT_EQ(Started(), std::vector<std::string>{"SFX_ArrowReleased"});
    }
}

TEST_F(A2ArrowTest, AReleaseWithoutDirectionOnlyPlaysItsSound)
{
    A2Arrow& a = Build(true);
    a.Ready(Rest());
    a.Aim(Off(-40, 0));
    // With the drawn position on the rest point there is no direction to fire along.
    a.m_vDrawnPosition = Rest();
    a.SetRotation(hv::Fixed(5));
    hv::Fixed const strength = a.m_rPullStrength;
    device::ClearAudioRecords();
    a.Fire(hv::Vector2());
    // Velocity, rotation, strength and the visible guide are all left as they were. Only the
    // release sound plays.
    EXPECT_EQ(Velocity(), hv::Vector2());
    EXPECT_EQ(a.GetRotation(), hv::Fixed(5));
    EXPECT_EQ(a.m_rPullStrength, strength);
    EXPECT_TRUE(a.GuideDot(0)->m_bVisible);
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_ArrowReleased"});
}

TEST_F(A2ArrowTest, ReadyingPlaysThePullBackAndNotesWhereThePullBegins)
{
    A2Arrow& a = Build();
    device::ClearAudioRecords();
    device::ClearDebugLines();
    a.Ready(At(130.7, -2.5));
    EXPECT_EQ(a.m_vAimStart, At(130.7, -2.5));
    EXPECT_EQ(a.m_vDrawnPosition, Rest());
    // The diagnostic prints the pull start rounded down: 130.7 becomes 130 and -2.5 becomes -3.
    EXPECT_EQ(Diagnostics("A2Arrow::Ready aiming from (130, -3)"), 1u);
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_BowPullBack"});
}

TEST_F(A2ArrowTest, InFlightItMovesTwiceItsVelocityAFrameAndFalls)
{
    A2Arrow& a = Build();
    // The pull start far ahead: the rotation stays as released.
    Release(10.5, At(1000, 1000));
    // Each frame the arrow moves by twice its velocity, and gravity is added to the velocity
    // afterwards. The check allows 4 raw units of error.
    hv::Vector2 at = XY(a.GetPosition());
    hv::Vector2 v(hv::Fixed::FromRaw(static_cast<int32_t>(10.5 * 65536)), hv::Fixed(0));
    hv::Vector2 const g(hv::Fixed(0), hv::Fixed::FromRaw(0x4CCC));
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        Fly();
        at = at + v * hv::Fixed(2);
        EXPECT_NEAR(XY(a.GetPosition()).x.ToDouble(), at.x.ToDouble(), 4.0 / 65536);
        EXPECT_NEAR(XY(a.GetPosition()).y.ToDouble(), at.y.ToDouble(), 4.0 / 65536);
        EXPECT_EQ(Velocity(), v);
        v = v + g;
    }
}

TEST_F(A2ArrowTest, TheSpeedIsCappedAfterEachStepAndGravityAddedAfterTheCap)
{
    A2Arrow& a = Build();
    // A release at the cap, 15, so every later frame's gravity pushes the speed over and the cap
    // has work to do.
    Release(15, At(1000, 1000));
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        hv::Vector2 const before = Velocity();
        Fly();
        EXPECT_NEAR(Velocity().magnitude().ToDouble(), 15.0, kUnitSlack * 15);
        EXPECT_LE(Velocity().magnitude(), hv::Fixed(15));
        // The next step adds 0.3 downwards to the capped velocity.
        EXPECT_EQ(a.GetParticle().m_vForce.y.GetRaw(), 0x4CCC);
        // The vertical velocity never loses more than 4 raw units from one frame to the next.
        EXPECT_LE(before.y, Velocity().y + hv::Fixed::FromRaw(4));
    }
    hv::Vector2 const capped = Velocity();
    // Without PostPhysics the step adds exactly one gravity to the capped velocity. The cap
    // therefore comes in PostPhysics, not in the step.
    a.PrePhysics();
    Stage().Step();
    EXPECT_EQ(Velocity(), capped + hv::Vector2(hv::Fixed(0), hv::Fixed::FromRaw(0x4CCC)));
}

TEST_F(A2ArrowTest, ItTurnsOnlyOnceItsNextPlaceHasPassedThePullStart)
{
    A2Arrow& a = Build();
    hv::Fixed const released(12);
    Release(10.5, At(180, 200));
    a.SetRotation(released);
    int turnedAt = 0;
    for (int frame = 1; frame <= 10 && turnedAt == 0; ++frame) {
        // This predicts the next place the same way the flight moves: twice the velocity plus one
        // gravity.
        hv::Vector2 const next = XY(a.GetPosition()) + Velocity() * hv::Fixed(2) +
                                 hv::Vector2(hv::Fixed(0), hv::Fixed::FromRaw(0x4CCC));
        Fly();
        if (a.GetRotation() != released) {
            turnedAt = frame;
            EXPECT_GT(next.x, hv::Fixed(180)) << "passed on x";
        } else {
            // One unit of slack is allowed while the arrow has not yet turned.
            EXPECT_LE(next.x, hv::Fixed(180) + hv::Fixed(1)) << frame;
        }
    }
    // The arrow must fly at least one frame without turning before it passes x = 180.
    ASSERT_GT(turnedAt, 1);
    // Turned along its velocity: to the right and falling, so a little below level
    // (a rising arrow turns positive).
    EXPECT_LT(a.GetRotation(), hv::Fixed(0));
    EXPECT_GT(a.GetRotation(), hv::Fixed(-10));
}

TEST_F(A2ArrowTest, OnlyTheFirstGroundContactCounts)
{
    A2Arrow& a = Build();
    // The ground is made in the fixture's pool, the same one the arrow uses.
    game::A2Ground ground(Pool());
    hv::CollisionInfo other;
    other.m_pFirstPool = Stage().GetCollisionPoolMap().GetPool(hv::HashString("Arrow"));
    // A contact whose first pool is the arrows' own pool does not set the ground flag.
    a.OnCollision(other);
    EXPECT_FALSE(a.m_bHitGround);
    // Shot down at the ground from the rest point.
    a.Ready(At(1000, 1000));
    // The drawn position one unit above rest makes the fire direction straight down (+y) at
    // strength 8.
    a.m_vDrawnPosition = Off(0, -1);
    a.m_rPullStrength = hv::Fixed(8);
    a.Fire(hv::Vector2());
    a.SetAnchor(hv::HashString("Tip"));
    int frames = 0;
    // The loop gives up after 30 frames if the ground is never hit.
    while (!a.m_bHitGround && frames < 30) {
        Fly();
        ++frames;
    }
    EXPECT_TRUE(a.m_bHitGround);
    EXPECT_GT(XY(a.GetPosition()).y, hv::Fixed(190));
    hv::CollisionInfo onGround;
    onGround.m_pFirstPool = Stage().GetCollisionPoolMap().GetPool(hv::HashString("Ground"));
    // After the flag is cleared by hand, one ground contact sets it again and a second contact
    // leaves it set.
    a.m_bHitGround = false;
    a.OnCollision(onGround);
    EXPECT_TRUE(a.m_bHitGround);
    a.OnCollision(onGround);
    EXPECT_TRUE(a.m_bHitGround);
}

} // namespace
