// The accelerometer: readings and orientation events, the kept reading turned to the
// screen, the update interval, and readings from the device's own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Vesk/CAccelerometerNexo.h"
#include "device/Device.h"
#include "engine/display/OrientationSensor.h"
#include "engine/display/Screen.h"
#include "engine/input/Accelerometer.h"
#include "tests/engine/input/TiltReporter.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using fixedtest::Raw;
using hv::Accelerometer;
using hv::AccelerometerState;
using hv::Fixed;
using hv::Screen;

// Every event an accelerometer sends, in order: reading (0) or orientation (1, value).
struct EventLog : hv::EventListener<Accelerometer> {
    // Readings may arrive on the device's thread, so every access to the log takes the mutex.
    void OnEventOccurred(Accelerometer*, hv::EventData const* data) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The orientation event carries the new orientation; every other event counts as one
        // reading.
        if (data->m_uEventId == Accelerometer::kEventOrientation)
            m_Orientations.push_back(static_cast<hv::OrientationEventData const*>(data)->m_uOrientation);
        else
            ++m_Readings;
    }
    std::vector<uint32_t> Orientations()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Orientations;
    }
    int Readings()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Readings;
    }
    std::mutex m_Mutex;
    std::vector<uint32_t> m_Orientations;
    int m_Readings = 0;
};

// z defaults to -1, the value a fresh accelerometer keeps, as a later test checks.
AccelerometerState Reading(Fixed x, Fixed y, Fixed z = Fixed(-1))
{
    AccelerometerState r;
    r.m_fX = x;
    r.m_fY = y;
    r.m_fZ = z;
    return r;
}

class AccelerometerTest : public DeviceTest {
protected:
    void TearDown() override
    {
        // Tests point the sensor singleton at a local accelerometer; clearing it keeps later tests
        // from reaching a destroyed one.
        hv::OrientationSensor::sm_pInstance = nullptr;
        DeviceTest::TearDown();
    }
};

TEST_F(AccelerometerTest, ReadingsFireOrientationChanges)
{
    struct Row {
        char const* name;
        AccelerometerState start; // brings the orientation where the row begins
        AccelerometerState reading;
        std::vector<uint32_t> fired;
        int32_t final;
    } const rows[] = {
        {"upright stays", Reading(0, 0), Reading(0, -1), {}, 0},
        {"upside down", Reading(0, 0), Reading(0, 1), {3}, 3},
        {"again upside down", Reading(0, 1), Reading(0, 1), {}, 3},
        {"two turns, x last", Reading(0, 1), Reading(-1, -1), {0, 1}, 1},
        {"flat", Reading(0, 0), Reading(0, 0, -1), {}, 0},
        {"exactly a half", Reading(0, 0), Reading(Raw(0x8000), Raw(-0x8000)), {}, 0},
        {"just over a half", Reading(0, 0), Reading(Raw(0x8001), 0), {2}, 2},
        {"just under minus a half", Reading(0, 1), Reading(0, Raw(-0x8001)), {0}, 0},
    };
    // Each row fires its start reading on a fresh accelerometer before the log listens, so only
    // the row's own reading is recorded. A component must pass a half strictly: raw 0x8000 changes
    // nothing, while 0x8001 does. Starting from 3, the reading (-1, -1) fires two changes, 0 and
    // then 1.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        Accelerometer a;
        a.FireAccelerometerEvent(r.start);
        EventLog log;
        a.AddEventListener(&log);
        a.FireAccelerometerEvent(r.reading);
        EXPECT_EQ(log.Orientations(), r.fired);
        // Every reading reaches the listener once as a reading event, with or without an
        // orientation change.
        EXPECT_EQ(log.Readings(), 1);
        EXPECT_EQ(a.GetOrientation(), r.final);
        a.RemoveEventListener(&log);
    }
}

TEST_F(AccelerometerTest, KeptReadingIsTurnedToTheScreen)
{
    struct Row {
        uint32_t screen;
        Fixed x, y;
    } const rows[] = {{0, 2, 3}, {1, -3, 2}, {2, 3, -2}, {3, -2, -3}};
    // The kept reading is turned by the screen's orientation. (2, 3) stays (2, 3) for 0 and
    // becomes (-3, 2) for 1, (3, -2) for 2 and (-2, -3) for 3. z is kept, and 5999 ms becomes 5
    // whole seconds.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.screen);
        Accelerometer a;
        Screen s(0, 480, 272, 480, 272);
        s.SetOrientation(r.screen);
        a.AttachScreen(&s);
        a.FireAccelerometerEvent(Accelerometer::MakeReading(2, 3, 4, 5999));
        AccelerometerState const kept = a.GetAccelerometerState();
        EXPECT_EQ(kept.m_fX, r.x);
        EXPECT_EQ(kept.m_fY, r.y);
        EXPECT_EQ(kept.m_fZ, Fixed(4));
        EXPECT_EQ(kept.m_fTime, Fixed(5));
        a.DetachScreen(&s);
    }
    Accelerometer fresh;
    EXPECT_EQ(fresh.GetAccelerometerState().m_fZ, Fixed(-1));
    EXPECT_EQ(fresh.GetAccelerometerState().m_fX, Fixed(0));
    EXPECT_TRUE(fresh.HasAccelerometer());
}

// MakeReading moves each integer 16 bits up into the fixed-point word and turns milliseconds into
// whole seconds, dropping the rest: 1999 gives 1 and 999 gives 0.
TEST_F(AccelerometerTest, PlatformReadingsBecomeRecords)
{
    struct Row {
        int32_t x, y, z;
        uint32_t time;
        Fixed fx, fy, fz, ftime;
    } const rows[] = {
        {1, -1, 0, 1999, 1, -1, 0, 1},
        {-3, 0, 2, 2000, -3, 0, 2, 2},
        {0, 0, 0, 999, 0, 0, 0, 0},
        // 16 bits up, wrapping like the device's 32-bit words.
        {0x8000, -0x8000, 0, 0xFFFFFFFFu, Raw(INT32_MIN), Raw(INT32_MIN), 0, Raw(static_cast<int32_t>(0x89370000u))},
    };
    for (Row const& r : rows) {
        // For the last row, 0xFFFFFFFF ms is 4294967 s, which is 0x418937. Shifted 16 bits up,
        // only 0x8937 stays, giving raw 0x89370000.
        AccelerometerState s = Accelerometer::MakeReading(r.x, r.y, r.z, r.time);
        EXPECT_EQ(s.m_uEventId, 0u);
        EXPECT_EQ(s.m_uValue, 0u);
        EXPECT_EQ(s.m_fX, r.fx) << r.x;
        EXPECT_EQ(s.m_fY, r.fy) << r.y;
        EXPECT_EQ(s.m_fZ, r.fz) << r.z;
        EXPECT_EQ(s.m_fTime, r.ftime) << r.time;
    }
}

TEST_F(AccelerometerTest, OnlyReadingsAreTaken)
{
    // Notify returns 0 for a message of the accelerometer group that is not a reading and ignores
    // it. A reading returns 1 and moves the orientation to 3.
    Accelerometer a;
    Tarvex::Vesk::tAccelerometerData d{0, 1, 0, 1, 0};
    Tarvex::Vesk::CAccelerometerMessage reading(d);
    Tarvex::Vesk::IEventMessage other(Tarvex::Vesk::kGroupAccelerometer | 0x002);
    EXPECT_EQ(a.Notify(other), 0);
    EXPECT_EQ(a.GetOrientation(), 0);
    EXPECT_EQ(a.Notify(reading), 1);
    EXPECT_EQ(a.GetOrientation(), 3);
}

TEST_F(AccelerometerTest, UpdateIntervalAndRate)
{
    Tarvex::Vesk::CAccelerometerNexo module;
    Accelerometer a;
    struct Get {
        uint32_t rate;
        int32_t raw;
    } const gets[] = {{1, 0x10000}, {10, 6553}, {60, 1092}, {65536, 1}, {70000, 0}};
    for (Get const& g : gets) {
        ASSERT_TRUE(module.SetAccelerometerRate(g.rate));
        EXPECT_EQ(a.GetUpdateInterval(), Raw(g.raw)) << g.rate;
    }

    struct Set {
        Fixed interval;
        uint32_t rate; // the rate after the call; 33 where the interval is refused
    } const sets[] = {
        {Fixed(1), 1},  {Raw(6554), 9}, {Raw(6553), 10}, {Raw(3), 21845}, {Raw(0x10001), 33},
        {Fixed(2), 33}, {Fixed(0), 33}, {Fixed(-1), 33}, {Raw(1), 33},    {Raw(2), 33},
    };
    // Each case starts from rate 33, so a refused interval shows as 33. An accepted interval
    // becomes 0x10000 divided by its raw value, truncated: 6554 gives 9, 6553 gives 10 and 3 gives
    // 21845. Intervals over a second, zero, negative, raw 1 and raw 2 are refused.
    for (Set const& s : sets) {
        SCOPED_TRACE(s.interval.ToDouble());
        module.SetAccelerometerRate(33);
        device::ClearDebugLines();
        a.SetUpdateInterval(s.interval);
        EXPECT_EQ(module.GetAccelerometerRate(), s.rate);
        std::vector<std::string> const lines = device::DebugLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].rfind("Accelerometer SetUpdateInterval: ", 0), 0u) << lines[0];
        EXPECT_EQ(lines.size(), s.rate == 33 ? 2u : 1u) << "a refusal says so";
    }
}

TEST_F(AccelerometerTest, ScreenFollowsTheDeviceThroughItsThread)
{
    Accelerometer a;
    hv::OrientationSensor::sm_pInstance = &a;
    Screen s(0, 480, 272, 480, 272);
    // No screen is attached yet, so the device's report is not delivered and the orientation stays
    // 0.
    device::SetAccelerometer(0, 1, 0);
    EXPECT_EQ(a.GetOrientation(), 0) << "no screen attached: the device is not listened to";

    a.AttachScreen(&s);
    s.EnableAutoOrientation(true);
    EventLog log;
    a.AddEventListener(&log);
    // Once the screen is attached and auto-orienting, the report (0, 1, 0) turns both the
    // accelerometer and the listening screen to 3.
    device::SetAccelerometer(0, 1, 0);
    EXPECT_EQ(s.GetOrientation(), 3u);
    // Only orientation 0 is now allowed, so the change to 2 reaches the accelerometer and its
    // listeners but not the screen.
    s.m_uAllowedOrientations = 0x1;
    device::SetAccelerometer(1, 0, 0);
    EXPECT_EQ(a.GetOrientation(), 2);
    EXPECT_EQ(s.GetOrientation(), 3u) << "orientation 2 is not allowed";
    // Turned by the screen's orientation after the listeners ran.
    EXPECT_EQ(a.GetAccelerometerState().m_fX, Fixed(-1));
    EXPECT_EQ(log.Readings(), 2);
    EXPECT_EQ(log.Orientations(), (std::vector<uint32_t>{3, 2}));

    s.EnableAutoOrientation(false);
    a.DetachScreen(&s);
    // After detaching, further reports are dropped.
    device::SetAccelerometer(-1, 0, 0);
    EXPECT_EQ(log.Readings(), 2) << "detached: no readings any more";
    a.RemoveEventListener(&log);
}

TEST_F(AccelerometerTest, EachReadingReachesTheAccelerometerItWasRegisteredFor)
{
    // No input service exists: the platform's callback must not look one up.
    Screen s1(0, 480, 272, 480, 272);
    Screen s2(0, 320, 240, 320, 240);
    Accelerometer a1;
    Accelerometer a2;
    EventLog log1, log2;
    a1.AddEventListener(&log1);
    a2.AddEventListener(&log2);
    // Each accelerometer gets the device's reports only from its own attach onward: a1 sees both
    // reports and a2 only the second. a1 goes to 2 on (1, 0, 0), and both then go to 1 on (-1, 0,
    // 0).
    a1.AttachScreen(&s1);
    device::SetAccelerometer(1, 0, 0);
    a2.AttachScreen(&s2);
    device::SetAccelerometer(-1, 0, 0);
    EXPECT_EQ(log1.Readings(), 2);
    EXPECT_EQ(log2.Readings(), 1);
    EXPECT_EQ(a1.GetOrientation(), 1);
    EXPECT_EQ(a2.GetOrientation(), 1);
    EXPECT_EQ(log1.Orientations(), (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(log2.Orientations(), (std::vector<uint32_t>{1}));
    // StopReadings ends a1's readings. Detaching a screen that a2 was never attached to leaves a2
    // listening, so only a2 counts the next report.
    a1.StopReadings();
    a2.DetachScreen(&s1); // not its screen: still attached
    device::SetAccelerometer(0, 1, 0);
    EXPECT_EQ(log1.Readings(), 2);
    EXPECT_EQ(log2.Readings(), 2);
    a1.RemoveEventListener(&log1);
    a2.RemoveEventListener(&log2);
}

TEST_F(AccelerometerTest, ReadingsNeverReachAHalfMadeOrGoneObject)
{
    // A device that reports without pause while accelerometers, screens and listeners
    // come and go on this thread, which reads what the readings write.
    TiltReporter reporter;
    // Watcher fails if it is called after the test marked it removed, and it counts calls
    // atomically since they arrive from the device thread.
    struct Watcher : hv::EventListener<Accelerometer> {
        void OnEventOccurred(Accelerometer*, hv::EventData const*) override
        {
            EXPECT_FALSE(gone.load()) << "called after it left the list";
            ++calls;
        }
        std::atomic<bool> gone{false};
        std::atomic<int> calls{0};
    };
    int calls = 0;
    for (int round = 0; round < 100; ++round) {
        Screen s(0, 480, 272, 480, 272);
        Accelerometer a;
        hv::OrientationSensor::sm_pInstance = &a;
        Watcher w;
        a.AddEventListener(&w);
        a.AttachScreen(&s);
        s.EnableAutoOrientation(true);
        // Read while the readings write, until at least one came (or half a second).
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        // Each round makes at least 20 reads, and keeps reading until the first call arrives or
        // half a second passes, so every round overlaps live readings.
        for (int i = 0; i < 20 || (w.calls == 0 && std::chrono::steady_clock::now() < until); ++i) {
            (void)a.GetAccelerometerState();
            (void)a.GetOrientation();
            (void)s.GetOrientation();
            std::this_thread::yield();
        }
        // The listener leaves the list before gone is set, so any call that sees gone was made
        // after removal.
        a.RemoveEventListener(&w);
        w.gone = true;
        calls += w.calls;
        // Both orders are safe: the screen leaves the list first, or the readings stop first.
        if (round % 2 == 0) {
            s.EnableAutoOrientation(false);
        } else {
            a.DetachScreen(&s);
            s.EnableAutoOrientation(false);
        }
        // The singleton is cleared each round before the accelerometer goes out of scope.
        hv::OrientationSensor::sm_pInstance = nullptr;
    }
    // Summed over all 100 rounds, at least one reading must have arrived, or the rounds would not
    // have overlapped any readings.
    EXPECT_GT(calls, 0) << "the readings did flow";
}

} // namespace
