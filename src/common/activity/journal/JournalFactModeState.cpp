/*
 * Runs the fact pages. On entry it sets the journal's fact mode and speaks an intro, which changes
 * once every fact is unlocked. Buttons become a return to mode selection, a page turn or a tapped
 * slot. A found fact speaks through the journal's clip rotation; a locked one gets the locked
 * reply with line id 5. Queued narration is dropped on exit.
 */
#include "src/common/activity/journal/JournalFactModeState.h"

#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

const uint32_t kFactLineId = 5;

} // namespace

HV_DEFINE_RTTI(game::JournalFactModeState, "JournalFactModeState", game::JournalState)

JournalFactModeState::JournalFactModeState(Journal& journal) : JournalState(journal, kFactMode) {}

JournalFactModeState::~JournalFactModeState() = default;

void JournalFactModeState::OnEnter()
{
    Journal& journal = TheJournal();
    journal.SetMode(eJournalFacts);
    uint32_t const intro = journal.GetAllItemsUnlocked() ? JournalDialogue::eFactsAllFound : JournalDialogue::eModeIntro;
    EnterPages(eJournalFacts, intro, eVoiceCategory, kFactLineId);
}

void JournalFactModeState::OnExit()
{
    // Clears queued clips so they don't play over the next state.
    GetSequencer().Empty();
}

bool JournalFactModeState::HandleButton(hvfw::Button& button)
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
        // Item buttons are ids 5 to 24; SlotOf maps the button to its page slot.
        if (button.m_uId >= Journal::eFirstItemButton && button.m_uId <= Journal::eLastItemButton) {
            OnClickedFactModeItem(button);
            return true;
        }
        return false;
    }
}

bool JournalFactModeState::HandleHint()
{
    // Hints are queued only onto an empty script, so pressing again while they play adds nothing.
    if (GetSequencer().IsEmpty()) {
        QueueClip(JournalDialogue::eFactsHint1, eEffectCategory, 0);
        QueueClip(JournalDialogue::eFactsHint2, eEffectCategory, 0);
    }
    return true;
}

void JournalFactModeState::OnClickedFactModeItem(hvfw::Button& button)
{
    int const slot = SlotOf(button);
    if (!TheJournal().GetItemIsLocked(slot))
        TheJournal().PlayFactVO(slot);
    else
        QueueLockedReply(button, kFactLineId);
}

} // namespace game
