// The device half of hv::Accelerometer: the platform module and its listener.
#include "engine/platform/Accelerometer_pf.h"

#include "Vesk/CAccelerometerNexo.h"
#include "Vesk/IEventListener.h"

namespace hv {

uint32_t const kACCListenerTypes[1] = {Tarvex::Vesk::kAllAccelerometerEvents};

// The platform calls a listener object; this one passes the call to the accelerometer
// it was made for.
class Accelerometer_pf::Relay : public Tarvex::Vesk::IEventListener {
public:
    explicit Relay(Accelerometer_pf& owner) : IEventListener(kACCListenerTypes, 1), m_Owner(owner) {}
    Tarvex::Vesk::tEventStatus Notify(Tarvex::Vesk::IEventMessage const& message) override
    {
        return m_Owner.Notify(message);
    }

private:
    Accelerometer_pf& m_Owner;
};

Accelerometer_pf::Accelerometer_pf()
    : m_pModule(std::make_unique<Tarvex::Vesk::CAccelerometerNexo>()), m_pRelay(std::make_unique<Relay>(*this)),
      m_bConnected(false)
{
}

Accelerometer_pf::~Accelerometer_pf()
{
    Disconnect();
}

void Accelerometer_pf::Connect()
{
    if (!m_bConnected) {
        m_pModule->RegisterEventListener(m_pRelay.get());
        m_bConnected = true;
    }
}

void Accelerometer_pf::Disconnect()
{
    if (m_bConnected) {
        m_pModule->UnregisterEventListener(m_pRelay.get());
        m_bConnected = false;
    }
}

uint32_t Accelerometer_pf::GetRate() const
{
    return m_pModule->GetAccelerometerRate();
}

bool Accelerometer_pf::SetRate(uint32_t rate)
{
    return m_pModule->SetAccelerometerRate(rate);
}

AccelerometerState Accelerometer_pf::MakeReading(int32_t x, int32_t y, int32_t z, uint32_t timeMs)
{
    // Each word shifted up by 16 bits, wrapping as the device's would.
    AccelerometerState r;
    r.m_fX = Fixed(x);
    r.m_fY = Fixed(y);
    r.m_fZ = Fixed(z);
    r.m_fTime = Fixed(timeMs / 1000u);
    return r;
}

int32_t Accelerometer_pf::Notify(Tarvex::Vesk::IEventMessage const& message)
{
    if (message.GetEventType() != Tarvex::Vesk::kAccelerometerDataChanged) {
        return 0;
    }
    Tarvex::Vesk::tAccelerometerData const& d =
        static_cast<Tarvex::Vesk::CAccelerometerMessage const&>(message).GetAccelerometerData();
    FireAccelerometerEvent(MakeReading(d.x, d.y, d.z, d.time));
    return 1;
}

} // namespace hv
