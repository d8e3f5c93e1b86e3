#ifndef GAME_MENUS_MENUCONTROLS_H
#define GAME_MENUS_MENUCONTROLS_H

#include <cstdint>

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
    static constexpr uint32_t kClickOnlyKeys = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80;

    // Controller 0's buttons triggered this frame; 0 without input.
    static uint32_t TriggeredKeys();
    // Whether the screen's first touch went down in this update, and where.
    static bool NewPress(hv::Screen const* screen, hv::Vector2& at);
    // A developer flag; false when it or the settings do not exist.
    static bool IsSettingOn(char const* name);
};

} // namespace game

#endif
