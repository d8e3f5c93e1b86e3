#ifndef GAME_MENUS_BACKBUTTONSCREEN_H
#define GAME_MENUS_BACKBUTTONSCREEN_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "src/common/activity/menus/MenuScreen.h"

namespace game {

// A menu screen that leaves by a back button of its own on the handheld, which has no
// on-screen Home button; on the tablet the game shell's soft Home button leaves it.
class BackButtonScreen : public MenuScreen {
public:
    static const uint32_t kBackButtonId = 1;

    explicit BackButtonScreen(char const* background);

    // The 320 x 240 handheld: no on-screen soft buttons.
    static bool IsHandheldScreen();

    hvfw::Button* GetBackButton() const { return m_pBackButton; }

protected:
    // A key of clickKeys plays the click and is taken; anything else goes to the base menu.
    bool ClickOrBase(uint32_t clickKeys);

    // On the handheld, when the background has the point "BackButton": an enabled
    // button of the file there, with the id, at the depth; otherwise none. Not registered.
    hvfw::Button* AddHandheldBackButton(char const* file, hv::Fixed depth, uint32_t id = kBackButtonId);

private:
    hvfw::Button* m_pBackButton; // owned by the screen's button list
};

} // namespace game

#endif
