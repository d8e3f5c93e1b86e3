#ifndef HVFW_SEQUENCER_CHANGESTATESEQITEM_H
#define HVFW_SEQUENCER_CHANGESTATESEQITEM_H

#include "framework/curriculum/QuestionManager.h"
#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Moves a question manager to a state when the script reaches it; the state's
// handler runs inside that call. Done in the frame it starts.
class ChangeStateSeqItem : public SequencerItem {
public:
    ChangeStateSeqItem(QuestionManager* manager, QuestionManager::eState state, uint32_t id = 0);

    void Initialize() override;

private:
    QuestionManager* m_pManager;
    QuestionManager::eState m_eState;
};

} // namespace hvfw

#endif
