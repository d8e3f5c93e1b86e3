/*
 * A step that opens a window through the window manager singleton, trying again each frame until
 * the window is closed.
 */
#include "framework/sequencer/OpenWindowSeqItem.h"

#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

OpenWindowSeqItem::OpenWindowSeqItem(hv::Window* window, bool top, uint32_t id)
    : SequencerItem(id), m_pWindow(window), m_bTop(top ? 1 : 0)
{
}

bool OpenWindowSeqItem::OpenIfClosed(hv::Window* window, bool top)
{
    if (window == nullptr || hv::WindowManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("OpenWindowSeqItem: no %s\n", window == nullptr ? "window" : "window manager");
        // Answering true ends the step, so a missing window or manager does not stall the script.
        return true;
    }
    // Any state other than closed means wait, and the step stays queued.
    if (window->GetWindowState() != hv::Window::eClosed)
        return false;
    hv::WindowManager::sm_pInstance->OpenWindow(window, top);
    return true;
}

// Inverted: opened, or nothing to open, ends the step; still open keeps it.
bool OpenWindowSeqItem::Update(uint32_t /*dt*/) { return !OpenIfClosed(m_pWindow, m_bTop != 0); }

} // namespace hvfw
