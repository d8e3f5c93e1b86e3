// The screen fade step over the engine's fader under the manual clock: it lasts until
// the fader reports the fade complete, whoever started the fade that completes, and
// waits out its duration when there is no fader.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "tests/framework/ScreenFaderFixture.h"
#include "tests/framework/sequencer/ProbeItem.h"

namespace {

using hv::Fixed;

class FaderSeqItemTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_pClock.reset(new FrameClock());
        m_pScreen.reset(new EngineScreenFader());
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        m_Script.Empty();
        m_pScreen.reset();
        m_pClock.reset();
        DeviceTest::TearDown();
    }

    // The clock, the script, then the fader as the window manager updates it.
    void Frame(uint32_t dt)
    {
        FrameClock::Tick(dt);
        m_Script.Update(dt);
        if (m_pScreen)
            m_pScreen->fader.Update(dt);
    }
    bool NextStarted() const { return std::find(m_log.begin(), m_log.end(), "next:init") != m_log.end(); }

    std::unique_ptr<FrameClock> m_pClock;
    std::unique_ptr<EngineScreenFader> m_pScreen;
    hvfw::Sequencer m_Script;
    ProbeItem::Log m_log;
};

// 64 ms at 1/64 of the level a millisecond: the fader reaches its level in its update
// of the fifth frame (64 ms after the first), so the step sees it in the sixth.
TEST_F(FaderSeqItemTest, StepEndsInTheFrameAfterTheFaderReachesItsLevel)
{
    struct Case {
        char const* what;
        bool fadeIn;
        Fixed levelBefore;
        uint16_t ms;
        uint32_t dt;
        int lastFrame;  // the step's last frame
        Fixed levelAfter;
    };
    Case const cases[] = {
        {"out over 64 ms", false, Fixed(0), 64, 16, 6, Fixed(1)},
        {"in over 64 ms", true, Fixed(1), 64, 16, 6, Fixed(0)},
        {"out at once", false, Fixed(0), 0, 16, 1, Fixed(1)},
        {"out in frames longer than the fade", false, Fixed(0), 64, 100, 3, Fixed(1)},
        {"in from half-way", true, Fixed(0.5), 64, 16, 6, Fixed(0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_pScreen->fader.SetLevel(c.levelBefore);
        m_pScreen->calls.clear();
        m_log.clear();
        m_Script.AppendItem(new hvfw::FaderSeqItem(c.ms, c.fadeIn));
        m_Script.AppendItem(new ProbeItem("next", m_log));
        int frame = 0;
        int completeAt = 0;
        while (!NextStarted() && frame < 50) {
            Frame(c.dt);
            ++frame;
            if (completeAt == 0 && m_pScreen->fader.IsFadeComplete())
                completeAt = frame;
        }
        EXPECT_EQ(frame - 1, c.lastFrame);
        if (c.ms > 0) {
            EXPECT_EQ(c.lastFrame, completeAt + 1);
        }
        EXPECT_EQ(m_pScreen->calls, std::vector<std::string>{(c.fadeIn ? "in " : "out ") + std::to_string(c.ms)});
        EXPECT_EQ(m_pScreen->fader.GetLevel(), c.levelAfter);
        m_Script.Empty();
    }
}

// A fade started over the step's own (a transition taking over) is the one it waits for.
TEST_F(FaderSeqItemTest, AFadeStartedMeanwhileIsTheOneWaitedFor)
{
    m_Script.AppendItem(new hvfw::FaderSeqItem(64, false));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    Frame(16);
    Frame(16);
    m_pScreen->fader.FadeIn(160);
    int frame = 2;
    int completeAt = 0;
    while (!NextStarted() && frame < 50) {
        Frame(16);
        ++frame;
        if (completeAt == 0 && m_pScreen->fader.IsFadeComplete())
            completeAt = frame;
    }
    EXPECT_GT(completeAt, 6);  // past the end of the step's own 64 ms fade
    EXPECT_EQ(frame - 1, completeAt + 1);
    EXPECT_EQ(m_pScreen->fader.GetLevel(), Fixed(0));
}

TEST_F(FaderSeqItemTest, WithoutAScreenFaderTheStepWaitsItsDuration)
{
    m_pScreen.reset();
    EXPECT_EQ(hvfw::ScreenFader::sm_pCurrent, nullptr);
    struct Case {
        uint16_t ms;
        uint32_t dt;
        int lastFrame;
    };
    Case const cases[] = {{64, 16, 4}, {500, 33, 16}, {0, 33, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.ms);
        m_log.clear();
        m_Script.AppendItem(new hvfw::FaderSeqItem(c.ms, false));
        m_Script.AppendItem(new ProbeItem("next", m_log));
        int frame = 0;
        while (!NextStarted() && frame < 50) {
            Frame(c.dt);
            ++frame;
        }
        EXPECT_EQ(frame - 1, c.lastFrame);
    }
    std::vector<std::string> const lines = device::DebugLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](std::string const& l) { return l.find("no screen fader") != std::string::npos; }),
              3);
}

// A fader that goes away mid-fade leaves the step waiting on time, not on a freed fader.
TEST_F(FaderSeqItemTest, FaderDestroyedMidFadeIsNotTouchedAgain)
{
    m_Script.AppendItem(new hvfw::FaderSeqItem(64, false));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    Frame(16);
    m_pScreen.reset();
    EXPECT_EQ(hvfw::ScreenFader::sm_pCurrent, nullptr);
    int frames = 0;
    while (!NextStarted() && frames < 50) {
        Frame(16);
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // 64 ms from the fade's start, then the next step
}

} // namespace
