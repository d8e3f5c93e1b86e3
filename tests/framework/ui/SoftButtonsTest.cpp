// The tablet's on-screen Home and Hint buttons: where they stand, which touch sets
// which flag, what the lock swallows and what a release clears.
#include "framework/ui/MoxaSoftButtons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/ScreenManager.h"
#include "framework/ui/Button.h"
#include "tests/framework/ui/ButtonFixture.h"

namespace {

class SoftButtonsTest : public ButtonArtTest {
protected:
    void SetUp() override
    {
        ButtonArtTest::SetUp();
        // The fixture writes both art files here. WhereTheHotspotsOverlapHomeWins overwrites
        // Home's art before it builds its widget.
        WriteSoftArt({0, 0, 20, 10});
    }

    // Origin (4, 4) as every fixture button: Home at (0, 0) hits [-4, 16] x [-4, 6],
    // Hint at (480, 0) hits [476, 496] x [-4, 6].
    void WriteSoftArt(content::AnimRect homeHotspot) const
    {
        std::vector<std::string> const states = {"Active", "Highlight", "Trigger"};
        WriteArt("HomeButton", states, homeHotspot, homeHotspot);
        WriteArt("HintButton", states, {0, 0, 20, 10}, {0, 0, 20, 10});
    }

    std::unique_ptr<hvfw::MoxaSoftButtons> Make()
    {
        // These names match the files written by WriteSoftArt. MissingArtTakesNoTouch passes
        // unwritten names instead.
        std::unique_ptr<hvfw::MoxaSoftButtons> w(new hvfw::MoxaSoftButtons("HomeButton", "HintButton"));
        w->SetScreen(hv::ScreenManager::Get());
        return w;
    }

    enum Touch { kNone, kPress, kHold, kRelease };
    // One frame of input with the first touch in the given phase at (x, y).
    static bool Frame(hvfw::MoxaSoftButtons& w, Touch phase, int x = 0, int y = 0)
    {
        hv::Screen* screen = hv::ScreenManager::Get();
        screen->ResetTouchState();
        if (phase != kNone) {
            hv::Screen::MultiTouchState t;
            // All four points are set, so whichever point a phase is read from, it gives (x, y).
            t.m_vPress = t.m_vHold = t.m_vCurrent = t.m_vRelease = Pt(x, y);
            // Down holds for a press and a hold. Pressed is set only for a press, and released
            // only for a release.
            t.m_bDown = phase != kRelease;
            t.m_bPressed = phase == kPress;
            t.m_bReleased = phase == kRelease;
            screen->m_TouchStates.push_back(t);
        }
        bool const used = w.HandleInput();
        screen->ResetTouchState();
        return used;
    }
};

TEST_F(SoftButtonsTest, StandInTheTopCornersOfTheVirtualPixelsActive)
{
    std::unique_ptr<hvfw::MoxaSoftButtons> w = Make();
    hvfw::Button* home = w->GetHomeButton();
    hvfw::Button* hint = w->GetHintButton();
    EXPECT_EQ(home->GetPosition().x.ToInt(), 0);
    EXPECT_EQ(home->GetPosition().y.ToInt(), 0);
    // Home sits at depth 1.
    EXPECT_EQ(home->GetPosition().z.ToInt(), 1);
    EXPECT_EQ(hint->GetPosition().x.ToInt(), 480);
    EXPECT_EQ(hint->GetPosition().y.ToInt(), 0);
    EXPECT_STREQ(home->GetState(), "Active");
    EXPECT_STREQ(hint->GetState(), "Active");
    EXPECT_TRUE(home->IsEnabled() && hint->IsEnabled());
    EXPECT_EQ(w->m_bHomeTouched, 0);
    EXPECT_EQ(w->m_bHintTouched, 0);
    EXPECT_FALSE(w->GetLocked());
    EXPECT_EQ(w->GetAnimationEngine().GetAnimations().size(), 2u);

    // A framed screen (the handheld's layout) moves them with its rectangle.
    hv::Screen* screen = hv::ScreenManager::Get();
    // The rectangle (80, 16, 400, 256) moves Home to its left and top, (80, 16), and Hint to x
    // 400, the rectangle's third value, at the same top.
    screen->m_rVirtualPixels = hv::Rectangle(hv::Fixed(80), hv::Fixed(16), hv::Fixed(400), hv::Fixed(256));
    std::unique_ptr<hvfw::MoxaSoftButtons> framed = Make();
    EXPECT_EQ(framed->GetHomeButton()->GetPosition().x.ToInt(), 80);
    EXPECT_EQ(framed->GetHomeButton()->GetPosition().y.ToInt(), 16);
    EXPECT_EQ(framed->GetHintButton()->GetPosition().x.ToInt(), 400);
    EXPECT_EQ(framed->GetHintButton()->GetPosition().y.ToInt(), 16);
}

TEST_F(SoftButtonsTest, ATouchGoingDownSetsOneFlagAndIsTaken)
{
    struct Case {
        char const* what;
        Touch phase;
        int x, y;
        bool hideHome;
        bool used, home, hint;
    } const cases[] = {
        {"on Home", kPress, 5, 2, false, true, true, false},
        {"on Home's bottom-right edge", kPress, 16, 6, false, true, true, false},
        {"just below Home", kPress, 5, 7, false, false, false, false},
        {"on Hint", kPress, 478, 2, false, true, false, true},
        {"on Hint's left edge", kPress, 476, 0, false, true, false, true},
        {"mid-screen", kPress, 240, 136, false, false, false, false},
        {"on a hidden Home", kPress, 5, 2, true, false, false, false},
        {"held on Home, not new", kHold, 5, 2, false, false, false, false},
        {"no touch at all", kNone, 0, 0, false, false, false, false},
    };
    // A new widget per row keeps the flags from one case out of the next.
    for (Case const& c : cases) {
        std::unique_ptr<hvfw::MoxaSoftButtons> w = Make();
        w->SetHomeButtonVisible(!c.hideHome);
        // Home hits [-4, 16] x [-4, 6], so (16, 6) is on the corner and (5, 7) is one pixel below.
        // Hint's left edge is 476. A hold or a hidden Home sets nothing.
        EXPECT_EQ(Frame(*w, c.phase, c.x, c.y), c.used) << c.what;
        EXPECT_EQ(w->m_bHomeTouched != 0, c.home) << c.what;
        EXPECT_EQ(w->m_bHintTouched != 0, c.hint) << c.what;
    }
}

TEST_F(SoftButtonsTest, WhereTheHotspotsOverlapHomeWins)
{
    // Home's hotspot becomes 600 wide, covering [-4, 596], so (478, 2) lies in both hotspots, yet
    // only Home's flag is set.
    WriteSoftArt({0, 0, 600, 10});
    std::unique_ptr<hvfw::MoxaSoftButtons> w = Make();
    EXPECT_TRUE(Frame(*w, kPress, 478, 2));
    EXPECT_EQ(w->m_bHomeTouched, 1);
    EXPECT_EQ(w->m_bHintTouched, 0);
}

TEST_F(SoftButtonsTest, AReleaseAnywhereUntriggersBoth)
{
    std::unique_ptr<hvfw::MoxaSoftButtons> w = Make();
    Frame(*w, kPress, 5, 2);
    // The hint flag is set directly so the release can be shown to clear both flags.
    // TriggerHomeButton consumes the home flag set by the press at (5, 2).
    w->m_bHintTouched = 1;
    w->HighlightHintButton();
    w->TriggerHomeButton();
    EXPECT_STREQ(w->GetHintButton()->GetState(), "Highlight");
    EXPECT_STREQ(w->GetHomeButton()->GetState(), "Trigger");
    EXPECT_EQ(w->m_bHomeTouched, 0) << "triggering consumes the flag";
    EXPECT_EQ(w->m_bHintTouched, 1) << "and only its own";
    w->m_bHomeTouched = 1;

    // (240, 200) is outside both buttons, yet the release clears both flags, returns both to
    // Active and reports the frame as unused.
    EXPECT_FALSE(Frame(*w, kRelease, 240, 200));
    EXPECT_EQ(w->m_bHomeTouched, 0);
    EXPECT_EQ(w->m_bHintTouched, 0);
    EXPECT_STREQ(w->GetHomeButton()->GetState(), "Active");
    EXPECT_STREQ(w->GetHintButton()->GetState(), "Active");
}

TEST_F(SoftButtonsTest, LockedSwallowsEverythingAndChangesNothing)
{
    std::unique_ptr<hvfw::MoxaSoftButtons> w = Make();
    // The press at (478, 2) sets Hint's flag. TriggerHomeButton then shows Trigger on Home while
    // the home flag stays 0.
    Frame(*w, kPress, 478, 2);
    w->TriggerHomeButton();
    w->SetLocked(true);
    for (Touch phase : {kPress, kHold, kRelease, kNone}) {
        // Locked, every phase, including no touch at all, is reported as used and changes no flag
        // or state.
        EXPECT_TRUE(Frame(*w, phase, 5, 2)) << phase;
        EXPECT_EQ(w->m_bHomeTouched, 0) << phase;
        EXPECT_EQ(w->m_bHintTouched, 1) << phase << ": a release while locked keeps it";
        EXPECT_STREQ(w->GetHomeButton()->GetState(), "Trigger") << phase;
    }
    w->SetLocked(false);
    // Once unlocked, the same release is not taken and clears the hint flag kept through the lock.
    EXPECT_FALSE(Frame(*w, kRelease, 5, 2));
    EXPECT_EQ(w->m_bHintTouched, 0);
}

// Missing art must not leave corners that swallow taps.
TEST_F(SoftButtonsTest, MissingArtTakesNoTouch)
{
    hvfw::MoxaSoftButtons w("NoHome", "NoHint");
    w.SetScreen(hv::ScreenManager::Get());
    // Neither corner takes a press without art, and neither flag is set. Update and Draw must
    // still run without it.
    EXPECT_FALSE(Frame(w, kPress, 5, 2));
    EXPECT_FALSE(Frame(w, kPress, 478, 2));
    EXPECT_EQ(w.m_bHomeTouched + w.m_bHintTouched, 0);
    w.Update(16);
    w.Draw();
}

} // namespace
