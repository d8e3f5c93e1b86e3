// The kernel module's clock in both modes, sleep, and the kernel mutexes.
#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include "Vesk/CKernelNexo.h"
#include "device/DeviceHooks.h"
#include "tests/support/DeviceFixture.h"

namespace {

using Tarvex::Vesk::CKernelNexo;

class DeviceClockTest : public DeviceTest {};

TEST_F(DeviceClockTest, ManualClockMovesOnlyWhenTold)
{
    CKernelNexo kernel;
    // Both readings give 0, because reading the manual clock never advances it.
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 0u);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 0u);
    device::AdvanceClock(33);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 33u);
    kernel.TaskSleep(17);   // sleeping advances the clock instead of blocking
    // 33 from AdvanceClock plus 17 from the sleep makes 50, and NowMs reports the same 50.
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 50u);
    EXPECT_EQ(device::NowMs(), 50u);
}

TEST_F(DeviceClockTest, ManualClockWrapsAt32Bits)
{
    CKernelNexo kernel;
    device::SetManualClock(0xFFFFFFF0u);
    const uint32_t before = kernel.GetElapsedTimeAsMSecs();
    // 0xFFFFFFF0 + 0x20 is 0x1_0000_0010, and only its low 32 bits, 0x10, are kept.
    device::AdvanceClock(0x20);
    const uint32_t after = kernel.GetElapsedTimeAsMSecs();
    EXPECT_EQ(after, 0x10u);
    // Unsigned subtraction modulo 2^32 gives 0x10 - 0xFFFFFFF0 = 0x20, so intervals measured
    // across the wrap stay right.
    EXPECT_EQ(static_cast<uint32_t>(after - before), 0x20u) << "differences survive the wrap";
}

TEST_F(DeviceClockTest, CalendarFollowsTheClockMode)
{
    CKernelNexo kernel;
    device::SetManualClock(0);
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), device::kManualCalendarStart);
    device::AdvanceClock(1999);
    // 1999 ms is still only one whole second past the start, so the calendar counts whole seconds.
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), device::kManualCalendarStart + 1);

    device::SetClockMode(device::ClockMode::Real);
    int64_t const before = static_cast<int64_t>(std::time(nullptr));
    // In real mode the calendar must fall between two readings of the system time taken around it.
    int64_t const now = kernel.GetCalendarTimeAsSecs();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
}

TEST_F(DeviceClockTest, HooksSeeEveryManualStep)
{
    std::vector<std::pair<uint32_t, uint32_t>> steps;
    int id = device::AddClockHook([&](uint32_t from, uint32_t to) { steps.emplace_back(from, to); });
    CKernelNexo kernel;
    device::AdvanceClock(10);
    kernel.TaskSleep(5);
    device::SetManualClock(100);
    device::RemoveClockHook(id);
    device::AdvanceClock(1);
    // Each manual step reports (from, to): the advance from 0 to 10, the sleep from 10 to 15 and
    // the set from 15 to 100; the advance after removal adds nothing.
    std::vector<std::pair<uint32_t, uint32_t>> expected = {{0, 10}, {10, 15}, {15, 100}};
    EXPECT_EQ(steps, expected);

    int resets = 0;
    id = device::AddResetHook([&] { ++resets; });
    device::Reset();
    device::RemoveResetHook(id);
    device::Reset();
    // Only the first Reset, made while the hook was registered, counts.
    EXPECT_EQ(resets, 1);
}

TEST_F(DeviceClockTest, RealClockFollowsTimeAndSleepBlocks)
{
    device::SetClockMode(device::ClockMode::Real);
    // The manual value is set while the real clock is active, and it must still be 5 when manual
    // mode returns.
    device::SetManualClock(5);
    CKernelNexo kernel;
    const uint32_t start = kernel.GetElapsedTimeAsMSecs();
    kernel.TaskSleep(30);
    const uint32_t elapsed = kernel.GetElapsedTimeAsMSecs() - start;
    EXPECT_GE(elapsed, 30u);
    // The sleep must block for at least 30 ms; any elapsed time under 5 s passes.
    EXPECT_LT(elapsed, 5000u);
    device::SetClockMode(device::ClockMode::Manual);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), 5u) << "the manual clock kept its value";
}

TEST_F(DeviceClockTest, ResetGoesBackToTheRealClock)
{
    device::Reset();
    EXPECT_EQ(device::GetClockMode(), device::ClockMode::Real);
}

TEST_F(DeviceClockTest, KernelMutexExcludes)
{
    CKernelNexo kernel;
    Tarvex::Vesk::tMutexAttr attr;
    Tarvex::Vesk::tMutex mutex;
    ASSERT_EQ(kernel.InitMutexAttributeObject(attr), Tarvex::Vesk::kNoErr);
    ASSERT_EQ(kernel.InitMutex(mutex, attr), Tarvex::Vesk::kNoErr);
    long counter = 0;
    std::vector<std::thread> threads;
    // Four threads times 20000 increments makes 80000; any increment lost to an overlap would
    // leave the count lower.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                kernel.LockMutex(mutex);
                ++counter;
                kernel.UnlockMutex(mutex);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(counter, 80000);
    EXPECT_EQ(kernel.DeInitMutex(mutex), Tarvex::Vesk::kNoErr);
    EXPECT_EQ(kernel.DeInitMutexAttributeObject(attr), Tarvex::Vesk::kNoErr);
}

}  // namespace
