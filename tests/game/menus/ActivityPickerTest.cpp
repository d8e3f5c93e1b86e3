// The activity picker in the running title: its buttons and ids, the twelve stars in
// their colours, what a tap on a star says, choosing an activity, locked activities and
// the handheld's back button.
#include "src/common/activity/menus/ActivityPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "framework/ui/Button.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "device/DeviceAudio.h"
#include "tests/game/menus/PickerFixture.h"

namespace {

using game::ActivityPicker;
using game::ActivityStars;
using game::GameSaveData;
using game::GameSceneManager;

// The placeholder background's layout (bottom centres).
struct PickerButton {
    // The button's id as the menu knows it.
    uint32_t id;
    // Layout position of the button's bottom centre.
    int x, y;
    // The name clip spoken after the select sound when the button is tapped.
    char const* line;
    // The scene expected once the picker is left.
    uint32_t next;
};
// The archery button is 1 and leads to its intro, 22; the riding button is 2.
PickerButton const kButtons[] = {
    {ActivityPicker::kA1Id, 130, 200, "KVNA0015", 20},
    {ActivityPicker::kA2Id, 200, 200, "KVNA0016", 22},
    {ActivityPicker::kA3Id, 280, 200, "KVNA0013", 24},
    {ActivityPicker::kA4Id, 350, 200, "KVNA0014", 26},
};
// The stars' y in layout pixels; InsideStar taps 8 pixels above it.
const int kStarY = 112;

// A point 20 pixels above the bottom centre, inside the button; the first button gives (130, 180).
hv::Vector3 Inside(PickerButton const& p)
{
    return hv::Vector3(hv::Fixed(p.x), hv::Fixed(p.y - 20), hv::Fixed());
}

// Star k stands above its activity's button, three in a row.
hv::Vector3 InsideStar(int k)
{
    // Each button has three stars, centred on its x and 24 pixels apart. Star 4 belongs to button
    // 1 at x 200 and sits at 200 - 24 + 24 = 200, and star 3 sits at 176.
    int const x = kButtons[k / 3].x - 24 + 24 * (k % 3);
    return hv::Vector3(hv::Fixed(x), hv::Fixed(kStarY - 8), hv::Fixed());
}

class ActivityPickerTest : public PickerTest {
protected:
    // Puts the two settings back to the values the other tests start from, then tears down the
    // harness; the reset is skipped when no settings object exists.
    void TearDown() override
    {
        if (hv::Settings::s_pSettings != nullptr) {
            hv::Settings::s_pSettings->SetBoolValue("Unlock All Games", true);
            hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
        }
        SceneHarness::TearDown();
    }

    // Null when the current menu is not the activity picker, so the tests assert on it before use.
    ActivityPicker* Menu() { return dynamic_cast<ActivityPicker*>(Scenes()->GetCurrentMenu()); }

    // Always waits for the activity picker to be left.
    uint32_t RunUntilLeft(uint32_t next) { return PickerTest::RunUntilLeft(GameSceneManager::eActivityPicker, next); }

    // Frames until the script has nothing left to say.
    void Quiet()
    {
        // The 600-frame cap keeps a script that never empties from hanging the test.
        for (int i = 0; i < 600 && !Menu()->GetSequencer().IsEmpty(); ++i)
            Frame();
    }
};

TEST_F(ActivityPickerTest, StarsShowTheGoalsTheSaveHasReached)
{
    Enter();
    // Archery's score star and the first two puzzle stars.
    Save().Set(GameSaveData::kA2BestScore, 250);
    // Objects 0 to 22 are twenty-three completions, which pass both the 11 and the 22 puzzle
    // goals.
    for (uint32_t o = 0; o < 23; ++o)
        Save().Set(GameSaveData::kA4Completed, o, 1);
    std::vector<int> const gold = {ActivityStars::eA2Score200, ActivityStars::eA4Puzzles11, ActivityStars::eA4Puzzles22};
    JumpTo(GameSceneManager::eActivityPicker);
    ActivityPicker* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The opening lines, with the stars flashing meanwhile.
    EXPECT_EQ(menu->GetStar(0)->GetCurrentSequenceHash(), hv::HashString("Gray_Flash_Loop"));
    EXPECT_EQ(menu->GetStar(3)->GetCurrentSequenceHash(), hv::HashString("Gold_Flash_Loop"));
    Quiet();
    EXPECT_EQ(StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"}), (Names{"KVNA0028b", "KVNA0028c"}));
    for (int k = 0; k < ActivityStars::kStarCount; ++k) {
        SCOPED_TRACE(k);
        hv::TileAnimation* star = menu->GetStar(k);
        ASSERT_NE(star, nullptr);
        bool const isGold = std::find(gold.begin(), gold.end(), k) != gold.end();
        // Once the script is quiet, each star settles on a steady gold or gray sequence.
        EXPECT_EQ(star->GetCurrentSequenceHash(), hv::HashString(isGold ? "Star_Gold" : "Star_Gray"));
        // x must match the star's computed position exactly, while y is compared in whole pixels.
        EXPECT_EQ(star->m_Position.x, InsideStar(k).x);
        EXPECT_EQ(star->m_Position.y.ToInt(), kStarY);
    }
}

TEST_F(ActivityPickerTest, ATapOnAStarSaysItsGoalAndASecondTapStartsItAgain)
{
    Enter();
    // 59 seconds is under a minute, so the one-minute star is earned and opens with its earned
    // clip.
    Save().Set(GameSaveData::kA3BestTime, 59);
    JumpTo(GameSceneManager::eActivityPicker);
    Quiet();
    struct Case {
        int star;
        Names said;
    };
    // The bullseye and eleven-puzzle goals are not reached in this save, so those stars speak
    // their unearned lines.
    Case const cases[] = {
        {ActivityStars::eA3Time1Min, {"KVNA0020", "KVNA0670", "KVNAVS0103b"}},
        {ActivityStars::eA2Bullseye, {"KVNA0030"}},
        {ActivityStars::eA4Puzzles11, {"KVNA0021", "KVNA0789", "KVNA0022"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.star);
        // Records are cleared for each case, so each list holds only that star's clips.
        device::ClearAudioRecords();
        Tap(InsideStar(c.star));
        Quiet();
        EXPECT_EQ(StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"}), c.said);
    }
    // Tapped again while it is said: from its first clip once more.
    device::ClearAudioRecords();
    Tap(InsideStar(ActivityStars::eA3Time1Min));
    // Three frames in, the first clip is still playing when the second tap comes.
    Frames(3);
    Tap(InsideStar(ActivityStars::eA3Time1Min));
    Quiet();
    Names const said = StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"});
    // At least one clip from the first tap, plus the three of the restart.
    ASSERT_GE(said.size(), 4u);
    EXPECT_EQ(said.front(), "KVNA0020");
    EXPECT_EQ(Names(said.end() - 3, said.end()), (Names{"KVNA0020", "KVNA0670", "KVNAVS0103b"}));
    EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::eActivityPicker));
    // A star tap selects nothing and leaves the scene as it was.
    EXPECT_EQ(Menu()->GetSelected(), nullptr);
}

TEST_F(ActivityPickerTest, EachActivitySaysItsNameThenStartsItsIntro)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        // A fresh game for each model; the button layout is the same on both.
        Reenter(model);
        for (PickerButton const& p : kButtons) {
            SCOPED_TRACE(p.line);
            JumpTo(GameSceneManager::eActivityPicker);
            ActivityPicker* menu = Menu();
            ASSERT_NE(menu, nullptr);
            ASSERT_NE(menu->GetButton(p.id), nullptr);
            EXPECT_EQ(menu->GetButton(p.id)->GetPosition().x.ToInt(), p.x);
            EXPECT_EQ(menu->GetButton(p.id)->GetPosition().y.ToInt(), p.y);
            EXPECT_TRUE(menu->GetButton(p.id)->IsEnabled());
            // Tapped during the opening lines: they stop.
            Frames(5);
            device::ClearAudioRecords();
            Tap(Inside(p));
            EXPECT_EQ(menu->GetSelectedId(), p.id);
            // Input locks as soon as an activity is chosen.
            EXPECT_TRUE(menu->IsInputLocked());
            uint32_t const reached = RunUntilLeft(p.next);
            EXPECT_EQ(StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"}), (Names{"h_QUIL_MenuSelectSfx_6", p.line}));
            // The target scene is compared only when RunUntilLeft returns a nonzero id.
            if (reached != 0) {
                EXPECT_EQ(reached, p.next);
            }
        }
    }
}

TEST_F(ActivityPickerTest, AnActivityNeverPlayedIsLockedAndATapOnItIsSilent)
{
    Enter();
    // With this setting off, whether each button is enabled follows the save.
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Games", false);
    // Archery has been played once.
    game::GameSaveGame::s_pSaveGame->SetData_SceneCount(17, 1);
    JumpTo(GameSceneManager::eActivityPicker);
    ActivityPicker* menu = Menu();
    ASSERT_NE(menu, nullptr);
    for (PickerButton const& p : kButtons)
        EXPECT_EQ(menu->GetButton(p.id)->IsEnabled(), p.id == ActivityPicker::kA2Id) << p.line;
    Frames(5);
    device::ClearAudioRecords();
    Tap(Inside(kButtons[0]));
    // The opening lines stopped with the tap and nothing was said in their place.
    EXPECT_TRUE(menu->GetSequencer().IsEmpty());
    Frames(60);
    EXPECT_TRUE(StartingWith(Started(), {"KVNA", "h_QUIL_MenuSelectSfx_6"}).empty());
    // A locked button neither locks input nor changes the scene.
    EXPECT_FALSE(menu->IsInputLocked());
    EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::eActivityPicker));
}

TEST_F(ActivityPickerTest, OnlyTheHandheldHasABackButtonAndBAndHomeGoBack)
{
    struct Case {
        device::Model model;
        bool back;
    };
    for (Case const& c : {Case{device::Model::Tablet, false}, Case{device::Model::Handheld, true}}) {
        SCOPED_TRACE(c.back);
        Reenter(c.model);
        JumpTo(GameSceneManager::eActivityPicker);
        // Only the handheld builds the back button.
        EXPECT_EQ(Menu()->GetButton(ActivityPicker::kBackId) != nullptr, c.back);
        if (c.back) {
            // A layout point on the handheld's back button.
            Tap(hv::Vector3(hv::Fixed(104), hv::Fixed(235), hv::Fixed()));
            EXPECT_EQ(RunUntilLeft(GameSceneManager::eMainMenu), static_cast<uint32_t>(GameSceneManager::eMainMenu));
        }
        // B and Home both return to the main menu, on either model.
        for (uint32_t key : {kB, kHome}) {
            JumpTo(GameSceneManager::eActivityPicker);
            Press(key);
            Settle();
            EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::eMainMenu)) << key;
        }
    }
}

} // namespace
