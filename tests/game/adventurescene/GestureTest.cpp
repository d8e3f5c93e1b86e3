// A character's gestures: plain taps, multi-taps against their one-second window, rubs
// by axis crossings and by distance against their two-second periods, driven straight
// through the character's press, hold, release and update in the fixture's zone 5.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using advtest::AdventureSceneTest;
using game::AdventureCharacter;

// Counts what the character reports of itself; the base still runs.
class GestureProbe : public AdventureCharacter {
public:
    using AdventureCharacter::AdventureCharacter;
    void OnMultiTap() override
    {
        ++multiTaps;
        AdventureCharacter::OnMultiTap();
    }
    void OnRub() override
    {
        ++rubs;
        AdventureCharacter::OnRub();
    }
    int multiTaps = 0;
    int rubs = 0;
};

class GestureTest : public AdventureSceneTest {
protected:
    static void SetUpTestSuite()
    {
        AdventureSceneTest::SetUpTestSuite();
        if (Title().empty())
            return;
        // 40 x 40, origin at the bottom centre; "RubPt" 20 in and 20 down. At (200, 300)
        // the frame spans 180..220 x 260..300 and the rub lines are x 200 and y 280.
        content::PlaceholderAnimDesc rub{"GestureRubArt", {{"Idle", 1}}, 40, 40, {"Origin"}, {}, {}, {{"RubPt", 20, 20}}};
        content::PlaceholderAnim::Write(Title() + "/AnimData", rub);
    }

    void SetUp() override
    {
        AdventureSceneTest::SetUp();
        EnterZone(4);
        ASSERT_NE(Scene(), nullptr);
    }

    std::unique_ptr<GestureProbe> Make(uint32_t taps, uint32_t rub)
    {
        std::unique_ptr<GestureProbe> c(
            new GestureProbe(*Scene()->GetContextPool(), Scene()->GetAnimDataMap().GetAnimData("GestureRubArt")));
        c->HandleAction(AdventureCharacter::kKeyTaps, taps);
        c->HandleAction(AdventureCharacter::kKeyRub, rub);
        c->SetPosition(hv::Vector3(hv::Fixed(200), hv::Fixed(300), hv::Fixed()));
        return c;
    }

    // Sounds the character started since the last clear (the mixer takes them at the next frame).
    std::vector<std::string> Sounds()
    {
        Frame();
        std::vector<std::string> out = Started();
        device::ClearAudioRecords();
        return out;
    }
};

TEST_F(GestureTest, MultiTapsCountInsideOneSecondFromTheFirstTap)
{
    struct Case {
        char const* what;
        uint32_t taps;
        bool multiTapSoundOff;
        std::vector<uint32_t> tapTimes;  // ms, on a 100 ms update step
        int multiTaps;
        std::vector<std::string> sounds;
        uint32_t touchesLeft;  // after 1,500 ms in all
    };
    std::string const T = "SFX_TouchPositive", M = "SFX_Multitap";
    Case const cases[] = {
        {"three in time", 3, false, {0, 300, 600}, 1, {M, M, T}, 0},
        {"a fourth in the same window fires again", 3, false, {0, 300, 600, 800}, 2, {M, M, T, T}, 0},
        {"two of three, then the window closes", 3, false, {0, 300}, 0, {M, M}, 0},
        {"a tap after the window starts afresh", 3, false, {0, 300, 1200}, 0, {M, M, M}, 1},
        {"one tap needed: every tap", 1, false, {0, 500}, 2, {T, T}, 0},
        {"multi-tap sound off", 2, true, {0, 1200}, 0, {T, T}, 1},
        {"plain taps", 0, false, {0, 100}, 0, {T, T}, 0},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<GestureProbe> c = Make(k.taps, 0);
        if (k.multiTapSoundOff)
            c->DisableMultiTapSound();
        device::ClearAudioRecords();
        std::vector<std::string> sounds;
        size_t next = 0;
        for (uint32_t t = 0; t < 1500; t += 100) {
            if (next < k.tapTimes.size() && k.tapTimes[next] == t) {
                c->OnTouch(P(200, 280));
                c->OnRelease(P(200, 280));
                for (std::string const& s : Sounds())
                    sounds.push_back(s);
                ++next;
            }
            c->Update(100);
        }
        EXPECT_EQ(c->multiTaps, k.multiTaps);
        EXPECT_EQ(sounds, k.sounds);
        EXPECT_EQ(c->GetTapAccumulator().GetTouches(), k.touchesLeft);
    }
}

TEST_F(GestureTest, ATapMakesTheCharacterTheWalkTargetAndAnEmptySoundIsSilent)
{
    std::unique_ptr<GestureProbe> c = Make(0, 0);
    c->SetTouchSFX("");
    Sounds();
    c->OnTouch(P(200, 280));
    EXPECT_EQ(Scene()->GetWalkTarget(), c.get());
    EXPECT_EQ(Scene()->GetWalkTargetID(), 0xFFFFFFFFu);
    EXPECT_TRUE(c->IsTouching());
    c->Update(50);
    EXPECT_EQ(c->GetTimeHeld(), 50u);
    c->OnRelease(P(200, 280));
    EXPECT_FALSE(c->IsTouching());
    EXPECT_TRUE(Sounds().empty());
    Scene()->SetWalkTarget(nullptr, 0xFFFFFFFFu);
}

TEST_F(GestureTest, AnAxisStepCountsOnceWhenItCrossesALineOrLeavesTheFrame)
{
    std::unique_ptr<GestureProbe> c = Make(0, 1);
    struct Step {
        char const* what;
        int x0, y0, x1, y1;
        bool counts;
    };
    Step const steps[] = {
        {"across the vertical line", 190, 280, 210, 280, true},
        {"across the horizontal line", 190, 270, 190, 290, true},
        {"across both", 190, 270, 210, 290, true},
        {"onto the line is not across", 190, 270, 200, 270, false},
        {"inside, no line", 185, 265, 195, 275, false},
        {"out of the frame", 215, 270, 230, 270, true},
        {"out through the frame's edge (the edge is inside)", 220, 270, 221, 270, true},
        {"into the frame", 230, 270, 215, 270, false},
        {"outside throughout", 230, 270, 240, 270, false},
    };
    for (Step const& s : steps)
        EXPECT_EQ(AdventureCharacter::RubStepCounts(*c->GetTileAnimation(), P(s.x0, s.y0), P(s.x1, s.y1)), s.counts)
            << s.what;
}

TEST_F(GestureTest, RubsCompleteWithinTheirTwoSecondPeriods)
{
    // The default settings: axis crossings, four for a rub.
    struct Case {
        char const* what;
        uint32_t rub;
        int steps;           // holds alternating across x 200
        uint32_t msBetween;  // update between two holds
        int rubs;
        bool completed;
    };
    Case const cases[] = {
        {"four crossings", 1, 4, 100, 1, true},
        {"eight crossings, two rubs in one hold", 1, 8, 100, 2, true},
        {"three crossings", 1, 3, 100, 0, false},
        // The period started at the last reset: 600 ms apart, the fourth crossing falls
        // after 2,000 ms and the count is gone.
        {"four crossings too slowly", 1, 4, 700, 0, false},
        {"no rub attribute", 0, 8, 100, 0, false},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<GestureProbe> c = Make(0, k.rub);
        c->OnTouch(P(190, 280));
        for (int i = 0; i < k.steps; ++i) {
            c->Update(k.msBetween);
            c->OnHeld(P(i % 2 == 0 ? 210 : 190, 280));
        }
        EXPECT_EQ(c->rubs, k.rubs);
        EXPECT_EQ(c->IsRubCompleted(), k.completed);
        c->OnRelease(P(190, 280));
        EXPECT_EQ(c->GetRubAccumulator().GetTouches(), 0u);
    }
}

TEST_F(GestureTest, TheRubPeriodRunsOnFromTheLastResetNotFromThePress)
{
    std::unique_ptr<GestureProbe> c = Make(0, 1);
    // 1,900 ms pass with the stylus up; the press does not restart the period, so two
    // crossings before and two after its end make no rub.
    c->Update(1900);
    c->OnTouch(P(190, 280));
    c->OnHeld(P(210, 280));
    c->OnHeld(P(190, 280));
    c->Update(150);
    c->OnHeld(P(210, 280));
    c->OnHeld(P(190, 280));
    EXPECT_EQ(c->rubs, 0);
    c->OnHeld(P(210, 280));
    c->OnHeld(P(190, 280));
    EXPECT_EQ(c->rubs, 1);
}

TEST_F(GestureTest, DistanceRubsAddWholePixelsAndBothModesOffNeverRub)
{
    hv::Settings& settings = *hv::Settings::s_pSettings;
    settings.SetBoolValue("Use Axis To Determine Rub", false);
    settings.SetBoolValue("Use Distance To Determine Rub", true);
    std::unique_ptr<GestureProbe> c = Make(0, 1);
    EXPECT_EQ(c->GetRubMode(), 1u);
    EXPECT_EQ(c->GetRubThreshold(), 300u);
    // Steps of 100.9 pixels along x add 100 each: three complete the rub, two do not.
    hv::Fixed const step = hv::Fixed::FromRaw(100 * 65536 + 58982);
    hv::Vector2 p = P(100, 280);
    c->OnTouch(p);
    for (int i = 0; i < 2; ++i) {
        p.x = p.x + step;
        c->OnHeld(p);
    }
    EXPECT_EQ(c->GetRubAccumulator().GetTouches(), 200u);
    EXPECT_EQ(c->rubs, 0);
    p.x = p.x - step;
    c->OnHeld(p);
    EXPECT_EQ(c->rubs, 1);
    EXPECT_TRUE(c->IsRubCompleted());
    // The same three steps with a period ending after the second: no rub.
    c->OnRelease(p);
    c->OnTouch(p);
    c->OnHeld(P(0, 280) + hv::Vector2(step, hv::Fixed()));
    c->OnHeld(P(0, 280));
    c->Update(2001);
    c->OnHeld(P(0, 280) + hv::Vector2(step, hv::Fixed()));
    EXPECT_EQ(c->rubs, 1);
    c->OnRelease(p);

    settings.SetBoolValue("Use Distance To Determine Rub", false);
    std::unique_ptr<GestureProbe> none = Make(0, 1);
    none->OnTouch(P(190, 280));
    for (int i = 0; i < 40; ++i)
        none->OnHeld(P(i % 2 == 0 ? 210 : 100, 280 + i));
    EXPECT_EQ(none->rubs, 0);
    EXPECT_FALSE(none->IsRubCompleted());
    settings.SetBoolValue("Use Axis To Determine Rub", true);
}

} // namespace
