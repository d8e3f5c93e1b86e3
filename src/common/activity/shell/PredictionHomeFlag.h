#ifndef GAME_SHELL_PREDICTIONHOMEFLAG_H
#define GAME_SHELL_PREDICTIONHOMEFLAG_H

#include <cstdint>

namespace game {

// The Home flag the title's Home handling and the exit prompt share with the prediction
// window: set whenever Home is pressed, cleared by the prompt's "No"; the window's
// activity-exit record reports Home while it is set. The window's states stand above the
// shell and derive from this, so everyone reads it as PredictionWindowState::ms_bHomeHack.
class PredictionHomeFlag {
public:
    static uint8_t ms_bHomeHack;
};

} // namespace game

#endif
