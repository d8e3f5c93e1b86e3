#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/display/Window.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/journal/JournalMode.h"
#include "tests/game/journal/JournalFixture.h"

namespace {

typedef game::JournalState JS;
typedef game::Journal J;
typedef game::GameSaveData JSave;

class JournalSceneTest : public JournalTest {};

TEST_F(JournalSceneTest, TheFirstVisitStartsTheTutorialAndLaterVisitsTheModeSelection)
{
    Enter();
    ASSERT_NE(OpenJournal(game::SceneIds::eJournalModes, true), nullptr);
    EXPECT_EQ(StateId(), JS::kTutorialMode);
    // Scene 15 never shows the tutorial.
    JumpTo(game::SceneIds::eJournalPictureParts);
    EXPECT_EQ(StateId(), JS::kPicturePartsPicker);
    Save().Set(JSave::kJournalTutorialDone, 1);
    JumpTo(game::SceneIds::eJournalModes);
    EXPECT_EQ(StateId(), JS::kModeSelection);
    EXPECT_EQ(Save().Get(JSave::kJournalOpenings), 3);
}

TEST_F(JournalSceneTest, TheTenthOpeningEarnsTheJournalAchievementOnce)
{
    Enter();
    Save().Set(JSave::kJournalOpenings, 8);
    OpenJournal();
    EXPECT_FALSE(Save().IsSet(JSave::kAchievementReported, 5));
    JumpTo(game::SceneIds::eJournalPictureParts);
    EXPECT_EQ(Save().Get(JSave::kJournalOpenings), 10);
    EXPECT_TRUE(Save().IsSet(JSave::kAchievementReported, 5));
    JumpTo(game::SceneIds::eJournalModes);
    EXPECT_EQ(Save().Get(JSave::kJournalOpenings), 11);
}

TEST_F(JournalSceneTest, TheSkinModPicksTheHUDAndTheBackButtonStandsByTheModel)
{
    struct Case {
        device::Model model;
        bool skin;
        char const* hud;
        int backX; // layout pixels
    } const cases[] = {
        {device::Model::Tablet, false, "Background", 420},
        {device::Model::Tablet, true, "WispMicroModSkin", 420},
        {device::Model::Handheld, false, "Background", 100},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.hud + std::to_string(c.backX));
        Enter(c.model);
        Save().Set(JSave::kLogSkin, c.skin ? 1 : 0);
        ASSERT_NE(OpenJournal(), nullptr);
        EXPECT_EQ(Sequence(Journal()->GetHUD()), hv::HashString(c.hud));
        EXPECT_EQ(ButtonOf(J::eBackButton)->GetPosition().x.ToInt(), c.backX);
        EXPECT_EQ(ButtonOf(J::eFactsButton)->GetPosition().x.ToInt(), 170);
        EXPECT_EQ(ButtonOf(J::eFirstItemButton)->GetPosition().y.ToInt(), 64);
        EXPECT_NE(Journal()->GetWisp(0), nullptr);
        Leave();
    }
}

} // namespace
