// The application object runs each frame's four steps in order on the real title, and
// brings the services up and down whole.
#include "src/common/activity/shell/GameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "framework/app/ScreenTransition.h"
#include "tests/support/DeviceFixture.h"

namespace {

// A window that notes which step of the frame reached it and the device time then.
class StepWindow : public hv::Window {
public:
    bool HandleInput() override
    {
        Note("input");
        return false;
    }
    void Update(uint32_t) override { Note("update"); }
    void Draw() override { Note("draw"); }

    void Note(char const* step)
    {
        m_vSteps.push_back(step);
        m_uLastMs = device::NowMs();
    }

    std::vector<std::string> m_vSteps;
    uint32_t m_uLastMs = 0;
};

class GameAppTest : public DeviceTest {};

TEST_F(GameAppTest, AFrameRunsInputUpdateDrawThenThrottle)
{
    game::GameApp app(nullptr);
    app.Enter();
    StepWindow window;
    hv::WindowManager::sm_pInstance->OpenWindow(&window, false);
    hv::Settings::s_pSettings->GetSetting("2.Debug", 0)->SetValue(hv::Fixed(1)); // throttle on

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        window.m_vSteps.clear();
        device::AdvanceClock(4);
        app.Update();
        EXPECT_EQ(window.m_vSteps, (std::vector<std::string>{"input", "update", "draw"}));
        // The throttle ran last: the clock moved on after the draw (from the second
        // frame on; the first only marks the time).
        EXPECT_EQ(device::NowMs() - window.m_uLastMs, frame == 0 ? 0u : 1000u / 30u - 4u);
    }

    // While the screen is dark the windows get no input, but still update and draw.
    hvfw::ScreenTransition::sm_pInstance->FadeOut(0);
    window.m_vSteps.clear();
    app.Update();
    EXPECT_EQ(window.m_vSteps, (std::vector<std::string>{"update", "draw"}));

    hv::WindowManager::sm_pInstance->CloseWindow(&window);
    app.Exit();
    EXPECT_EQ(hv::GameHost::s_pGameHost, nullptr);
    EXPECT_EQ(hv::Input::s_pInput, nullptr);
    EXPECT_EQ(hv::WindowManager::sm_pInstance, nullptr);
    EXPECT_EQ(hvfw::ScreenTransition::sm_pInstance, nullptr);
}

// A title folder without the transition model still starts, fades only, and says so once.
TEST_F(GameAppTest, ATitleWithoutTheTransitionModelStartsAndRuns)
{
    game::GameApp app(nullptr);
    device::ClearDebugLines();
    app.Enter();
    ASSERT_NE(hvfw::ScreenTransition::sm_pInstance, nullptr);
    EXPECT_FALSE(hvfw::ScreenTransition::sm_pInstance->HasModel());
    int notes = 0;
    for (std::string const& line : device::DebugLines())
        notes += line.find("ScreenTransition") != std::string::npos ? 1 : 0;
    EXPECT_EQ(notes, 1);
    for (int i = 0; i < 3; ++i) {
        device::AdvanceClock(16);
        app.Update();
    }
    app.Suspend();
    app.Resume();
    app.Exit();
    EXPECT_EQ(hv::GameHost::s_pGameHost, nullptr);
}

} // namespace
