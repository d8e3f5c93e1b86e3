/*
 * Plays the journal tutorial as a scripted sequence. Entering shows the cover buttons, then
 * appends three voice lines interleaved with steps that light and unlight the Facts and Diagrams
 * buttons, ending with Finish. Finish records the tutorial in the save and switches to mode
 * selection, so leaving before the script ends leaves the flag unset.
 */
#include "src/common/activity/journal/JournalTutorialState.h"

#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

HV_DEFINE_RTTI(game::JournalTutorialState, "JournalTutorialState", game::JournalState)

JournalTutorialState::JournalTutorialState(Journal& journal) : JournalState(journal, kTutorialMode) {}

JournalTutorialState::~JournalTutorialState() = default;

void JournalTutorialState::OnEnter()
{
    Journal& journal = TheJournal();
    journal.SetAllItemsVisible(false);
    ShowOnly({Journal::eBackButton, Journal::eFactsButton, Journal::eDiagramsButton});

    // Each step carries this state and a bool for the highlight member. Appended between the
    // clips, they light Facts while the second line plays and Diagrams while the third plays.
    typedef hvfw::ClassFuncSeqItemWithParam<bool> Highlight;
    Highlight::Function const facts =
        &hvfw::ClassFuncWithParam<JournalTutorialState, bool, &JournalTutorialState::HighlightFactsButton>;
    Highlight::Function const diagrams =
        &hvfw::ClassFuncWithParam<JournalTutorialState, bool, &JournalTutorialState::HighlightDiagramsButton>;
    hvfw::Sequencer& script = GetSequencer();
    QueueClip(JournalDialogue::eTutorial1, eVoiceCategory, 0);
    script.AppendItem(new Highlight(facts, this, true, 0));
    QueueClip(JournalDialogue::eTutorial2, eVoiceCategory, 0);
    script.AppendItem(new Highlight(facts, this, false, 0));
    script.AppendItem(new Highlight(diagrams, this, true, 0));
    QueueClip(JournalDialogue::eTutorial3, eVoiceCategory, 0);
    script.AppendItem(new Highlight(diagrams, this, false, 0));
    script.AppendItem(
        new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<JournalTutorialState, &JournalTutorialState::Finish>, this, 0));
}

bool JournalTutorialState::HandleButton(hvfw::Button&)
{
    return false;
}

void JournalTutorialState::OnClickedFactModeItem(hvfw::Button&) {}

void JournalTutorialState::HighlightFactsButton(bool on)
{
    if (hvfw::Button* button = TheJournal().GetButtonFromID(Journal::eFactsButton))
        button->SetState(on ? "Facts_Highlight" : "Facts");
}

void JournalTutorialState::HighlightDiagramsButton(bool on)
{
    if (hvfw::Button* button = TheJournal().GetButtonFromID(Journal::eDiagramsButton))
        button->SetState(on ? "Diagrams_Highlight" : "Diagrams");
}

void JournalTutorialState::Finish()
{
    // Without a save the flag is not written, yet the switch to mode selection still happens.
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        save->GetData().Set(GameSaveData::kJournalTutorialDone, 1);
    TheJournal().SwitchToState(kModeSelection);
}

} // namespace game
