#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/GameHost.h"
#include "engine/display/OrientationSensor.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

Input* Input::s_pInput = nullptr;

namespace {

// The screen the touches go to, when it can take them: the normalisation divides by
// the half sizes.
Screen* TouchScreen()
{
    Screen* pScreen = ScreenManager::Get();
    if (pScreen == nullptr || pScreen->m_uWidth < 2 || pScreen->m_uHeight < 2) {
        return nullptr;
    }
    return pScreen;
}

// A 16-bit device word read as signed, then held to 0..size-1.
int16_t ClampToScreen(uint16_t word, uint16_t size)
{
    int32_t v = word >= 0x8000u ? static_cast<int32_t>(word) - 0x10000 : static_cast<int32_t>(word);
    v = std::max<int32_t>(0, std::min<int32_t>(v, static_cast<int32_t>(size) - 1));
    return static_cast<int16_t>(v);
}

} // namespace

void Input::Create(uint8_t players)
{
    Destroy();
    s_pInput = new Input(players);
}

void Input::Destroy()
{
    delete s_pInput;
    s_pInput = nullptr;
}

Input::Input(uint8_t players) : m_uPlayerCount(players)
{
    ProcessInput();
    m_DefaultControllers.resize(players);
    m_ControllerStacks.resize(players);
    for (uint8_t p = 0; p < players; ++p) {
        m_DefaultControllers[p] = std::make_unique<Controller>();
        m_DefaultControllers[p]->Clear();
        m_ControllerStacks[p].push_front(m_DefaultControllers[p].get());
    }
    ProcessInput();
    // Fully built: the screens may follow the accelerometer, and its readings may come.
    OrientationSensor::sm_pInstance = &m_Accelerometer;
    m_Accelerometer.AttachScreen(ScreenManager::Get());
}

Input::~Input()
{
    // The device's thread stops calling in before anything here goes.
    if (OrientationSensor::sm_pInstance == &m_Accelerometer) {
        OrientationSensor::sm_pInstance = nullptr;
    }
    m_Accelerometer.StopReadings();
    m_ControllerStacks.clear();
    m_DefaultControllers.clear();
}

bool Input::HasPlayer(uint8_t player, char const* operation) const
{
    if (player < m_uPlayerCount) {
        return true;
    }
    AutomationPrintf("Input %s: no player %u (%u players)\n", operation, player, m_uPlayerCount);
    return false;
}

Controller* Input::GetController(uint8_t player)
{
    return HasPlayer(player, "GetController") ? m_ControllerStacks[player].front() : nullptr;
}

void Input::PushController(uint8_t player, Controller* pController)
{
    if (pController == nullptr || !HasPlayer(player, "PushController")) {
        return;
    }
    // The covered controller must not keep buttons held from before.
    m_ControllerStacks[player].front()->Clear();
    m_ControllerStacks[player].push_front(pController);
}

void Input::PopController(uint8_t player)
{
    if (!HasPlayer(player, "PopController")) {
        return;
    }
    if (m_ControllerStacks[player].size() <= 1) {
        AutomationPrintf("Input PopController: player %u keeps its default controller\n", player);
        return;
    }
    m_ControllerStacks[player].pop_front();
}

void Input::RemoveController(uint8_t player, Controller* pController)
{
    if (!HasPlayer(player, "RemoveController")) {
        return;
    }
    std::list<Controller*>& stack = m_ControllerStacks[player];
    auto it = std::find(stack.begin(), stack.end(), pController);
    if (it == stack.end()) {
        return;
    }
    if (stack.size() <= 1) {
        AutomationPrintf("Input RemoveController: player %u keeps its default controller\n", player);
        return;
    }
    stack.erase(it);
}

void Input::Update(uint32_t /*elapsedMs*/)
{
    ProcessInput();
    for (uint8_t p = 0; p < m_uPlayerCount; ++p) {
        m_ControllerStacks[p].front()->Update(m_RawState);
    }
}

void Input::ProcessInput()
{
    ProcessButtonQueue();
    ProcessTouchQueue();
}

void Input::ProcessButtonQueue()
{
    m_RawState.m_uButtons = PollButtons() | m_uVirtualButtons;
    m_uVirtualButtons = 0;
}

void Input::FillCurrentTouch(DeviceTouch const& t, Screen const& screen)
{
    TouchStateData& r = m_CurrentTouch;
    r.m_uTime1 = t.time1;
    r.m_uTime2 = t.time2;
    // A record off the screen is taken at the nearest edge.
    r.m_iRawX = ClampToScreen(t.x, screen.m_uWidth);
    r.m_iRawY = ClampToScreen(t.y, screen.m_uHeight);
    Fixed const w2(screen.m_uWidth / 2);
    Fixed const h2(screen.m_uHeight / 2);
    Fixed const half = Fixed::FromRaw(0x8000);
    r.m_fX = (Fixed(r.m_iRawX) + half - w2) / w2;
    r.m_fY = (h2 - Fixed(r.m_iRawY) - half) / h2;
    r.m_bPressed = t.state != 0 ? 1 : 0;
    r.m_fPressure = Fixed(t.state) / Fixed(100);
    r.m_uTapCount = 1;
    r.m_uTouchId = 0;
}

void Input::ProcessTouchQueue()
{
    Screen* pScreen = TouchScreen();
    DeviceTouch t;
    if (pScreen == nullptr) {
        // Nothing can take the records; they must not pile up either.
        while (PeekTouch(t)) {
            PopTouch();
        }
    } else if (!PeekTouch(t)) {
        // No records: a press or release of the previous update is followed by one
        // record with the stylus up, so a press ends unless the device says otherwise.
        if (!pScreen->m_TouchStates.empty()) {
            Screen::MultiTouchState const& first = pScreen->m_TouchStates.front();
            if (first.m_bPressed != 0 || first.m_bReleased != 0) {
                m_CurrentTouch.m_bPressed = 0;
                pScreen->UpdateTouchState(m_CurrentTouch);
            }
        }
    } else {
        uint32_t const now = GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0;
        uint8_t const startedDown = m_CurrentTouch.m_bPressed;
        // Every record that keeps the touch as it was, and at most one that changes it:
        // the records after a change wait for the next frame.
        do {
            FillCurrentTouch(t, *pScreen);
            if (t.state == 0) {
                if (now - m_uLastReleaseTime <= kDoubleTapMs) {
                    m_CurrentTouch.m_uTapCount = 2;
                }
                m_uLastReleaseTime = now;
            }
            pScreen->UpdateTouchState(m_CurrentTouch);
            PopTouch();
        } while (m_CurrentTouch.m_bPressed == startedDown && PeekTouch(t));
    }
    uint32_t const dropped = TakeDroppedTouches();
    if (dropped != 0) {
        AutomationPrintf("Input: the touch queue overflowed; the %u oldest records were dropped\n", dropped);
    }
}

void Input::CloseApp()
{
    EventData const event{0, 0};
    NotifyListeners(this, event);
}

} // namespace hv
