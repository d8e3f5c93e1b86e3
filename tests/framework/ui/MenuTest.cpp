// The menu base every menu and pop-up stands on: pad navigation along the neighbour
// graph, the stylus press, release and drag, back, the input lock and the pause.
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/ScreenManager.h"
#include "framework/ui/Button.h"
#include "framework/app/SceneManager.h"
#include "tests/framework/ui/ButtonFixture.h"
#include "tests/framework/sequencer/ProbeItem.h"
#include "tests/framework/app/DoneRecorder.h"

namespace {

// Three buttons in a row, A B C, 40 pixels apart at y 50 (hotspots [x - 4, x + 16]),
// owned as a derived menu owns them; Invalid is recorded.
class RowMenu : public hvfw::Menu {
public:
    // Passing "Back" gives the menu the fixture's 100 x 100 background art, while null gives no
    // background. FindButtonTable uses both forms.
    RowMenu(hv::TileAnimData* data, bool background) : hvfw::Menu(nullptr, background ? "Back" : nullptr)
    {
        for (int i = 0; i < 3; ++i) {
            // The x values are 20, 60 and 100, so with Origin (4, 4) the hotspots are [16, 36],
            // [56, 76] and [96, 116] by [46, 56]. That leaves gaps at 36-56 and 76-96.
            m_Buttons.emplace_back(new hvfw::Button(data, GetAnimationEngine(), hv::Vector3(hv::Fixed(20 + 40 * i), hv::Fixed(50), hv::Fixed(0))));
            m_Buttons.back()->Enable();
            // Ids 1 to 3 keep every button distinct from 0 and from 0xFFFFFFFF, the value reported
            // with no selection.
            m_Buttons.back()->m_uId = static_cast<uint32_t>(i + 1);
        }
    }
    // The buttons are destroyed here, in the derived destructor, while the base Menu and its
    // animation engine still exist.
    ~RowMenu() override { m_Buttons.clear(); }

    hvfw::Button* B(int i) { return m_Buttons[static_cast<size_t>(i)].get(); }
    // Left and right along the row (wrapping or stopping at the ends); up and down
    // stay; the shoulders jump to the ends.
    void Link(bool wrap)
    {
        for (int i = 0; i < 3; ++i) {
            hvfw::Button* self = B(i);
            // In a non-wrapping row, an end button's outward neighbour is itself, so moving past
            // the end keeps the selection.
            hvfw::Button* left = i > 0 ? B(i - 1) : (wrap ? B(2) : self);
            hvfw::Button* right = i < 2 ? B(i + 1) : (wrap ? B(0) : self);
            // The argument order is button, up, down, left, right, left shoulder, right shoulder.
            // The table's shoulder rows (0x40 from C reaches A, 0x80 from A reaches C) depend on
            // it.
            AddButton(self, self, self, left, right, B(0), B(2));
        }
    }
    // This records each button the menu reports as invalid, so TapOnADisabledButtonIsInvalid can
    // compare the list.
    void Invalid(hvfw::Button* b) override { invalid.push_back(b); }

    std::vector<hvfw::Button*> invalid;

private:
    std::vector<std::unique_ptr<hvfw::Button>> m_Buttons;
};

class MenuTest : public ButtonArtTest {
protected:
    void SetUp() override
    {
        ButtonArtTest::SetUp();
        // The global scene manager points at the recorder so that Back reports reach m_Manager.
        // TearDown sets it back to null so that no later test reaches this fixture's member.
        hvfw::SceneManager::sm_pInstance = &m_Manager;
    }
    void TearDown() override
    {
        hvfw::SceneManager::sm_pInstance = nullptr;
        ButtonArtTest::TearDown();
    }

    std::unique_ptr<RowMenu> NewMenu(bool wrap = true, bool background = true)
    {
        std::unique_ptr<RowMenu> m(new RowMenu(m_pBtn.get(), background));
        // Frame feeds touches through hv::ScreenManager::Get(), so the menu must read from that
        // same screen.
        m->SetScreen(hv::ScreenManager::Get());
        m->Link(wrap);
        return m;
    }

    // One frame of input: the triggered keys and, optionally, the first touch.
    static bool Frame(hvfw::Menu& menu, uint32_t keys, hv::Screen::MultiTouchState const* touch = nullptr)
    {
        hv::Screen* screen = hv::ScreenManager::Get();
        // Touches are cleared before and after, and the keys are zeroed after. Otherwise one
        // frame's input could leak into the next HandleInput call.
        screen->ResetTouchState();
        if (touch != nullptr)
            screen->m_TouchStates.push_back(*touch);
        Pad().m_uTriggered = keys;
        bool const used = menu.HandleInput();
        Pad().m_uTriggered = 0;
        screen->ResetTouchState();
        return used;
    }
    static hv::Screen::MultiTouchState Press(int x, int y)
    {
        // Press sets all three points and both the down and pressed flags. Hold and Release below
        // each change only the flags that differ from the previous phase.
        hv::Screen::MultiTouchState t;
        t.m_vPress = t.m_vHold = t.m_vCurrent = Pt(x, y);
        t.m_bDown = 1;
        t.m_bPressed = 1;
        return t;
    }
    static hv::Screen::MultiTouchState Hold(int x, int y)
    {
        hv::Screen::MultiTouchState t = Press(x, y);
        t.m_bPressed = 0;
        return t;
    }
    static hv::Screen::MultiTouchState Release(int x, int y)
    {
        hv::Screen::MultiTouchState t = Hold(x, y);
        t.m_bDown = 0;
        t.m_bReleased = 1;
        return t;
    }

    DoneRecorder m_Manager;
};

TEST_F(MenuTest, StartsWithTheBackgroundIdleAtTheBackAndNoSelection)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    EXPECT_STREQ(m->GetTypeInfo()->m_pName, "Menu");
    EXPECT_TRUE(m->IsA(hv::Window::typeInfo));
    ASSERT_NE(m->GetBackground(), nullptr);
    EXPECT_EQ(m->GetBackground()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    // The background sits at depth 900 and is registered with the menu's own animation engine.
    EXPECT_EQ(m->GetBackground()->GetDepth().ToInt(), 900);
    EXPECT_TRUE(m->GetAnimationEngine().HasAnimation(m->GetBackground()));
    EXPECT_EQ(m->GetAnimData(), nullptr);
    EXPECT_EQ(m->GetSelected(), nullptr);
    // 0xFFFFFFFF is the id reported while nothing is selected.
    EXPECT_EQ(m->GetSelectedId(), 0xFFFFFFFFu);
    EXPECT_FALSE(m->IsInputLocked());
    EXPECT_FALSE(m->IsPaused());

    // A second registration keeps the first record: right from A still goes to B.
    m->AddButton(m->B(0), m->B(2), m->B(2), m->B(2), m->B(2), m->B(2), m->B(2));
    // The count stays at 3, showing that a second AddButton for A adds no entry.
    EXPECT_EQ(m->GetButtonCount(), 3u);
    m->Select(m->B(0));
    EXPECT_EQ(m->Navigate(hvfw::eMenuRight), m->B(1));
    EXPECT_EQ(m->GetSelectedId(), 2u);
}

// Pad moves from each button: a ring wraps, a row with itself at the ends stops, and
// buttons that are disabled or have no art are passed over.
TEST_F(MenuTest, PadNavigationTable)
{
    // The key bits follow the case labels: 0x1 up, 0x2 down, 0x4 right, 0x8 left, 0x10 A, 0x40
    // left shoulder and 0x80 right shoulder.
    enum { kNone = -1, kAll = -2 };
    struct Case {
        char const* what;
        bool wrap;
        int from;
        uint32_t key;
        int disabled;  // a button disabled first, kNone, or kAll (every other)
        int expected;
    } const cases[] = {
        {"right A", true, 0, 0x4, kNone, 1},        {"right B", true, 1, 0x4, kNone, 2},
        {"right C wraps", true, 2, 0x4, kNone, 0},  {"left A wraps", true, 0, 0x8, kNone, 2},
        {"left B", true, 1, 0x8, kNone, 0},         {"left C", true, 2, 0x8, kNone, 1},
        {"right C stops", false, 2, 0x4, kNone, 2}, {"left A stops", false, 0, 0x8, kNone, 0},
        {"up stays", true, 1, 0x1, kNone, 1},       {"down stays", true, 1, 0x2, kNone, 1},
        {"right shoulder", true, 0, 0x80, kNone, 2}, {"left shoulder", true, 2, 0x40, kNone, 0},
        {"right over disabled B", true, 0, 0x4, 1, 2},
        {"left over disabled B", true, 2, 0x8, 1, 0},
        {"nothing else enabled: back to A", true, 0, 0x4, kAll, 0},
        {"stopping row, disabled end: stays", false, 1, 0x4, 2, 1},
        {"up before A: only the first bit acts", true, 0, 0x1 | 0x10, kNone, 0},
        {"right before left", true, 1, 0x4 | 0x8, kNone, 2},
        {"left before the shoulders", true, 1, 0x8 | 0x80, kNone, 0},
    };
    // Each row builds a new menu, so disabled buttons and the selection never carry over between
    // rows.
    for (Case const& c : cases) {
        std::unique_ptr<RowMenu> m = NewMenu(c.wrap);
        // kAll disables every button except the starting one. Navigation then finds nothing
        // enabled and stays on A, as the "back to A" row expects.
        for (int i = 0; i < 3; ++i)
            if (c.disabled == i || (c.disabled == kAll && i != c.from))
                m->B(i)->Disable();
        m->Select(m->B(c.from));
        // HandleInput must report the frame as used even when the selection does not move, as in
        // the "stays" rows.
        EXPECT_TRUE(Frame(*m, c.key)) << c.what;
        EXPECT_EQ(m->GetSelected(), m->B(c.expected)) << c.what;
        EXPECT_STREQ(m->GetSelected()->GetState(), "Select") << c.what;
        // After the move, exactly one button shows Select; the previous selection must have left
        // that state.
        for (int i = 0; i < 3; ++i) {
            if (i != c.expected) {
                EXPECT_STRNE(m->B(i)->GetState(), "Select") << c.what << ": one selection";
            }
        }
    }
}

// A button whose art is missing is skipped as if disabled, even though it is enabled.
TEST_F(MenuTest, NavigationSkipsAButtonWithoutArt)
{
    hv::TileAnimData missing("NoSuchButton", false, true);
    std::unique_ptr<RowMenu> m = NewMenu();
    hvfw::Button ghost(&missing, m->GetAnimationEngine(), Pos(60, 50));
    ghost.Enable();
    hvfw::Button* a = m->B(0);
    hvfw::Button* c = m->B(2);
    // A fresh menu: A -> ghost -> C -> A.
    hvfw::Menu plain(nullptr, nullptr);
    plain.AddButton(a, a, a, c, &ghost, a, a);
    plain.AddButton(&ghost, &ghost, &ghost, a, c, &ghost, &ghost);
    plain.AddButton(c, c, c, &ghost, a, c, c);
    plain.Select(a);
    // A's right neighbour is the ghost, which is passed over, so the move lands on the ghost's
    // right neighbour, C. Going left from C passes the ghost again and reaches A.
    EXPECT_EQ(plain.Navigate(hvfw::eMenuRight), c);
    EXPECT_EQ(plain.Navigate(hvfw::eMenuLeft), a);
    // Selecting the art-less ghost is refused, so the selection stays on A from the previous move.
    plain.Select(&ghost);
    EXPECT_EQ(plain.GetSelected(), a) << "never selected";
}

TEST_F(MenuTest, AWithASelectionTriggersAndActivates)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    // With no selection, both A and a pad direction leave the frame unused.
    EXPECT_FALSE(Frame(*m, 0x10)) << "no selection: not used";
    EXPECT_FALSE(Frame(*m, 0x4));
    m->Select(m->B(1));
    EXPECT_TRUE(Frame(*m, 0x10));
    EXPECT_STREQ(m->B(1)->GetState(), "Activate");
    // Key 0x200 matches no action, yet once there is a selection it is still reported as used, and
    // the state is left as it was.
    EXPECT_TRUE(Frame(*m, 0x200)) << "any other key is taken once there is a selection";
    EXPECT_STREQ(m->B(1)->GetState(), "Activate");
}

TEST_F(MenuTest, BackAndHomeLockInputThenReportMenuBackEvenWithoutASelection)
{
    // The keys 0x20 and 0x100 (back and home) each lock input and report reason 5 once. A second
    // press while locked is not used and adds no report.
    for (uint32_t key : {0x20u, 0x100u}) {
        std::unique_ptr<RowMenu> m = NewMenu();
        m_Manager.reasons.clear();
        EXPECT_TRUE(Frame(*m, key));
        EXPECT_EQ(m_Manager.reasons, std::vector<int>{5});
        EXPECT_TRUE(m->IsInputLocked());
        EXPECT_FALSE(Frame(*m, key)) << "locked: not again";
        EXPECT_EQ(m_Manager.reasons.size(), 1u);
    }
    std::unique_ptr<RowMenu> m = NewMenu();
    // TearDown sets the instance to null anyway, so nothing needs restoring here.
    hvfw::SceneManager::sm_pInstance = nullptr;
    m->Back();  // no scene manager: locks and goes no further
    EXPECT_TRUE(m->IsInputLocked());
}

TEST_F(MenuTest, LockedInputIgnoresStylusAndKeys)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    m->Select(m->B(0));
    m->LockInput();
    hv::Screen::MultiTouchState tap = Press(60, 50);
    // The press at (60, 50) lies on B, and right and back are sent in the same frame. None of them
    // acts while locked, and no back is reported.
    EXPECT_FALSE(Frame(*m, 0x4 | 0x20, &tap));
    EXPECT_EQ(m->GetSelected(), m->B(0));
    EXPECT_STREQ(m->B(1)->GetState(), "Active");
    EXPECT_TRUE(m_Manager.reasons.empty());
    m->UnlockInput();
    EXPECT_TRUE(Frame(*m, 0x4));
    EXPECT_EQ(m->GetSelected(), m->B(1));
}

TEST_F(MenuTest, PauseStopsButtonsAnimationsAndScriptUntilResume)
{
    ProbeItem::Log log;  // outlives the menu, whose script logs as it is emptied
    std::unique_ptr<RowMenu> m = NewMenu();
    m->GetSequencer().AppendItem(new ProbeItem("s", log, 10));
    m->B(0)->GetAnimation()->SetFramesPerSecond(hv::Fixed(10));
    // The lock is taken before the pause so that Resume can be shown to clear it as well.
    m->LockInput();
    m->Pause();
    EXPECT_TRUE(m->IsPaused());
    // Paused, neither the script's item nor A's 10 fps animation advances through a 100 update.
    m->Update(100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(m->B(0)->GetAnimation()->GetCurrentFrame(), 0);
    m->Select(m->B(0));
    EXPECT_FALSE(Frame(*m, 0x4));
    m->Resume();
    EXPECT_FALSE(m->IsPaused());
    EXPECT_FALSE(m->IsInputLocked()) << "resume unlocks even a lock taken before the pause";
    m->Update(100);
    // One update after Resume runs both the probe item's init and its update.
    EXPECT_EQ(log, (ProbeItem::Log{"s:init", "s:update"}));
    EXPECT_EQ(m->B(0)->GetAnimation()->GetCurrentFrame(), 1);
}

TEST_F(MenuTest, TapActivatesInOneFrameAndTheReleaseReturnsToActive)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    // (60, 50) lies in B's hotspot [56, 76] x [46, 56]. With no prior selection, the single press
    // both selects and activates B.
    hv::Screen::MultiTouchState tap = Press(60, 50), up = Release(60, 50);
    EXPECT_TRUE(Frame(*m, 0, &tap)) << "with a selection now, the frame is taken";
    EXPECT_EQ(m->GetSelected(), m->B(1));
    EXPECT_STREQ(m->B(1)->GetState(), "Activate");
    EXPECT_EQ(m->GetSelectedId(), 2u);
    // The release changes B from Activate back to Active but keeps it as the selection.
    Frame(*m, 0, &up);
    EXPECT_STREQ(m->B(1)->GetState(), "Active");
    EXPECT_EQ(m->GetSelected(), m->B(1));
}

TEST_F(MenuTest, TapOnADisabledButtonIsInvalid)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    m->B(1)->Disable();
    hv::Screen::MultiTouchState tap = Press(60, 50);
    // The press on the disabled B is reported through Invalid. It neither selects B nor changes
    // its Inactive state.
    Frame(*m, 0, &tap);
    EXPECT_EQ(m->invalid, std::vector<hvfw::Button*>{m->B(1)});
    EXPECT_EQ(m->GetSelected(), nullptr);
    EXPECT_STREQ(m->B(1)->GetState(), "Inactive");

    // Still the selection from before it was disabled: triggered and activated.
    m->B(1)->Enable();
    m->Select(m->B(1));
    m->B(1)->Disable();
    // B is still the selection from before it was disabled. The same tap now adds a second Invalid
    // report and also activates B.
    Frame(*m, 0, &tap);
    EXPECT_EQ(m->invalid.size(), 2u);
    EXPECT_STREQ(m->B(1)->GetState(), "Activate");
}

TEST_F(MenuTest, DragOffTheSelectionDeselectsButKeepsIt)
{
    std::unique_ptr<RowMenu> m = NewMenu();
    hv::Screen::MultiTouchState tap = Press(20, 50), drag = Hold(60, 50), up = Release(60, 50);
    Frame(*m, 0, &tap);
    ASSERT_EQ(m->GetSelected(), m->B(0));
    // The hold moves to (60, 50), over B. A falls back to Active but stays the kept selection, and
    // B is not selected because it shows Active rather than Trigger.
    Frame(*m, 0, &drag);
    EXPECT_STREQ(m->B(0)->GetState(), "Active");
    EXPECT_EQ(m->GetSelected(), m->B(0));
    EXPECT_STREQ(m->B(1)->GetState(), "Active");
    m->B(0)->SetState("Trigger");
    Frame(*m, 0, &up);
    EXPECT_STREQ(m->B(0)->GetState(), "Active") << "the release untriggers the kept selection";

    // Onto a button that shows "Trigger": it becomes the selection.
    m->B(2)->SetState("Trigger");
    hv::Screen::MultiTouchState onC = Hold(100, 50);
    // C shows Trigger, so holding over it at (100, 50) makes C the selection in the Select state.
    Frame(*m, 0, &onC);
    EXPECT_EQ(m->GetSelected(), m->B(2));
    EXPECT_STREQ(m->B(2)->GetState(), "Select");
}

// Hotspot edges count; a press outside every animation's bounds finds nothing even
// inside a hotspot; hidden and locked buttons are not found.
TEST_F(MenuTest, FindButtonTable)
{
    hv::Fixed const u = hv::Fixed::FromRaw(1);
    struct Case {
        char const* what;
        bool background;
        hv::Fixed x, y;
        int expected;  // -1 none, 3 the wide button
    } const cases[] = {
        {"A's left edge", false, hv::Fixed(16), hv::Fixed(50), 0},
        {"A's right edge", false, hv::Fixed(36), hv::Fixed(56), 0},
        {"beyond A's right edge", false, hv::Fixed(36) + u, hv::Fixed(50), -1},
        {"below A's bottom", false, hv::Fixed(20), hv::Fixed(56) + u, -1},
        {"between buttons, over the background", true, hv::Fixed(40), hv::Fixed(50), -1},
        {"wide: on its bounds' right edge", false, hv::Fixed(76), hv::Fixed(80), 3},
        {"wide: in its hotspot, outside every bounds", false, hv::Fixed(86), hv::Fixed(80), -1},
        {"wide: the same point inside the background's bounds", true, hv::Fixed(86), hv::Fixed(80), 3},
    };
    for (Case const& c : cases) {
        // A new menu per row, with or without the background. This matters for the wide button's
        // (86, 80) rows.
        std::unique_ptr<RowMenu> m = NewMenu(true, c.background);
        // Hotspot [56, 96] x [76, 86], bounds [56, 76] x [76, 86].
        hvfw::Button wide(m_pWide.get(), m->GetAnimationEngine(), Pos(60, 80));
        wide.Enable();
        // With itself as every neighbour, the wide button joins the menu's lookup without being
        // linked to the row.
        m->AddButton(&wide, &wide, &wide, &wide, &wide, &wide, &wide);
        hvfw::Button* expected = c.expected < 0 ? nullptr : c.expected == 3 ? &wide : m->B(c.expected);
        EXPECT_EQ(m->FindButton(hv::Vector2(c.x, c.y)), expected) << c.what;
        // Only the press point is moved. The other points stay at (0, 0), so a matching selection
        // shows that the stylus lookup goes by the press point.
        hv::Screen::MultiTouchState tap = Press(0, 0);
        tap.m_vPress = hv::Vector2(c.x, c.y);
        Frame(*m, 0, &tap);
        EXPECT_EQ(m->GetSelected(), expected) << c.what << " (by the stylus)";
    }

    // The hidden A and locked B are not found at their own centres, while C still is.
    std::unique_ptr<RowMenu> m = NewMenu();
    m->B(0)->SetVisible(false);
    m->B(1)->SetLocked(true);
    EXPECT_EQ(m->FindButton(Pt(20, 50)), nullptr) << "hidden";
    EXPECT_EQ(m->FindButton(Pt(60, 50)), nullptr) << "locked";
    EXPECT_EQ(m->FindButton(Pt(100, 50)), m->B(2));
}

} // namespace
