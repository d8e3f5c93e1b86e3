// The play-again prompt in the running title: the question, Yes and No by key and by
// stylus, where each leads after an activity, and the input it swallows.
#include "src/common/activity/menus/PlayAgain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/Button.h"
#include "device/DeviceAudio.h"
#include "tests/game/menus/PickerFixture.h"

namespace {

using game::GameSceneManager;
using game::PlayAgain;

// Where the placeholder background stands the answers (bottom centre).
hv::Vector3 const kInsideYes(hv::Fixed(180), hv::Fixed(165), hv::Fixed());
// The No answer stands 120 to the right of Yes, at the same height.
hv::Vector3 const kInsideNo(hv::Fixed(300), hv::Fixed(165), hv::Fixed());

class PlayAgainTest : public PickerTest {
protected:
    // A null result means the current menu is not the prompt; Show asserts on it.
    PlayAgain* Menu() { return dynamic_cast<PlayAgain*>(Scenes()->GetCurrentMenu()); }

    // The prompt after activity 1 in the activity picker's mode.
    void Show(uint32_t id = GameSceneManager::ePlayAgainA1)
    {
        // The mode is set before the prompt is built, which is what sends No back to the activity
        // picker.
        Scenes()->SetGameMode(GameSceneManager::eActivityMode);
        JumpTo(id);
        ASSERT_NE(Menu(), nullptr);
    }

};

TEST_F(PlayAgainTest, TheQuestionIsAskedOnOpening)
{
    Enter();
    Show();
    // Waits at most 200 frames for two names from the prompt's own sounds; other streams are
    // filtered out.
    for (int i = 0; i < 200 && StartingWith(Started(), {"h_QUIL", "KVNA"}).size() < 2; ++i)
        Frame();
    EXPECT_EQ(StartingWith(Started(), {"h_QUIL", "KVNA"}), (Names{"h_QUIL_PromptSfx_6", "KVNA0667"}));
    EXPECT_STREQ(Menu()->GetYesButton()->GetState(), "Active");
    EXPECT_STREQ(Menu()->GetNoButton()->GetState(), "Active");
    EXPECT_EQ(Menu()->GetYesButton()->m_uId, PlayAgain::kYesId);
    EXPECT_EQ(Menu()->GetNoButton()->m_uId, PlayAgain::kNoId);
}

TEST_F(PlayAgainTest, YesPlaysAgainAndNoReturnsToTheActivityPicker)
{
    struct Case {
        char const* what;
        uint32_t keys; // 0: a tap
        bool tapYes;
        uint32_t answer;
        uint32_t next;
    };
    // Yes leads to scene 16 and No to the activity picker; A and B pressed together count as Yes.
    Case const cases[] = {
        {"A", kA, false, PlayAgain::kYesId, 16},
        {"B", kB, false, PlayAgain::kNoId, GameSceneManager::eActivityPicker},
        {"A and B together", kA | kB, false, PlayAgain::kYesId, 16},
        {"tap on yes", 0, true, PlayAgain::kYesId, 16},
        {"tap on no", 0, false, PlayAgain::kNoId, GameSceneManager::eActivityPicker},
    };
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Reenter(model);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.what);
            Show();
            // Answered while the question plays: it stops, the select sound plays.
            Frames(10);
            // The frame of the answer: a refused scene change may unlock input after it.
            hv::Vector3 const at = c.tapYes ? kInsideYes : kInsideNo;
            // The same offset as Tap, done by hand because the touch must go down on the answer
            // frame and stay held until the checks below.
            int const dx = (480 - device::ScreenWidth()) / 2;
            int const dy = (272 - device::ScreenHeight()) / 2;
            if (c.keys == 0)
                device::PushTouch(at.x.ToInt() - dx, at.y.ToInt() - dy, true);
            Frame(c.keys);
            PlayAgain* menu = Menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->GetSelectedId(), c.answer);
            EXPECT_STREQ(menu->GetSelected()->GetState(), "Activate");
            EXPECT_TRUE(menu->IsInputLocked());
            // Every input from now on is swallowed.
            EXPECT_TRUE(menu->HandleInput());
            EXPECT_EQ(menu->GetSelectedId(), c.answer);
            if (c.keys == 0)
                device::PushTouch(at.x.ToInt() - dx, at.y.ToInt() - dy, false);
            // 0 means the change was refused, which is accepted only when the target is not the
            // activity picker.
            uint32_t const reached = RunUntilLeft(GameSceneManager::ePlayAgainA1, c.next);
            Names const heard = StartingWith(Started(), {"h_QUIL", "KVNA"});
            EXPECT_NE(std::find(heard.begin(), heard.end(), "h_QUIL_MenuSelectSfx_6"), heard.end());
            if (reached != 0) {
                EXPECT_EQ(reached, c.next);
            } else {
                EXPECT_NE(c.next, static_cast<uint32_t>(GameSceneManager::eActivityPicker))
                    << "the activity picker is built";
            }
        }
    }
}

TEST_F(PlayAgainTest, OtherKeysAndATapBesideTheAnswersOnlyClick)
{
    Enter();
    Show();
    // A and B are left out because they answer.
    for (uint32_t keys : {kHint, kUp, kDown, kLeft, kRight, kLeftShoulder, kRightShoulder}) {
        SCOPED_TRACE(keys);
        device::ClearAudioRecords();
        Press(keys);
        Names const clicks = {"h_QUIL_DefaultClickSfx_6"};
        Names heard;
        // Only h_QUIL sounds are compared, and the prompt sound is dropped because it can start
        // during the press.
        for (std::string const& n : Started())
            if (n.compare(0, 6, "h_QUIL") == 0 && n != "h_QUIL_PromptSfx_6")
                heard.push_back(n);
        EXPECT_EQ(heard, clicks);
        EXPECT_EQ(Menu()->GetSelected(), nullptr);
    }
    device::ClearAudioRecords();
    // Y 40 is well above both answers at 165, so nothing is selected and after 30 frames the
    // prompt is still shown.
    Tap(hv::Vector3(hv::Fixed(240), hv::Fixed(40), hv::Fixed()));
    EXPECT_EQ(Menu()->GetSelected(), nullptr);
    Frames(30);
    EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::ePlayAgainA1));
}

TEST_F(PlayAgainTest, TheSamePromptServesEveryActivity)
{
    Enter();
    // The loop needs ePlayAgainA1 to ePlayAgainA4 to be consecutive ids.
    for (uint32_t id = GameSceneManager::ePlayAgainA1; id <= GameSceneManager::ePlayAgainA4; ++id) {
        SCOPED_TRACE(id);
        Show(id);
        Press(kB);
        // B on each prompt leads to the activity picker.
        EXPECT_EQ(RunUntilLeft(id, GameSceneManager::eActivityPicker),
                  static_cast<uint32_t>(GameSceneManager::eActivityPicker));
    }
}

} // namespace
