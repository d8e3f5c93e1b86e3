/*
 * Reuses the diagram pages as a picker. Entry lays out the picker pages with their intro, and Back
 * leaves the scene. A tapped item either plays its diagram or, when locked, says the locked line.
 */
#include "src/common/activity/journal/PicturePartsPickerState.h"

#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// All picker locked lines share this id, so each new one cuts off the one before instead of
// queuing after it.
const uint32_t kPickerLineId = 10;

} // namespace

HV_DEFINE_RTTI(game::PicturePartsPickerState, "PicturePartsPickerState", game::JournalDiagramModeState)

PicturePartsPickerState::PicturePartsPickerState(Journal& journal)
    : JournalDiagramModeState(journal, kPicturePartsPicker)
{
}

PicturePartsPickerState::~PicturePartsPickerState() = default;

void PicturePartsPickerState::OnEnter()
{
    EnterPages(eJournalPicturePartsPicker, JournalDialogue::ePickerIntro, eEffectCategory, 0);
}

bool PicturePartsPickerState::HandleButton(hvfw::Button& button)
{
    if (button.m_uId != Journal::eBackButton)
        return JournalDiagramModeState::HandleButton(button);
    // Unlike the cover's Back, input is not locked here, and the press is taken even without a
    // scene manager.
    PlayButtonSound(GetDialogueStrings()[JournalDialogue::eBackSfx]);
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->DoneScene(hvfw::ExitReason::eMenuBack);
    return true;
}

void PicturePartsPickerState::OnClickedDiagramModeItem(hvfw::Button& button)
{
    int const slot = SlotOf(button);
    if (!TheJournal().GetItemIsLocked(slot)) {
        TheJournal().PlayDiagram(slot);
        return;
    }
    GetSequencer().TerminateItemID(kPickerLineId, true);
    QueueClip(JournalDialogue::ePickerLocked, eVoiceCategory, kPickerLineId);
}

} // namespace game
