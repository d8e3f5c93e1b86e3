#ifndef GAME_JOURNAL_JOURNALDISPLAYINGDIAGRAMSTATE_H
#define GAME_JOURNAL_JOURNALDISPLAYINGDIAGRAMSTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// A diagram shown in its window; back to the diagram pages when the window closes.
class JournalDisplayingDiagramState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalDisplayingDiagramState(Journal& journal);
    ~JournalDisplayingDiagramState() override;

    void OnUpdate(uint32_t dt) override;
    void OnExit() override;
};

} // namespace game

#endif
