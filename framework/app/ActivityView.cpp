#include "framework/app/ActivityView.h"

#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/CameraNotifier.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/app/ActivityScene.h"

namespace hvfw {

ActivityView::ActivityView(ActivityScene& scene) : m_rScene(scene), m_pNotifier(new hv::CameraNotifier{nullptr, nullptr})
{
    m_Camera.SetCallback(m_pNotifier.get());
    hv::Screen* screen = hv::ScreenManager::Get();
    SetScreen(screen);
    if (screen == nullptr)
        return;
    // The middle of what the screen shows: on the handheld the shown rectangle does not
    // start at (0, 0), and the scene draws the world relative to its corner.
    hv::Rectangle shown;
    screen->GetVirtualPixelMapping(shown);
    hv::Fixed const halfWidth = ((shown.right - shown.left).Abs().Floor() / hv::Fixed(2)).Floor();
    hv::Fixed const halfHeight = ((shown.bottom - shown.top).Abs().Floor() / hv::Fixed(2)).Floor();
    m_Camera.SnapToPosition(hv::Vector3(shown.left + halfWidth, shown.top + halfHeight, hv::Fixed(0)));
}

ActivityView::~ActivityView()
{
    m_Camera.SetCallback(nullptr);
}

void ActivityView::Draw()
{
    m_rScene.Draw(*this);
}

bool ActivityView::HandleInput()
{
    return m_rScene.HandleInput(*this);
}

} // namespace hvfw
