/*
 * Hosts the developer settings overlay in its own view. The constructor places the overlay at the
 * origin with the view's size before initialising it, and Update forwards time to it. HandleInput
 * gives the overlay the controls first and ends the scene only on input the overlay leaves.
 */
#include "framework/app/DebugSettingsScene.h"

#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "framework/debug/DebugSettingsOverlay.h"
#include "framework/debug/DebugSettingsView.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"

namespace hvfw {

HV_DEFINE_RTTI(hvfw::DebugSettingsScene, "DebugSettingsScene", hv::Scene)

DebugSettingsScene::DebugSettingsScene()
    : m_pOverlay(new DebugSettingsOverlay()), m_pView(new DebugSettingsView(*this))
{
    hv::Screen* screen = hv::ScreenManager::Get();
    m_pView->SetScreen(screen);
    m_pOverlay->SetScreen(screen);
    m_pOverlay->SetPosition(hv::Vector2());
    m_pOverlay->SetSize(m_pView->GetSize());
    m_pOverlay->Initialize();
}

DebugSettingsScene::~DebugSettingsScene()
{
    // The view is released before the overlay it refers to.
    m_pView.reset();
    m_pOverlay.reset();
}

void DebugSettingsScene::Update(uint32_t dt) { m_pOverlay->Update(dt); }

hv::Window* DebugSettingsScene::GetView(uint32_t /*index*/) { return m_pView.get(); }

bool DebugSettingsScene::HandleInput(DebugSettingsView const& /*view*/)
{
    DebugSettingsOverlay::Controls const controls = DebugSettingsOverlay::ReadControls();
    // When the overlay takes the controls, nothing else is checked this frame.
    if (m_pOverlay->HandleControls(controls))
        return true;
    hv::Screen const* screen = hv::ScreenManager::Get();
    // A or B triggered, or a touch pressed in either top corner, counts as leaving.
    bool const back = (controls.m_uTriggered & (hv::Controller::kFaceA | hv::Controller::kFaceB)) != 0 ||
                      (controls.m_bTouchPressed && (DebugSettingsOverlay::InTopLeftCorner(screen, controls.m_vTouch) ||
                                                    DebugSettingsOverlay::InTopRightCorner(screen, controls.m_vTouch)));
    if (back && SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eFinished);
    return true;
}

} // namespace hvfw
