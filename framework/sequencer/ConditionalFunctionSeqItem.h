#ifndef HVFW_SEQUENCER_CONDITIONALFUNCTIONSEQITEM_H
#define HVFW_SEQUENCER_CONDITIONALFUNCTIONSEQITEM_H

#include <boost/function.hpp>

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Asks a condition once when it starts and calls one of two functions.
class ConditionalFunctionSeqItem : public SequencerItem {
public:
    ConditionalFunctionSeqItem(boost::function<bool()> condition, boost::function<void()> ifTrue,
                               boost::function<void()> ifFalse, uint32_t id);

    void Initialize() override;

    // The branch with nothing to do: an empty function object would throw when called.
    static void EmptyFunction();

private:
    boost::function<bool()> m_Condition;
    boost::function<void()> m_IfTrue;
    boost::function<void()> m_IfFalse;
};

} // namespace hvfw

#endif
