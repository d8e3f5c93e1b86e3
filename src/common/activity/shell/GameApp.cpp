#include "src/common/activity/shell/GameApp.h"

#include "engine/input/Input.h"

namespace game {

GameApp::GameApp(void*) {}

GameApp::~GameApp() {}

void GameApp::Enter()
{
    AllocOverideEnable();
    m_title.Enter();
}

void GameApp::Update()
{
    // Always all four steps, in this order, even while a scene change runs.
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
    m_title.Throttle();
}

void GameApp::Exit() { m_title.Leave(); }

void GameApp::Suspend()
{
    if (hv::Input::s_pInput != nullptr)
        hv::Input::s_pInput->Suspend();
    // The exit prompt keeps the scene paused itself while it is open.
    if (!m_title.IsExitPromptOpen())
        m_title.Suspend();
}

void GameApp::Resume()
{
    // The device drops the touches queued during the pause, but not the release of a
    // touch held across it.
    if (hv::Input::s_pInput != nullptr)
        hv::Input::s_pInput->Resume();
    if (!m_title.IsExitPromptOpen())
        m_title.Resume();
}

} // namespace game
