#ifndef HV_DISPLAY_SCREENMANAGER_H
#define HV_DISPLAY_SCREENMANAGER_H

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/display/Screen.h"
#include "engine/platform/ScreenManager_pf.h"

namespace hv {

// The display singleton: owns the GL context and screen 0, and presents each frame.
class ScreenManager : public ScreenManager_pf
{
public:
    static void Create();
    static void Destroy();
    static ScreenManager* GetPtr() { return sm_pInstance; }
    // Screen 0, or null when there is no manager.
    static Screen* Get();

    void Initialize();
    void SwapBuffers(uint32_t screenId);
    // Sets the viewport to the whole device.
    void SetActiveScreen(uint32_t screenId);
    // There is one screen: every global point lies on screen 0, unchanged.
    bool GlobalToScreen(Vector2 const& global, Screen*& pScreen, Vector2& local);

    uint32_t GetScreenCount() const { return m_uScreenCount; }

    static ScreenManager* sm_pInstance;

private:
    ScreenManager();
    ~ScreenManager();

    uint32_t m_uScreenCount;
};

} // namespace hv

#endif
