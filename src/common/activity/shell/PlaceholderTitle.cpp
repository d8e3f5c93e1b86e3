/*
 * Runs a bare engine loop for scripted runs. Enter brings the services up. HandleInput steps the
 * host and input and prints what changed. Update counts frames, and Draw clears screen 0 to a
 * colour that follows the count. Suspend and Resume pause input and freeze the count. Leave, which
 * the destructor also calls, tears everything down. Enter and Leave each do nothing when the title
 * is already in that state.
 */
#include "src/common/activity/shell/PlaceholderTitle.h"

#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"

namespace game {

PlaceholderTitle::PlaceholderTitle()
    : m_bEntered(false), m_frameCount(0), m_bSuspended(false)
{
}

// Leave returns at once unless entered, so a title that never entered, or already left, destroys
// nothing twice.
PlaceholderTitle::~PlaceholderTitle() { Leave(); }

void PlaceholderTitle::Enter()
{
    if (m_bEntered)
        return;
    m_bEntered = true;
    hv::GameHost::Create();
    hv::ScreenManager::Create();
    hv::WindowManager::Create();
    hv::Input::Create(1);
    // A baseline reading, so the first tilt line appears only once the reading moves.
    m_LastTilt = hv::Input::s_pInput->GetAccelerometer().GetAccelerometerState();
    hv::AutomationPrintf("Placeholder title entered\n");
}

void PlaceholderTitle::HandleInput()
{
    if (!m_bEntered || m_bSuspended)
        return;
    hv::GameHost::s_pGameHost->Update();
    // Input steps by the host's frame time, so the host must be updated first.
    hv::Input::s_pInput->Update(hv::GameHost::s_pGameHost->frameTime);
    ReportInput();
}

void PlaceholderTitle::ReportInput()
{
    hv::Screen const* pScreen = hv::ScreenManager::Get();
    if (pScreen != nullptr && !pScreen->m_TouchStates.empty()) {
        hv::Screen::MultiTouchState const& t = pScreen->m_TouchStates.front();
        // Press wins over release and release over hold. A touch in none of these states prints
        // nothing.
        char const* what = t.m_bPressed ? "press" : t.m_bReleased ? "release" : t.m_bDown ? "hold" : nullptr;
        if (what != nullptr)
            hv::AutomationPrintf("Input: update %u touch %s %d %d taps %d\n", m_frameCount, what,
                                 static_cast<int>(t.m_vCurrent.x), static_cast<int>(t.m_vCurrent.y), t.m_iTapCount);
    }
    hv::Controller const* pPad = hv::Input::s_pInput->GetController(0);
    // Prints only when a button was triggered or released this update; a button that is only held
    // stays silent.
    if (pPad != nullptr && (pPad->m_uTriggered != 0 || pPad->GetReleasedButtons(0xFFFFFFFFu) != 0))
        hv::AutomationPrintf("Input: update %u buttons triggered 0x%x held 0x%x released 0x%x\n", m_frameCount,
                             pPad->m_uTriggered, pPad->m_uHeld, pPad->GetReleasedButtons(0xFFFFFFFFu));
    hv::Accelerometer const& tilt = hv::Input::s_pInput->GetAccelerometer();
    hv::AccelerometerState const now = tilt.GetAccelerometerState();
    // A change on any one axis prints a line. The baseline moves only then, so slow drift is still
    // compared against the last printed reading.
    if (now.m_fX != m_LastTilt.m_fX || now.m_fY != m_LastTilt.m_fY || now.m_fZ != m_LastTilt.m_fZ) {
        hv::AutomationPrintf("Input: update %u tilt %d %d %d orientation %d\n", m_frameCount,
                             static_cast<int>(now.m_fX), static_cast<int>(now.m_fY), static_cast<int>(now.m_fZ),
                             static_cast<int>(tilt.GetOrientation()));
        m_LastTilt = now;
    }
}

void PlaceholderTitle::Suspend()
{
    m_bSuspended = true;
    // The input service may not exist before Enter or after Leave; the suspended flag is set
    // either way.
    if (hv::Input::s_pInput != nullptr)
        hv::Input::s_pInput->Suspend();
}

void PlaceholderTitle::Resume()
{
    if (hv::Input::s_pInput != nullptr)
        hv::Input::s_pInput->Resume();
    m_bSuspended = false;
}

void PlaceholderTitle::Update()
{
    // The count stops while suspended, so the clear colour holds still too.
    if (!m_bSuspended)
        ++m_frameCount;
}

void PlaceholderTitle::Draw()
{
    hv::ScreenManager* pScreens = hv::ScreenManager::GetPtr();
    hv::WindowManager* pWindows = hv::WindowManager::sm_pInstance;
    if (!m_bEntered || pScreens == nullptr || pWindows == nullptr)
        return;
    pScreens->SetActiveScreen(0);
    // A slow colour cycle so screenshots show that frames advance.
    int32_t shade = static_cast<int32_t>((m_frameCount % 64) * 0x400);
    pWindows->m_fClearColour[0] = hv::Fixed::FromRaw(0x2000);
    pWindows->m_fClearColour[1] = hv::Fixed::FromRaw(0x4000 + shade);
    pWindows->m_fClearColour[2] = hv::Fixed::FromRaw(0x8000);
    pWindows->m_fClearColour[3] = hv::Fixed(1);
    pWindows->Clear();
    pScreens->SwapBuffers(0);
}

void PlaceholderTitle::Leave()
{
    if (!m_bEntered)
        return;
    m_bEntered = false;
    // The engine's shut-down order: the screen goes before the input service.
    hv::WindowManager::Destroy();
    hv::ScreenManager::Destroy();
    hv::Input::Destroy();
    hv::GameHost::Destroy();
}

} // namespace game
