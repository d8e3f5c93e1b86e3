/*
 * Drives the hang screen, which is the wait after a failed assertion or HangWithMessage, through
 * ScriptedScreen on the manual clock. Each UpdateInput call is one pass, and its buttons and touch
 * come from per-pass scripts. Each drawn message frame advances the clock 17 ms. Tests install a
 * screen, trigger a hang, then check how many passes it took to release and what was logged and
 * shown. GameHost, created in SetUp, supplies the clock the waits measure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/HangScreen.h"
#include "engine/core/VerboseAssert.h"
#include "engine/platform/Debug_pf.h"
#include "tests/support/DeviceFixture.h"

using hv::Fixed;
using hv::HangScreen;

namespace {

// Plays a script of input, one entry per pass, and records what it was asked to show.
// Drawing a message frame takes one 17 ms frame of the manual clock.
class ScriptedScreen : public HangScreen {
public:
    std::set<int> pausePasses; // passes (from 1) on which Pause is triggered
    std::set<int> aPasses;     // passes on which A is triggered
    // By default the screen is never touched.
    std::function<bool(int)> touchDown = [](int) { return false; };
    // Returned by BeginMessage; when false, the message is expected to be logged but not waited
    // on.
    bool canShow = true;

    // passes counts UpdateInput calls, frames counts DrawMessageFrame calls, and ended counts
    // EndMessage calls.
    int passes = 0;
    int frames = 0;
    int ended = 0;
    std::vector<std::string> shownLines;
    std::string message;

    void UpdateInput() override
    {
        ++passes;
        m_uButtons = (pausePasses.count(passes) ? kButtonPause : 0u) | (aPasses.count(passes) ? kButtonA : 0u);
        m_bTouch = touchDown(passes);
        // If the wait has not ended after 20000 passes, the test fails and every release input is
        // pressed at once. This lets a wait that ignores the script still see a way out.
        if (passes > 20000) {
            ADD_FAILURE() << "never released";
            m_uButtons = kButtonPause | kButtonA;
            m_bTouch = true;
        }
    }
    uint32_t GetTriggeredButtons() const override { return m_uButtons; }
    bool IsTouchDown() const override { return m_bTouch; }
    void ShowAssertionLines(std::vector<std::string> const& lines) override { shownLines = lines; }
    bool BeginMessage(std::string const& text) override
    {
        message = text;
        return canShow;
    }
    void DrawMessageFrame() override
    {
        ++frames;
        // Moving the manual clock lets the time-based releases, the two-second hold and the
        // five-second A lock, make progress.
        device::AdvanceClock(17);
    }
    void EndMessage() override { ++ended; }

private:
    uint32_t m_uButtons = 0;
    bool m_bTouch = false;
};

class HangScreenTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
        // Without a host no hang waits, as the last message test shows, so each test starts with
        // one.
        hv::GameHost::Create();
    }
    void TearDown() override
    {
        // The screen is uninstalled before the host is destroyed, so no installed screen outlives
        // the clock.
        HangScreen::Install(nullptr);
        hv::GameHost::Destroy();
        DeviceTest::TearDown();
    }
    uint32_t Now() const { return hv::GameHost::s_pGameHost->GetCurrentMilliseconds(); }
};

// Each line ends in a newline as the debug log records it. The screen receives the same lines
// without newlines, which the assertion test adds back before comparing.
std::vector<std::string> const kAssertLines = {
    "ERROR: Assertion failed. Please report this message to a programmer.\n",
    "Expression: count < 4\n",
    "Function: void Fill(int)\n",
    "File: engine/x.cpp\n",
    "Line: 42\n",
    "Press pause button or hold screen for 2 seconds to continue...\n",
};

TEST_F(HangScreenTest, AssertionPrintsSixLinesAndGoesOnWithoutAScreen)
{
    // No screen is installed, so the call returns right after logging the six lines.
    boost::assertion_failed("count < 4", "void Fill(int)", "engine/x.cpp", 42);
    EXPECT_EQ(device::DebugLines(), kAssertLines);

    // Null texts become empty and a negative line number is printed as is. AssertionLines entries
    // carry no trailing newline.
    std::vector<std::string> odd = hv::AssertionLines(nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(odd[1], "Expression: ");
    EXPECT_EQ(odd[4], "Line: -1");
}

TEST_F(HangScreenTest, AssertionWaitsForPauseOrATwoSecondHold)
{
    // In the "lifted once" case, the touch lifted at pass 50 restarts the hold, which then needs
    // 118 more passes. In the "lifted just before" case, passes 1 to 117 are held for 1989 ms,
    // short of 2000 ms, so only the Pause at 400 releases it.
    struct Case {
        char const* what;
        std::set<int> pause;
        std::function<bool(int)> touch;
        int passes; // the pass that releases it
    } const cases[] = {
        {"pause on the first pass", {1}, [](int) { return false; }, 1},
        {"pause later", {30}, [](int) { return false; }, 30},
        // 118 passes of 17 ms are the first count above 2000.
        {"held from the start", {}, [](int) { return true; }, 118},
        {"lifted once, counted again", {}, [](int p) { return p != 50; }, 50 + 118},
        {"lifted just before the count ends", {400}, [](int p) { return p < 118; }, 400},
        {"pause while held", {60}, [](int) { return true; }, 60},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedScreen screen;
        screen.pausePasses = c.pause;
        screen.aPasses = {1, 2, 3}; // A does not release an assertion
        screen.touchDown = c.touch;
        HangScreen::Install(&screen);
        device::ClearDebugLines();
        uint32_t before = Now();

        boost::assertion_failed("count < 4", "void Fill(int)", "engine/x.cpp", 42);
        EXPECT_EQ(screen.passes, c.passes);
        // Pass 1 waits no time at all. Each later pass follows one 17 ms sleep, so release at pass
        // 30 expects 493 ms.
        EXPECT_EQ(Now() - before, 17u * (c.passes - 1)) << "a 17 ms sleep between passes";
        std::vector<std::string> shown = screen.shownLines;
        for (std::string& line : shown)
            line += "\n";
        EXPECT_EQ(shown, kAssertLines) << "the screen shows what the log says";
        EXPECT_EQ(device::DebugLines(), kAssertLines);
        // The screen is uninstalled before it goes out of scope at the end of each case.
        HangScreen::Install(nullptr);
    }
}

TEST_F(HangScreenTest, MessageIgnoresAForFiveSecondsThenReleasesOnIt)
{
    struct Case {
        char const* what;
        std::set<int> a;
        int passes;
    } const cases[] = {
        // Pass n sees the host clock at 17 (n - 1) ms: pass 296 is the first past 5000.
        {"A held throughout", {}, 296},
        {"A only early, then late", {100, 295, 400}, 400},
        {"A at the first frame past five seconds", {296}, 296},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedScreen screen;
        // An empty script means A is pressed on every pass from 1 to 999.
        if (c.a.empty()) {
            for (int p = 1; p < 1000; ++p)
                screen.aPasses.insert(p);
        } else {
            screen.aPasses = c.a;
        }
        screen.pausePasses = {1, 2}; // Pause does not release the message
        HangScreen::Install(&screen);
        device::ClearDebugLines();
        // One host frame runs before the message, so the host's currentTime matches the manual
        // clock when the wait begins.
        hv::GameHost::s_pGameHost->Update();

        hv::HangWithMessage("Level %d: %s", 3, "no arena");
        EXPECT_EQ(screen.message, "Level 3: no arena");
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{"Level 3: no arena\n"});
        EXPECT_EQ(screen.passes, c.passes);
        EXPECT_EQ(screen.frames, c.passes) << "every pass draws a frame";
        EXPECT_EQ(screen.ended, 1);
        HangScreen::Install(nullptr);
    }
}

TEST_F(HangScreenTest, MessageIsCutAndNeverWaitsWithoutAScreenOrHost)
{
    std::string const longText(400, 'm');
    hv::HangWithMessage("%s", longText.c_str());
    // A 400-character message is logged as its first 254 characters plus a newline.
    EXPECT_EQ(device::DebugLines(), std::vector<std::string>{std::string(254, 'm') + "\n"});

    ScriptedScreen cannot;
    cannot.canShow = false;
    HangScreen::Install(&cannot);
    hv::HangWithMessage("%s", longText.c_str());
    EXPECT_EQ(cannot.message, std::string(254, 'm'));
    EXPECT_EQ(cannot.passes, 0) << "a message that cannot be shown is not waited on";
    EXPECT_EQ(cannot.ended, 0);

    ScriptedScreen screen;
    HangScreen::Install(&screen);
    // With a screen installed but no host, neither a message nor an assertion is expected to run a
    // single pass.
    hv::GameHost::Destroy();
    hv::HangWithMessage("no clock");
    boost::assertion_failed("x", "f", "g", 1);
    EXPECT_EQ(screen.passes, 0);
}

TEST_F(HangScreenTest, RemovesItselfWhenDestroyed)
{
    {
        ScriptedScreen screen;
        HangScreen::Install(&screen);
        EXPECT_EQ(HangScreen::Get(), &screen);
    }
    // Destroying the installed screen clears it, without any call to Install.
    EXPECT_EQ(HangScreen::Get(), nullptr);
}

TEST(HangScreenLinesTest, BreaksTheMessageByMeasuredWidth)
{
    // Ten pixels a character, forty for a 'W'.
    auto measure = [](std::string const& s) {
        int32_t w = 0;
        for (char ch : s)
            w += ch == 'W' ? 40 : 10;
        return Fixed(w);
    };
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"", {}},
        {std::string(31, 'a'), {std::string(31, 'a')}},
        {std::string(70, 'b'), {std::string(31, 'b'), std::string(31, 'b'), std::string(8, 'b')}},
        {std::string(8, 'W') + "cc", {std::string(7, 'W'), "Wcc"}},
        {"two\nlines", {"two\nlines"}},
    };
    // At ten pixels a character, 31 fit in 318 (310) but 32 do not (320). So 70 b's break as 31,
    // 31 and 8, seven W's make 280 with an eighth overflowing, and an embedded newline is not a
    // break.
    for (Case const& c : cases)
        EXPECT_EQ(HangScreen::BreakMessageLines(c.text, Fixed(318), measure), c.lines) << c.text;

    // A character wider than the line still makes a line of its own.
    auto wide = [](std::string const& s) { return Fixed(static_cast<int32_t>(400 * s.size())); };
    // Each character is 400 pixels, wider than the line, yet each still forms its own line instead
    // of being dropped or looping.
    EXPECT_EQ(HangScreen::BreakMessageLines("xyz", Fixed(318), wide), (std::vector<std::string>{"x", "y", "z"}));
}

} // namespace
