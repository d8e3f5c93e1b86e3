// What every menu screen shares: the background's named points, buttons and
// decorations placed on them (a missing file leaves the screen up without them),
// silent clip names, the choice's exit script and the lock a choice keeps.
#include "src/common/activity/menus/MenuScreen.h"

#include <gtest/gtest.h>

#include <iterator>

#include "engine/animation/TileAnimation.h"
#include "engine/display/ScreenManager.h"
#include "framework/ui/Button.h"
#include "framework/sequencer/SequencerItem.h"
#include "tests/support/SceneHarness.h"

namespace {

// A screen on the main menu's placeholder background, opened up to its helpers.
class TestScreen : public game::MenuScreen {
public:
    TestScreen() : game::MenuScreen("M1_Background") {}
    using MenuScreen::AddAnimation;
    using MenuScreen::AddButtonAt;
    using MenuScreen::BackgroundPoint;
    using MenuScreen::ExitWithChoice;
    using MenuScreen::HasBackgroundPoint;
    using MenuScreen::LoadAnimData;
    using MenuScreen::QueueSound;
    using MenuScreen::QueueVoice;

    size_t ScriptLength() { return std::distance(GetSequencer().begin(), GetSequencer().end()); }
};

class MenuScreenTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
    }
};

TEST_F(MenuScreenTest, ButtonsAndDecorationsStandOnTheBackgroundsPointsAndMissingArtIsLeftOut)
{
    TestScreen screen;
    ASSERT_NE(screen.GetBackgroundAnimation(), nullptr);
    EXPECT_TRUE(screen.HasBackgroundPoint("Badge"));
    EXPECT_FALSE(screen.HasBackgroundPoint("NoSuchPoint"));
    EXPECT_EQ(screen.BackgroundPoint("Badge").x.ToInt(), 170);
    EXPECT_EQ(screen.BackgroundPoint("Badge").y.ToInt(), 222);

    hvfw::Button* on = screen.AddButtonAt("M1_BadgeButton", "Badge", 7, true, hv::Fixed(10));
    hvfw::Button* off = screen.AddButtonAt("M1_JournalButton", "Journal", 8, false);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(on->m_uId, 7u);
    EXPECT_TRUE(on->IsEnabled());
    EXPECT_STREQ(off->GetState(), "Inactive");
    EXPECT_EQ(on->GetPosition().z.ToInt(), 10);
    EXPECT_EQ(off->GetPosition().x.ToInt(), 310);

    device::ClearDebugLines();
    EXPECT_EQ(screen.AddButtonAt("NoSuchButton", "Badge", 9, true), nullptr);
    EXPECT_EQ(screen.AddAnimation(screen.LoadAnimData("NoSuchArt"), hv::Vector3()), nullptr);
    EXPECT_EQ(Diagnostics("NoSuchButton cannot be loaded"), 1u);
    EXPECT_EQ(Diagnostics("NoSuchArt cannot be loaded"), 1u);
    hv::TileAnimation* decoration = screen.AddAnimation(screen.LoadAnimData("M1_RuneStone"), screen.BackgroundPoint("Runes"));
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->GetPosition().y.ToInt(), 238);
}

TEST_F(MenuScreenTest, SilentClipsQueueNothing)
{
    TestScreen screen;
    for (char const* clip : {"NONE", ""}) {
        screen.QueueVoice(clip);
        screen.QueueSound(clip, game::eMenuCategory, false);
    }
    screen.QueueVoice(nullptr);
    EXPECT_EQ(screen.ScriptLength(), 0u);
    screen.QueueVoice("KVNA0002");
    EXPECT_EQ(screen.ScriptLength(), 1u);
}

TEST_F(MenuScreenTest, AChoiceQueuesItsSoundsThenTheExitAndKeepsInputLockedThroughAPause)
{
    TestScreen screen;
    screen.SetScreen(hv::ScreenManager::Get());
    screen.QueueVoice("KVNA0002");
    screen.ExitWithChoice("KVNA0012", game::eMenuCategory, false);
    // The earlier line is gone; the selection sound, the line and the exit remain.
    ASSERT_EQ(screen.ScriptLength(), 3u);
    EXPECT_EQ((*std::prev(screen.GetSequencer().end()))->GetID(), game::MenuScreen::kExitItemId);
    EXPECT_TRUE(screen.IsChoiceMade());
    EXPECT_TRUE(screen.IsInputLocked());
    screen.Pause();
    screen.Resume();
    EXPECT_FALSE(screen.IsPaused());
    EXPECT_TRUE(screen.IsInputLocked());
    // Only an explicit unlock takes the choice back.
    screen.UnlockInput();
    EXPECT_FALSE(screen.IsChoiceMade());
    screen.Pause();
    screen.Resume();
    EXPECT_FALSE(screen.IsInputLocked());

    // A choice that keeps what the screen queued before it.
    TestScreen keeping;
    keeping.QueueVoice("KVNA0002");
    keeping.ExitWithChoice("NONE", game::eClickCategory, true, false);
    EXPECT_EQ(keeping.ScriptLength(), 3u);
}

} // namespace
