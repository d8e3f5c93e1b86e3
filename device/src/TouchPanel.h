#pragma once
// The touch screen: turns the stylus events the control side queued into touch
// records raised through the event module, and samples a stylus held down.
#include <cstdint>

namespace device {

// Raises, in order, every stylus event queued so far; with none and the stylus down,
// one record of its position when kTouchSamplePeriodMs have passed since the last.
// Called whenever a touch queue is read; not from inside a listener's Notify.
void PumpTouchPanel();

} // namespace device
