// The input service on the simulated device: button polls, touch records to screen 0's
// touch state in virtual pixels, the double tap, suspend and resume, controller stacks.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Vesk/CTouchEventQueue.h"
#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptController.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/engine/input/TiltReporter.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using hv::Input;
using hv::Screen;
using hv::Vector2;

class InputTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Start(device::Model::Tablet);
    }
    void TearDown() override
    {
        Stop();
        DisplayTest::TearDown();
    }

    // Screen 0 of the model (the handheld showing the middle of the 480 x 272 canvas,
    // as the title sets it), the game host and the input service.
    void Start(device::Model model)
    {
        Stop();
        StartDisplay(model);
        if (model == device::Model::Handheld)
            hv::ScreenManager::Get()->m_rVirtualPixels = hv::Rectangle(80, 16, 400, 256);
        hv::GameHost::Create();
        Input::Create(1);
    }
    void Stop()
    {
        StopDisplay();
        Input::Destroy();
        hv::GameHost::Destroy();
    }

    // One frame: the clock moves, the host takes its time, the service reads.
    void Frame(uint32_t ms = 0)
    {
        device::AdvanceClock(ms);
        hv::GameHost::s_pGameHost->Update();
        Input::s_pInput->Update(ms);
    }

    static Screen& Screen0() { return *hv::ScreenManager::Get(); }
    static Screen::MultiTouchState const& Touch()
    {
        EXPECT_FALSE(Screen0().m_TouchStates.empty());
        return Screen0().m_TouchStates.front();
    }
    static int16_t Taps() { return Touch().m_iTapCount; }
};

TEST_F(InputTest, TouchRecordsBecomePressHoldAndReleaseInVirtualPixels)
{
    struct Row {
        device::Model model;
        int ax, ay, bx, by, cx, cy; // press, move, release: device pixels
        Vector2 a, b, c;            // the same in virtual pixels
    } const rows[] = {
        {device::Model::Tablet, 0, 0, 479, 271, 240, 136, Vector2(0, 0), Vector2(479, 271), Vector2(240, 136)},
        {device::Model::Handheld, 0, 0, 319, 239, 160, 120, Vector2(80, 16), Vector2(399, 255), Vector2(240, 136)},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.model == device::Model::Tablet ? "tablet" : "handheld");
        Start(r.model);
        device::PushTouch(r.ax, r.ay, true);
        Frame();
        EXPECT_EQ(Touch().m_bPressed, 1);
        EXPECT_EQ(Touch().m_bDown, 1);
        EXPECT_EQ(Touch().m_vPress, r.a);
        EXPECT_EQ(Touch().m_fPressure, hv::Fixed(1));
        EXPECT_EQ(Input::s_pInput->GetCurrentTouch().m_iRawX, r.ax);

        // Several moves in one frame are all handed over, in order.
        device::PushTouch(r.cx, r.cy, true);
        device::PushTouch(r.bx, r.by, true);
        Frame();
        EXPECT_EQ(Touch().m_bPressed, 0);
        EXPECT_EQ(Touch().m_bDown, 1);
        EXPECT_EQ(Touch().m_vHold, r.b);
        EXPECT_EQ(Touch().m_vPress, r.a);

        device::PushTouch(r.cx, r.cy, false);
        Frame();
        EXPECT_EQ(Touch().m_bReleased, 1);
        EXPECT_EQ(Touch().m_bDown, 0);
        EXPECT_EQ(Touch().m_vRelease, r.c);
        EXPECT_EQ(Touch().m_vHold, r.b);

        // The release is cleared by one more record; then nothing is sent.
        Frame();
        EXPECT_EQ(Touch().m_bReleased, 0);
        EXPECT_EQ(Touch().m_vCurrent, Vector2());
        Frame();
        EXPECT_EQ(Screen0().m_TouchStates.size(), 1u);
        EXPECT_EQ(Touch().m_bDown, 0);
    }
}

TEST_F(InputTest, APressWithoutFurtherRecordsIsReleasedInTheNextFrame)
{
    // The manual clock stands still, so the device sends no samples of the held stylus.
    device::PushTouch(100, 50, true);
    Frame();
    ASSERT_EQ(Touch().m_bPressed, 1);
    Frame();
    EXPECT_EQ(Touch().m_bReleased, 1);
    EXPECT_EQ(Touch().m_vRelease, Vector2(100, 50));

    // A held stylus is sampled by the device, so it stays down from frame to frame.
    device::PushTouch(10, 10, true);
    Frame(16);
    for (int i = 0; i < 3; ++i) {
        Frame(16);
        EXPECT_EQ(Touch().m_bDown, 1) << i;
        EXPECT_EQ(Touch().m_bPressed, 0) << i;
    }
}

TEST_F(InputTest, APressAndReleaseBeforeOneFrameTakeTwoFrames)
{
    device::PushTouch(5, 6, true);
    device::PushTouch(7, 8, false);
    device::PushTouch(9, 9, true);
    Frame();
    EXPECT_EQ(Touch().m_bPressed, 1);
    Frame();
    EXPECT_EQ(Touch().m_bReleased, 1);
    EXPECT_EQ(Touch().m_vRelease, Vector2(7, 8));
    Frame();
    EXPECT_EQ(Touch().m_bPressed, 1);
    EXPECT_EQ(Touch().m_vPress, Vector2(9, 9));
}

TEST_F(InputTest, TouchesOffTheScreenAreClampedToIt)
{
    struct Row {
        device::Model model;
        int x, y;
        int rawX, rawY;
        Vector2 at;
    } const rows[] = {
        {device::Model::Tablet, 480, 272, 479, 271, Vector2(479, 271)},
        {device::Model::Tablet, -1, -30000, 0, 0, Vector2(0, 0)},
        {device::Model::Tablet, 70000, 5, 479, 5, Vector2(479, 5)}, // 16 bits of 70000 are 4464
        {device::Model::Handheld, 320, 240, 319, 239, Vector2(399, 255)},
        {device::Model::Handheld, -5, 100, 0, 100, Vector2(80, 116)},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y);
        Start(r.model);
        device::PushTouch(r.x, r.y, true);
        Frame();
        EXPECT_EQ(Input::s_pInput->GetCurrentTouch().m_iRawX, r.rawX);
        EXPECT_EQ(Input::s_pInput->GetCurrentTouch().m_iRawY, r.rawY);
        EXPECT_EQ(Touch().m_vPress, r.at);
    }
}

TEST_F(InputTest, NormalisedPositionAndPressure)
{
    Start(device::Model::Handheld);
    device::PushTouch(0, 0, true);
    Frame();
    hv::TouchStateData const& r = Input::s_pInput->GetCurrentTouch();
    EXPECT_EQ(r.m_fX, (hv::Fixed(0.5) - hv::Fixed(160)) / hv::Fixed(160));
    EXPECT_EQ(r.m_fY, (hv::Fixed(120) - hv::Fixed(0.5)) / hv::Fixed(120));
    device::PushTouch(160, 120, true);
    Frame();
    EXPECT_EQ(r.m_fX, hv::Fixed(0.5) / hv::Fixed(160));
    EXPECT_EQ(r.m_fY, -hv::Fixed(0.5) / hv::Fixed(120));
    EXPECT_EQ(r.m_uTouchId, 0u);
    EXPECT_EQ(r.m_uTapCount, 1u);
}

TEST_F(InputTest, DoubleTapWindowAtItsEdges)
{
    struct Row {
        uint32_t gap; // ms between the two releases
        int16_t taps;
    } const rows[] = {{0, 2}, {16, 2}, {498, 2}, {499, 2}, {500, 1}, {5000, 1}};
    for (Row const& r : rows) {
        SCOPED_TRACE(r.gap);
        Start(device::Model::Tablet);
        Frame(1000);
        device::PushTouch(1, 1, true);
        device::PushTouch(1, 1, false);
        Frame();
        Frame();
        ASSERT_EQ(Taps(), 1) << "a second after start: a single tap";
        device::PushTouch(1, 1, true);
        Frame(r.gap);
        device::PushTouch(1, 1, false);
        Frame();
        EXPECT_EQ(Touch().m_bReleased, 1);
        EXPECT_EQ(Taps(), r.taps);
        EXPECT_EQ(Screen0().WasTouchDoubleTap(), r.taps == 2);
    }
}

TEST_F(InputTest, EveryUpRecordRestartsTheTapWindow)
{
    // The last release time starts at 0, so a release in the first 499 ms of the game
    // host's clock already counts as the second tap.
    device::PushTouch(1, 1, true);
    Frame(200);
    device::PushTouch(1, 1, false);
    Frame();
    EXPECT_EQ(Taps(), 2);

    // An up record while the stylus is already up counts as a release too.
    Frame(1000);
    device::PushTouch(3, 3, false);
    Frame();
    Frame(400);
    device::PushTouch(3, 3, true);
    device::PushTouch(3, 3, false);
    Frame();
    Frame();
    EXPECT_EQ(Taps(), 2);
}

TEST_F(InputTest, ResumeReleasesAHeldTouchOnlyForAQueuedRelease)
{
    struct Row {
        char const* name;
        std::vector<std::pair<bool, int>> whilePaused; // (down, x) records made during the pause
        bool released;
    } const rows[] = {
        {"nothing", {}, false},
        {"moves", {{true, 30}, {true, 40}}, false},
        {"release", {{false, 50}}, true},
        {"release, press, release", {{false, 50}, {true, 60}, {false, 70}}, true},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        Start(device::Model::Tablet);
        device::PushTouch(20, 20, true);
        Frame();
        device::PushTouch(25, 25, true);
        Frame();
        ASSERT_EQ(Touch().m_bDown, 1);

        Input::s_pInput->Suspend();
        for (auto const& rec : r.whilePaused)
            device::PushTouch(rec.second, rec.second, rec.first);
        Input::s_pInput->Resume();

        // One release at the old place (a second record would have made a fresh entry).
        EXPECT_EQ(Touch().m_bReleased, r.released ? 1 : 0);
        EXPECT_EQ(Touch().m_bDown, r.released ? 0 : 1);
        if (r.released) {
            EXPECT_EQ(Touch().m_vRelease, Vector2(25, 25));
        }
        EXPECT_EQ(Input::s_pInput->GetCurrentTouch().m_bPressed, r.released ? 0 : 1);
        // Whatever came during the pause is gone: the next frame finds no record.
        Frame();
        if (r.released) {
            EXPECT_EQ(Touch().m_bReleased, 0);
        } else {
            EXPECT_EQ(Touch().m_vHold, Vector2(25, 25));
        }
    }
}

TEST_F(InputTest, AnOverfullQueueDropsTheOldestWithOneDiagnostic)
{
    device::ClearDebugLines();
    for (size_t i = 0; i < Tarvex::Vesk::kTouchQueueCapacity + 3; ++i)
        device::PushTouch(static_cast<int>(i % 400), 0, true);
    Frame();
    // The first record left is the fourth pushed: a press at x 3.
    EXPECT_EQ(Touch().m_vPress, Vector2(3, 0));
    int lines = 0;
    for (std::string const& l : device::DebugLines())
        if (l.find("touch queue overflowed") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.find(" 3 "), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);
    Frame();
    Frame();
    lines = 0;
    for (std::string const& l : device::DebugLines())
        lines += l.find("touch queue overflowed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(InputTest, ButtonsReachThePlayersControllerOneChangePerFrame)
{
    hv::Controller* pad = Input::s_pInput->GetController(Input::s_Player1Controller);
    ASSERT_NE(pad, nullptr);
    device::PushButtons(0x10);
    device::PushButtons(0);
    Frame();
    EXPECT_EQ(pad->m_uTriggered, 0x10u);
    EXPECT_EQ(Input::s_pInput->m_RawState.m_uButtons, 0x10u);
    Frame();
    EXPECT_EQ(pad->GetReleasedButtons(0xFFFFFFFFu), 0x10u);
    device::PushButtons(0x100);
    Frame();
    Frame();
    EXPECT_EQ(pad->m_uHeld, 0x100u);
    EXPECT_EQ(Input::s_pInput->m_RawState.m_uExtra, 0u);
}

TEST_F(InputTest, ControllerStacks)
{
    Input& in = *Input::s_pInput;
    hv::Controller* def = in.GetController(0);
    hv::ScriptController a(false);
    device::PushButtons(0x10);
    Frame();
    ASSERT_EQ(def->m_uTriggered, 0x10u);
    in.PushController(0, &a);
    EXPECT_EQ(def->m_uTriggered, 0u) << "the covered controller is cleared";
    EXPECT_EQ(in.GetController(0), &a);
    in.PushController(0, &a);
    in.PushController(0, def);
    in.RemoveController(0, &a);
    in.PopController(0);
    EXPECT_EQ(in.GetController(0), &a) << "the front-most entry of a went, the second stays";
    in.PopController(0);
    EXPECT_EQ(in.GetController(0), def);

    device::ClearDebugLines();
    in.PopController(0);
    in.RemoveController(0, def);
    EXPECT_EQ(in.GetController(0), def) << "the default controller is never taken away";
    EXPECT_EQ(in.GetController(1), nullptr);
    in.PushController(3, &a);
    EXPECT_EQ(device::DebugLines().size(), 4u);
}

TEST_F(InputTest, EveryPlayersActiveControllerSeesTheSameRawState)
{
    struct Recording : hv::Controller {
        explicit Recording(std::vector<std::pair<Recording*, uint32_t>>& log) : m_Log(log) {}
        void Update(hv::ControllerState& state) override
        {
            m_Log.push_back({this, state.m_uButtons});
            hv::Controller::Update(state);
        }
        std::vector<std::pair<Recording*, uint32_t>>& m_Log;
    };
    Input::Create(2);
    std::vector<std::pair<Recording*, uint32_t>> log;
    Recording one(log), two(log);
    Input::s_pInput->PushController(1, &two);
    Input::s_pInput->PushController(0, &one);
    device::PushButtons(0x21);
    Frame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, &one);
    EXPECT_EQ(log[1].first, &two);
    EXPECT_EQ(log[0].second, 0x21u);
    EXPECT_EQ(log[1].second, 0x21u);
}

TEST_F(InputTest, CloseAppTellsEveryListenerWhichMayLeave)
{
    struct Listener : hv::EventListener<Input> {
        void OnEventOccurred(Input* source, hv::EventData const* data) override
        {
            ++calls;
            EXPECT_EQ(source, Input::s_pInput);
            EXPECT_EQ(data->m_uEventId, 0u);
            EXPECT_EQ(data->m_uValue, 0u);
            source->RemoveEventListener(this);
        }
        int calls = 0;
    } a, b;
    Input::s_pInput->AddEventListener(&a);
    Input::s_pInput->AddEventListener(&b);
    Input::s_pInput->CloseApp();
    Input::s_pInput->CloseApp();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(InputTest, ScreenGoesBeforeTheInputServiceWhileReadingsFlow)
{
    // The engine's shut-down order, with screen 0 following the tilt and a device that
    // keeps reporting: no reading may reach the screen or the service once they go.
    TiltReporter reporter;
    for (int round = 0; round < 20; ++round) {
        Start(device::Model::Tablet);
        Screen0().EnableAutoOrientation(true);
        Frame(16);
        (void)Screen0().GetOrientation();
        hv::ScreenManager::Destroy();
        Input::Destroy();
    }
}

} // namespace
