/*
 * Runs a question-manager state change as a sequencer step. Initialize calls SetState, which runs
 * that state's handler at once. A null manager gives a diagnostic and changes nothing.
 */
#include "framework/curriculum/ChangeStateSeqItem.h"

#include "engine/platform/Debug_pf.h"

namespace hvfw {

ChangeStateSeqItem::ChangeStateSeqItem(QuestionManager* manager, QuestionManager::eState state, uint32_t id)
    : SequencerItem(id), m_pManager(manager), m_eState(state)
{
}

void ChangeStateSeqItem::Initialize()
{
    if (m_pManager == nullptr) {
        hv::AutomationPrintf("ChangeStateSeqItem: no question manager for state %d", static_cast<int>(m_eState));
        return;
    }
    m_pManager->SetState(m_eState);
}

} // namespace hvfw
