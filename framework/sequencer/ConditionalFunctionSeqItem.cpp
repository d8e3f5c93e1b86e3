/*
 * Makes its choice in Initialize, so the condition is asked only once, when the item starts. Both
 * branches must be callable, and EmptyFunction serves as a branch with nothing to do.
 */
#include "framework/sequencer/ConditionalFunctionSeqItem.h"

namespace hvfw {

ConditionalFunctionSeqItem::ConditionalFunctionSeqItem(boost::function<bool()> condition,
                                                       boost::function<void()> ifTrue,
                                                       boost::function<void()> ifFalse, uint32_t id)
    : SequencerItem(id), m_Condition(condition), m_IfTrue(ifTrue), m_IfFalse(ifFalse)
{
}

void ConditionalFunctionSeqItem::Initialize()
{
    if (m_Condition())
        m_IfTrue();
    else
        m_IfFalse();
}

void ConditionalFunctionSeqItem::EmptyFunction() {}

} // namespace hvfw
