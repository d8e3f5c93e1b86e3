// The framework extras' sandbox: a module of its own that runs the framework's title
// loop around one world scene, "Extras_Sandbox.fun", where a platformer hero walks,
// jumps through one-way platforms, climbs a ladder and meets two guards, one seeing
// by region and one by ray; right of it the movers' area, one character for each of
// the framework's movers. The right shoulder turns the pages: the room, the paint
// canvas (tests/support/modules/sandbox/CanvasPage.h), then the movers' area, the word
// quiz, and the 3D page with the camera directors (sandbox/DirectorPage.h). Later
// extras add their own areas and pages here.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

#include "AppInterface.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Title.h"
#include "framework/extras/VirtualGamepadOverlay.h"
#include "framework/sound/FrameworkSoundType.h"
#include "engine/platform/Debug_pf.h"
#include "tests/support/modules/sandbox/CanvasPage.h"
#include "tests/support/modules/sandbox/DirectorPage.h"
#include "tests/support/modules/sandbox/WordPage.h"
#include "tests/support/modules/sandbox/SandboxHero.h"
#include "tests/support/modules/sandbox/SandboxScene.h"

namespace {

const uint32_t kSlotsPerCategory = 2;
const uint32_t kEffectsGroup = 1;
char const* const kMarkerSounds[] = {"SandboxStep", "SandboxRung", "SandboxAmbient", "SandboxBell"};

class SandboxTitle : public hvfw::Title {
public:
    void Enter() override
    {
        hvfw::Title::Enter();
        uint32_t ids[hvfw::FrameworkSoundType::Last + 1];
        uint32_t slots[hvfw::FrameworkSoundType::Last + 1];
        for (uint32_t i = 0; i <= hvfw::FrameworkSoundType::Last; ++i) {
            ids[i] = i;
            slots[i] = kSlotsPerCategory;
        }
        hv::SoundManager::Create(hvfw::FrameworkSoundType::Last + 1, ids, slots);
        m_pEffects.reset(new hv::SoundGroup(kEffectsGroup, "Audio/SFX/"));
        for (char const* name : kMarkerSounds)
            m_pEffects->Load(name);
        m_pWords.reset(new sandbox::WordPage());
        m_pScene.reset(new sandbox::SandboxScene());
        m_pScene->Enter();
        hv::WindowManager::sm_pInstance->OpenWindow(&m_pScene->GetSandboxView(), false);
        // A translucent pad over the room, at the screen's top-left corner.
        m_Pad.SetScreen(hv::ScreenManager::Get());
        m_Pad.SetPosition(hv::Vector2());
        m_Pad.SetDepth(hv::Fixed(-10));
        m_Pad.InitializeWithDefaultLayout();
        hv::WindowManager::sm_pInstance->OpenWindow(&m_Pad, true);
        if (m_pScene->GetHero() != nullptr)
            m_pScene->GetHero()->SetPad(&m_Pad);
    }

    uint32_t Update() override
    {
        uint32_t const dt = hvfw::Title::Update();
        hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
        if (m_pScene && pad != nullptr && (pad->m_uTriggered & hv::Controller::kRightShoulder) != 0) {
            m_iPage = (m_iPage + 1) % kPages;
            ShowPage();
        }
        if (m_iPage == kCanvasPage)
            m_CanvasPage.Update(dt);
        else if (m_iPage == kDirectorPage)
            m_DirectorPage.Step(dt);
        else if (m_iPage == kWordPage)
            m_pWords->Update(dt);
        else if (m_pScene)
            m_pScene->Update(dt);
        return dt;
    }

    void Leave() override
    {
        m_CanvasPage.Hide();
        if (m_DirectorPage.GetWindowState() == hv::Window::eOpen)
            hv::WindowManager::sm_pInstance->CloseWindow(&m_DirectorPage);
        m_DirectorPage.Hide();
        if (m_pWords && m_iPage == kWordPage)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pWords.get());
        m_iPage = 0;
        // The quiz's answers are saved while the player's folder is still known.
        m_pWords.reset();
        if (m_Pad.GetWindowState() == hv::Window::eOpen)
            hv::WindowManager::sm_pInstance->CloseWindow(&m_Pad);
        if (m_pScene) {
            if (m_pScene->GetHero() != nullptr)
                m_pScene->GetHero()->SetPad(nullptr);
            hv::WindowManager::sm_pInstance->CloseWindow(&m_pScene->GetSandboxView());
            m_pScene->Leave();
            m_pScene.reset();
        }
        if (hv::SoundManager::sm_pInstance != nullptr)
            hv::SoundManager::sm_pInstance->StopAll();
        m_pEffects.reset();
        hvfw::Title::Leave();
    }

private:
    // The canvas page stands in for the room's view while it is shown; the movers'
    // area is the room's view looking further right.
    void ShowPage()
    {
        hv::Window& room = m_pScene->GetSandboxView();
        // The pad stands over the room only.
        if (m_Pad.GetWindowState() == hv::Window::eOpen)
            hv::WindowManager::sm_pInstance->CloseWindow(&m_Pad);
        if (m_pWords && m_pWords->GetWindowState() == hv::Window::eOpen)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pWords.get());
        if (m_DirectorPage.GetWindowState() == hv::Window::eOpen) {
            hv::WindowManager::sm_pInstance->CloseWindow(&m_DirectorPage);
            m_DirectorPage.Hide();
            hv::WindowManager::sm_pInstance->OpenWindow(&room, false);
        }
        if (m_iPage == kDirectorPage) {
            // In place of the room's view.
            hv::WindowManager::sm_pInstance->CloseWindow(&room);
            m_DirectorPage.SetScreen(hv::ScreenManager::Get());
            m_DirectorPage.Show();
            hv::WindowManager::sm_pInstance->OpenWindow(&m_DirectorPage, true);
            return;
        }
        if (m_iPage == kWordPage) {
            // Over the room's view, which stands still behind it.
            m_pWords->Show();
            hv::WindowManager::sm_pInstance->OpenWindow(m_pWords.get(), true);
            hv::AutomationPrintf("SandboxTitle: the word page\n");
            return;
        }
        if (m_iPage == kCanvasPage) {
            hv::WindowManager::sm_pInstance->CloseWindow(&room);
            m_CanvasPage.Show();
            return;
        }
        if (m_CanvasPage.IsShown()) {
            m_CanvasPage.Hide();
            hv::WindowManager::sm_pInstance->OpenWindow(&room, false);
        }
        m_pScene->ShowArea(m_iPage == kMoversPage ? 1 : 0);
        hv::WindowManager::sm_pInstance->OpenWindow(&m_Pad, true);
    }

    static const int kPages = 5;
    static const int kCanvasPage = 1;
    static const int kMoversPage = 2;
    static const int kWordPage = 3;
    static const int kDirectorPage = 4;
    int m_iPage = 0;
    std::unique_ptr<sandbox::WordPage> m_pWords;
    sandbox::CanvasPage m_CanvasPage;
    sandbox::DirectorPage m_DirectorPage;
    std::unique_ptr<sandbox::SandboxScene> m_pScene;
    std::unique_ptr<hv::SoundGroup> m_pEffects;
    hvfw::VirtualGamepadOverlay m_Pad;
};

class ExtrasSandboxApp : public CAppInterface {
public:
    void Enter() override { m_title.Enter(); }
    void Update() override
    {
        m_title.HandleInput();
        m_title.Update();
        m_title.Draw();
        m_title.Throttle();
    }
    void Exit() override { m_title.Leave(); }
    void Suspend() override {}
    void Resume() override {}

private:
    SandboxTitle m_title;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new ExtrasSandboxApp());
}
