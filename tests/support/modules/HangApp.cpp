// A module that stops on the engine's hang screen in its third update, for the host's
// runs of a title waiting inside Update. It reports on stdout how long the screen held
// it, and asks to leave in the update after it lets go.
#include <cstdio>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "CAppManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/text/FontManager.h"
#include "engine/text/TextHangScreen.h"

namespace {

class HangApp : public CAppInterface {
public:
    void Enter() override
    {
        hv::GameHost::Create();
        hv::PathRegistry::Create();
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
        hv::Input::Create(1);
        hv::FontManager::Create();
        hv::TextHangScreen::Create();
    }
    void Update() override
    {
        hv::GameHost& host = *hv::GameHost::s_pGameHost;
        host.Update();
        hv::Input::s_pInput->Update(host.frameTime);
        ++m_updates;
        if (m_bReleased) {
            CAppManager::Instance()->PopApp();
        } else if (m_updates == 3) {
            uint32_t const start = host.currentTime;
            // Long enough to take two lines of the 320-pixel screen.
            hv::HangWithMessage("Level %d stopped: the arena \"%s\" is missing. Press A to go on.", 7, "Geode Cave");
            m_bReleased = true;
            std::printf("module: released after %u ms\n", host.currentTime - start);
            std::fflush(stdout);
        }
        // A blue frame, so a screenshot tells the game's frames from the hang screen.
        hv::WindowManager& windows = *hv::WindowManager::sm_pInstance;
        windows.m_fClearColour[0] = hv::Fixed(0);
        windows.m_fClearColour[1] = hv::Fixed(0);
        windows.m_fClearColour[2] = hv::Fixed(1);
        windows.m_fClearColour[3] = hv::Fixed(1);
        hv::ScreenManager::GetPtr()->SetActiveScreen(0);
        windows.Clear();
        hv::ScreenManager::GetPtr()->SwapBuffers(0);
    }
    void Exit() override
    {
        hv::TextHangScreen::Destroy();
        hv::FontManager::Destroy();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
        hv::Input::Destroy();
        hv::PathRegistry::Destroy();
        hv::GameHost::Destroy();
        std::printf("module: exit after %d updates\n", m_updates);
        std::fflush(stdout);
    }

private:
    int m_updates = 0;
    bool m_bReleased = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new HangApp);
}
