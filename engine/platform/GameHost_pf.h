#ifndef HV_PLATFORM_GAMEHOST_PF_H
#define HV_PLATFORM_GAMEHOST_PF_H

#include <cstdint>
#include <memory>

#include "engine/core/NoCopy.h"

namespace Tarvex {
namespace Vesk {
class CKernelNexo;
}
} // namespace Tarvex

namespace hv {

// The device part of the game host: the kernel module that gives the
// millisecond clock, the calendar time and task sleep. Built and released with the host.
class GameHost_pf : public NoCopy
{
public:
    GameHost_pf();
    virtual ~GameHost_pf();

    // The kernel's free-running millisecond clock (arbitrary origin, wraps at 2^32).
    uint32_t GetKernelMilliseconds() const;
    // Suspends the calling task for about ms milliseconds.
    void SleepMilliseconds(uint32_t ms) const;
    // The device's calendar time in whole seconds, truncated to 32 bits. Asked of the
    // kernel module rather than the C library, so a device whose clock is stepped by
    // hand gives the same seeds on every run. Needs no host.
    static uint32_t GetCalendarSeconds();

private:
    std::unique_ptr<Tarvex::Vesk::CKernelNexo> m_pKernel;
};

} // namespace hv

#endif
