// The journal's diagram window.
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "src/common/activity/minigames/a4/PTTWindow.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::PTTWindow;

// Each test starts from an entered harness scene; the window under test is owned by m_pWindow, and
// TearDown closes it if a test left it open.
class PTTWindowTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
    }
    // The window made and opened as the journal does.
    PTTWindow& Open(uint32_t object)
    {
        // The object number is cast to the PTTObject enum without any check, so a number with no
        // record, such as 400 in the last test, reaches the window unchanged.
        m_pWindow.reset(new PTTWindow(static_cast<game::PTTObjects::PTTObject>(object)));
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
        return *m_pWindow;
    }
    // A touch state of screen 0 that went down in this update, or is held.
    static bool Touch(PTTWindow& w, bool pressed)
    {
        // The screen's touch list is replaced by this one state for the single HandleInput call
        // and cleared afterwards, so no touch carries into the next call. m_bDown is always set,
        // and pressed tells a new press from a held stylus.
        hv::Screen* screen = hv::ScreenManager::Get();
        screen->m_TouchStates.clear();
        hv::Screen::MultiTouchState t;
        t.m_bDown = 1;
        t.m_bPressed = pressed ? 1 : 0;
        screen->m_TouchStates.push_back(t);
        // The result is whether the window took the input: a level turn returns false, and the
        // press that closes the window returns true.
        bool const taken = w.HandleInput();
        screen->m_TouchStates.clear();
        return taken;
    }
    // Each tail's visibility, in m_pTails order. The tests compare the result against five
    // entries.
    static std::vector<bool> Shown(PTTWindow const& w)
    {
        std::vector<bool> v;
        for (hv::TileAnimation* t : w.m_pTails)
            v.push_back(t->m_bVisible);
        return v;
    }
    void TearDown() override
    {
        // The window is closed before it is destroyed, so the manager is not left holding it. The
        // close is skipped when there is no manager instance.
        if (m_pWindow && hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pWindow.get());
        m_pWindow.reset();
        SceneHarness::TearDown();
    }
    std::unique_ptr<PTTWindow> m_pWindow;
};

// At level 1, tails 0 to 2 show frames 0, 1 and 2 of "Level1". A press turns to level 2 without
// being reported as taken. A second press closes the window and reports the touch as taken.
TEST_F(PTTWindowTest, TouchesTurnTheLevelsAndTheLastOneCloses)
{
    PTTWindow& w = Open(0);
    EXPECT_EQ(w.GetWindowState(), hv::Window::eOpen);
    EXPECT_EQ(w.m_level, 1u);
    EXPECT_EQ(Shown(w), (std::vector<bool>{true, true, true, false, false}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.m_pTails[i]->GetCurrentSequenceHash(), hv::HashString("Level1"));
        EXPECT_EQ(w.m_pTails[i]->GetCurrentFrame(), static_cast<uint16_t>(i));
    }
    // A held stylus does not turn.
    EXPECT_FALSE(Touch(w, false));
    EXPECT_EQ(w.m_level, 1u);
    EXPECT_FALSE(Touch(w, true));
    EXPECT_EQ(w.m_level, 2u);
    EXPECT_EQ(w.m_pObject->GetCurrentSequenceHash(), hv::HashString("Level2"));
    EXPECT_EQ(w.GetWindowState(), hv::Window::eOpen);
    EXPECT_TRUE(Touch(w, true));
    EXPECT_EQ(w.GetWindowState(), hv::Window::eClosed);
    // The picture keeps its last level.
    EXPECT_EQ(w.m_pObject->GetCurrentSequenceHash(), hv::HashString("Level2"));
}

TEST_F(PTTWindowTest, HomeClosesTheWindowAtAnyLevel)
{
    // A scene with the on-screen buttons under the window.
    JumpTo(game::SceneIds::eActivityPicker);
    // The soft buttons belong to the scene manager's current scene, so the jump above is what
    // makes them exist.
    hvfw::MoxaSoftButtons* soft = Scenes()->GetSoftButtons();
    ASSERT_NE(soft, nullptr);
    for (uint32_t level : {1u, 2u}) {
        SCOPED_TRACE(level);
        PTTWindow& w = Open(0);
        // Reaching level n takes n−1 presses, and none of them may be taken. For level 1 the loop
        // does not run.
        for (uint32_t i = 1; i < level; ++i)
            ASSERT_FALSE(Touch(w, true));
        ASSERT_EQ(w.m_level, level);
        // The home flag is cleared right after the window reads it, so the next pass starts
        // without it.
        soft->m_bHomeTouched = 1;
        EXPECT_TRUE(w.HandleInput());
        soft->m_bHomeTouched = 0;
        EXPECT_EQ(w.GetWindowState(), hv::Window::eClosed);
        EXPECT_EQ(w.m_level, level);
        // The window is already closed here, so it is only destroyed.
        m_pWindow.reset();
    }
}

TEST_F(PTTWindowTest, PlacesOneToThreeHideTailsThreeAndFour)
{
    // Level 1 uses five places, level 2 three.
    content::PlaceholderAnimDesc d;
    // The picture is written as placeholder animation data before the window opens. Tails 1–3 name
    // no sequence, and tails 4 and 5 are tied to "Level1", so level 2 hides them.
    d.name = "A4_Rat";
    d.sequences = {{"Level1", 1}, {"Level2", 1}};
    d.width = 480;
    d.height = 272;
    d.placedPoints.push_back({"Origin", 240, 136});
    for (int n = 1; n <= 5; ++n)
        d.placedPoints.push_back({"Tail" + std::to_string(n) + "_Place", int16_t(40 + 60 * n), 100, {}, n <= 3 ? "" : "Level1"});
    ASSERT_TRUE(content::PlaceholderAnim::Write(device::TitleFolder() + "/AnimData", d));
    PTTWindow& w = Open(22);
    EXPECT_EQ(Shown(w), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(w.m_pTails[4]->GetPosition().x, hv::Fixed(340));
    EXPECT_FALSE(Touch(w, true));
    EXPECT_EQ(Shown(w), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(PTTWindowTest, PicturesWithoutAFirstLevelAndObjectsWithoutARecordCloseOnOpening)
{
    content::PlaceholderAnimDesc d;
    d.name = "A4_Mouse";
    // "A4_Mouse" has only "Idle" and no "Level1" sequence.
    d.sequences = {{"Idle", 1}};
    ASSERT_TRUE(content::PlaceholderAnim::Write(device::TitleFolder() + "/AnimData", d));
    // Object 24 and object 36 have this picture, and 400 has no record at all. Every one of them
    // must leave the window closed on opening, with all five tails hidden.
    for (uint32_t object : {24u, 36u, 400u}) {
        // The debug lines are cleared before each object, so the count of "PTTWindow" diagnostics
        // belongs to that object's Draw alone.
        device::ClearDebugLines();
        PTTWindow& w = Open(object);
        EXPECT_EQ(w.GetWindowState(), hv::Window::eClosed) << object;
        EXPECT_EQ(Shown(w), (std::vector<bool>(5, false)));
        w.Draw();
        EXPECT_GE(Diagnostics("PTTWindow"), 1u);
        hv::WindowManager::sm_pInstance->CloseWindow(m_pWindow.get());
        m_pWindow.reset();
    }
    // The window's type record names it and points to Window's record as its parent.
    EXPECT_STREQ(PTTWindow::typeInfo.m_pName, "PTTWindow");
    EXPECT_EQ(PTTWindow::typeInfo.m_pParent, &hv::Window::typeInfo);
}

} // namespace
