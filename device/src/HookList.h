#pragma once
// Running the hooks of device/DeviceHooks.h.
#include <cstdint>

namespace device {

void RunClockHooks(uint32_t fromMs, uint32_t toMs);
void RunResetHooks();

}  // namespace device
