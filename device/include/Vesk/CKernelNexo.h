#pragma once
// The kernel module: the millisecond clock, the calendar time, task sleep and mutexes.
//
// The clock follows the device's clock mode (device/Device.h): the real monotonic
// clock, or the manual clock that tests and the host step by hand. Under the manual
// clock TaskSleep does not block; it advances the clock by the given time instead.
//
// Mutexes are plain pthread mutexes owned by the caller:
//   tMutexAttr attr; kernel.InitMutexAttributeObject(attr);
//   tMutex m;        kernel.InitMutex(m, attr);
//   kernel.LockMutex(m); ... kernel.UnlockMutex(m);
//   kernel.DeInitMutex(m); kernel.DeInitMutexAttributeObject(attr);
// Every call returns kNoErr (0) on success, the pthread error number otherwise.
#include <cstdint>
#include <pthread.h>

namespace Tarvex {
namespace Vesk {

typedef int tErrType;
const tErrType kNoErr = 0;

typedef pthread_mutex_t tMutex;
typedef pthread_mutexattr_t tMutexAttr;

class CKernelNexo {
public:
    CKernelNexo();
    ~CKernelNexo();

    // Milliseconds since an arbitrary origin; wraps after about 49.7 days.
    uint32_t GetElapsedTimeAsMSecs() const;
    // Blocks for about ms milliseconds (manual clock: advances it by ms).
    void TaskSleep(uint32_t ms) const;
    // The calendar time in seconds since 1970 (UTC). Under the manual clock it starts
    // at a fixed moment and follows that clock.
    int64_t GetCalendarTimeAsSecs() const;

    tErrType InitMutexAttributeObject(tMutexAttr& attr) const;
    tErrType DeInitMutexAttributeObject(tMutexAttr& attr) const;
    tErrType InitMutex(tMutex& mutex, const tMutexAttr& attr) const;
    tErrType LockMutex(tMutex& mutex) const;
    tErrType UnlockMutex(tMutex& mutex) const;
    tErrType DeInitMutex(tMutex& mutex) const;
};

} // namespace Vesk
} // namespace Tarvex
