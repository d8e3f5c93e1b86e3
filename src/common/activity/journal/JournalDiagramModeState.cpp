/*
 * Runs the diagram pages of the journal. On entry it sets the journal's mode and speaks an intro,
 * which changes once every slot is unlocked. Buttons become a return to mode selection, a page
 * turn or a tapped slot. A done diagram is opened through the journal and hands over to the
 * displaying state only once a window exists; a locked one gets the locked reply. Narration queued
 * here is dropped on exit.
 */
#include "src/common/activity/journal/JournalDiagramModeState.h"

#include "engine/display/Window.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

const uint32_t kDiagramLineId = 6;

} // namespace

HV_DEFINE_RTTI(game::JournalDiagramModeState, "JournalDiagramModeState", game::JournalState)

JournalDiagramModeState::JournalDiagramModeState(Journal& journal) : JournalState(journal, kDiagramMode) {}

// Lets a derived state reuse this behaviour under its own state id.
JournalDiagramModeState::JournalDiagramModeState(Journal& journal, uint32_t id) : JournalState(journal, id) {}

JournalDiagramModeState::~JournalDiagramModeState() = default;

void JournalDiagramModeState::OnEnter()
{
    Journal& journal = TheJournal();
    journal.SetMode(eJournalDiagrams);
    uint32_t const intro =
        journal.GetAllItemsUnlocked() ? JournalDialogue::eDiagramsAllDone : JournalDialogue::eModeIntro;
    EnterPages(eJournalDiagrams, intro, eVoiceCategory, kDiagramLineId);
}

void JournalDiagramModeState::OnExit()
{
    // Drops queued narration so it does not carry into the next state.
    GetSequencer().Empty();
}

bool JournalDiagramModeState::HandleButton(hvfw::Button& button)
{
    JournalDialogue const& clips = GetDialogueStrings();
    switch (button.m_uId) {
    case Journal::eBackButton:
        PlayButtonSound(clips[JournalDialogue::eBackSfx]);
        TheJournal().SwitchToState(kModeSelection);
        return true;
    case Journal::eBackwardButton:
        PlayButtonSound(kPageTurnSfx);
        TheJournal().SwitchToState(kFlippingLeft);
        return true;
    case Journal::eForwardButton:
        PlayButtonSound(kPageTurnSfx);
        TheJournal().SwitchToState(kFlippingRight);
        return true;
    default:
        if (button.m_uId >= Journal::eFirstItemButton && button.m_uId <= Journal::eLastItemButton) {
            OnClickedDiagramModeItem(button);
            return true;
        }
        return false;
    }
}

bool JournalDiagramModeState::HandleHint()
{
    // Only an empty script takes the hints, so repeated presses don't stack them; the press counts
    // as handled either way.
    if (GetSequencer().IsEmpty()) {
        QueueClip(JournalDialogue::eDiagramsHint1, eEffectCategory, 0);
        QueueClip(JournalDialogue::eDiagramsHint2, eEffectCategory, 0);
    }
    return true;
}

void JournalDiagramModeState::OnClickedDiagramModeItem(hvfw::Button& button)
{
    Journal& journal = TheJournal();
    int const slot = SlotOf(button);
    if (journal.GetItemIsLocked(slot)) {
        QueueLockedReply(button, kDiagramLineId);
        return;
    }
    // Narration still playing is cut before the select sound.
    GetSequencer().Empty();
    PlayButtonSound(GetDialogueStrings()[JournalDialogue::eSelectSfx]);
    journal.OpenDiagram(slot);
    // Without a diagram window (none can be made yet) the pages stay.
    if (journal.GetDiagramWindow() == nullptr)
        return;
    journal.SetDepth(hv::Fixed());
    // The displaying state returns to the pages as soon as it finds no window, so OpenDiagram has
    // to run before this switch.
    journal.SwitchToState(kDisplayingDiagram);
}

} // namespace game
