// The kernel module: clock, sleep and mutexes.
#include "Vesk/CKernelNexo.h"

#include <cerrno>
#include <ctime>

#include "DeviceState.h"

namespace Tarvex {
namespace Vesk {

CKernelNexo::CKernelNexo()
{
}
CKernelNexo::~CKernelNexo()
{
}

uint32_t CKernelNexo::GetElapsedTimeAsMSecs() const
{
    return device::NowMs();
}

int64_t CKernelNexo::GetCalendarTimeAsSecs() const
{
    return device::CalendarSeconds();
}

void CKernelNexo::TaskSleep(uint32_t ms) const
{
    // On the manual clock, sleeping advances the clock by ms and returns at once.
    if (device::GetClockMode() == device::ClockMode::Manual) {
        device::AdvanceManualClock(ms);
        return;
    }
    timespec req;
    // The wait is split into seconds and nanoseconds, so 1500 ms becomes 1 s and 500000000 ns.
    req.tv_sec = static_cast<time_t>(ms / 1000u);
    req.tv_nsec = static_cast<long>(ms % 1000u) * 1000000L;
    // When a signal interrupts nanosleep, it writes the time left back into req, so the loop waits
    // only for the rest; any other error ends the wait.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}

tErrType CKernelNexo::InitMutexAttributeObject(tMutexAttr& attr) const
{
    // Each mutex call returns the pthread result code as is, 0 on success.
    return pthread_mutexattr_init(&attr);
}

tErrType CKernelNexo::DeInitMutexAttributeObject(tMutexAttr& attr) const
{
    return pthread_mutexattr_destroy(&attr);
}

tErrType CKernelNexo::InitMutex(tMutex& mutex, const tMutexAttr& attr) const
{
    return pthread_mutex_init(&mutex, &attr);
}

tErrType CKernelNexo::LockMutex(tMutex& mutex) const
{
    return pthread_mutex_lock(&mutex);
}

tErrType CKernelNexo::UnlockMutex(tMutex& mutex) const
{
    return pthread_mutex_unlock(&mutex);
}

tErrType CKernelNexo::DeInitMutex(tMutex& mutex) const
{
    return pthread_mutex_destroy(&mutex);
}

} // namespace Vesk
} // namespace Tarvex
