/*
 * Takes a window out of the window manager's normal and top lists, then closes it if it is still
 * open. It is meant to run just before the window is deleted, so that no list keeps a pointer to
 * it.
 */
#include "src/common/activity/shell/CloseBeforeDelete.h"

#include <algorithm>

#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"

namespace game {

void CloseBeforeDelete(hv::Window* window)
{
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance) {
        // Both lists are fetched again on each pass because CloseWindow changes them; the loop
        // ends only once the window is in neither list.
        for (;;) {
            hv::WindowManager::WindowList const& normal = windows->GetWindows();
            hv::WindowManager::WindowList const& top = windows->GetTopWindows();
            if (std::find(normal.begin(), normal.end(), window) == normal.end() &&
                std::find(top.begin(), top.end(), window) == top.end())
                break;
            windows->CloseWindow(window);
        }
    }
    // The window is still closed directly when there is no window manager, unless it is already in
    // the closed state.
    if (window->GetWindowState() != hv::Window::eClosed)
        window->Close();
}

} // namespace game
