// The game's on-screen Home and Hint buttons: made on every screen but the handheld's,
// shown per scene, touched through the window manager, untriggered by scene changes and
// resumes, and read by the title's Home handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "framework/ui/Button.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "src/common/activity/shell/GameTitle.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// The title's Home hooks, reachable without starting the title.
class HomeHooks : public game::GameTitle {
public:
    using game::GameTitle::HomeSoftButtonTouched;
    using game::GameTitle::TriggerHomeButton;
};

class SoftButtonsSceneTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // 32 x 16 art: "Origin" at the bottom centre (16, 15), "Hotspot0" the whole frame,
        // so the Home button at (0, 0) hits [-16, 16] x [-15, 1].
        for (char const* name : {"HomeButton", "HintButton"}) {
            content::PlaceholderAnimDesc d;
            d.name = name;
            d.sequences = {{"Active", 1}, {"Highlight", 1}, {"Trigger", 1}};
            d.width = 32;
            d.height = 16;
            d.points = {"Origin"};
            d.rects = {"Hotspot0"};
            ASSERT_TRUE(content::PlaceholderAnim::Write(TitleFolder() + "/AnimData", d));
        }
    }
    void TearDown() override
    {
        DestroyThroughSingleton();
        hv::ScreenManager::Destroy();
        GameSceneTest::TearDown();
    }

    // A manager made on a screen of the model.
    void On(device::Model model)
    {
        device::SetModel(model);
        hv::ScreenManager::Create();
        NewManager();
    }
    hvfw::MoxaSoftButtons* Soft() { return M().GetSoftButtons(); }
    static bool Listed(hv::Window* w)
    {
        hv::WindowManager::WindowList const& top = hv::WindowManager::sm_pInstance->GetTopWindows();
        return std::count(top.begin(), top.end(), w) == 1;
    }
    // One frame of window input with a new touch at (x, y).
    static void Tap(int x, int y)
    {
        hv::Screen* screen = hv::ScreenManager::Get();
        screen->ResetTouchState();
        hv::Screen::MultiTouchState t;
        t.m_vPress = t.m_vHold = t.m_vCurrent = hv::Vector2(hv::Fixed(x), hv::Fixed(y));
        t.m_bDown = t.m_bPressed = 1;
        screen->m_TouchStates.push_back(t);
        hv::WindowManager::sm_pInstance->HandleInput();
        screen->ResetTouchState();
    }
};

TEST_F(SoftButtonsSceneTest, TheTabletHasThemInTheTopList)
{
    On(device::Model::Tablet);
    ASSERT_NE(Soft(), nullptr);
    EXPECT_TRUE(Listed(Soft()));
    EXPECT_EQ(Soft()->GetScreen(), hv::ScreenManager::Get());
    EXPECT_EQ(Soft()->GetHomeButton()->GetPosition().x.ToInt(), 0);
    EXPECT_EQ(Soft()->GetHintButton()->GetPosition().x.ToInt(), 480);
    EXPECT_TRUE(Soft()->GetHomeButton()->HasAnimation());

    // Deleting the manager takes them out of the window manager first: only the new
    // manager's are listed.
    NewManager();
    ASSERT_EQ(hv::WindowManager::sm_pInstance->GetTopWindows().size(), 1u);
    EXPECT_EQ(hv::WindowManager::sm_pInstance->GetTopWindows().front(), Soft());
}

// The handheld keeps its own keys: no buttons, every operation harmless, and the
// screen framed in the layout's centre.
TEST_F(SoftButtonsSceneTest, TheHandheldHasNone)
{
    On(device::Model::Handheld);
    EXPECT_EQ(Soft(), nullptr);
    EXPECT_TRUE(hv::WindowManager::sm_pInstance->GetTopWindows().empty());
    hv::Rectangle const& r = hv::ScreenManager::Get()->m_rVirtualPixels;
    EXPECT_EQ(r.left.ToInt(), 80);
    EXPECT_EQ(r.top.ToInt(), 16);
    EXPECT_EQ(r.right.ToInt(), 400);
    EXPECT_EQ(r.bottom.ToInt(), 256);
    M().SetSoftUIVisibility(true);
    M().LockSoftUI();
    M().HighlightHintButton();
    M().TriggerHomeButton();
    M().TriggerHintButton();
    EXPECT_FALSE(M().IsSoftUILocked());
    Tap(85, 17);
    EXPECT_FALSE(M().GetHomeButtonTouched());
    EXPECT_FALSE(M().GetHintButtonTouched());
    HomeHooks title;
    EXPECT_FALSE(title.HomeSoftButtonTouched());
}

TEST_F(SoftButtonsSceneTest, EachSceneShowsItsButtons)
{
    On(device::Model::Tablet);
    struct Case {
        uint32_t id;
        bool window;
        bool home, hint;
    } const cases[] = {
        {10, false, false, false}, {12, false, false, false}, {13, false, true, true},  {14, true, false, true},
        {15, true, false, true},   {16, false, true, true},   {20, false, true, true},  {28, true, true, false},
        {29, true, true, false},   {35, true, true, false},   {38, true, true, false},  {39, false, false, false},
        {44, false, false, false},
    };
    for (Case const& c : cases) {
        M().buildable.insert(game::GameSceneManager::IsPlayAgainMenu(c.id) ? 32u : c.id);
        if (c.window)
            M().windowOnly.insert(game::GameSceneManager::IsPlayAgainMenu(c.id) ? 32u : c.id);
        StartOn(c.id);
        ASSERT_EQ(M().GetSceneId(), c.id);
        EXPECT_EQ(Soft()->GetHomeButton()->IsVisible(), c.home) << c.id;
        EXPECT_EQ(Soft()->GetHintButton()->IsVisible(), c.hint) << c.id;
    }
}

TEST_F(SoftButtonsSceneTest, ATapSetsTheFlagTheTitleAndScenesRead)
{
    On(device::Model::Tablet);
    M().buildable = {13, 29};
    M().windowOnly = {29};
    StartOn(13);
    HomeHooks title;

    Tap(5, 0);
    EXPECT_TRUE(M().GetHomeButtonTouched());
    EXPECT_TRUE(title.HomeSoftButtonTouched());
    EXPECT_FALSE(M().GetHintButtonTouched());
    title.TriggerHomeButton();
    EXPECT_FALSE(M().GetHomeButtonTouched());
    EXPECT_STREQ(Soft()->GetHomeButton()->GetState(), "Trigger");

    Tap(475, 0);
    EXPECT_TRUE(M().GetHintButtonTouched());
    M().TriggerHintButton();
    EXPECT_FALSE(M().GetHintButtonTouched());

    // A resume and a scene change start the buttons afresh.
    Tap(475, 0);
    M().HighlightHintButton();
    M().ResumeScene();
    EXPECT_FALSE(M().GetHintButtonTouched());
    EXPECT_STREQ(Soft()->GetHomeButton()->GetState(), "Active");
    EXPECT_STREQ(Soft()->GetHintButton()->GetState(), "Active");
    Tap(5, 0);
    StartOn(29);
    EXPECT_FALSE(M().GetHomeButtonTouched());

    // Locked, they take every touch and note none.
    M().LockSoftUI();
    EXPECT_TRUE(M().IsSoftUILocked());
    Tap(5, 0);
    EXPECT_FALSE(M().GetHomeButtonTouched());
    M().UnlockSoftUI();
    Tap(5, 0);
    EXPECT_TRUE(M().GetHomeButtonTouched());
}

} // namespace
