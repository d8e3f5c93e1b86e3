#ifndef GAME_JOURNAL_JOURNALFLIPPINGLEFTSTATE_H
#define GAME_JOURNAL_JOURNALFLIPPINGLEFTSTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// One spread back, then at once the pages of the mode again.
class JournalFlippingLeftState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalFlippingLeftState(Journal& journal);
    ~JournalFlippingLeftState() override;

    void OnEnter() override;
};

} // namespace game

#endif
