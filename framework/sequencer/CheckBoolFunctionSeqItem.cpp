/*
 * Keeps running while the bound condition answers false; dt is unused, so only the condition
 * decides when the item ends.
 */
#include "framework/sequencer/CheckBoolFunctionSeqItem.h"

namespace hvfw {

CheckBoolFunctionSeqItem::CheckBoolFunctionSeqItem(boost::function<bool()> condition, uint32_t id)
    : SequencerItem(id), m_Condition(condition)
{
}

bool CheckBoolFunctionSeqItem::Update(uint32_t /*dt*/) { return !m_Condition(); }

} // namespace hvfw
