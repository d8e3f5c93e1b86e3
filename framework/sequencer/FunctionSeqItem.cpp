/*
 * Calls the function in Initialize; the base Update then returns false, so the step ends that
 * frame.
 */
#include "framework/sequencer/FunctionSeqItem.h"

namespace hvfw {

FunctionSeqItem::FunctionSeqItem(boost::function<void()> function, uint32_t id)
    : SequencerItem(id), m_Function(function)
{
}

void FunctionSeqItem::Initialize() { m_Function(); }

} // namespace hvfw
