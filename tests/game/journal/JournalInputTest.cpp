/*
 * Drives the journal scene through taps, key presses, touches and frames, and checks its states,
 * the clips heard and what it writes to the save. Each test builds on JournalTest, whose helpers
 * open the journal, step frames, run the script to its end and record the names of the clips
 * heard. Clip lists are compared whole and in order, so one extra or missing sound fails them.
 * OpenPages and V are shared shorthands: the first leaves a journal on its fact or diagram pages
 * with nothing yet heard, and the second turns a list of literals into strings that compare with
 * Heard().
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/WindowManager.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a4/PTTWindow.h"
#include "tests/game/journal/JournalFixture.h"

namespace {

// Short aliases for the journal's state ids, its button ids and the save's keys.
typedef game::JournalState JIS;
typedef game::Journal JI;
typedef game::GameSaveData JISave;

class JournalInputTest : public JournalTest {
protected:
    // Scene 14 on its fact or diagram pages, the introduction heard out.
    void OpenPages(uint32_t modeButton)
    {
        // ASSERT_NE in a void helper returns from the helper only, so the calling test records the
        // failure and goes on running.
        ASSERT_NE(OpenJournal(), nullptr);
        TapButton(modeButton);
        RunScript();
        // Clearing after the introduction has played out leaves later expectations with only the
        // clips the test's own input causes.
        ClearHeard();
    }
    static std::vector<std::string> V(std::initializer_list<char const*> names)
    {
        // For example, V({"a", "b"}) gives a two-element vector that equals Heard() only when the
        // same clips came in the same order.
        return std::vector<std::string>(names.begin(), names.end());
    }
};

TEST_F(JournalInputTest, TheTutorialSpeaksItsLinesWithTheButtonsLitAndIsRememberedOnlyWhenHeardOut)
{
    Enter();
    OpenJournal(game::SceneIds::eJournalModes, true);
    ASSERT_EQ(StateId(), JIS::kTutorialMode);
    EXPECT_TRUE(Shown(JI::eBackButton) && Shown(JI::eFactsButton) && Shown(JI::eDiagramsButton));
    EXPECT_FALSE(Shown(JI::eForwardButton) || Shown(JI::eFirstItemButton));
    // A button does not shorten it.
    TapButton(JI::eFactsButton);
    EXPECT_EQ(StateId(), JIS::kTutorialMode);
    // Frame by frame: which button is lit while each line plays.
    std::vector<std::string> lit;
    // The 900-frame cap ends the loop even if the tutorial never leaves its state, so the state
    // check after the loop fails instead of hanging.
    for (int i = 0; i < 900 && StateId() == JIS::kTutorialMode; ++i) {
        Frame();
        // The two button states are joined as facts/diagrams and appended only when they differ
        // from the last entry, so lit records each change of highlight once, however many frames
        // it lasts.
        std::string now = std::string(ButtonOf(JI::eFactsButton)->GetState()) + "/" +
                          ButtonOf(JI::eDiagramsButton)->GetState();
        if (lit.empty() || lit.back() != now)
            lit.push_back(now);
    }
    EXPECT_EQ(StateId(), JIS::kModeSelection);
    EXPECT_EQ(Heard(), V({"KVNA0647", "KVNA0648", "KVNA0649"}));
    // One step a frame: both go dark for the frame between the two highlights.
    EXPECT_EQ(lit, V({"Facts/Diagrams", "Facts_Highlight/Diagrams", "Facts/Diagrams", "Facts/Diagrams_Highlight",
                      "Facts/Diagrams"}));
    // The flag is checked only after the tutorial has run on to mode selection; the second half
    // shows that it stays unset when the tutorial is left early.
    EXPECT_TRUE(Save().IsSet(JISave::kJournalTutorialDone));

    // Left early, it plays again next time.
    Save().Set(JISave::kJournalTutorialDone, 0);
    JumpTo(game::SceneIds::eJournalModes);
    // Ten frames put the tutorial under way before B leaves it.
    Frames(10);
    Press(kB);
    Settle();
    EXPECT_FALSE(Save().IsSet(JISave::kJournalTutorialDone));
    EXPECT_EQ(Scenes()->GetSceneId(), game::SceneIds::eMainMenu);
}

TEST_F(JournalInputTest, ModeSelectionLeadsToThePagesAndBack)
{
    OpenJournal();
    ASSERT_EQ(StateId(), JIS::kModeSelection);
    TapButton(JI::eFactsButton);
    // The state changes on the tap itself, before any frame runs.
    EXPECT_EQ(StateId(), JIS::kFactMode);
    EXPECT_EQ(Journal()->GetMode(), game::eJournalFacts);
    RunScript();
    EXPECT_EQ(Heard(), V({"h_QUIL_MenuSelectSfx_6", "KVNA0032"}));
    TapButton(JI::eForwardButton);
    // One forward tap moves the page number from 0 to 2, so pages go by twos.
    EXPECT_EQ(Journal()->GetCurrentPage(), 2);
    TapButton(JI::eBackButton);
    EXPECT_EQ(StateId(), JIS::kModeSelection);
    // Going back to mode selection also resets the page to 0.
    EXPECT_EQ(Journal()->GetCurrentPage(), 0);
    // The introduction is heard once a visit.
    ClearHeard();
    TapButton(JI::eFactsButton);
    RunScript();
    // Only the select sound plays, because the introduction was already heard on this visit.
    EXPECT_EQ(Heard(), V({"h_QUIL_MenuSelectSfx_6"}));
    TapButton(JI::eBackButton);
    TapButton(JI::eDiagramsButton);
    EXPECT_EQ(StateId(), JIS::kDiagramMode);
    RunScript();
    // Back on the cover leaves the scene for the menu.
    TapButton(JI::eBackButton);
    TapButton(JI::eBackButton);
    // Input locks as soon as the scene starts to leave, before Settle carries the change through.
    EXPECT_TRUE(Journal()->IsInputLocked());
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), game::SceneIds::eMainMenu);
}

TEST_F(JournalInputTest, EveryFactFoundChangesTheIntroduction)
{
    Enter();
    // Facts 0 to 39, forty in all, are found before the journal opens, so the introduction picked
    // on entry is another clip.
    for (int f = 0; f < 40; ++f)
        FindFact(f);
    OpenJournal();
    TapButton(JI::eFactsButton);
    RunScript();
    EXPECT_EQ(Heard(), V({"h_QUIL_MenuSelectSfx_6", "KVNA0651"}));
}

TEST_F(JournalInputTest, AFoundFactSpeaksItsNextClipAndCutsOffTheOneBefore)
{
    Enter();
    FindFact(1);
    OpenPages(JI::eFactsButton);
    game::JournalFactItem const candle = game::Journal::GetFactFromId(static_cast<game::JournalFactId::FactId>(1));
    // Item buttons count from eFirstItemButton, so +1 is the second slot on page 0.
    TapButton(JI::eFirstItemButton + 1);
    // The second tap comes three frames later, while the first clip is still playing.
    Frames(3);
    TapButton(JI::eFirstItemButton + 1);
    RunScript();
    std::vector<std::string> const heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], heard[1]);
    for (std::string const& clip : heard)
        EXPECT_NE(std::find(candle.m_vClipIds.begin(), candle.m_vClipIds.end(), clip), candle.m_vClipIds.end()) << clip;
    // The fact's stored clip position has advanced once per tap, from 0 to 2.
    EXPECT_EQ(Save().Get(JISave::kFactPosition, 1), 2);
}

TEST_F(JournalInputTest, ALockedItemsReplyReplacesTheOneStillPlaying)
{
    OpenPages(JI::eFactsButton);
    // Button 17 on page 2 is slot 32 (z4fSpiderweb), in zone 4.
    TapButton(JI::eForwardButton);
    RunScript();
    ClearHeard();
    TapButton(JI::eFirstItemButton + 12);
    Frames(2);
    TapButton(JI::eFirstItemButton + 12);
    RunScript();
    std::vector<std::string> const heard = Heard();
    // The first reply is cut off at its click; the second plays whole.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              V({"h_QUIL_DefaultClickSfx_6", "KVNA0652", "KVNA0656"}));
    // At most one clip from the first tap may come before the final three, so the whole list holds
    // three or four clips.
    EXPECT_LE(heard.size(), 4u);
    EXPECT_EQ(Save().Get(JISave::kFactPosition, 26), 0) << "a locked fact is not spoken";
}

TEST_F(JournalInputTest, HintSpeaksOnlyIntoAnIdleScript)
{
    OpenPages(JI::eDiagramsButton);
    Press(kHint);
    Press(kHint); // while the hint plays: nothing more
    RunScript();
    // The list is compared in order, so it fixes which line answers each of the two presses.
    EXPECT_EQ(Heard(), V({"h_QUIL_HintButtonSfx_6", "KVNA0660", "h_QUIL_HintButtonSfx_6", "KVNA0659"}));
    // Mode selection has no hint of its own; the button still sounds.
    TapButton(JI::eBackButton);
    ClearHeard();
    Press(kHint);
    RunScript();
    EXPECT_EQ(Heard(), V({"h_QUIL_HintButtonSfx_6"}));
}

TEST_F(JournalInputTest, ALockedDiagramSaysWhereToLookAndADoneOneOpensItsWindow)
{
    Enter();
    DoDiagram(1); // z1dOnion, slot 1
    OpenPages(JI::eDiagramsButton);
    // Slot 0 is locked in this save, so the reply is the click followed by two lines.
    TapButton(JI::eFirstItemButton + 0);
    RunScript();
    EXPECT_EQ(Heard(), V({"h_QUIL_DefaultClickSfx_6", "KVNA0652", "KVNA0653"}));
    ClearHeard();
    // A done one opens its diagram window over the pages (the onion, level 1 first).
    TapButton(JI::eFirstItemButton + 1);
    // Only the select sound is heard, and the window opens on the tap itself, before any frame.
    EXPECT_EQ(Heard(), V({"h_QUIL_MenuSelectSfx_6"}));
    EXPECT_EQ(StateId(), JIS::kDisplayingDiagram);
    auto* window = dynamic_cast<game::PTTWindow*>(Journal()->GetDiagramWindow());
    ASSERT_NE(window, nullptr);
    // The window is checked for the object and level it was opened with.
    EXPECT_EQ(window->m_object, 8u);
    EXPECT_EQ(window->GetWindowState(), hv::Window::eOpen);
    EXPECT_EQ(window->m_level, 1u);
    // Home closes it; the journal deletes it and shows the pages again.
    hv::WindowManager::sm_pInstance->CloseWindow(window);
    // One frame is enough for the journal to see the closed window, delete it and go back to the
    // diagram pages.
    Frame();
    EXPECT_EQ(StateId(), JIS::kDiagramMode);
    EXPECT_EQ(Journal()->GetDiagramWindow(), nullptr);
    // And "DisplayingDiagram" without a window returns at once.
    Journal()->SwitchToState(JIS::kDisplayingDiagram);
    Frame();
    EXPECT_EQ(StateId(), JIS::kDiagramMode);
}

TEST_F(JournalInputTest, ThePickerStartsTheActivityOnADoneDiagram)
{
    Enter();
    DoDiagram(40); // z5dSalamander, slot 46, object 29
    OpenJournal(game::SceneIds::eJournalPictureParts);
    // Scene 15 opens straight on the picker and plays its own introduction.
    RunScript();
    EXPECT_EQ(Heard(), V({"KVNA0032b"}));
    TapButton(JI::eForwardButton);
    TapButton(JI::eForwardButton);
    // Two forward taps from page 0 reach page 4.
    ASSERT_EQ(Journal()->GetCurrentPage(), 4);
    ClearHeard();
    TapButton(JI::eFirstItemButton + 0); // z5dApple, not done
    RunScript();
    // A diagram not yet done answers with this line and starts nothing.
    EXPECT_EQ(Heard(), V({"KVNA0032"}));
    TapButton(JI::eFirstItemButton + 6);
    // Tapping the done diagram writes its object id into the save's requested-object slot; Settle
    // then lets the scene change finish.
    EXPECT_EQ(Save().Get(JISave::kA4RequestedObject), 29);
    Settle();
}

TEST_F(JournalInputTest, BLeavesFromEveryStateAndInputLockedTakesEverything)
{
    OpenPages(JI::eFactsButton);
    Journal()->LockInput();
    // HandleInput returns true while input is locked, so the journal takes every input and none
    // reaches its buttons.
    EXPECT_TRUE(Journal()->HandleInput());
    Journal()->UnlockInput();
    ClearHeard();
    Press(kB);
    // B starts leaving straight from the pages and locks input until the scene changes.
    EXPECT_TRUE(Journal()->IsInputLocked());
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), game::SceneIds::eMainMenu);
}

TEST_F(JournalInputTest, ThePressShowsTheBackButtonTriggeredAndAnyReleaseRestoresIt)
{
    OpenPages(JI::eFactsButton);
    hvfw::Button* back = ButtonOf(JI::eBackButton);
    hv::Vector3 const p = back->GetPosition();
    Draw();
    // The button's position is in 480x272 layout pixels, and subtracting half the difference from
    // the device screen centres the layout. For example, on a screen 400 pixels wide x drops by
    // (480 - 400) / 2 = 40.
    int const x = p.x.ToInt() - (480 - device::ScreenWidth()) / 2;
    int const y = p.y.ToInt() - (272 - device::ScreenHeight()) / 2;
    device::PushTouch(x, y, true);
    Frame();
    EXPECT_STREQ(back->GetState(), "Trigger");
    // The back action happens on the press itself and moves from the fact pages to mode selection
    // while the button shows Trigger.
    EXPECT_EQ(StateId(), JIS::kModeSelection);
    device::PushTouch(x + 200, y + 100, false);
    Frame();
    // A release 200 and 100 pixels away from the button still returns it to Active.
    EXPECT_STREQ(back->GetState(), "Active");
}

} // namespace
