#include "engine/input/Accelerometer.h"

#include "engine/display/OrientationEventData.h"
#include "engine/display/Screen.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// The kept x and y seen from a screen turned to an orientation: the same turns the
// screen applies to normalised touch positions.
void TurnToScreen(AccelerometerState& r, uint32_t orientation)
{
    Fixed const x = r.m_fX;
    Fixed const y = r.m_fY;
    switch (orientation) {
    case 1:
        r.m_fX = -y;
        r.m_fY = x;
        break;
    case 2:
        r.m_fX = y;
        r.m_fY = -x;
        break;
    case 3:
        r.m_fX = -x;
        r.m_fY = -y;
        break;
    default:
        break;
    }
}

} // namespace

Accelerometer::Accelerometer() : m_iOrientation(0), m_pScreen(nullptr)
{
    m_LastReading.m_fZ = Fixed(-1);
}

Accelerometer::~Accelerometer()
{
    // Before anything of this object goes: no reading may arrive half-way through.
    Disconnect();
}

void Accelerometer::FireAccelerometerEvent(AccelerometerState const& reading)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    UpdateAccelerometerState(reading);
    NotifyListeners(this, reading);
}

void Accelerometer::FireOrientation(int32_t orientation)
{
    OrientationEventData event;
    event.m_uEventId = kEventOrientation;
    event.m_uValue = 0;
    event.m_uOrientation = static_cast<uint32_t>(orientation);
    NotifyListeners(this, event);
    m_iOrientation = orientation;
}

void Accelerometer::UpdateAccelerometerState(AccelerometerState const& reading)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_LastReading = reading;
    Fixed const half = Fixed::FromRaw(0x8000);
    // Strict tests in this order: one reading may turn the device twice, and then the
    // x test has the last word.
    if (m_LastReading.m_fY < -half && m_iOrientation != 0) {
        FireOrientation(0);
    }
    if (m_LastReading.m_fY > half && m_iOrientation != 3) {
        FireOrientation(3);
    }
    if (m_LastReading.m_fX < -half && m_iOrientation != 1) {
        FireOrientation(1);
    }
    if (m_LastReading.m_fX > half && m_iOrientation != 2) {
        FireOrientation(2);
    }
    // After the listeners: the screen may just have turned.
    m_LastReading = reading;
    TurnToScreen(m_LastReading, m_pScreen != nullptr ? m_pScreen->GetOrientation() : 0);
}

Fixed Accelerometer::GetUpdateInterval() const
{
    uint32_t const rate = GetRate();
    if (rate == 0) {
        return Fixed(0);
    }
    // 1.0 / rate in 16.16 division is exactly 65536 / rate in raw steps, also for
    // rates too large to be written in 16.16.
    return Fixed::FromRaw(static_cast<int32_t>(0x10000u / rate));
}

void Accelerometer::SetUpdateInterval(Fixed seconds)
{
    AutomationPrintf("Accelerometer SetUpdateInterval: %f\n", seconds.ToDouble());
    int32_t const rate = seconds > Fixed(0) ? (Fixed(1) / seconds).GetRaw() >> 16 : 0;
    if (rate <= 0) {
        AutomationPrintf("Accelerometer: an interval of %f gives no whole rate; keeping %u a second\n",
                         seconds.ToDouble(), GetRate());
        return;
    }
    SetRate(static_cast<uint32_t>(rate));
}

void Accelerometer::AddEventListener(Listener* pListener)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    EventSource<Accelerometer>::AddEventListener(pListener);
}

void Accelerometer::RemoveEventListener(Listener* pListener)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    EventSource<Accelerometer>::RemoveEventListener(pListener);
}

void Accelerometer::AddOrientationListener(EventListener<Accelerometer>* pListener)
{
    AddEventListener(pListener);
}

void Accelerometer::RemoveOrientationListener(EventListener<Accelerometer>* pListener)
{
    RemoveEventListener(pListener);
}

void Accelerometer::AttachScreen(Screen* pScreen)
{
    if (pScreen == nullptr) {
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_pScreen = pScreen;
    }
    // Outside the lock: the platform waits for nothing of ours while registering.
    Connect();
}

void Accelerometer::DetachScreen(Screen* pScreen)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (pScreen == nullptr || pScreen != m_pScreen) {
            return;
        }
        m_pScreen = nullptr;
    }
    // Outside the lock: a delivery that is running needs it to finish, and this waits
    // for that delivery.
    Disconnect();
}

void Accelerometer::StopReadings()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_pScreen = nullptr;
    }
    Disconnect();
}

AccelerometerState Accelerometer::GetAccelerometerState() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_LastReading;
}

int32_t Accelerometer::GetOrientation() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_iOrientation;
}

} // namespace hv
