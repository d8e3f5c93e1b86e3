/*
 * Keeps two ordered lists of window pointers, the ordinary windows and the top windows, behind one
 * instance made by Create and deleted by Destroy. Input goes to the top list first, newest window
 * first, and stops at the first window that takes it. Updates run the ordinary list and then the
 * top list, oldest first. Windows may open and close windows during both passes.
 */
#include "engine/display/WindowManager.h"

#include <algorithm>

#include "engine/core/GameHost.h"
#include "engine/display/Window.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

WindowManager* WindowManager::sm_pInstance = nullptr;

WindowManager::WindowManager()
    : m_vDrawOffset(0, 0, 0)
    , m_fClearColour{Fixed(0), Fixed(0), Fixed(0), Fixed(255)}
    , m_Profiler("Test")
{
}

WindowManager::~WindowManager() {}

void WindowManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new WindowManager();
        sm_pInstance->Initialize();
    }
}

void WindowManager::Destroy()
{
    if (sm_pInstance != nullptr) {
        delete sm_pInstance;
        sm_pInstance = nullptr;
    }
}

void WindowManager::OpenWindow(Window* pWindow, bool top)
{
    if (pWindow == nullptr) {
        AutomationPrintf("WindowManager::OpenWindow: no window\n");
        return;
    }
    (top ? m_TopWindows : m_Windows).push_back(pWindow);
    pWindow->Open();
}

void WindowManager::CloseWindow(Window* pWindow)
{
    if (pWindow == nullptr) {
        AutomationPrintf("WindowManager::CloseWindow: no window\n");
        return;
    }
    // The ordinary list is searched first; a window found in neither list is still told to Close.
    WindowList::iterator it = std::find(m_Windows.begin(), m_Windows.end(), pWindow);
    if (it != m_Windows.end()) {
        m_Windows.erase(it);
    } else {
        it = std::find(m_TopWindows.begin(), m_TopWindows.end(), pWindow);
        if (it != m_TopWindows.end()) {
            m_TopWindows.erase(it);
        }
    }
    pWindow->Close();
}

bool WindowManager::HandleInput(WindowList const& windows)
{
    // A copy, so windows may open and close windows while they take input.
    WindowList const copy(windows);
    for (WindowList::const_reverse_iterator it = copy.rbegin(); it != copy.rend(); ++it) {
        Window* pWindow = *it;
        // A window closed earlier in this pass may already be gone: only windows still
        // in the list are asked.
        if (pWindow == nullptr || std::find(windows.begin(), windows.end(), pWindow) == windows.end()) {
            continue;
        }
        if (pWindow->HandleInput()) {
            return true;
        }
    }
    return false;
}

void WindowManager::HandleInput()
{
    // A top window that takes the input hides it from every ordinary window.
    if (HandleInput(m_TopWindows)) {
        return;
    }
    HandleInput(m_Windows);
}

void WindowManager::Update(uint32_t /*ms*/)
{
    Update(m_Windows);
    Update(m_TopWindows);
}

void WindowManager::Update(WindowList& windows)
{
    // Each list reads the game host's frame time, not the ms argument, and falls back to 0 with no
    // host.
    uint32_t const ms = GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->frameTime : 0;
    WindowList::iterator it = windows.begin();
    while (it != windows.end()) {
        Window* pWindow = *it;
        // The marker keeps our place: the window may close itself, or the one after it.
        WindowList::iterator marker = windows.insert(std::next(it), nullptr);
        if (pWindow != nullptr) {
            pWindow->Update(ms);
        }
        it = std::next(marker);
        windows.erase(marker);
    }
}

} // namespace hv
