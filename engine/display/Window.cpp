/*
 * Gives Window its state changes and a default size taken from its screen. Open and Close only
 * move between closed and open.
 */
#include "engine/display/Window.h"

#include "engine/display/Screen.h"

namespace hv {

// The only record name that keeps its namespace.
HV_DEFINE_RTTI(hv::Window, "hv::Window", hv::RTTIBase)

void Window::Open()
{
    // An opening window stays eOpening; a closed one, or any other state value, becomes eOpen.
    if (m_uState != eOpening && m_uState != eOpen) {
        m_uState = eOpen;
    }
}

void Window::Close()
{
    // Closing a window that is already closed changes nothing.
    if (m_uState == eOpening || m_uState == eOpen) {
        m_uState = eClosed;
    }
}

void Window::SetScreen(Screen* pScreen)
{
    m_pScreen = pScreen;
    // The screen pointer is stored even when null. A size is taken only when both parts are zero:
    // virtual pixels 0..320 x 0..480 give 320 x 480.
    if (pScreen != nullptr && m_vSize.x == Fixed(0) && m_vSize.y == Fixed(0)) {
        Rectangle const& r = pScreen->m_rVirtualPixels;
        m_vSize.x = (r.right - r.left).Abs().Floor();
        m_vSize.y = (r.bottom - r.top).Abs().Floor();
    }
}

} // namespace hv
