#ifndef GAME_JOURNAL_JOURNALTUTORIALSTATE_H
#define GAME_JOURNAL_JOURNALTUTORIALSTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// The first visit's tutorial: three spoken lines while the Facts and then the Diagrams
// button light up; then mode selection, and the save remembers it was heard. No
// button shortens it; B leaves, and a tutorial left early plays again next time.
class JournalTutorialState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalTutorialState(Journal& journal);
    ~JournalTutorialState() override;

    void OnEnter() override;
    bool HandleButton(hvfw::Button& button) override;
    virtual void OnClickedFactModeItem(hvfw::Button& button);
    virtual void HighlightFactsButton(bool on);
    virtual void HighlightDiagramsButton(bool on);
    virtual void Finish();
};

} // namespace game

#endif
