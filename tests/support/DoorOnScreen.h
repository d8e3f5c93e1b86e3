#ifndef TESTS_SUPPORT_DOORONSCREEN_H
#define TESTS_SUPPORT_DOORONSCREEN_H

// Where a door of the adventure shows on the screen, as a child sees it: the rectangle a
// tap on it hits, in the pixels of the 480 x 272 layout (the handheld shows the layout's
// middle 320 x 240), under the scene's camera as it stands. Header only, as SceneHarness.
#include "device/Device.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/Transition.h"

namespace testsupport {

struct DoorOnScreen {
    int left = 0, top = 0, right = 0, bottom = 0;

    hv::Vector3 Centre() const
    {
        return hv::Vector3(hv::Fixed((left + right) / 2), hv::Fixed((top + bottom) / 2), hv::Fixed());
    }
    // All of it on the current model's screen.
    bool InView() const
    {
        int const marginX = (480 - device::ScreenWidth()) / 2, marginY = (272 - device::ScreenHeight()) / 2;
        return left >= marginX && top >= marginY && right <= 480 - marginX && bottom <= 272 - marginY;
    }
};

inline DoorOnScreen DoorOnLayout(game::AdventureScene& scene, game::Transition const& door)
{
    hv::Screen const* screen = scene.GetAdventureView().GetScreen();
    int const l = screen != nullptr ? screen->GetVirtualPixelLeft().ToInt() : 0;
    int const t = screen != nullptr ? screen->GetVirtualPixelTop().ToInt() : 0;
    auto layout = [&](hv::Fixed x, hv::Fixed y) {
        hv::Vector3 const s = scene.GetCamera().WorldToScreen(hv::Vector3(x, y, hv::Fixed()));
        return hv::Vector3(hv::Fixed(s.x.ToInt() + 2 * l), hv::Fixed(s.y.ToInt() + 2 * t), hv::Fixed());
    };
    hv::Vector3 const c = door.GetPosition();
    hv::Fixed const hw = door.GetWidth() * hv::Fixed(0.5), hh = door.GetHeight() * hv::Fixed(0.5);
    hv::Vector3 const topLeft = layout(c.x - hw, c.y - hh), bottomRight = layout(c.x + hw, c.y + hh);
    return DoorOnScreen{topLeft.x.ToInt(), topLeft.y.ToInt(), bottomRight.x.ToInt(), bottomRight.y.ToInt()};
}

} // namespace testsupport

#endif
