/*
 * Declares the journal's cover state, which resets the page on entry and turns presses on Facts,
 * Diagrams and Back into state switches or a scene exit.
 */
#ifndef GAME_JOURNAL_JOURNALMODESELECTIONSTATE_H
#define GAME_JOURNAL_JOURNALMODESELECTIONSTATE_H

#include "src/common/activity/journal/JournalState.h"

namespace game {

// The cover: Facts, Diagrams and Back.
class JournalModeSelectionState : public JournalState {
    HV_DECLARE_RTTI

public:
    explicit JournalModeSelectionState(Journal& journal);
    ~JournalModeSelectionState() override;

    void OnEnter() override;
    bool HandleButton(hvfw::Button& button) override;
};

} // namespace game

#endif
