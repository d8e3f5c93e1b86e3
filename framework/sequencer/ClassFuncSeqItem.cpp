/*
 * Runs its stored thunk on the object once and returns false, so the item ends in that same
 * update.
 */
#include "framework/sequencer/ClassFuncSeqItem.h"

namespace hvfw {

ClassFuncSeqItem::ClassFuncSeqItem(Function function, void* object, uint32_t id)
    : SequencerItem(id), m_pFunction(function), m_pObject(object)
{
}

bool ClassFuncSeqItem::Update(uint32_t /*dt*/)
{
    m_pFunction(m_pObject);
    return false;
}

} // namespace hvfw
