// The device half of hv::Input: the touch queue and the button module.
#include "engine/platform/Input_pf.h"

#include "Vesk/CButtonNexo.h"
#include "Vesk/CEventNexo.h"
#include "Vesk/CTouchEventQueue.h"
#include "engine/display/ScreenManager.h"

namespace hv {

Input_pf::Input_pf()
    : m_uLastReleaseTime(0), m_pTouchQueue(std::make_unique<Tarvex::Vesk::CTouchEventQueue>()),
      m_pButtons(std::make_unique<Tarvex::Vesk::CButtonNexo>())
{
    Tarvex::Vesk::CEventNexo().RegisterEventListener(m_pTouchQueue.get(), 0);
}

Input_pf::~Input_pf()
{
    Tarvex::Vesk::CEventNexo().UnregisterEventListener(m_pTouchQueue.get());
}

void Input_pf::Suspend()
{
}

void Input_pf::Resume()
{
    DeviceTouch t;
    while (PeekTouch(t)) {
        PopTouch();
        // What happened while paused is dropped; only a release that ends a held
        // touch is kept, so the touch does not stay down for ever.
        if (m_CurrentTouch.m_bPressed != 0 && t.state == 0) {
            m_CurrentTouch.m_bPressed = 0;
            Screen* pScreen = ScreenManager::Get();
            if (pScreen != nullptr) {
                pScreen->UpdateTouchState(m_CurrentTouch);
            }
        }
    }
}

uint32_t Input_pf::PollButtons()
{
    return m_pButtons->GetButtonState2().buttonState;
}

bool Input_pf::PeekTouch(DeviceTouch& out)
{
    Tarvex::Vesk::tTouchData d;
    if (!m_pTouchQueue->Front(d)) {
        return false;
    }
    out = DeviceTouch{d.state, d.x, d.y, d.time1, d.time2};
    return true;
}

void Input_pf::PopTouch()
{
    m_pTouchQueue->PopFront();
}

uint32_t Input_pf::TakeDroppedTouches()
{
    return m_pTouchQueue->TakeDroppedCount();
}

} // namespace hv
