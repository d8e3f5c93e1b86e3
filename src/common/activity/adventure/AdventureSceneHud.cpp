// The adventure scene's view side: the camera that follows the heroine, the counters on
// the HUD, and the stylus hint anchored to the screen or to a point of the world.
#include "src/common/activity/adventure/AdventureScene.h"

#include "engine/core/Rectangle.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"

namespace game {


void AdventureScene::Draw(AdventureSceneView& view)
{
    hvfw::WorldScene::Draw(view);
}

// Does nothing when the state already matches, so repeated calls do not re-tell the camera to
// track or stop.
void AdventureScene::EnableCameraTracking(bool on)
{
    if (on == m_bCameraTracking)
        return;
    if (on)
        TrackCharacter(&m_View.GetCamera(), &m_Heroine);
    else
        m_View.GetCamera().Stop();
    m_bCameraTracking = on;
}

// Clears the tracking flag without stopping the camera, so a later EnableCameraTracking(true) is
// not taken as a no-op and tracking resumes.
void AdventureScene::PanCameraToCharacter(hv::Character& c)
{
    m_bCameraTracking = false;
    m_View.GetCamera().PanToPosition(c.GetPosition());
}

void AdventureScene::PanToPosition(hv::Vector3& p)
{
    m_View.GetCamera().PanToPosition(p);
}

bool AdventureScene::IsDonePanning()
{
    return m_View.GetCamera().IsDonePanning();
}

void AdventureScene::SetCameraPanSpeed(hv::Fixed speed)
{
    m_View.GetCamera().SetPanStepLimits(speed, speed);
}

CounterHUD* AdventureScene::GetRuneCounter()
{
    return m_Satchel.GetRuneCounter();
}

// Places the wisp counter at the top of the virtual screen. x is the virtual left plus the
// mapping's width truncated to whole pixels, moved left by the HintButton bounds width when the
// virtual left is smaller than that width. Example: left 0, width 256 and hint width 32 give x
// 224; left 40 leaves x at 296. With no screen the origin is returned.
hv::Vector2 AdventureScene::WispCounterPosition()
{
    hv::Screen const* screen = m_View.GetScreen();
    if (screen == nullptr)
        return hv::Vector2();
    hv::Rectangle virt;
    screen->GetVirtualPixelMapping(virt);
    hv::Fixed const left = screen->GetVirtualPixelLeft();
    hv::Fixed const top = screen->GetVirtualPixelTop();
    hv::Fixed x = left + hv::Fixed((virt.right - virt.left).ToInt());
    hv::TileAnimation hint(m_AnimDataMap.GetAnimData("HintButton"));
    hv::Rectangle const bounds =
        hint.GetLocalRect(AdventureCharacter::kBoundsSeries, -1, hv::TileAnimation::CurrentSequence);
    hv::Fixed const w = bounds.right - bounds.left;
    if (left < w)
        x -= w;
    return hv::Vector2(x, top);
}

// Builds the counter only once; later calls keep the existing one and its position.
void AdventureScene::OpenWispCounter()
{
    if (m_pWispCounter != nullptr)
        return;
    m_pWispCounter.reset(
        new CounterHUD("NewAdventureInventory", "Whisp_Counter", WispCounterPosition(), m_HUDAnimationEngine));
}

// Builds the counter on demand, so the result is not null. After CloseWispCounter the next call
// builds a new one at the position current at that time.
CounterHUD* AdventureScene::GetWispCounter()
{
    OpenWispCounter();
    return m_pWispCounter.get();
}

void AdventureScene::CloseWispCounter()
{
    m_pWispCounter.reset();
}

void AdventureScene::SetStylusToScreenPosition(hv::Vector2 const& p)
{
    m_vStylusPosition = p;
    m_bStylusIsWorld = false;
    m_StylusHint.SetPosition(p);
}

// Keeps the world point and the world flag so UpdateStylusPosition can re-project the point as the
// camera moves. The projected point is offset by twice the screen's virtual left and top, or not
// at all when there is no screen.
void AdventureScene::SetStylusToWorldPosition(hv::Vector2 const& p)
{
    m_vStylusPosition = p;
    m_bStylusIsWorld = true;
    hv::Vector3 const s = m_View.GetCamera().WorldToScreen(hv::Vector3(p.x, p.y, hv::Fixed()));
    hv::Screen const* screen = m_View.GetScreen();
    hv::Fixed const l = screen != nullptr ? screen->GetVirtualPixelLeft() : hv::Fixed();
    hv::Fixed const t = screen != nullptr ? screen->GetVirtualPixelTop() : hv::Fixed();
    m_StylusHint.SetPosition(hv::Vector2(s.x + l + l, s.y + t + t));
}

// Runs each frame while the hint is visible; a screen anchor is re-applied exactly as stored.
void AdventureScene::UpdateStylusPosition()
{
    if (m_bStylusIsWorld)
        SetStylusToWorldPosition(m_vStylusPosition);
    else
        m_StylusHint.SetPosition(m_vStylusPosition);
}

} // namespace game
