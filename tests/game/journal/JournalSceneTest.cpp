/*
 * Checks how the journal scene sets itself up and what its pages show for a given save and device
 * model. The tests enter the game, write save values, open scene 14 or 15, and read back the
 * state, button positions, visible item buttons and their markers. ViewOf reduces one item button
 * to whether it shows, its icon and its marker name, and the kPages table pairs one save, prepared
 * once, with the view expected on each page of each mode. The "Unlock All Unlockables" setting is
 * global, so each test that switches it on switches it off again before ending.
 */
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/display/Window.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/journal/JournalMode.h"
#include "tests/game/journal/JournalFixture.h"

namespace {

// Aliases for the journal's state ids, its button ids and the save's keys.
typedef game::JournalState JS;
typedef game::Journal J;
typedef game::GameSaveData JSave;

// No setup of its own; everything comes from JournalTest.
class JournalSceneTest : public JournalTest {};

TEST_F(JournalSceneTest, TheFirstVisitStartsTheTutorialAndLaterVisitsTheModeSelection)
{
    Enter();
    // The tutorial starts only because this is the first visit to the modes scene.
    ASSERT_NE(OpenJournal(game::SceneIds::eJournalModes, true), nullptr);
    EXPECT_EQ(StateId(), JS::kTutorialMode);
    // Scene 15 never shows the tutorial.
    JumpTo(game::SceneIds::eJournalPictureParts);
    EXPECT_EQ(StateId(), JS::kPicturePartsPicker);
    Save().Set(JSave::kJournalTutorialDone, 1);
    JumpTo(game::SceneIds::eJournalModes);
    EXPECT_EQ(StateId(), JS::kModeSelection);
    // Three openings so far, one for each entry into a journal scene, whichever scene it is.
    EXPECT_EQ(Save().Get(JSave::kJournalOpenings), 3);
}

TEST_F(JournalSceneTest, TheTenthOpeningEarnsTheJournalAchievementOnce)
{
    Enter();
    Save().Set(JSave::kJournalOpenings, 8);
    // This is the ninth opening, counting on from 8, so the achievement is not yet reported.
    OpenJournal();
    EXPECT_FALSE(Save().IsSet(JSave::kAchievementReported, 5));
    JumpTo(game::SceneIds::eJournalPictureParts);
    EXPECT_EQ(Save().Get(JSave::kJournalOpenings), 10);
    // The tenth opening sets the achievement flag, and it does not matter which journal scene it
    // happens in.
    EXPECT_TRUE(Save().IsSet(JSave::kAchievementReported, 5));
    JumpTo(game::SceneIds::eJournalModes);
    // The count keeps rising past ten.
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
        // The trace label joins the HUD name and the back button's x, for example Background420,
        // so a failing case can be told apart.
        SCOPED_TRACE(c.hud + std::to_string(c.backX));
        // Each case enters afresh with its model and leaves at the end, so no journal carries over
        // from one case to the next.
        Enter(c.model);
        Save().Set(JSave::kLogSkin, c.skin ? 1 : 0);
        ASSERT_NE(OpenJournal(), nullptr);
        // The HUD's current sequence hash must equal the hash of the expected name.
        EXPECT_EQ(Sequence(Journal()->GetHUD()), hv::HashString(c.hud));
        EXPECT_EQ(ButtonOf(J::eBackButton)->GetPosition().x.ToInt(), c.backX);
        // Only the back button moves with the model; the facts button's x and the first item's y
        // are the same in every case.
        EXPECT_EQ(ButtonOf(J::eFactsButton)->GetPosition().x.ToInt(), 170);
        EXPECT_EQ(ButtonOf(J::eFirstItemButton)->GetPosition().y.ToInt(), 64);
        EXPECT_NE(Journal()->GetWisp(0), nullptr);
        Leave();
    }
}

// What item button i shows: hidden, or the icon with its marker.
struct ItemView {
    // False when the button is missing or hidden.
    bool shown;
    // The button's state name, which on these pages carries the item's icon name.
    std::string icon;
    // One of "Lock", "Checkmark" or "Star", or "?" for any other sequence.
    char const* marker;
};

// A missing or hidden button reads as not shown, with empty fields. A shown button must have a
// visible marker, and that marker's sequence hash is matched against the three known names.
ItemView ViewOf(uint32_t i)
{
    hvfw::Button* b = JournalTest::Journal()->GetItemButton(i);
    hv::TileAnimation* m = JournalTest::Journal()->GetMarker(i);
    if (b == nullptr || !b->IsVisible())
        return {false, "", ""};
    // An EXPECT in a helper records its failure on the running test without stopping it.
    EXPECT_TRUE(m != nullptr && m->m_bVisible) << "item " << i << " shows without its marker";
    uint32_t const seq = JournalTest::Sequence(m);
    char const* marker = seq == hv::HashString("Lock")        ? "Lock"
                         : seq == hv::HashString("Checkmark") ? "Checkmark"
                         : seq == hv::HashString("Star")      ? "Star"
                                                              : "?";
    return {true, b->GetState(), marker};
}

// One row of kPages: which scene and state to reach, how many forward turns to take, the unlock
// setting, and the view expected there.
struct PageCase {
    char const* title;
    uint32_t scene;
    uint32_t state; // the pages' state
    int turns;      // forward turns from page 0
    bool unlockAll;
    // Expected: item buttons shown and a few of them named, with their markers.
    uint32_t shownMask; // bit i: item button i shows
    // probes has four fixed slots, so a row with fewer items to check repeats one of them.
    struct Expect {
        uint32_t button;
        char const* icon;
        char const* marker;
    } probes[4];
};

const uint32_t kAll = 0xFFFFFu;
// Bits 0 to 9 stand for the left page's item buttons and bits 10 to 19 for the right page's; kAll
// sets all twenty. Here 0xFF | 0xFF << 10 sets bits 0-7 and 10-17.
const uint32_t kFactPage = 0xFFu | (0xFFu << 10);     // eight facts on each page
// Six buttons show on the left page and all ten on the right.
const uint32_t kDiagramPage0 = 0x3Fu | (0x3FFu << 10); // six diagrams, then ten
// Nine buttons show on each side.
const uint32_t kDiagramPage2 = 0x1FFu | (0x1FFu << 10);
// Seven buttons show on the left page and none on the right.
const uint32_t kDiagramPage4 = 0x7Fu;
// Eight buttons show on the left page and none on the right.
const uint32_t kFactPage4 = 0xFFu;

// The save of these cases: facts 0 and 33 found; diagrams 0 (z1dGarlic) and 40
// (z5dSalamander, object 29) done in the story, Salamander also in activity mode, and
// object 6 (Garlic) in activity mode only.
PageCase const kPages[] = {
    {"facts page 0", 14, JS::kFactMode, 0, false, kFactPage,
     {{0, "z1fBrick", "Checkmark"}, {3, "z1dWindowsill", "Lock"}, {10, "z2fBirchTree", "Lock"}, {17, "z2fBirdEgg", "Lock"}}},
    {"facts page 4", 14, JS::kFactMode, 2, false, kFactPage4,
     {{0, "z5fDog", "Lock"}, {1, "z5fBrickWall", "Checkmark"}, {7, "z5fThread", "Lock"}, {7, "z5fThread", "Lock"}}},
    {"facts page 2, all unlocked", 14, JS::kFactMode, 1, true, kFactPage,
     {{0, "z3fNightshadeBerries", "Checkmark"}, {12, "z4fSpiderweb", "Checkmark"}, {7, "z3fMouse", "Checkmark"},
      {17, "z4fPuddle", "Checkmark"}}},
    {"diagrams page 0", 14, JS::kDiagramMode, 0, false, kDiagramPage0,
     {{0, "z1dGarlic", "Checkmark"}, {5, "z1dLadybug", "Lock"}, {10, "z2dFlower", "Lock"}, {19, "z2dThistle", "Lock"}}},
    {"diagrams page 2", 14, JS::kDiagramMode, 1, false, kDiagramPage2,
     {{0, "z3dTree", "Lock"}, {8, "z3dPlant", "Lock"}, {18, "z4dPlant2", "Lock"}, {10, "z4dFlower", "Lock"}}},
    {"diagrams page 4", 14, JS::kDiagramMode, 2, false, kDiagramPage4,
     {{0, "z5dApple", "Lock"}, {6, "z5dSalamander", "Checkmark"}, {6, "z5dSalamander", "Checkmark"},
      {6, "z5dSalamander", "Checkmark"}}},
    {"picker page 0", 15, JS::kPicturePartsPicker, 0, false, kDiagramPage0,
     {{0, "z1dGarlic", "Star"}, {1, "z1dOnion", "Lock"}, {1, "z1dOnion", "Lock"}, {1, "z1dOnion", "Lock"}}},
    {"picker page 4", 15, JS::kPicturePartsPicker, 2, false, kDiagramPage4,
     {{6, "z5dSalamander", "Star"}, {5, "z5dDog", "Lock"}, {5, "z5dDog", "Lock"}, {5, "z5dDog", "Lock"}}},
    {"picker page 2, all unlocked", 15, JS::kPicturePartsPicker, 1, true, kDiagramPage2,
     {{0, "z3dTree", "Checkmark"}, {10, "z4dFlower", "Checkmark"}, {10, "z4dFlower", "Checkmark"},
      {10, "z4dFlower", "Checkmark"}}},
};

TEST_F(JournalSceneTest, EachPageShowsItsItemsWithLocksChecksAndStars)
{
    Enter();
    FindFact(0);
    FindFact(33);
    DoDiagram(0);
    DoDiagram(40);
    // Objects 29 and 6 are marked done in activity mode, which gives the Star markers in the
    // picker rows.
    Save().Set(JSave::kA4CompletedInActivity, 29, 1);
    Save().Set(JSave::kA4CompletedInActivity, 6, 1);
    for (PageCase const& c : kPages) {
        SCOPED_TRACE(c.title);
        // The setting is set for each row, so that rows with unlockAll see every item unlocked and
        // the others do not.
        hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", c.unlockAll);
        ASSERT_NE(OpenJournal(c.scene), nullptr);
        // Scene 14 opens on mode selection, so its rows switch to the pages' state; scene 15
        // already opens on the picker.
        if (c.scene == game::SceneIds::eJournalModes)
            Journal()->SwitchToState(c.state);
        for (int t = 0; t < c.turns; ++t)
            TapButton(J::eForwardButton);
        ASSERT_EQ(StateId(), c.state);
        // Each forward turn moves two pages, so 0, 1 and 2 turns give pages 0, 2 and 4.
        EXPECT_EQ(Journal()->GetCurrentPage(), 2 * c.turns);
        for (uint32_t i = 0; i < J::kItemButtons; ++i)
            EXPECT_EQ(ViewOf(i).shown, ((c.shownMask >> i) & 1u) != 0) << "item " << i;
        for (auto const& p : c.probes) {
            ItemView const v = ViewOf(p.button);
            EXPECT_EQ(v.icon, p.icon) << "item " << p.button;
            EXPECT_STREQ(v.marker, p.marker) << "item " << p.button;
        }
        // The page buttons by page: 0 Forward only, 2 both, 4 Backward only.
        EXPECT_EQ(Shown(J::eForwardButton), c.turns < 2);
        EXPECT_EQ(Shown(J::eBackwardButton), c.turns > 0);
        EXPECT_TRUE(Shown(J::eBackButton));
        EXPECT_FALSE(Shown(J::eFactsButton));
    }
    // Switched off again so that later tests start with the setting off.
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
}

TEST_F(JournalSceneTest, EverythingUnlockedCountsOnlyRealItemsOfTheMode)
{
    OpenJournal();
    game::Journal& j = *Journal();
    // Mode selection never counts as all unlocked.
    EXPECT_FALSE(j.GetAllItemsUnlocked()) << "mode selection";
    j.SetMode(game::eJournalFacts);
    // Facts 0 to 38, one short of all forty.
    for (int f = 0; f < 39; ++f)
        FindFact(f);
    EXPECT_FALSE(j.GetAllItemsUnlocked());
    FindFact(39);
    EXPECT_TRUE(j.GetAllItemsUnlocked()) << "the blank slots do not count";
    j.SetMode(game::eJournalDiagrams);
    // Diagrams 0 to 40, forty-one in all.
    for (int k = 0; k < 41; ++k)
        DoDiagram(k);
    EXPECT_TRUE(j.GetAllItemsUnlocked());
    // Clearing a single diagram's done flag undoes the result.
    Save().Set(JSave::kDiagramDone, 24, 0);
    EXPECT_FALSE(j.GetAllItemsUnlocked());
    j.SetMode(game::eJournalPicturePartsPicker);
    // With diagram 24 cleared the picker is not all unlocked either, until the setting turns it
    // true.
    EXPECT_FALSE(j.GetAllItemsUnlocked());
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", true);
    EXPECT_TRUE(j.GetAllItemsUnlocked());
    j.SetMode(game::eJournalModeSelection);
    // Mode selection stays false even with the setting on.
    EXPECT_FALSE(j.GetAllItemsUnlocked());
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
}

TEST_F(JournalSceneTest, AZoneIsDoneWhenItsDiagramsAreWhateverTheOthers)
{
    Enter();
    for (int k = 0; k < 6; ++k) {
        // Checked before each diagram is done, so zone 0 is not complete with fewer than all six
        // of diagrams 0 to 5.
        EXPECT_FALSE(game::Journal::GetPTTsCompletedInZone(0)) << k;
        DoDiagram(k);
    }
    // Six diagrams complete zone 0 while zone 1 stays open.
    EXPECT_TRUE(game::Journal::GetPTTsCompletedInZone(0));
    EXPECT_FALSE(game::Journal::GetPTTsCompletedInZone(1));
    for (int k = 34; k <= 40; ++k)
        DoDiagram(k);
    // Diagrams 34 to 40 complete zone 4 even though zones 1 to 3 have none done.
    EXPECT_TRUE(game::Journal::GetPTTsCompletedInZone(4));
    EXPECT_FALSE(game::Journal::GetPTTsCompletedInZone(5));
    // The developer setting does not count here.
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", true);
    EXPECT_FALSE(game::Journal::GetPTTsCompletedInZone(2));
    hv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
}

TEST_F(JournalSceneTest, ALockedItemsZoneLineGoesByButtonAndPage)
{
    struct Case {
        int button;
        uint8_t page;
        char const* line;
    } const cases[] = {
        {5, 0, "KVNA0653"},  {14, 0, "KVNA0653"}, {15, 0, "KVNA0654"}, {17, 2, "KVNA0656"},
        {5, 4, "KVNA0657"},  {24, 4, "KVNA0653"}, // zone 6: the fallback
        {4, 0, "KVNA0653"},  {200, 0, "KVNA0653"},
    };
    OpenJournal();
    for (Case const& c : cases) {
        // GetCurrentPage returns a reference, so the test sets the page directly without turning.
        Journal()->GetCurrentPage() = c.page;
        // GetSoundForButton is called without any tap, so the line depends only on the page and
        // the button. The rows with button 4 or 200 get the same line as the fallback row.
        EXPECT_EQ(Journal()->GetSoundForButton(c.button), c.line) << c.button << " on page " << int(c.page);
    }
}

} // namespace
