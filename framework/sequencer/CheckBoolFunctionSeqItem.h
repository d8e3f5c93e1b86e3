#ifndef HVFW_SEQUENCER_CHECKBOOLFUNCTIONSEQITEM_H
#define HVFW_SEQUENCER_CHECKBOOLFUNCTIONSEQITEM_H

#include <boost/function.hpp>

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Waits until a bound condition answers true, asking it once a frame.
class CheckBoolFunctionSeqItem : public SequencerItem {
public:
    CheckBoolFunctionSeqItem(boost::function<bool()> condition, uint32_t id);

    bool Update(uint32_t dt) override;

private:
    boost::function<bool()> m_Condition;
};

} // namespace hvfw

#endif
