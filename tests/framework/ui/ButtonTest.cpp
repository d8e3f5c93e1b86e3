// The push button: its state is the sequence it shows, Prompt toggles without touching
// the state, the hit test includes every hotspot edge, and a button whose art did not
// load is inert.
#include "framework/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationEngine.h"
#include "tests/framework/ui/ButtonFixture.h"

namespace {

using ButtonTest = ButtonArtTest;

TEST_F(ButtonTest, StartsDisabledWithNoStateAndItsOriginOnThePosition)
{
    hv::AnimationEngine engine;
    hvfw::Button b(m_pBtn.get(), engine, Pos(100, 50, 7));
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_FALSE(b.IsLocked());
    EXPECT_EQ(b.m_uId, 0u);
    EXPECT_STREQ(b.GetState(), "");
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(b.IsTriggered());
    ASSERT_TRUE(b.HasAnimation());
    EXPECT_TRUE(engine.HasAnimation(b.GetAnimation()));
    // The art's Origin (4, 4) sits on the position: the hotspot starts 4 pixels up-left.
    hv::Rectangle r = b.GetAnimation()->GetRect(hv::HashString("Hotspot0"), -1, hv::TileAnimation::CurrentSequence);
    // The Origin (4, 4) placed on (100, 50) puts Hotspot0's top-left corner at 100 - 4 = 96 and 50
    // - 4 = 46.
    EXPECT_EQ(r.left.ToInt(), 96);
    EXPECT_EQ(r.top.ToInt(), 46);

    // Pt carries only x and y, so the z of 7 given at construction has to survive the move.
    b.SetPosition(Pt(10, 20));
    EXPECT_EQ(b.GetPosition().z.ToInt(), 7) << "x and y only";
    EXPECT_EQ(b.GetPosition().x.ToInt(), 10);
}

// The block scope ties the engine's animation count to the button's lifetime: one while it exists,
// none after its destructor has run.
TEST_F(ButtonTest, LeavesTheEngineWhenDeleted)
{
    hv::AnimationEngine engine;
    {
        hvfw::Button b(m_pBtn.get(), engine, Pos(0, 0));
        EXPECT_EQ(engine.GetAnimations().size(), 1u);
    }
    EXPECT_TRUE(engine.GetAnimations().empty());
}

TEST_F(ButtonTest, StatesPlayTheirSequenceFromFrameZero)
{
    hv::AnimationEngine engine;
    hvfw::Button b(m_pBtn.get(), engine, Pos(0, 0));
    // At 10 frames per second, each engine.Update(100) must move exactly one frame. That puts the
    // button on frame 1 before every action, so frame 0 afterwards proves the action restarted the
    // sequence.
    b.GetAnimation()->SetFramesPerSecond(hv::Fixed(10));
    struct Case {
        char const* what;
        void (*act)(hvfw::Button&);
        char const* state;
        bool active, triggered, enabled;
    } const cases[] = {
        {"Enable", [](hvfw::Button& x) { x.Enable(); }, "Active", true, false, true},
        {"SetState Trigger", [](hvfw::Button& x) { x.SetState("Trigger"); }, "Trigger", false, true, true},
        {"Trigger() does nothing", [](hvfw::Button& x) { x.Trigger(); }, "Trigger", false, true, true},
        {"Disable", [](hvfw::Button& x) { x.Disable(); }, "Inactive", false, false, false},
        {"SetState Select keeps the flag", [](hvfw::Button& x) { x.SetState(std::string("Select")); }, "Select", false,
         false, false},
    };
    // Every row acts on the same button, in order, so each row starts from the previous row's
    // result. The last row expects enabled to be false because Disable ran just before it, and
    // SetState does not re-enable.
    for (Case const& c : cases) {
        engine.Update(100);
        ASSERT_EQ(b.GetAnimation()->GetCurrentFrame(), 1) << c.what << ": the frame advanced first";
        c.act(b);
        EXPECT_STREQ(b.GetState(), c.state) << c.what;
        EXPECT_EQ(SequenceOf(b.GetAnimation()), hv::HashString(c.state)) << c.what;
        // The branch is picked by comparing the label text. Renaming that row's label would move
        // it into the restart check.
        if (std::string(c.what) != "Trigger() does nothing")
            EXPECT_EQ(b.GetAnimation()->GetCurrentFrame(), 0) << c.what;
        else
            EXPECT_EQ(b.GetAnimation()->GetCurrentFrame(), 1) << c.what << ": not restarted";
        EXPECT_EQ(b.IsActive(), c.active) << c.what;
        EXPECT_EQ(b.IsTriggered(), c.triggered) << c.what;
        EXPECT_EQ(b.IsEnabled(), c.enabled) << c.what;
        // Keep the frame loop deterministic: back to frame 0 of whatever plays.
        b.GetAnimation()->SetCurrentFrame(0);
    }
}

TEST_F(ButtonTest, PromptShowsThenWithdrawsWithoutChangingTheState)
{
    hv::AnimationEngine engine;
    hvfw::Button b(m_pBtn.get(), engine, Pos(0, 0));
    b.GetAnimation()->SetFramesPerSecond(hv::Fixed(10));
    b.SetState("Trigger");
    // The update moves to frame 1, so frame 0 after Prompt shows that the Prompt sequence starts
    // from its beginning.
    engine.Update(100);

    b.Prompt();
    EXPECT_EQ(SequenceOf(b.GetAnimation()), hv::HashString("Prompt"));
    EXPECT_EQ(b.GetAnimation()->GetCurrentFrame(), 0);
    EXPECT_STREQ(b.GetState(), "Trigger");
    EXPECT_TRUE(b.IsTriggered());

    engine.Update(100);
    // A second Prompt withdraws it. The checks show that the Trigger sequence comes back from
    // frame 0 and the triggered flag was never cleared.
    b.Prompt();
    EXPECT_EQ(SequenceOf(b.GetAnimation()), hv::HashString("Trigger"));
    EXPECT_EQ(b.GetAnimation()->GetCurrentFrame(), 0) << "the state's sequence restarts";
    EXPECT_TRUE(b.IsTriggered());
}

TEST_F(ButtonTest, HitTestTakesEveryHotspotEdgeAndNothingBeyond)
{
    hv::AnimationEngine engine;
    hvfw::Button b(m_pBtn.get(), engine, Pos(100, 50));
    b.Enable();
    // u is one raw fixed-point step, the smallest representable distance, so each outside case
    // lies just past an edge.
    hv::Fixed const u = hv::Fixed::FromRaw(1);
    // Hotspot (0, 0)-(20, 10) with Origin (4, 4) at (100, 50) gives the edges 96, 46, 96 + 20 =
    // 116 and 46 + 10 = 56; both ends count as hits.
    hv::Fixed const L(96), T(46), R(116), B(56);
    struct Case {
        char const* what;
        hv::Fixed x, y;
        bool hit;
    } const cases[] = {
        {"top-left corner", L, T, true},     {"bottom-right corner", R, B, true},
        {"right edge", R, T + hv::Fixed(3), true}, {"bottom edge", L + hv::Fixed(3), B, true},
        {"left of the left edge", L - u, T, false}, {"above the top", L, T - u, false},
        {"right of the right edge", R + u, B, false}, {"below the bottom", R, B + u, false},
    };
    // Both checks are on, but the button is visible and unlocked, so only the geometry decides.
    for (Case const& c : cases)
        EXPECT_EQ(b.HitTest(hv::Vector2(c.x, c.y), true, true), c.hit) << c.what;
}

TEST_F(ButtonTest, VisibilityAndLockCountOnlyWhenAsked)
{
    hv::AnimationEngine engine;
    hvfw::Button b(m_pBtn.get(), engine, Pos(100, 50));
    hv::Vector2 const inside = Pt(100, 50);
    struct Case {
        char const* what;
        bool visible, locked, enabled;
        bool checkVisible, checkLocked;
        bool hit;
    } const cases[] = {
        {"hidden, unchecked", false, false, true, false, true, true},
        {"hidden, checked", false, false, true, true, false, false},
        {"locked, unchecked", true, true, true, true, false, true},
        {"locked, checked", true, true, true, false, true, false},
        {"disabled, both checked", true, false, false, true, true, true},
    };
    // The last two flags choose whether HitTest checks visibility and lock. The "disabled" row
    // still hits, which shows that the enabled state takes no part in the hit test.
    for (Case const& c : cases) {
        b.SetVisible(c.visible);
        b.SetLocked(c.locked);
        if (c.enabled)
            b.Enable();
        else
            b.Disable();
        EXPECT_EQ(b.IsVisible(), c.visible) << c.what;
        // inside = (100, 50) lies in [96, 116] x [46, 56], so only the check flags can turn a hit
        // into a miss.
        EXPECT_EQ(b.HitTest(inside, c.checkVisible, c.checkLocked), c.hit) << c.what;
    }
}

// The art is content: a name that is not there must not leave a button that draws a
// stand-in and takes taps.
TEST_F(ButtonTest, ArtThatDidNotLoadMakesAnInertButton)
{
    // No art file with this name was written, so IsLoaded is false. The loop runs the same checks
    // on this data and on a null pointer.
    hv::TileAnimData missing("NoSuchButton", false, true);
    ASSERT_FALSE(missing.IsLoaded());
    hv::AnimationEngine engine;
    for (hv::TileAnimData* data : {&missing, static_cast<hv::TileAnimData*>(nullptr)}) {
        // The log is cleared on each pass, so the not-empty check sees only this construction's
        // message.
        device::ClearDebugLines();
        hvfw::Button b(data, engine, Pos(100, 50, 3));
        EXPECT_FALSE(b.HasAnimation());
        EXPECT_TRUE(engine.GetAnimations().empty()) << "draws nothing";
        EXPECT_FALSE(device::DebugLines().empty()) << "says why";
        // Enable still changes the state flags without art, but selectability, hit testing, Update
        // and visibility all report false.
        b.Enable();
        EXPECT_TRUE(b.IsActive());
        EXPECT_FALSE(b.IsSelectable());
        b.Prompt();
        EXPECT_FALSE(b.HitTest(Pt(100, 50), false, false));
        EXPECT_FALSE(b.Update(16));
        EXPECT_FALSE(b.IsVisible());
        // The position is still stored without an animation: x moves to 5 and the construction z
        // of 3 is kept.
        b.SetPosition(Pt(5, 6));
        EXPECT_EQ(b.GetPosition().x.ToInt(), 5);
        EXPECT_EQ(b.GetPosition().z.ToInt(), 3);
    }
}

} // namespace
