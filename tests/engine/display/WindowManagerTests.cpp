// Window and window-manager behaviour that needs no GL: states, sizes, input order and
// consumption, the update walk with windows closing and opening windows mid-pass.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"

namespace {

using hv::Fixed;
using hv::Vector2;
using hv::Window;
using hv::WindowManager;

// A window that logs every call by name and runs optional hooks.
class LogWindow : public Window
{
public:
    // Each call appends its letter (U, D, O, C or I) and the window's name to the shared log, so a
    // test can compare the exact order of calls as one string.
    LogWindow(std::string name, std::vector<std::string>& log) : m_sName(std::move(name)), m_rLog(log) {}

    void Update(uint32_t ms) override
    {
        m_rLog.push_back("U" + m_sName);
        // Keeps the last frame time; the 0xFFFFFFFF start shows whether Update ever ran.
        m_uLastMs = ms;
        if (m_onUpdate)
            m_onUpdate();
    }
    void Draw() override { m_rLog.push_back("D" + m_sName); }
    void Open() override
    {
        m_rLog.push_back("O" + m_sName);
        // Open and Close are logged and then forwarded to the base, so the window state still
        // changes.
        Window::Open();
    }
    void Close() override
    {
        m_rLog.push_back("C" + m_sName);
        Window::Close();
    }
    bool HandleInput() override
    {
        m_rLog.push_back("I" + m_sName);
        if (m_onInput)
            m_onInput();
        // Returning true tells the manager the input was taken, which ends the pass.
        return m_bTakeInput;
    }

    std::string m_sName;
    std::vector<std::string>& m_rLog;
    bool m_bTakeInput = false;
    uint32_t m_uLastMs = 0xFFFFFFFFu;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onInput;
};

class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh manager singleton, and TearDown destroys it. The windows in
        // m_Windows outlive the manager because fixture members are destroyed after TearDown.
        WindowManager::Create();
        m_pManager = WindowManager::sm_pInstance;
    }
    void TearDown() override { WindowManager::Destroy(); }

    LogWindow* Make(std::string const& name)
    {
        // The fixture owns every window; tests reset a unique_ptr to delete a window in the middle
        // of a pass.
        m_Windows.emplace_back(new LogWindow(name, m_Log));
        return m_Windows.back().get();
    }
    // Opens windows named by the letters: upper case into the top list.
    std::vector<LogWindow*> OpenAll(std::string const& names)
    {
        std::vector<LogWindow*> out;
        for (char c : names) {
            LogWindow* w = Make(std::string(1, c));
            // Upper-case letters go to the top list and others to the window list, in the order of
            // the string.
            m_pManager->OpenWindow(w, c >= 'A' && c <= 'Z');
            out.push_back(w);
        }
        // The windows log their own opening; clearing leaves only what the test itself triggers.
        m_Log.clear();
        return out;
    }
    std::string Log() const
    {
        std::string s;
        for (std::string const& e : m_Log)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }

    WindowManager* m_pManager = nullptr;
    std::vector<std::string> m_Log;
    std::vector<std::unique_ptr<LogWindow>> m_Windows;
};

TEST(Window, OpenCloseStates)
{
    struct Case {
        uint32_t before;
        uint32_t afterOpen;
        uint32_t afterClose;
    } const cases[] = {{0, 2, 0}, {1, 1, 0}, {2, 2, 0}, {5, 2, 5}};
    std::vector<std::string> log;
    for (Case const& c : cases) {
        // StateWindow lets each case set the state directly. The qualified Window::Open and
        // Window::Close calls run the base code without the log.
        struct StateWindow : LogWindow {
            using LogWindow::LogWindow;
            void Set(uint32_t s) { m_uState = s; }
        } w("w", log);
        // Open turns 0 and 5 into 2 and keeps 1 and 2. Close turns 0, 1 and 2 into 0 but leaves 5.
        // Set runs again before Close, so both calls start from the case's value.
        w.Set(c.before);
        w.Window::Open();
        EXPECT_EQ(w.GetWindowState(), c.afterOpen) << c.before;
        w.Set(c.before);
        w.Window::Close();
        EXPECT_EQ(w.GetWindowState(), c.afterClose) << c.before;
    }
}

TEST(Window, DefaultsAndTypeRecord)
{
    std::vector<std::string> log;
    LogWindow w("w", log);
    EXPECT_EQ(w.GetWindowState(), 0u);
    EXPECT_TRUE(w.GetVisible());
    EXPECT_FALSE(w.GetCentreOrigin());
    EXPECT_EQ(w.GetSize(), Vector2());
    EXPECT_EQ(w.GetScreen(), nullptr);
    EXPECT_FALSE(w.HandleInput());
    // The type record names the class, and its id is the hash of that name. dynamic_downcast
    // through the RTTIBase pointer must find the same window.
    EXPECT_STREQ(w.GetTypeInfo()->m_pName, "hv::Window");
    EXPECT_EQ(w.GetTypeInfo()->m_uId, hv::HashString("hv::Window"));
    hv::RTTIBase* p = &w;
    EXPECT_EQ(hv::dynamic_downcast<Window>(p), &w);
}

// A window takes the screen's virtual size only while its own size is still zero. The odd screen's
// edges 10.5 to 0.25 and 300.75 to 0.5 are 10.25 and 300.25 apart, and the expected size keeps the
// whole parts, 10 and 300. A null screen leaves the size zero.
TEST(Window, SetScreenSizesOnlyAnUnsizedWindow)
{
    hv::Screen handheld(0, 320, 240, 320, 240);
    handheld.m_rVirtualPixels = hv::Rectangle(80, 16, 400, 256);
    hv::Screen odd(0, 480, 272, 480, 272);
    odd.m_rVirtualPixels = hv::Rectangle(Fixed(10.5), Fixed(300.75), Fixed(0.25), Fixed(0.5)); // reversed, fractional

    std::vector<std::string> log;
    LogWindow a("a", log);
    a.SetScreen(&handheld);
    EXPECT_EQ(a.GetScreen(), &handheld);
    EXPECT_EQ(a.GetSize(), Vector2(320, 240));

    LogWindow b("b", log);
    b.SetSize(Vector2(100, 50));
    b.SetScreen(&handheld);
    EXPECT_EQ(b.GetSize(), Vector2(100, 50));

    LogWindow c("c", log);
    c.SetScreen(&odd);
    EXPECT_EQ(c.GetSize(), Vector2(10, 300));

    LogWindow d("d", log);
    d.SetScreen(nullptr);
    EXPECT_EQ(d.GetSize(), Vector2());
}

TEST_F(WindowManagerTest, CreateTwiceKeepsTheFirst)
{
    // A second Create keeps the existing instance. Destroy clears the pointer and may be called
    // again with nothing to destroy. The fourth clear-colour component starts at 255 and the
    // profiler is named "Test".
    WindowManager::Create();
    EXPECT_EQ(WindowManager::sm_pInstance, m_pManager);
    EXPECT_EQ(m_pManager->m_fClearColour[3], Fixed(255));
    EXPECT_EQ(m_pManager->m_Profiler.GetName(), "Test");
    WindowManager::Destroy();
    EXPECT_EQ(WindowManager::sm_pInstance, nullptr);
    WindowManager::Destroy();
}

// Input goes to the top list, newest first, and then to the window list, newest first; the first
// window to take it ends the pass. With "AabBc" the order is B, A, c, b, a, so taker A stops after
// "IB IA".
TEST_F(WindowManagerTest, InputGoesToTheLastOpenedFirstUntilTaken)
{
    struct Case {
        std::string taker; // "" for none
        std::string expected;
    } const cases[] = {
        {"", "IB IA Ic Ib Ia"},
        {"B", "IB"},
        {"A", "IB IA"},
        {"b", "IB IA Ic Ib"},
        {"a", "IB IA Ic Ib Ia"},
    };
    for (Case const& c : cases) {
        // Both lists are emptied so each case starts from the same five windows; the fixture keeps
        // owning windows from earlier cases.
        m_pManager->m_Windows.clear();
        m_pManager->m_TopWindows.clear();
        std::vector<LogWindow*> w = OpenAll("AabBc");
        for (LogWindow* p : w)
            p->m_bTakeInput = p->m_sName == c.taker;
        m_pManager->HandleInput();
        EXPECT_EQ(Log(), c.expected) << "taker " << c.taker;
    }
}

TEST_F(WindowManagerTest, InputIgnoresVisibilityAndState)
{
    std::vector<LogWindow*> w = OpenAll("ab");
    // Hidden a and closed b are asked all the same.
    w[0]->SetVisible(false);
    w[1]->Window::Close();
    m_pManager->HandleInput();
    EXPECT_EQ(Log(), "Ib Ia");
}

// A window may close, delete or open windows while it takes input: a window closed
// earlier in the pass is not asked again, one opened in the pass waits for the next.
TEST_F(WindowManagerTest, WindowsChangingTheListsDuringInput)
{
    std::vector<LogWindow*> w = OpenAll("abc");
    LogWindow* b = w[1];
    LogWindow* late = Make("n");
    w[2]->m_onInput = [&] {
        m_pManager->CloseWindow(b);
        // Deleted outright, as scenes do with their views: the pass must not touch it.
        for (auto& p : m_Windows)
            if (p.get() == b)
                p.reset();
        m_pManager->OpenWindow(late, false);
    };
    w[0]->m_onInput = [&] { m_pManager->CloseWindow(w[0]); };
    // c is asked first and closes b, deletes it and opens n. The pass then skips b and does not
    // ask n, and a closes itself. In the next pass n, opened last, comes first, and neither closed
    // window is asked.
    m_pManager->HandleInput();
    EXPECT_EQ(Log(), "Ic Cb On Ia Ca");

    m_Log.clear();
    w[2]->m_onInput = nullptr;
    m_pManager->HandleInput();
    EXPECT_EQ(Log(), "In Ic");
}

// The window list is copied only after the top windows had their turn.
TEST_F(WindowManagerTest, WindowOpenedByATopWindowGetsInputInTheSamePass)
{
    std::vector<LogWindow*> w = OpenAll("aC");
    LogWindow* late = Make("n");
    w[1]->m_onInput = [&] { m_pManager->OpenWindow(late, false); };
    // C is a top window, so its turn runs before the window list is copied, and n, opened during
    // that turn, is asked before a.
    m_pManager->HandleInput();
    EXPECT_EQ(Log(), "IC On In Ia");
}

TEST_F(WindowManagerTest, UpdateWalksBothListsInOpeningOrder)
{
    OpenAll("aBbAc");
    // Update runs opposite to input order: the window list in opening order, a b c, and then the
    // top list, B A.
    m_pManager->Update(12345);
    EXPECT_EQ(Log(), "Ua Ub Uc UB UA");
}

TEST_F(WindowManagerTest, UpdateSurvivesWindowsClosingAndOpeningWindows)
{
    std::vector<LogWindow*> w = OpenAll("abcdA");
    LogWindow* e = Make("e");
    LogWindow* f = Make("f");
    // a closes itself; b closes the window right after it and deletes it; d opens e
    // into its own list and f into the top list; e closes the top window A.
    w[0]->m_onUpdate = [&] { m_pManager->CloseWindow(w[0]); };
    w[1]->m_onUpdate = [&] {
        m_pManager->CloseWindow(w[2]);
        for (auto& p : m_Windows)
            if (p.get() == w[2])
                p.reset();
    };
    w[3]->m_onUpdate = [&] {
        m_pManager->OpenWindow(e, false);
        m_pManager->OpenWindow(f, true);
    };
    e->m_onUpdate = [&] { m_pManager->CloseWindow(w[4]); };
    // a closes itself. b closes c, which is then skipped although deleted. d opens e, which
    // updates in the same pass, and f into the top list. e closes A, so A is not updated but f is.
    // The second pass updates the four windows still open.
    m_pManager->Update(0);
    EXPECT_EQ(Log(), "Ua Ca Ub Cc Ud Oe Of Ue CA Uf");

    m_Log.clear();
    w[1]->m_onUpdate = nullptr;
    w[3]->m_onUpdate = nullptr;
    e->m_onUpdate = nullptr;
    m_pManager->Update(0);
    EXPECT_EQ(Log(), "Ub Ud Ue Uf");
}

TEST_F(WindowManagerTest, OpenTwiceRunsTwiceAndCloseRemovesOne)
{
    LogWindow* a = Make("a");
    m_pManager->OpenWindow(a, false);
    // Opening a window twice lists it twice, so it updates twice; one close removes only one of
    // the two.
    m_pManager->OpenWindow(a, false);
    m_Log.clear();
    m_pManager->Update(0);
    EXPECT_EQ(Log(), "Ua Ua");
    m_pManager->CloseWindow(a);
    m_Log.clear();
    m_pManager->Update(0);
    EXPECT_EQ(Log(), "Ua");
}

TEST_F(WindowManagerTest, CloseWindowPrefersTheWindowListAndAlwaysCloses)
{
    LogWindow* a = Make("a");
    m_pManager->OpenWindow(a, true);
    m_pManager->OpenWindow(a, false);
    // With a in both lists, CloseWindow removes it from the window list only, and the top list
    // keeps it.
    m_pManager->CloseWindow(a);
    EXPECT_TRUE(m_pManager->GetWindows().empty());
    EXPECT_EQ(m_pManager->GetTopWindows().size(), 1u);

    LogWindow* loose = Make("x");
    m_Log.clear();
    // A window in neither list still gets its Close call; null pointers to Close and Open change
    // nothing.
    m_pManager->CloseWindow(loose);
    EXPECT_EQ(Log(), "Cx");
    m_pManager->CloseWindow(nullptr);
    m_pManager->OpenWindow(nullptr, false);
    EXPECT_TRUE(m_pManager->GetWindows().empty());
}

TEST_F(WindowManagerTest, UpdatePassesTheFrameTime)
{
    LogWindow* a = Make("a");
    m_pManager->OpenWindow(a, false);
    // The argument is not what reaches the window: with no game host the window sees 0.
    m_pManager->Update(777);
    EXPECT_EQ(a->m_uLastMs, 0u); // no game host: nothing has elapsed

    device::Reset();
    device::SetClockMode(device::ClockMode::Manual);
    hv::GameHost::Create();
    hv::GameHost::s_pGameHost->Update();
    // With a manual clock, two host updates 33 ms apart make the frame time 33, and the manager
    // passes that on. device::Reset on both sides keeps the clock mode out of other tests.
    device::AdvanceClock(33);
    hv::GameHost::s_pGameHost->Update();
    m_pManager->Update(777);
    EXPECT_EQ(a->m_uLastMs, hv::GameHost::s_pGameHost->frameTime);
    EXPECT_EQ(a->m_uLastMs, 33u);
    hv::GameHost::Destroy();
    device::Reset();
}

} // namespace
