#ifndef HV_PLATFORM_SCREENMANAGER_PF_H
#define HV_PLATFORM_SCREENMANAGER_PF_H

#include <memory>

#include "engine/display/Screen.h"

namespace Tarvex {
namespace Vesk {
class VeskOpenGLConfig;
}
} // namespace Tarvex

namespace hv {

// The device half of the screen manager: the screens and the platform's GL set-up.
// The screens come first, so the manager and its screen 0 share one address.
class ScreenManager_pf
{
public:
    ScreenManager_pf();
    ~ScreenManager_pf();

    ScreenManager_pf(ScreenManager_pf const&) = delete;
    ScreenManager_pf& operator=(ScreenManager_pf const&) = delete;

protected:
    Screen m_Screens[1];
    std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig> m_pGLConfig; // owns the EGL display, context and surface
};

} // namespace hv

#endif
