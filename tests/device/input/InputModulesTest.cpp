// The device's input modules: buttons polled one change at a time, the touch queue fed
// through the event module, and accelerometer readings delivered on the device's thread.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Vesk/CAccelerometerNexo.h"
#include "Vesk/CButtonNexo.h"
#include "Vesk/CEventNexo.h"
#include "Vesk/CTouchEventQueue.h"
#include "device/Device.h"
#include "tests/support/DeviceFixture.h"

using namespace Tarvex::Vesk;

namespace {

using InputModulesTest = DeviceTest;

TEST_F(InputModulesTest, ButtonPollsTakeOneChangeEach)
{
    CButtonNexo buttons;
    EXPECT_EQ(buttons.GetButtonState2().buttonState, 0u);
    // A press and its release between two polls are seen one poll apart.
    device::PushButtons(kButtonA | kButtonLeft);
    device::PushButtons(kButtonLeft);
    device::PushButtons(0);
    struct Poll {
        uint32_t state;
        uint32_t transition;
    } const expected[] = {{0x18, 0x18}, {0x08, 0x10}, {0, 0x08}, {0, 0}};
    for (Poll const& p : expected) {
        tButtonData2 d = buttons.GetButtonState2();
        EXPECT_EQ(d.buttonState, p.state);
        EXPECT_EQ(d.buttonTransition, p.transition);
    }
    device::PushButtons(0xFFFFFFFFu);
    EXPECT_EQ(CButtonNexo().GetButtonState2().buttonState, 0xFFFFFFFFu) << "one set of buttons for every object";
    // device::Reset clears the shared button state, so an object created earlier also reads zero
    // afterwards.
    device::Reset();
    EXPECT_EQ(buttons.GetButtonState2().buttonState, 0u);
}

class RegisteredQueue {
public:
    // Registration goes through a temporary CEventNexo and the queue is unregistered in the
    // destructor, so delivery to the queue ends before the queue is destroyed.
    RegisteredQueue() { CEventNexo().RegisterEventListener(&queue); }
    ~RegisteredQueue() { CEventNexo().UnregisterEventListener(&queue); }
    std::vector<tTouchData> TakeAll()
    {
        std::vector<tTouchData> out;
        tTouchData d;
        // TakeAll drains the queue front to back, leaving it empty.
        while (queue.Front(d)) {
            out.push_back(d);
            queue.PopFront();
        }
        return out;
    }
    CTouchEventQueue queue;
};

TEST_F(InputModulesTest, TouchQueueCollectsRecordsInOrder)
{
    device::AdvanceClock(1234);
    device::PushTouch(10, 20, true);
    device::AdvanceClock(5);
    device::PushTouch(11, 21, true);
    device::PushTouch(12, 22, false);
    {
        // The touches were pushed before this queue was registered, yet all three are delivered to
        // it.
        RegisteredQueue r;
        std::vector<tTouchData> got = r.TakeAll();
        ASSERT_EQ(got.size(), 3u);
        struct Row {
            uint16_t state, x, y;
            uint32_t time1, time2;
        } const rows[] = {{100, 10, 20, 1, 234000}, {100, 11, 21, 1, 239000}, {0, 12, 22, 1, 239000}};
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].state, rows[i].state) << i;
            EXPECT_EQ(got[i].x, rows[i].x) << i;
            EXPECT_EQ(got[i].y, rows[i].y) << i;
            EXPECT_EQ(got[i].padding, 0) << i;
            EXPECT_EQ(got[i].time1, rows[i].time1) << i;
            EXPECT_EQ(got[i].time2, rows[i].time2) << i;
        }
    }
    // An unregistered queue hears nothing.
    CTouchEventQueue alone;
    device::PushTouch(1, 1, true);
    EXPECT_TRUE(alone.IsEmpty());
}

TEST_F(InputModulesTest, HeldStylusIsSampledEveryPeriod)
{
    RegisteredQueue r;
    device::PushTouch(30, 40, true);
    // The press itself gives one record at once. Further records for a held stylus come only from
    // period sampling.
    ASSERT_EQ(r.TakeAll().size(), 1u);
    // Not yet a period later: nothing new.
    device::AdvanceClock(kTouchSamplePeriodMs - 1);
    EXPECT_TRUE(r.TakeAll().empty());
    device::AdvanceClock(1);
    std::vector<tTouchData> got = r.TakeAll();
    ASSERT_EQ(got.size(), 1u) << "one sample per read, however long the wait";
    EXPECT_EQ(got[0].state, kTouchStateDown);
    EXPECT_EQ(got[0].x, 30);
    EXPECT_EQ(got[0].y, 40);
    // Once up, the stylus is silent.
    device::PushTouch(30, 40, false);
    // Lifting the stylus gives exactly one up record, after which no more samples arrive.
    EXPECT_EQ(r.TakeAll().size(), 1u);
    device::AdvanceClock(100);
    EXPECT_TRUE(r.TakeAll().empty());
}

TEST_F(InputModulesTest, FullTouchQueueDropsTheOldestAndCounts)
{
    RegisteredQueue r;
    size_t const extra = 5;
    // Pushing five more touches than the capacity drops the five oldest, so the queue's front is
    // the touch with x = 5.
    for (size_t i = 0; i < kTouchQueueCapacity + extra; ++i)
        device::PushTouch(static_cast<int>(i), 0, true);
    EXPECT_EQ(r.queue.Size(), kTouchQueueCapacity);
    EXPECT_EQ(r.queue.TakeDroppedCount(), extra);
    // Reading the dropped count resets it to zero.
    EXPECT_EQ(r.queue.TakeDroppedCount(), 0u);
    tTouchData first;
    ASSERT_TRUE(r.queue.Front(first));
    EXPECT_EQ(first.x, extra);
    r.queue.Clear();
    EXPECT_TRUE(r.queue.IsEmpty());
    EXPECT_FALSE(r.queue.PopFront());
}

// Records every reading with the thread it came on.
class ReadingListener : public IEventListener {
public:
    ReadingListener() : IEventListener(&kAllAccelerometerEvents, 1) {}
    // Notify runs on the device's thread, so the mutex guards both vectors against the test thread
    // reading them.
    tEventStatus Notify(const IEventMessage& message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_readings.push_back(static_cast<const CAccelerometerMessage&>(message).GetAccelerometerData());
        m_threads.push_back(std::this_thread::get_id());
        // When m_pUnregisterFrom is set, the listener unregisters itself from inside its own
        // delivery.
        if (m_pUnregisterFrom != nullptr)
            m_pUnregisterFrom->UnregisterEventListener(this);
        return kEventStatusOKConsumed;
    }
    std::vector<tAccelerometerData> Readings()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_readings;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }
    CAccelerometerNexo* m_pUnregisterFrom = nullptr;

private:
    std::mutex m_mutex;
    std::vector<tAccelerometerData> m_readings;
    std::vector<std::thread::id> m_threads;
};

TEST_F(InputModulesTest, ReadingsReachListenersOnTheDeviceThreadBeforeInjectionReturns)
{
    // This reading arrives before any listener exists and is not kept for later ones.
    device::SetAccelerometer(9, 9, 9); // nobody listens: lost
    CAccelerometerNexo module;
    ReadingListener listener;
    module.RegisterEventListener(&listener);
    module.RegisterEventListener(&listener);
    device::AdvanceClock(2500);
    device::SetAccelerometer(1, -2, 3);
    device::SetAccelerometer(-4, 5, -6);
    // No wait is needed here: both readings have already been delivered by the time
    // SetAccelerometer returns.
    std::vector<tAccelerometerData> got = listener.Readings();
    ASSERT_EQ(got.size(), 2u) << "each reading once, to a listener registered twice";
    EXPECT_EQ(got[0].x, 1);
    EXPECT_EQ(got[0].y, -2);
    EXPECT_EQ(got[0].z, 3);
    // The reading's time is the device clock at the moment of injection, 2500 ms here, and
    // sequence numbers rise by one per reading.
    EXPECT_EQ(got[0].time, 2500u);
    EXPECT_EQ(got[1].sequence, got[0].sequence + 1);
    EXPECT_EQ(got[1].z, -6);
    for (std::thread::id id : listener.Threads())
        EXPECT_NE(id, std::this_thread::get_id());
    // The module also keeps the latest reading for polling.
    EXPECT_EQ(module.GetAccelerometerData().x, -4);

    module.UnregisterEventListener(&listener);
    device::SetAccelerometer(7, 7, 7);
    EXPECT_EQ(listener.Readings().size(), 2u);
}

TEST_F(InputModulesTest, ListenerMayUnregisterItselfAndDestroyedModuleForgetsItsListeners)
{
    CAccelerometerNexo module;
    ReadingListener once;
    once.m_pUnregisterFrom = &module;
    module.RegisterEventListener(&once);
    device::SetAccelerometer(1, 1, 1);
    device::SetAccelerometer(2, 2, 2);
    // After unregistering itself during the first delivery, the listener misses the second
    // reading.
    EXPECT_EQ(once.Readings().size(), 1u);

    ReadingListener kept;
    {
        CAccelerometerNexo shortLived;
        shortLived.RegisterEventListener(&kept);
    }
    device::SetAccelerometer(3, 3, 3);
    // Once the module that registered it has been destroyed, the listener hears nothing more.
    EXPECT_TRUE(kept.Readings().empty());
}

TEST_F(InputModulesTest, UnregisterWaitsForARunningDelivery)
{
    // A listener that is slow inside Notify: Unregister from another thread must not
    // return while that call is still running.
    class Slow : public IEventListener {
    public:
        Slow() : IEventListener(&kAllAccelerometerEvents, 1) {}
        tEventStatus Notify(const IEventMessage&) override
        {
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            inside = false;
            return kEventStatusOK;
        }
        std::atomic<bool> inside{false};
    } slow;
    CAccelerometerNexo module;
    module.RegisterEventListener(&slow);
    std::thread injector([] { device::SetAccelerometer(1, 2, 3); });
    // The test spins until the injector's delivery is inside Notify, so Unregister is sure to
    // overlap a running call.
    while (!slow.inside)
        std::this_thread::yield();
    module.UnregisterEventListener(&slow);
    EXPECT_FALSE(slow.inside);
    // The join makes sure the injection has finished before slow and module go out of scope.
    injector.join();
}

TEST_F(InputModulesTest, RateIsKeptAndZeroRefused)
{
    CAccelerometerNexo a;
    CAccelerometerNexo b;
    EXPECT_EQ(a.GetAccelerometerRate(), kDefaultAccelerometerRate);
    EXPECT_TRUE(a.SetAccelerometerRate(60));
    // The rate is shared by every module object, so a value set through a is read back through b.
    EXPECT_EQ(b.GetAccelerometerRate(), 60u);
    // Zero is refused and the previous value of 60 stays in place.
    EXPECT_FALSE(b.SetAccelerometerRate(0));
    EXPECT_EQ(a.GetAccelerometerRate(), 60u);
    device::Reset();
    // device::Reset restores the default rate.
    EXPECT_EQ(a.GetAccelerometerRate(), kDefaultAccelerometerRate);
}

} // namespace
