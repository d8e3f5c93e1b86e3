#ifndef GAME_JOURNAL_JOURNALFLIPPINGRIGHTSTATE_H
#define GAME_JOURNAL_JOURNALFLIPPINGRIGHTSTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// One spread on, then at once the pages of the mode again.
class JournalFlippingRightState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalFlippingRightState(Journal& journal);
    ~JournalFlippingRightState() override;

    void OnEnter() override;
};

} // namespace game

#endif
