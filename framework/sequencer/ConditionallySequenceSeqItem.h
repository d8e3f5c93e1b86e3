#ifndef HVFW_SEQUENCER_CONDITIONALLYSEQUENCESEQITEM_H
#define HVFW_SEQUENCER_CONDITIONALLYSEQUENCESEQITEM_H

#include <boost/function.hpp>

#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Asks a condition once when it starts and runs one of two whole items in a queue of
// its own, lasting as long as that item does. It owns both items; the one not chosen
// is deleted at the choice.
class ConditionallySequenceSeqItem : public SequencerItem {
public:
    ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue, SequencerItem* ifFalse,
                                 uint32_t id);
    // Before the choice both items are deleted; after it the inner queue ends the
    // chosen one if it still runs.
    ~ConditionallySequenceSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    boost::function<bool()> m_Condition;
    SequencerItem* m_pIfTrue;
    SequencerItem* m_pIfFalse;
    Sequencer m_Sequencer;
    uint8_t m_bHandedOver;
};

} // namespace hvfw

#endif
