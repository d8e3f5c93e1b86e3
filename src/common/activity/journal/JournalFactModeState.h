#ifndef GAME_JOURNAL_JOURNALFACTMODESTATE_H
#define GAME_JOURNAL_JOURNALFACTMODESTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// The fact pages: a found fact speaks its next clip, a locked one says where to look.
class JournalFactModeState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalFactModeState(Journal& journal);
    ~JournalFactModeState() override;

    void OnEnter() override;
    void OnExit() override;
    bool HandleButton(hvfw::Button& button) override;
    bool HandleHint() override;
    virtual void OnClickedFactModeItem(hvfw::Button& button);
};

} // namespace game

#endif
