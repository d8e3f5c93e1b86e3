#include "engine/core/GameHost.h"

#include <cstdlib>
#include <vector>

#include "device/Device.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hv::GameHost;

class GameHostTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetClockMode(device::ClockMode::Manual);
    }
    void TearDown() override
    {
        GameHost::Destroy();
        DeviceTest::TearDown();
    }
};

TEST_F(GameHostTest, CreateOnceDestroyClears)
{
    GameHost::Destroy();  // nothing to destroy
    EXPECT_EQ(GameHost::s_pGameHost, nullptr);
    GameHost::Create();
    GameHost* first = GameHost::s_pGameHost;
    ASSERT_NE(first, nullptr);
    GameHost::Create();
    EXPECT_EQ(GameHost::s_pGameHost, first);
    EXPECT_EQ(first->framesPerSecond, 60);
    EXPECT_EQ(first->ticksPerFrame, 1);
    EXPECT_EQ(first->frameCount, 0u);
    EXPECT_EQ(first->currentTime, 0u);
    GameHost::Destroy();
    EXPECT_EQ(GameHost::s_pGameHost, nullptr);
}

TEST_F(GameHostTest, FrameTimeAcrossTheClockWrap)
{
    device::SetManualClock(0xFFFFFF00u);  // the host is created shortly before the wrap
    GameHost::Create();
    GameHost* host = GameHost::s_pGameHost;

    struct Step { uint32_t advance, current, frame; };
    const Step steps[] = {
        {100, 100, 100},  // the first frame covers the time since construction
        {200, 300, 200},  // crosses the kernel clock's 2^32 wrap
        {0, 300, 0},
        {33, 333, 33},
    };
    uint32_t frames = 0;
    for (const Step& s : steps) {
        device::AdvanceClock(s.advance);
        host->Update();
        ++frames;
        EXPECT_EQ(host->currentTime, s.current);
        EXPECT_EQ(host->frameTime, s.frame);
        EXPECT_EQ(host->frameCount, frames);
    }
    device::AdvanceClock(7);
    EXPECT_EQ(host->GetCurrentMilliseconds(), 340u);  // read fresh, not the frame stamp
    EXPECT_EQ(host->currentTime, 333u);

    // The host's own clock wraps too: frame time stays the unsigned difference.
    host->currentTime = 0xFFFFFFF0u;
    device::AdvanceClock(10);
    host->Update();
    EXPECT_EQ(host->frameTime, 350u - 0xFFFFFFF0u);
    EXPECT_EQ(host->frameTime, 366u);
}

TEST_F(GameHostTest, SleepUsesTheKernel)
{
    GameHost::Create();
    uint32_t before = GameHost::s_pGameHost->GetCurrentMilliseconds();
    GameHost::s_pGameHost->Sleep(25);  // the manual clock advances instead of blocking
    EXPECT_EQ(GameHost::s_pGameHost->GetCurrentMilliseconds() - before, 25u);
}

TEST_F(GameHostTest, RandomNumbersReplayFromASeed)
{
    GameHost::SetRandomSeed(1);
    EXPECT_EQ(std::rand(), 1804289383);
    EXPECT_EQ(std::rand(), 846930886);
    EXPECT_EQ(std::rand(), 1681692777);

    std::vector<uint32_t> first, second;
    GameHost::SetRandomSeed(99);
    for (int i = 0; i < 20; ++i)
        first.push_back(GameHost::GetRandomU32(7));
    GameHost::SetRandomSeed(99);
    for (int i = 0; i < 20; ++i)
        second.push_back(GameHost::GetRandomU32(7));
    EXPECT_EQ(first, second);
    for (uint32_t v : first)
        EXPECT_LT(v, 7u);

    GameHost::SetRandomSeed(1);
    EXPECT_EQ(GameHost::GetRandomU32(1000), 1804289383u % 1000u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(GameHost::GetRandomU32(1), 0u);

    device::ClearDebugLines();
    EXPECT_EQ(GameHost::GetRandomU32(0), 0u);  // no division by zero
    EXPECT_FALSE(device::DebugLines().empty());
}

TEST_F(GameHostTest, GenerateRandomSeedSeedsWithTheReturnedValue)
{
    uint32_t seed = GameHost::GenerateRandomSeed();
    int afterGenerate = std::rand();
    GameHost::SetRandomSeed(seed);
    EXPECT_EQ(std::rand(), afterGenerate);
    EXPECT_GT(seed, 1600000000u);  // calendar seconds
}

TEST_F(GameHostTest, SeedsComeFromTheDevicesCalendarSoScriptedRunsRepeat)
{
    // The manual clock's calendar starts at a fixed moment and follows that clock.
    uint32_t const start = static_cast<uint32_t>(device::kManualCalendarStart);
    EXPECT_EQ(GameHost::GenerateRandomSeed(), start);
    device::AdvanceClock(2999);
    EXPECT_EQ(GameHost::GenerateRandomSeed(), start + 2);

    // Creating the host seeds the generator the same way.
    device::SetManualClock(0);
    GameHost::Create();
    int const first = std::rand();
    GameHost::SetRandomSeed(start);
    EXPECT_EQ(std::rand(), first);
}

} // namespace
