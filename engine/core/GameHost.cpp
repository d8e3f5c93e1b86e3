/*
 * Implements the program-wide host. Create makes the one instance behind s_pGameHost and Destroy
 * frees it. The clock counts from the kernel time taken at construction, and random draws come
 * from rand() or from an installed source. Update must run once per frame to keep currentTime and
 * frameTime current.
 */
#include "engine/core/GameHost.h"

#include <cstdlib>

#include "engine/platform/Debug_pf.h"

namespace hv {

GameHost* GameHost::s_pGameHost = nullptr;

GameHost::GameHost()
    : startTime(0), frameCount(0), previousTime(0), currentTime(0), frameTime(0), framesPerSecond(60),
      ticksPerFrame(1)
{
    SetRandomSeed(GetCalendarSeconds());
    startTime = GetKernelMilliseconds();
}

GameHost::~GameHost()
{
}

void GameHost::Create()
{
    if (s_pGameHost == nullptr)
        s_pGameHost = new GameHost();
}

void GameHost::Destroy()
{
    delete s_pGameHost;
    s_pGameHost = nullptr;
}

void GameHost::Update()
{
    ++frameCount;
    // Unsigned subtraction keeps frameTime right across a clock wrap. On the first Update
    // previousTime is 0, so frameTime is the whole time since construction.
    previousTime = currentTime;
    currentTime = GetCurrentMilliseconds();
    frameTime = currentTime - previousTime;
}

uint32_t GameHost::GetCurrentMilliseconds() const
{
    return GetKernelMilliseconds() - startTime;
}

void GameHost::Sleep(uint32_t ms) const
{
    SleepMilliseconds(ms);
}

void GameHost::SetRandomSeed(uint32_t seed)
{
    std::srand(seed);
}

uint32_t GameHost::GenerateRandomSeed()
{
    uint32_t seed = GetCalendarSeconds();
    SetRandomSeed(seed);
    return seed;
}

namespace {
GameHost::RandomSource s_randomSource = nullptr;
} // namespace

void GameHost::SetRandomSource(RandomSource source)
{
    s_randomSource = source;
}

uint32_t GameHost::GetRandomU32(uint32_t bound)
{
    if (bound == 0) {
        AutomationPrintf("GameHost: GetRandomU32 with a bound of 0");
        return 0;
    }
    if (s_randomSource != nullptr)
        return s_randomSource(bound) % bound;
    return static_cast<uint32_t>(std::rand()) % bound;
}

} // namespace hv
