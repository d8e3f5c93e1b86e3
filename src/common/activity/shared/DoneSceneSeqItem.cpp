/*
 * A sequencer step that asks the scene manager to end the current scene with the stored reason as
 * soon as the step starts; without a manager it only logs.
 */
#include "src/common/activity/shared/DoneSceneSeqItem.h"

#include "engine/platform/Debug_pf.h"
#include "framework/app/SceneManager.h"

namespace game {

DoneSceneSeqItem::DoneSceneSeqItem(hvfw::ExitReason::eExitReason reason, uint32_t id)
    : hvfw::SequencerItem(id), m_eReason(reason)
{
}

void DoneSceneSeqItem::Initialize()
{
    if (hvfw::SceneManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("DoneSceneSeqItem: no scene manager\n");
        return;
    }
    hvfw::SceneManager::sm_pInstance->DoneScene(m_eReason);
}

} // namespace game
