#ifndef HV_CORE_GAMEHOST_H
#define HV_CORE_GAMEHOST_H

// The engine's single source of time and randomness: the millisecond clock of
// the running title (time since the host was created), the frame time, task
// sleep, and the seed of the one pseudo-random generator (the C library's
// rand/srand) that every random choice of the program draws from.
//
// The frame's time stamp and frame time are read directly:
//   hv::GameHost::s_pGameHost->currentTime, ->frameTime
// All clock arithmetic is unsigned 32-bit and wraps after about 49.7 days.

#include <cstdint>

#include "engine/platform/GameHost_pf.h"

namespace hv {

class GameHost : public GameHost_pf
{
public:
    static GameHost* s_pGameHost;

    // Creates the host if there is none (a second call does nothing).
    static void Create();
    static void Destroy();

    virtual ~GameHost();

    // Once per frame, before anything reads the time: advances currentTime and frameTime.
    void Update();
    // Milliseconds since construction, read fresh (not the frame's time stamp).
    uint32_t GetCurrentMilliseconds() const;
    // Blocks the calling task for about ms milliseconds.
    void Sleep(uint32_t ms) const;

    // The generator is program-wide, so these need no host instance; they may be
    // called as hv::GameHost::GetRandomU32(n) or through s_pGameHost.
    static void SetRandomSeed(uint32_t seed);
    // Seeds from the device's calendar time in seconds and returns the seed, so a
    // caller can store it and replay the same sequence later.
    static uint32_t GenerateRandomSeed();
    // rand() modulo bound: 0..bound-1. A bound of 0 gives 0 (with a diagnostic).
    static uint32_t GetRandomU32(uint32_t bound);
    // Tests script the draws: while set, GetRandomU32 asks this instead (null: rand()).
    typedef uint32_t (*RandomSource)(uint32_t bound);
    static void SetRandomSource(RandomSource source);

    uint32_t startTime;     // kernel clock at construction: origin of the host clock
    uint32_t frameCount;    // frames counted by Update
    uint32_t previousTime;  // time stamp of the previous frame
    uint32_t currentTime;   // time stamp of the current frame, ms since construction
    uint32_t frameTime;     // currentTime - previousTime: the frame's dt
    uint8_t framesPerSecond;  // target rate of the title's frame throttle (60)
    uint8_t ticksPerFrame;    // nominal frame length in 1/60 s (1)

private:
    GameHost();
};

} // namespace hv

#endif
