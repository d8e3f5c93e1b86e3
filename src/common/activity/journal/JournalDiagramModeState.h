#ifndef GAME_JOURNAL_JOURNALDIAGRAMMODESTATE_H
#define GAME_JOURNAL_JOURNALDIAGRAMMODESTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// The diagram pages: a done diagram opens in the diagram window, a locked one says where
// to look.
class JournalDiagramModeState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalDiagramModeState(Journal& journal);
    ~JournalDiagramModeState() override;

    void OnEnter() override;
    void OnExit() override;
    bool HandleButton(hvfw::Button& button) override;
    bool HandleHint() override;
    virtual void OnClickedDiagramModeItem(hvfw::Button& button);

protected:
    JournalDiagramModeState(Journal& journal, uint32_t id);
};

} // namespace game

#endif
