#ifndef HV_DISPLAY_WINDOWMANAGER_H
#define HV_DISPLAY_WINDOWMANAGER_H

#include <cstdint>
#include <list>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/display/Profiler.h"

namespace hv {

class Window;

// Runs the open windows: input to the most recently opened first, updates and drawing
// in the order of opening, the window list first and the top-window list over it.
// The manager does not own the windows.
class WindowManager
{
public:
    typedef std::list<Window*> WindowList;

    static void Create();
    static void Destroy();

    virtual ~WindowManager();

    void Initialize();

    void OpenWindow(Window* pWindow, bool top);
    void CloseWindow(Window* pWindow);

    void HandleInput();
    void Update(uint32_t ms);
    void Clear();
    void Draw();

    // One list's step of Update and Draw.
    void Update(WindowList& windows);
    void Draw(WindowList& windows);

    WindowList const& GetWindows() const { return m_Windows; }
    WindowList const& GetTopWindows() const { return m_TopWindows; }

    static WindowManager* sm_pInstance;

    WindowList m_Windows;
    WindowList m_TopWindows;
    Vector3 m_vDrawOffset;  // the first modelview translation of every frame
    Fixed m_fClearColour[4]; // r, g, b, a
    Profiler m_Profiler;

private:
    WindowManager();
    WindowManager(WindowManager const&) = delete;
    WindowManager& operator=(WindowManager const&) = delete;

    // Offers the input to a copy of the list, last entry first; true when a window took it.
    bool HandleInput(WindowList const& windows);
};

} // namespace hv

#endif
