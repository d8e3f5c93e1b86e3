// The archery charm and wisps, the target's rings, the ground volume and the script
// steps over the arrow, each on a stage of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a2/A2Arrow.h"
#include "src/common/activity/minigames/a2/A2Charm.h"
#include "src/common/activity/minigames/a2/A2Ground.h"
#include "src/common/activity/minigames/a2/A2Steps.h"
#include "src/common/activity/minigames/a2/A2Target.h"
#include "tests/game/a2/A2Fixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::A2Charm;

// Fixture for the charm: each test builds its charm from the "A2_Charms_Red" art with the pool and
// data the base fixture provides.
class A2CharmTest : public A2PiecesTest {
protected:
    // Each call replaces the charm that m_pCharm owns. reset destroys the earlier charm only after
    // the new one has been built, so a loop that calls Build once per case tests a fresh charm
    // each time.
    A2Charm& Build()
    {
        m_pCharm.reset(new A2Charm(Pool(), Data("A2_Charms_Red")));
        return *m_pCharm;
    }
    // The charm is released before the base fixture's teardown runs, so it never outlives the pool
    // and data it was built from.
    void TearDown() override
    {
        m_pCharm.reset();
        A2PiecesTest::TearDown();
    }
    // Reads the hash of the sequence the charm's animation is playing. Tests compare it with
    // HashString of the expected sequence name.
    static uint32_t Sequence(A2Charm const& c) { return c.m_pAnimation->GetCurrentSequenceHash(); }
    std::unique_ptr<A2Charm> m_pCharm;
};

// The expected values come from replaying the generator with the same seed: three draws, in the
// order x, look, sway. After SetRandomSeed the charm's constructor is expected to draw the same
// three values, so a change in the number or order of its draws fails the test. A queued charm
// always waits at y 300 and depth 650, loops its look and starts at speed 1.
TEST_F(A2CharmTest, AQueuedCharmWaitsBelowTheScreenWithARandomLookAndSway)
{
    // Three seeds, so a constant that happens to match one draw cannot pass.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // The draws in their order: x, look, sway.
        std::srand(seed);
        // 220 + rand() % 80 spans 220..299. rand() % 5 picks one of the looks "Charm0".."Charm4",
        // and rand() % 2 picks sway side 0 or 1.
        int const x = 220 + std::rand() % 80;
        int const look = std::rand() % 5;
        uint32_t const sway = static_cast<uint32_t>(std::rand() % 2);
        // Reseeding after the expected draws lets the charm start from the same generator state
        // the expectations were taken from.
        hv::GameHost::SetRandomSeed(seed);
        A2Charm& c = Build();
        EXPECT_EQ(c.m_eState, A2Charm::Queued);
        EXPECT_EQ(c.GetPosition(), hv::Vector3(hv::Fixed(x), hv::Fixed(300), hv::Fixed(650)));
        char name[16];
        // For look 3 this builds "Charm3". The 16-byte buffer holds "Charm", one digit and the
        // terminator.
        std::snprintf(name, sizeof name, "Charm%d", look);
        EXPECT_EQ(Sequence(c), hv::HashString(name));
        EXPECT_TRUE(c.m_pAnimation->GetLoop());
        EXPECT_EQ(c.m_nSway, sway);
        EXPECT_EQ(c.m_rSpeed, hv::Fixed(1));
    }
}

// SetState ignores the out-of-range value 4, so the state and the position it leaves are those of
// Placed. The loop then shows that Update moves a charm in none of the other three states.
TEST_F(A2CharmTest, AStateAboveThreeChangesNothing)
{
    A2Charm& c = Build();
    c.SetState(A2Charm::Placed);
    c.SetPosition(At(40, 50));
    c.SetState(static_cast<A2Charm::State>(4));
    EXPECT_EQ(c.m_eState, A2Charm::Placed);
    EXPECT_EQ(XY(c.GetPosition()), At(40, 50));
    for (A2Charm::State s : {A2Charm::Queued, A2Charm::Vanishing, A2Charm::Placed}) {
        c.SetState(s);
        hv::Vector3 const before = c.GetPosition();
        // A 5000 ms update would carry a floating charm far, so an unchanged position shows the
        // state alone stopped it.
        c.Update(5000);
        EXPECT_EQ(c.GetPosition(), before) << "only a floating charm moves";
    }
}

// Floating aims the charm at (220, -20). Each 16 ms update raises it exactly one pixel, so
// starting from y 300 the 320th update lands on -20, since 300 - 320 = -20. The charm is still
// Floating there. The update after that queues it again at y 300.
TEST_F(A2CharmTest, ALaunchedCharmRisesSwayingAndIsQueuedAgainAtTheTop)
{
    A2Charm& c = Build();
    ASSERT_EQ(c.GetPosition().y, hv::Fixed(300));
    c.SetState(A2Charm::Floating);
    EXPECT_EQ(c.m_vDestination, At(220, -20));
    for (int n = 1; n <= 320; ++n) {
        hv::Vector3 const before = c.GetPosition();
        c.Update(16);
        hv::Vector3 const after = c.GetPosition();
        // ASSERT stops at the first bad step instead of reporting up to 320 failures.
        ASSERT_EQ(after.y, hv::Fixed(300 - n)) << n;
        hv::Fixed const dx = after.x - before.x;
        // In the 16.16 format used by At, raw 0x8000 is half a pixel, so the sideways drift per
        // step stays within plus or minus 0.5.
        ASSERT_LE(dx, hv::Fixed::FromRaw(0x8000)) << n;
        ASSERT_GE(dx, -hv::Fixed::FromRaw(0x8000)) << n;
        ASSERT_EQ(c.m_eState, A2Charm::Floating) << n;
    }
    EXPECT_EQ(c.GetPosition().y, hv::Fixed(-20));
    c.Update(16);
    EXPECT_EQ(c.m_eState, A2Charm::Queued);
    EXPECT_EQ(c.GetPosition().y, hv::Fixed(300));
}

// Starting at height 91, one update rises to 90. Side 0 adds half of sin(90) to x (250 to 250.5),
// and side 1 subtracts it (250 to 249.5).
TEST_F(A2CharmTest, TheSwayIsHalfTheSineOfTheHeightMirroredBySide)
{
    A2Charm& c = Build();
    for (uint32_t side : {0u, 1u}) {
        c.SetPosition(At(250, 91));
        // The sway and the state are written directly, bypassing SetState, which, as the launch
        // test shows, would set the destination itself. The destination is then given explicitly.
        c.m_nSway = side;
        c.m_eState = A2Charm::Floating;
        c.SetDestination(At(220, -20));
        c.Update(16);
        // At the new height of 90 the sine is 1.
        EXPECT_EQ(XY(c.GetPosition()), At(side == 0 ? 250.5 : 249.5, 90)) << side;
    }
}

// A charm already above its destination (y -100 against -20) is sent back to the queue at y 300 on
// its first update, without rising further.
TEST_F(A2CharmTest, ACharmParkedAboveItsDestinationIsQueuedAtItsFirstUpdate)
{
    A2Charm& c = Build();
    c.SetPosition(At(-100, -100));
    c.SetState(A2Charm::Floating);
    c.Update(16);
    EXPECT_EQ(c.m_eState, A2Charm::Queued);
    EXPECT_EQ(c.GetPosition().y, hv::Fixed(300));
}

// Vanishing switches to the one-shot "Charm_Vanish" sequence from frame 0. It stays on that
// sequence even after the sequence ends, until a new state is set. Queued then restores a looping
// look.
TEST_F(A2CharmTest, VanishingPlaysItsSequenceOnceThenALoopComesBack)
{
    A2Charm& c = Build();
    c.SetState(A2Charm::Vanishing);
    EXPECT_EQ(c.m_eState, A2Charm::Vanishing);
    EXPECT_FALSE(c.m_pAnimation->GetLoop());
    EXPECT_EQ(Sequence(c), hv::HashString("Charm_Vanish"));
    EXPECT_EQ(c.m_pAnimation->GetCurrentFrame(), 0);
    // The animation is stepped directly, 40 updates of 100 ms or 4 seconds in all, so it plays to
    // its end without the charm's own Update.
    for (int i = 0; i < 40; ++i)
        c.m_pAnimation->Update(100);
    EXPECT_TRUE(c.m_pAnimation->IsAnimEnded());
    EXPECT_EQ(Sequence(c), hv::HashString("Charm_Vanish"));
    c.SetState(A2Charm::Queued);
    EXPECT_TRUE(c.m_pAnimation->GetLoop());
    EXPECT_NE(Sequence(c), hv::HashString("Charm_Vanish"));
}

// Fall lowers a placed charm by 10 pixels unless it is near the bottom. The cases bracket the cut:
// from 100 and 280.9 the charm drops to 110 and 290.9, while from 281 and 295 it is queued again
// at y 300.
TEST_F(A2CharmTest, FallingDropsTenPixelsUntilNearTheBottom)
{
    struct Case {
        double y;
        bool queued;
    };
    // Each case builds a fresh charm, so one case's fall cannot carry over into the next.
    Case const cases[] = {{100, false}, {280.9, false}, {281, true}, {295, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.y);
        A2Charm& charm = Build();
        charm.SetState(A2Charm::Placed);
        charm.SetPosition(At(230, c.y));
        charm.Fall();
        if (c.queued) {
            EXPECT_EQ(charm.m_eState, A2Charm::Queued);
            EXPECT_EQ(charm.GetPosition().y, hv::Fixed(300));
        } else {
            EXPECT_EQ(XY(charm.GetPosition()), At(230, c.y + 10));
        }
    }
}

// The speed calls add up as 3 + 2 - 1 = 4. The hotspot is the art's box relative to the charm's
// position: a 24-pixel frame anchored at its middle puts the box 2..22 at offsets -10..+10, so a
// charm at (100, 100) covers 90..110 on both axes.
TEST_F(A2CharmTest, TheSpeedStepsAndTheHotspotFollowTheCharm)
{
    A2Charm& c = Build();
    c.SetSpeed(hv::Fixed(3));
    c.IncreaseSpeed(hv::Fixed(2));
    c.DecreaseSpeed(hv::Fixed(1));
    EXPECT_EQ(c.m_rSpeed, hv::Fixed(4));
    c.SetPosition(At(100, 100));
    hv::Rectangle const r = c.GetHotspot();
    // The art's box is 2 to 22 of a 24-pixel frame anchored at its middle.
    EXPECT_EQ(r.left, hv::Fixed(90));
    EXPECT_EQ(r.top, hv::Fixed(90));
    EXPECT_EQ(r.right, hv::Fixed(110));
    EXPECT_EQ(r.bottom, hv::Fixed(110));
}

// Fixture for the target. Build takes the art's name so a test can load art it has just written.
class A2TargetTest : public A2PiecesTest {
protected:
    game::A2Target& Build(char const* data = "A2_Target")
    {
        m_pTarget.reset(new game::A2Target(Pool(), Data(data)));
        return *m_pTarget;
    }
    // As in the charm fixture, the target goes before the base teardown.
    void TearDown() override
    {
        m_pTarget.reset();
        A2PiecesTest::TearDown();
    }
    std::unique_ptr<game::A2Target> m_pTarget;
};

// While the target exists, its animation is registered with the stage's world engine. Its depth is
// always 700, and setting a height switches to the sequence of that name. An unknown point name
// yields the zero vector. After destruction the world engine no longer holds the animation.
TEST_F(A2TargetTest, ItStandsInTheWorldEngineAtItsDepth)
{
    game::A2Target& t = Build();
    EXPECT_TRUE(Stage().GetWorldEngine().HasAnimation(t.Anim()));
    t.SetPosition(At(300, 200));
    EXPECT_EQ(t.GetPosition(), hv::Vector3(hv::Fixed(300), hv::Fixed(200), hv::Fixed(700)));
    t.SetHeight(hv::HashString("TargetHigh"));
    EXPECT_EQ(t.Anim()->GetCurrentSequenceHash(), hv::HashString("TargetHigh"));
    // Its board's middle is 40 pixels into the frame at the highest place.
    EXPECT_EQ(XY(t.GetPoint(hv::HashString("Center"))), At(300, 200 - 127 + 40));
    EXPECT_EQ(t.GetPoint(hv::HashString("Top")).x, t.GetPoint(hv::HashString("Bottom")).x);
    EXPECT_EQ(t.GetPoint(hv::HashString("Nowhere")), hv::Vector3());
    // The pointer is kept only to ask the world engine about it after the target is gone.
    hv::Animation* anim = t.Anim();
    m_pTarget.reset();
    EXPECT_FALSE(Stage().GetWorldEngine().HasAnimation(anim));
}

// GetHitRing tests the rectangles innermost first and returns the first that holds the point.
// Edges count as inside: (194, 169) and (206, 177) are bullseye corners, and (212, 151) is a
// corner of ring 2. Points just past an edge, such as 193.99 or y 184, fall to the next ring out.
// Anything outside every rectangle scores Ring1. Each call writes one diagnostic line naming its
// result.
TEST_F(A2TargetTest, TheRingIsTheFirstRectangleThatHoldsThePoint)
{
    game::A2Target& t = Build();
    t.SetPosition(At(200, 200));
    t.SetHeight(hv::HashString("Idle"));
    // The board's middle at (200, 173): the bullseye spans 194..206 x 169..177, the
    // rings 192..208 x 163..183, 190..210 x 157..189 and 188..212 x 151..195.
    struct Case {
        double x, y;
        game::A2TargetRings::TargetRings ring;
        char const* line;
    };
    Case const cases[] = {
        {200, 173, game::A2TargetRings::Bullseye, "BULLSEYE!"},
        {194, 169, game::A2TargetRings::Bullseye, "BULLSEYE!"},
        {206, 177, game::A2TargetRings::Bullseye, "BULLSEYE!"},
        {193.99, 173, game::A2TargetRings::Ring4, "Ring 4"},
        {208, 183, game::A2TargetRings::Ring4, "Ring 4"},
        {200, 184, game::A2TargetRings::Ring3, "Ring 3"},
        {212, 151, game::A2TargetRings::Ring2, "Ring 2"},
        {212.01, 173, game::A2TargetRings::Ring1, "Ring 1"},
        {100, 100, game::A2TargetRings::Ring1, "Ring 1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Clearing the lines per case makes each count refer to this one call.
        device::ClearDebugLines();
        EXPECT_EQ(t.GetHitRing(At(c.x, c.y)), c.ring);
        EXPECT_EQ(Diagnostics(std::string("A2Target::GetHitRing() ") + c.line), 1u);
        // The bare prefix matches any GetHitRing line, so a count of 1 also rules out a second
        // line from the same call.
        EXPECT_EQ(Diagnostics("A2Target::GetHitRing()"), 1u) << "one line per test";
    }
}

// A target whose second height lacks "Ring3": there the rings jump from 4 to 2.
content::PlaceholderAnimDesc GappedTarget()
{
    // Both one-frame sequences get the bullseye (14..18), ring 4 (12..20) and ring 2 (4..28)
    // around the origin at (0, 0). Ring 3 (8..24) is added below for "Idle" only.
    content::PlaceholderAnimDesc d{"A2_GappedTarget", {{"Idle", 1}, {"Gapped", 1}}, 32, 64, {}, {}, {},
                                   {{"Origin", 0, 0}}};
    for (char const* s : {"Idle", "Gapped"}) {
        d.placedRects.push_back({"Bullseye", {content::AnimRect{14, 14, 18, 18}}, s});
        d.placedRects.push_back({"Ring4", {content::AnimRect{12, 12, 20, 20}}, s});
        d.placedRects.push_back({"Ring2", {content::AnimRect{4, 4, 28, 28}}, s});
    }
    // Leaving ring 3 off the "Gapped" sequence is the gap under test.
    d.placedRects.push_back({"Ring3", {content::AnimRect{8, 8, 24, 24}}, "Idle"});
    return d;
}

// The art is written to the title's AnimData folder before the target loads it by name. At
// position (100, 100), the point (109, 109) lies 9 pixels into the frame. That is outside ring 4
// (12..20) but inside ring 3 (8..24) on "Idle". On "Gapped" the missing ring 3 is skipped, so ring
// 2 (4..28) holds it. (101, 101) lies 1 pixel in, outside every ring, and scores Ring1.
TEST_F(A2TargetTest, AHeightWithoutARingSkipsIt)
{
    ASSERT_TRUE(content::PlaceholderAnim::Write(device::TitleFolder() + "/AnimData", GappedTarget()));
    game::A2Target& t = Build("A2_GappedTarget");
    t.SetPosition(At(100, 100));
    t.SetHeight(hv::HashString("Idle"));
    EXPECT_EQ(t.GetHitRing(At(109, 109)), game::A2TargetRings::Ring3);
    t.SetHeight(hv::HashString("Gapped"));
    EXPECT_EQ(t.GetHitRing(At(109, 109)), game::A2TargetRings::Ring2);
    EXPECT_EQ(t.GetHitRing(At(101, 101)), game::A2TargetRings::Ring1);
}

// Fixture for the ground and for the arrow's script steps.
class A2GroundTest : public A2PiecesTest {};

// Building the ground adds exactly one particle to the physics engine and puts its hull into the
// "Ground" collision pool. Destroying it takes both back out, leaving the particle count where it
// started.
TEST_F(A2GroundTest, TheGroundLeavesNothingInTheEngine)
{
    hv::PhysicsEngine& engine = Stage().GetPhysicsEngine();
    hv::CollisionPool* pool = Stage().GetCollisionPoolMap().GetPool(hv::HashString("Ground"));
    size_t const particles = engine.m_particles.size();
    std::unique_ptr<game::A2Ground> ground(new game::A2Ground(Pool()));
    EXPECT_EQ(engine.m_particles.size(), particles + 1);
    // The hull's address is kept only to ask the pool about it after the ground is destroyed.
    hv::AbstractHull const* hull = &ground->GetHull();
    EXPECT_TRUE(pool->Contains(hull));
    EXPECT_EQ(ground->GetWidth(), hv::Fixed(480));
    ground.reset();
    EXPECT_EQ(engine.m_particles.size(), particles);
    EXPECT_FALSE(pool->Contains(hull));
}

// An arrow whose placing is overridden: the step must reach the override.
class A2MarkedArrow : public game::A2Arrow {
public:
    using game::A2Arrow::A2Arrow;
    // Records the position and then forwards it, so the arrow still moves as the base class places
    // it.
    void SetPosition(hv::Vector2 position) override
    {
        m_vLast = position;
        game::A2Arrow::SetPosition(position);
    }
    // Compared after the first step to show that the step called SetPosition through the virtual
    // slot.
    hv::Vector2 m_vLast;
};

// Five steps are queued, and the checks place one step per 16 ms update. The first update places
// the arrow, the second sets the anchor, the third the rotation, the fourth the frame rate and the
// fifth locks the stylus. The unlock appended after the queue has drained runs on the next update
// and leaves the sequencer empty.
TEST_F(A2GroundTest, TheStepsCallTheirMemberWithTheStoredArgument)
{
    A2MarkedArrow arrow(Pool(), Data("A2_Arrow"));
    arrow.Init();
    hvfw::Sequencer steps;
    steps.AppendItem(game::A2ArrowPositionStep(&arrow, At(123.5, 45)));
    steps.AppendItem(game::A2ArrowAnchorStep(&arrow, hv::HashString("Tip")));
    steps.AppendItem(game::A2ArrowRotationStep(&arrow, hv::Fixed(-33)));
    // The frame-rate step is handed the arrow's animation, not the arrow.
    steps.AppendItem(game::A2FrameRateStep(arrow.Anim(), hv::Fixed(15)));
    steps.AppendItem(game::A2LockInputStep(&Stage()));
    steps.Update(16);
    EXPECT_EQ(arrow.m_vLast, At(123.5, 45)) << "through the virtual slot";
    EXPECT_EQ(XY(arrow.GetPosition()), At(123.5, 45));
    // These two updates run the anchor step, which has no check of its own, and then the rotation
    // step.
    steps.Update(16);
    steps.Update(16);
    EXPECT_EQ(arrow.GetRotation(), hv::Fixed(-33));
    steps.Update(16);
    EXPECT_EQ(arrow.Anim()->GetFramesPerSecond(), hv::Fixed(15));
    EXPECT_FALSE(Stage().StylusLocked());
    steps.Update(16);
    EXPECT_TRUE(Stage().StylusLocked());
    steps.AppendItem(game::A2UnlockInputStep(&Stage()));
    steps.Update(16);
    EXPECT_FALSE(Stage().StylusLocked());
    EXPECT_TRUE(steps.IsEmpty());
}

} // namespace
