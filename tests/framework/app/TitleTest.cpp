// The title object: the services it starts and stops, the framework's settings, the
// frame's time step, the throttle and the developer shortcut.
#include "framework/app/Title.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/DownloadManager.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/display/DebugOverlay.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/scene3d/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/text/FontManager.h"
#include "framework/app/ScreenTransition.h"
#include "framework/curriculum/BadgeManager.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using hvfw::ScreenTransition;

// Which services exist, in the order the title starts them.
std::string Services()
{
    std::string s;
    auto mark = [&s](bool there) { s += there ? '1' : '0'; };
    mark(hv::GameHost::s_pGameHost != nullptr);
    mark(hv::PathRegistry::sm_pInstance != nullptr);
    mark(hv::ScreenManager::GetPtr() != nullptr);
    mark(hv::Settings::s_pSettings != nullptr);
    mark(hv::WindowManager::sm_pInstance != nullptr);
    mark(hv::DownloadManager::sm_pInstance != nullptr);
    mark(hv::Input::s_pInput != nullptr);
    mark(hv::FontManager::sm_pInstance != nullptr);
    mark(hv::DebugOverlay::sm_pInstance != nullptr);
    mark(hv::SoundPlayer::m_pSoundPlayer != nullptr);
    mark(hvfw::BadgeManager::sm_pInstance != nullptr);
    mark(hv::ModelManager::sm_pInstance != nullptr);
    mark(ScreenTransition::sm_pInstance != nullptr);
    mark(hv::SoundManager::sm_pInstance != nullptr);
    return s;
}

int DiagnosticsNaming(std::string const& part)
{
    int n = 0;
    for (std::string const& line : device::DebugLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// A derived title as the game's is: it looks at the services when the framework calls
// its settings hook, and makes the sound manager the framework destroys.
class ProbeTitle : public hvfw::Title {
public:
    void RegisterSettings() override
    {
        m_sAtSettings = Services();
        m_bSettingsRegistryEmpty = hv::Settings::s_pSettings->GetCategoryCount() == 0;
        m_bTransitionOnTop = !hv::WindowManager::sm_pInstance->GetTopWindows().empty() &&
                             hv::WindowManager::sm_pInstance->GetTopWindows().front() == ScreenTransition::sm_pInstance;
        hvfw::Title::RegisterSettings();
    }
    void ShowSettingsScene() override { ++m_iSettingsShown; }

    std::string m_sAtSettings;
    bool m_bSettingsRegistryEmpty = false;
    bool m_bTransitionOnTop = false;
    int m_iSettingsShown = 0;
};

class TitleTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        std::string const title = Root() + "/Built";
        ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
        device::SetTitleFolder(title);
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        if (m_bEntered)
            m_title.Leave();
        DeviceTest::TearDown();
    }
    void Enter()
    {
        m_title.Enter();
        m_bEntered = true;
    }
    void Leave()
    {
        m_title.Leave();
        m_bEntered = false;
    }
    // One frame as the application object runs it, after the clock moved.
    uint32_t Frame(uint32_t ms)
    {
        device::AdvanceClock(ms);
        m_title.HandleInput();
        uint32_t const dt = m_title.Update();
        m_title.Draw();
        m_title.Throttle();
        return dt;
    }

    ProbeTitle m_title;
    bool m_bEntered = false;
};

TEST_F(TitleTest, EnterStartsTheServicesInOrderAndLeaveStopsThemAll)
{
    EXPECT_EQ(Services(), "00000000000000") << "the constructor touches no service";
    Enter();
    // At the settings hook every service is up but the sound manager, which is the
    // derived title's; the registry is still empty and the transition already on top.
    EXPECT_EQ(m_title.m_sAtSettings, "11111111111110");
    EXPECT_TRUE(m_title.m_bSettingsRegistryEmpty);
    EXPECT_TRUE(m_title.m_bTransitionOnTop);
    EXPECT_TRUE(ScreenTransition::sm_pInstance->HasModel());
    EXPECT_EQ(ScreenTransition::sm_pInstance->GetWindowState(), hv::Window::eOpen);
    EXPECT_EQ(DiagnosticsNaming("ScreenTransition"), 0);

    uint32_t ids[] = {0};
    uint32_t slots[] = {1};
    hv::SoundManager::Create(1, ids, slots);
    Leave();
    EXPECT_EQ(Services(), "00000000000000") << "the derived title's sound manager goes too";
    EXPECT_EQ(DiagnosticsNaming("Window"), 0) << "every window was closed where it was open";
}

TEST_F(TitleTest, TheFrameworksSettingsAreRegisteredWithTheirDefaults)
{
    Enter();
    hv::Settings const& s = *hv::Settings::s_pSettings;
    struct U32 {
        char const* name;
        uint32_t value;
    } const numbers[] = {{"Sound Duck Amount", 20}, {"Sound Duck Step", 4}, {"Background Music Level", 45}};
    for (U32 const& n : numbers)
        EXPECT_EQ(s.GetU32Value(n.name), n.value) << n.name;
    for (char const* flag : {"Throttle Framerate", "Erase Save Game", "Award All Badges",
                             "Disable Random Exhaustive Shuffling", "Print FPS"})
        EXPECT_FALSE(s.GetBoolValue(flag)) << flag;
    EXPECT_EQ(s.GetSettingCount("1.Global"), 5u);
    EXPECT_EQ(s.GetSettingCount("2.Debug"), 3u);
}

// dt is the host's frame time up to a second; a longer frame advances nothing.
TEST_F(TitleTest, UpdatePassesTheFrameTimeAndNothingAfterAFrameLongerThanASecond)
{
    Enter();
    struct Case {
        uint32_t frameMs;
        uint32_t dt;
    } const cases[] = {{16, 16}, {33, 33}, {1000, 1000}, {1001, 0}, {60000, 0}, {17, 17}};
    for (Case const& c : cases)
        EXPECT_EQ(Frame(c.frameMs), c.dt) << c.frameMs;
}

// With the throttle on, the first frame only marks the time; later frames sleep the
// rest of the 16 ms period, and a frame that used the period up does not sleep.
TEST_F(TitleTest, TheThrottleSleepsTheRestOfThePeriod)
{
    Enter();
    uint32_t const start = device::NowMs();
    Frame(5);
    EXPECT_EQ(device::NowMs() - start, 5u) << "off: no sleep";
    EXPECT_EQ(m_title.GetThrottleMs(), 0u) << "off: no state kept";

    hv::Settings::s_pSettings->GetSetting("2.Debug", 0)->SetValue(hv::Fixed(1));
    ASSERT_TRUE(hv::Settings::s_pSettings->GetBoolValue("Throttle Framerate"));
    struct Case {
        uint32_t work;  // ms the frame takes before the throttle
        uint32_t slept; // ms the throttle adds
    } const cases[] = {{5, 0}, {5, 11}, {12, 4}, {16, 0}, {40, 0}, {1, 15}};
    for (Case const& c : cases) {
        uint32_t const before = device::NowMs();
        Frame(c.work);
        EXPECT_EQ(device::NowMs() - before - c.work, c.slept) << c.work;
    }
}

// The frame rate is measured over 20 frames and shown unchanged in between.
TEST_F(TitleTest, TheFrameRateChangesOnlyEveryTwentyFrames)
{
    Enter();
    std::vector<uint32_t> rates;
    for (int i = 0; i < 41; ++i) {
        Frame(i < 21 ? 20 : 25);
        rates.push_back(m_title.GetDisplayedFrameRate());
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rates[i], 0u) << i;
    // The first measurement, in the 21st frame, also spans the time before frame 1.
    EXPECT_GT(rates[20], 0u);
    EXPECT_LE(rates[20], 50u);
    for (int i = 21; i < 40; ++i)
        EXPECT_EQ(rates[i], rates[20]) << i;
    EXPECT_EQ(rates[40], 40u) << "20 frames of 25 ms";
}

// Developer shortcut: both shoulders held and Hint pressed, only with cheats on, only
// in the frame Hint goes down, and not while the screen is covered.
TEST_F(TitleTest, TheButtonChordOpensTheSettingsOnlyForDevelopers)
{
    Enter();
    device::PushButtons(0x40 | 0x80);
    Frame(16);
    device::PushButtons(0x40 | 0x80 | 0x200);
    Frame(16);
    EXPECT_EQ(m_title.m_iSettingsShown, 0) << "cheats off";
    Leave();

    device::SetCheats(true);
    Enter();
    device::PushButtons(0x40 | 0x80);
    Frame(16);
    EXPECT_EQ(m_title.m_iSettingsShown, 0);
    device::PushButtons(0x40 | 0x80 | 0x200);
    Frame(16);
    EXPECT_EQ(m_title.m_iSettingsShown, 1);
    Frame(16);
    EXPECT_EQ(m_title.m_iSettingsShown, 1) << "keeping all three down does not fire again";

    device::PushButtons(0x40 | 0x80);
    Frame(16);
    ScreenTransition::sm_pInstance->FadeOut(0);
    device::PushButtons(0x40 | 0x80 | 0x200);
    Frame(16);
    EXPECT_EQ(m_title.m_iSettingsShown, 1) << "no input while the screen is dark";
}

// A stylus held more than three seconds and lifted in the bottom-right corner.
TEST_F(TitleTest, ALongTouchLiftedInTheCornerOpensTheSettings)
{
    device::SetCheats(true);
    Enter();
    struct Case {
        uint32_t heldMs;
        int x, y; // where it is lifted (tablet, 480 x 272)
        int shown;
    } const cases[] = {
        {3001, 470, 265, 1}, {3000, 470, 265, 0}, {4000, 465, 265, 0}, {4000, 470, 257, 0}, {4000, 479, 271, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.heldMs) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        m_title.m_iSettingsShown = 0;
        device::PushTouch(10, 10, true);
        Frame(16);
        device::PushTouch(c.x, c.y, false);
        Frame(c.heldMs);
        EXPECT_EQ(m_title.m_iSettingsShown, c.shown);
        Frame(16);
    }
}

} // namespace
