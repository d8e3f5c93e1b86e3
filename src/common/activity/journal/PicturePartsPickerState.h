#ifndef GAME_JOURNAL_PICTUREPARTSPICKERSTATE_H
#define GAME_JOURNAL_PICTUREPARTSPICKERSTATE_H

#include "src/common/activity/journal/JournalDiagramModeState.h"

namespace game {

// The diagram pages as the labelled-diagram activity's picker: a done diagram starts the
// activity on it, Back leaves the scene.
class PicturePartsPickerState : public JournalDiagramModeState {
    HV_DECLARE_RTTI

public:
    explicit PicturePartsPickerState(Journal& journal);
    ~PicturePartsPickerState() override;

    void OnEnter() override;
    bool HandleButton(hvfw::Button& button) override;
    void OnClickedDiagramModeItem(hvfw::Button& button) override;
};

} // namespace game

#endif
