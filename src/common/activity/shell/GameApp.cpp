#include "src/common/activity/shell/GameApp.h"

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

void GameApp::Suspend() { m_title.Suspend(); }

void GameApp::Resume() { m_title.Resume(); }

} // namespace game
