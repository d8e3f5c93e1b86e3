#include "framework/sequencer/ConditionallySequenceSeqItem.h"

namespace hvfw {

ConditionallySequenceSeqItem::ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue,
                                                           SequencerItem* ifFalse, uint32_t id)
    : SequencerItem(id), m_Condition(condition), m_pIfTrue(ifTrue), m_pIfFalse(ifFalse), m_bHandedOver(0)
{
}

ConditionallySequenceSeqItem::~ConditionallySequenceSeqItem()
{
    // The flag is set only once the chosen item is in m_Sequencer and the other one is deleted, so
    // both are deleted here only while no choice has been made.
    if (m_bHandedOver == 0) {
        delete m_pIfTrue;
        delete m_pIfFalse;
    }
}

void ConditionallySequenceSeqItem::Initialize()
{
    bool const answer = m_Condition();
    // These are references, so nulling other clears the member itself and the deleted item is
    // never deleted a second time.
    SequencerItem*& chosen = answer ? m_pIfTrue : m_pIfFalse;
    SequencerItem*& other = answer ? m_pIfFalse : m_pIfTrue;
    // Nothing chosen: both stay owned here and go with this item.
    if (chosen == nullptr)
        return;
    m_bHandedOver = 1;
    // The chosen item now belongs to m_Sequencer, and Update drives it from here on.
    m_Sequencer.AppendItem(chosen);
    delete other;
    other = nullptr;
}

bool ConditionallySequenceSeqItem::Update(uint32_t dt)
{
    m_Sequencer.Update(dt);
    // The item ends once the inner queue is empty; when nothing was chosen, nothing was ever
    // appended to it here.
    return !m_Sequencer.IsEmpty();
}

} // namespace hvfw
