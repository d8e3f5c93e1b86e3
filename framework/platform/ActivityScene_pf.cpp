// The GL side of hvfw::ActivityScene.
#include <GLES/gl.h>

#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/app/ActivityScene.h"

namespace hvfw {

void ActivityScene::DrawEngines(ActivityView& view)
{
    hv::Rectangle shown;
    if (hv::Screen const* screen = hv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(shown);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The camera stands at the middle of what the screen shows, so its view starts at
    // the shown rectangle's corner, not at (0, 0): at rest the world and the virtual
    // pixels then agree on both screens.
    glTranslatex(hv::Screen::ToWholePixel(shown.left).GetRaw(), hv::Screen::ToWholePixel(shown.top).GetRaw(), 0);
    view.GetCamera().Apply();
    m_WorldEngine.m_ScreenRect = shown;
    m_WorldEngine.Draw();
    m_PhysicsEngine.Draw();
    glPopMatrix();
    m_HudEngine.Draw();
}

} // namespace hvfw
