/*
 * Polls a plain function with its stored object every update, and a true result keeps the item
 * running.
 */
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"

namespace hvfw {

ClassCheckBoolFuncSeqItem::ClassCheckBoolFuncSeqItem(Function function, void* object, bool untilTrue, uint32_t id)
    : SequencerItem(id), m_pFunction(function), m_pObject(object), m_bUntilTrue(untilTrue ? 1 : 0)
{
}

bool ClassCheckBoolFuncSeqItem::Update(uint32_t /*dt*/)
{
    bool const answer = m_pFunction(m_pObject);
    // Until-true runs while the answer is false; otherwise the item runs as long as the answer is
    // true.
    return m_bUntilTrue != 0 ? !answer : answer;
}

} // namespace hvfw
