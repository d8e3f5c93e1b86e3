#ifndef GAME_SHELL_PREDICTIONWINDOWSTATE_H
#define GAME_SHELL_PREDICTIONWINDOWSTATE_H

#include <cstdint>

namespace game {

// What the prediction window needs to know across the title: whether Home was pressed
// since it last looked (its end record says so). The window's states join here.
class PredictionWindowState {
public:
    static uint8_t ms_bHomeHack;
};

} // namespace game

#endif
