// The accelerometer module: a handle on the device's accelerometer.
#include "Vesk/CAccelerometerNexo.h"

#include "AccelerometerDriver.h"
#include "device/DeviceInput.h"

namespace Tarvex {
namespace Vesk {

using device::AccelerometerDriver;

// Each object takes its own handle from the driver when built, and the destructor hands that same
// handle back.
CAccelerometerNexo::CAccelerometerNexo() : m_uHandle(AccelerometerDriver::Get().NewHandle())
{
}

CAccelerometerNexo::~CAccelerometerNexo()
{
    AccelerometerDriver::Get().ForgetHandle(m_uHandle);
}

tEventStatus CAccelerometerNexo::RegisterEventListener(IEventListener* listener)
{
    // Registration is tied to this object's handle and always reports OK.
    AccelerometerDriver::Get().Register(m_uHandle, listener);
    return kEventStatusOK;
}

tEventStatus CAccelerometerNexo::UnregisterEventListener(IEventListener* listener)
{
    // Unregistering passes only the listener, not this object's handle, and always reports OK.
    AccelerometerDriver::Get().Unregister(listener);
    return kEventStatusOK;
}

uint32_t CAccelerometerNexo::GetAccelerometerRate() const
{
    // The rate lives in the driver, so every object reads and sets the same value; SetRate's
    // result is passed through.
    return AccelerometerDriver::Get().Rate();
}

bool CAccelerometerNexo::SetAccelerometerRate(uint32_t readingsPerSecond)
{
    return AccelerometerDriver::Get().SetRate(readingsPerSecond);
}

tAccelerometerData CAccelerometerNexo::GetAccelerometerData() const
{
    // The current reading is fetched directly rather than through the handle, and its fields are
    // copied in order: x, y, z, sequence, time.
    device::AccelReading r = device::CurrentAccelerometer();
    return tAccelerometerData{r.x, r.y, r.z, r.sequence, r.timeMs};
}

} // namespace Vesk
} // namespace Tarvex
