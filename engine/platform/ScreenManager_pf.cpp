// The device half of hv::ScreenManager: EGL set-up, swap and viewport.
#include "engine/platform/ScreenManager_pf.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include "Vesk/CDisplayNexo.h"
#include "Vesk/VeskOpenGLConfig.h"
#include "engine/display/GLTexture.h"
#include "engine/display/OpenGLWrapper.h"
#include "engine/display/OrientationSensor.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

ScreenManager_pf::ScreenManager_pf() = default;

ScreenManager_pf::~ScreenManager_pf()
{
    // The accelerometer's thread reads screen 0: it lets go before the screen does.
    if (OrientationSensor::sm_pInstance != nullptr) {
        OrientationSensor::sm_pInstance->DetachScreen(&m_Screens[0]);
    }
}

void ScreenManager::Initialize()
{
    if (m_pGLConfig == nullptr) {
        m_pGLConfig = std::make_unique<Tarvex::Vesk::VeskOpenGLConfig>(2, 14);
        if (!m_pGLConfig->IsValid()) {
            AutomationPrintf("ScreenManager: no GL context\n");
        }
        // A fresh context has no texture bound.
        GLTexture::m_iBoundTexture = 0;
    }
    OpenGLWrapper::Create();
    eglSwapInterval(m_pGLConfig->m_pDisplay, 1);
    m_uScreenCount = 1;

    Tarvex::Vesk::CDisplayNexo display;
    Tarvex::Vesk::tDisplayScreenStats const* pStats = display.GetScreenStats(1);
    if (pStats == nullptr) {
        AutomationPrintf("ScreenManager: no screen stats\n");
        return;
    }
    uint16_t width = pStats->width;
    uint16_t height = pStats->height;
    m_Screens[0] = Screen(0, width, height, width, height);
    // An input service made before the screen starts its readings now.
    if (OrientationSensor::sm_pInstance != nullptr) {
        OrientationSensor::sm_pInstance->AttachScreen(&m_Screens[0]);
    }
}

void ScreenManager::SwapBuffers(uint32_t /*screenId*/)
{
    if (m_pGLConfig != nullptr) {
        eglSwapBuffers(m_pGLConfig->m_pDisplay, m_pGLConfig->m_pSurface);
    }
}

void ScreenManager::SetActiveScreen(uint32_t /*screenId*/)
{
    glViewport(0, 0, m_Screens[0].m_uWidth, m_Screens[0].m_uHeight);
}

} // namespace hv
