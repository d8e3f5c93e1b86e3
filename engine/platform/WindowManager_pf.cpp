// The GL side of hv::WindowManager: clearing and the frame's drawing state.
#include <GLES/gl.h>

#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"

namespace hv {

void WindowManager::Initialize() {}

void WindowManager::Clear()
{
    glClearColorx(m_fClearColour[0].GetRaw(), m_fClearColour[1].GetRaw(), m_fClearColour[2].GetRaw(),
                  m_fClearColour[3].GetRaw());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowManager::Draw()
{
    // Depth grows with z from 0 to 1000.
    ApplyOrthographicProjection(ScreenManager::Get(), Fixed(0), Fixed(-1000));
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(m_vDrawOffset.x.GetRaw(), m_vDrawOffset.y.GetRaw(), m_vDrawOffset.z.GetRaw());

    Draw(m_Windows);
    Draw(m_TopWindows);
}

void WindowManager::Draw(WindowList& windows)
{
    ScreenManager* pManager = ScreenManager::GetPtr();
    WindowList::iterator it = windows.begin();
    while (it != windows.end()) {
        Window* pWindow = *it;
        // Keeps our place should a window close itself while it draws.
        WindowList::iterator marker = windows.insert(std::next(it), nullptr);
        if (pWindow != nullptr && pWindow->GetVisible()) {
            if (pManager != nullptr) {
                Screen const* pScreen = pWindow->GetScreen();
                pManager->SetActiveScreen(pScreen != nullptr ? pScreen->GetId() : 0);
            }
            // Each window draws over all windows before it, whatever their depths.
            glClear(GL_DEPTH_BUFFER_BIT);
            pWindow->Draw();
        }
        it = std::next(marker);
        windows.erase(marker);
    }
}

} // namespace hv
