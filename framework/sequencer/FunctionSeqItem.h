#ifndef HVFW_SEQUENCER_FUNCTIONSEQITEM_H
#define HVFW_SEQUENCER_FUNCTIONSEQITEM_H

#include <boost/function.hpp>

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Calls a bound function once, when it starts.
class FunctionSeqItem : public SequencerItem {
public:
    FunctionSeqItem(boost::function<void()> function, uint32_t id);

    void Initialize() override;

private:
    boost::function<void()> m_Function;
};

} // namespace hvfw

#endif
