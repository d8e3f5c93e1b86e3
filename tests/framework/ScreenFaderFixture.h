#ifndef TESTS_FRAMEWORK_SCREENFADERFIXTURE_H
#define TESTS_FRAMEWORK_SCREENFADERFIXTURE_H

// A screen fader over the engine's fader, registered while it lives, with the frame
// clock it follows: the manual device clock through the game host. Frames run as the
// title runs them: the clock, the scripts, then the windows (the fader among them).
#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/display/Fader.h"
#include "framework/sequencer/ScreenFader.h"
#include "tests/support/DeviceFixture.h"

class EngineScreenFader : public hvfw::ScreenFader {
public:
    EngineScreenFader() { sm_pCurrent = this; }

    void FadeIn(uint16_t ms) override
    {
        calls.push_back("in " + std::to_string(ms));
        fader.FadeIn(ms);
    }
    void FadeOut(uint16_t ms) override
    {
        calls.push_back("out " + std::to_string(ms));
        fader.FadeOut(ms);
    }
    bool IsTransitionComplete() const override { return fader.IsFadeComplete(); }

    hv::Fader fader;
    std::vector<std::string> calls;
};

// Starts the game host on the manual clock; Tick advances both by a frame.
class FrameClock {
public:
    FrameClock()
    {
        hv::GameHost::Create();
        Tick(0);
    }
    ~FrameClock() { hv::GameHost::Destroy(); }
    static void Tick(uint32_t ms)
    {
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
    }
};

#endif
