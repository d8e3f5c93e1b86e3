/*
 * Keeps the single ScreenManager in sm_pInstance: Create builds and initialises it once, and
 * Destroy deletes it and then the GL wrapper.
 */
#include "engine/display/ScreenManager.h"

#include "engine/display/OpenGLWrapper.h"

namespace hv {

ScreenManager* ScreenManager::sm_pInstance = nullptr;

ScreenManager::ScreenManager()
    : m_uScreenCount(0)
{
}

ScreenManager::~ScreenManager() {}

void ScreenManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new ScreenManager();
        // Initialize runs only for a newly made manager; a second Create does nothing.
        sm_pInstance->Initialize();
    }
}

void ScreenManager::Destroy()
{
    if (sm_pInstance != nullptr) {
        delete sm_pInstance;
        sm_pInstance = nullptr;
    }
    // Runs even when no manager existed; OpenGLWrapper::Destroy does nothing without an instance.
    OpenGLWrapper::Destroy();
}

Screen* ScreenManager::Get()
{
    // The pointer stays valid only until Destroy deletes the manager.
    return sm_pInstance != nullptr ? &sm_pInstance->m_Screens[0] : nullptr;
}

bool ScreenManager::GlobalToScreen(Vector2 const& global, Screen*& pScreen, Vector2& local)
{
    // Always succeeds: the single screen covers every point.
    pScreen = &m_Screens[0];
    local = global;
    return true;
}

} // namespace hv
