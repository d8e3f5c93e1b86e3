#ifndef HV_PLATFORM_GAMEHOST_PF_H
#define HV_PLATFORM_GAMEHOST_PF_H

#include <cstdint>

#include "Vesk/CKernelNexo.h"
#include "engine/core/NoCopy.h"

namespace hv {

// The device part of the game host: the kernel module that gives the
// millisecond clock and task sleep. Built and released with the host.
class GameHost_pf : public NoCopy
{
public:
    GameHost_pf();
    virtual ~GameHost_pf();

    // The kernel's free-running millisecond clock (arbitrary origin, wraps at 2^32).
    uint32_t GetKernelMilliseconds() const;
    // Suspends the calling task for about ms milliseconds.
    void SleepMilliseconds(uint32_t ms) const;

    Tarvex::Vesk::CKernelNexo kernel;
};

} // namespace hv

#endif
