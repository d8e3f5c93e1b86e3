/*
 * Runs the journal's cover page. Entering resets the page to 0, sets the selection mode and shows
 * just the cover buttons. A press on Facts or Diagrams plays the select sound and switches state,
 * and Back ends the scene.
 */
#include "src/common/activity/journal/JournalModeSelectionState.h"

#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

HV_DEFINE_RTTI(game::JournalModeSelectionState, "JournalModeSelectionState", game::JournalState)

JournalModeSelectionState::JournalModeSelectionState(Journal& journal) : JournalState(journal, kModeSelection) {}

JournalModeSelectionState::~JournalModeSelectionState() = default;

void JournalModeSelectionState::OnEnter()
{
    Journal& journal = TheJournal();
    // Each visit to the cover starts the shared page counter again from 0, which the fact and
    // diagram pages then read in EnterPages.
    GetCurrentPage() = 0;
    journal.SetMode(eJournalModeSelection);
    journal.SetAllItemsVisible(false);
    ShowOnly({Journal::eBackButton, Journal::eFactsButton, Journal::eDiagramsButton});
}

bool JournalModeSelectionState::HandleButton(hvfw::Button& button)
{
    JournalDialogue const& clips = GetDialogueStrings();
    switch (button.m_uId) {
    case Journal::eFactsButton:
        PlayButtonSound(clips[JournalDialogue::eSelectSfx]);
        TheJournal().SwitchToState(kFactMode);
        return true;
    case Journal::eDiagramsButton:
        PlayButtonSound(clips[JournalDialogue::eSelectSfx]);
        TheJournal().SwitchToState(kDiagramMode);
        return true;
    case Journal::eBackButton: {
        hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
        uint32_t const scene = scenes != nullptr ? scenes->GetSceneId() : 0;
        // Back leaves only in the two journal scenes; elsewhere the press is still taken but does
        // nothing. Input is locked first so no further press lands while the back sound plays and
        // the scene ends.
        if (scene == SceneIds::eJournalModes || scene == SceneIds::eJournalPictureParts) {
            TheJournal().LockInput();
            PlayButtonSound(clips[JournalDialogue::eBackSfx]);
            scenes->DoneScene(hvfw::ExitReason::eMenuBack);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace game
