/*
 * A sequencer step that opens the satchel in Initialize and keeps running while the satchel's
 * state differs from the target; with no satchel, it ends on its first update.
 */
#include "src/common/activity/adventure/quests/AdventureQuestSeqItems.h"

#include "src/common/activity/adventure/AbstractAdventureInventory.h"

namespace game {

ShowInventorySeqItem::ShowInventorySeqItem(uint32_t targetState, AbstractAdventureInventory* satchel, uint32_t id)
    : hvfw::SequencerItem(id), m_uTargetState(targetState), m_pSatchel(satchel)
{
}

void ShowInventorySeqItem::Initialize()
{
    if (m_pSatchel != nullptr && m_pSatchel->GetState() != AbstractAdventureInventory::kVisible)
        m_pSatchel->SwitchToState(AbstractAdventureInventory::kHiddenToVisible);
}

bool ShowInventorySeqItem::Update(uint32_t)
{
    return m_pSatchel != nullptr && m_pSatchel->GetState() != m_uTargetState;
}

} // namespace game
