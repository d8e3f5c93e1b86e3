#include "engine/core/StopWatch.h"

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hv::StopWatch;

TEST(StopWatch, FrameTimeMode)
{
    StopWatch w;
    EXPECT_FALSE(w.IsRunning());
    w.Update(50);  // stopped: nothing counts
    EXPECT_EQ(w.m_uElapsedMs, 0u);
    EXPECT_EQ(w.m_uTicks, 0u);

    w.Start();
    w.Update(33);
    w.Update(34);
    EXPECT_EQ(w.m_uElapsedMs, 67u);
    EXPECT_EQ(w.m_uTicks, 2u);

    w.Start();  // already running: no restart
    EXPECT_EQ(w.m_uElapsedMs, 67u);

    w.Pause();
    w.Pause();
    w.Update(100);
    EXPECT_EQ(w.m_uElapsedMs, 67u);
    w.Resume();  // one resume undoes any number of pauses
    w.Update(10);
    EXPECT_EQ(w.m_uElapsedMs, 77u);
    EXPECT_EQ(w.m_uTicks, 3u);
}

TEST(StopWatch, StartClearsPausedAndZeroes)
{
    StopWatch w;
    w.Pause();  // paused before it was ever started
    w.m_uElapsedMs = 500;
    w.m_uTicks = 9;
    w.Start();
    EXPECT_FALSE(w.IsPaused());
    EXPECT_EQ(w.m_uElapsedMs, 0u);
    EXPECT_EQ(w.m_uTicks, 0u);
    w.Update(20);
    EXPECT_EQ(w.GetElapsedMs(), 20u);
}

class StopWatchHostClock : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetClockMode(device::ClockMode::Manual);
        hv::GameHost::Create();
    }
    void TearDown() override
    {
        hv::GameHost::Destroy();
        DeviceTest::TearDown();
    }
};

TEST_F(StopWatchHostClock, AddsTheHostClockSinceTheLastReading)
{
    hv::GameHost* host = hv::GameHost::s_pGameHost;
    device::AdvanceClock(1000);
    host->Update();

    StopWatch w;
    w.m_bUseHostClock = 1;
    w.m_uElapsedMs = 123;  // host-clock mode keeps the elapsed time on start
    w.Start();
    EXPECT_EQ(w.m_uStartTime, 1000u);
    EXPECT_EQ(w.m_uElapsedMs, 123u);

    device::AdvanceClock(40);
    host->Update();
    w.Update(9999);  // the given dt is not used in this mode
    EXPECT_EQ(w.m_uElapsedMs, 163u);
    EXPECT_EQ(w.m_uStartTime, 1040u);
    EXPECT_EQ(w.m_uTicks, 1u);
}

} // namespace
