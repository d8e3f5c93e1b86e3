#ifndef GAME_MENUS_MENUCONTROLS_H
#define GAME_MENUS_MENUCONTROLS_H

#include <cstdint>

#include "engine/input/Controller.h"

namespace hv {
class Screen;
class Vector2;
} // namespace hv

namespace game {

// What the menus read of the device and the title around them: the keys pressed this
// frame, a new stylus press and the developer switches.
class MenuControls {
public:
    // The pad, A and the shoulders: in the menus that choose by stylus alone they only click.
    static constexpr uint32_t kClickOnlyKeys = hv::Controller::kUp | hv::Controller::kDown | hv::Controller::kRight |
                                              hv::Controller::kLeft | hv::Controller::kFaceA |
                                              hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder;

    // Controller 0's buttons triggered this frame; 0 without input.
    static uint32_t TriggeredKeys();
    // Whether the screen's first touch went down in this update, and where.
    static bool NewPress(hv::Screen const* screen, hv::Vector2& at);
    // A developer flag; false when it or the settings do not exist.
    static bool IsSettingOn(char const* name);
};

} // namespace game

#endif
