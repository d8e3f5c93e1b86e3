// The settings menu reached the way a developer reaches it: the title's button chord on
// a developer device opens it over the running scene, the d-pad changes a number and a
// flag in the registry, and confirm inside a category goes back to that scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/debug/DebugSettingsOverlay.h"
#include "framework/app/DebugSettingsScene.h"
#include "framework/app/SceneManager.h"
#include "framework/app/SimpleScene.h"
#include "framework/app/Title.h"
#include "tests/framework/WindowFixture.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Keys.h"

namespace {

constexpr uint32_t kHomeId = 10;
using namespace testkeys;

// One plain scene besides the framework's own.
class HomeManager : public hvfw::SceneManager {
public:
    HomeManager()
    {
        RegisterSceneData(&kHome);
        SetSceneData(GetSceneDataFromTable(kHomeId));
        CreateCurrScene();
    }
    ~HomeManager() override { DestroyScene(); }

    bool CreateScene(uint32_t id) override
    {
        if (hvfw::SceneManager::CreateScene(id))
            return true;
        if (id != kHomeId)
            return false;
        hvfw::SimpleScene* scene = new hvfw::SimpleScene();
        scene->SetView(&m_view);
        SetScene(scene);
        EnterScene();
        return true;
    }

private:
    static hvfw::SceneData const kHome;
    TestView m_view; // outlives the scenes
};

hvfw::SceneData const HomeManager::kHome = {kHomeId, "Home", {0, 0, 0, 0, 0, 0, 0}, 0};

// The title as a game builds on it: the sound manager and the scene manager are its own.
class DevTitle : public hvfw::Title {
public:
    void Enter() override
    {
        hvfw::Title::Enter();
        uint32_t ids[] = {0};
        uint32_t slots[] = {1};
        hv::SoundManager::Create(1, ids, slots);
        m_pScenes.reset(new HomeManager());
        hvfw::SceneManager::sm_pInstance = m_pScenes.get();
    }
    void Leave() override
    {
        m_pScenes.reset();
        hvfw::Title::Leave();
    }
    std::unique_ptr<HomeManager> m_pScenes;
};

class DebugSettingsTitleTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        std::string const title = Root() + "/Built";
        ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
        device::SetTitleFolder(title);
    }
    void TearDown() override
    {
        if (m_bEntered)
            m_title.Leave();
        DeviceTest::TearDown();
    }
    void Enter(bool cheats)
    {
        device::SetCheats(cheats);
        m_title.Enter();
        m_bEntered = true;
    }
    void Frame(uint32_t buttons, uint32_t ms = 16)
    {
        device::PushButtons(buttons);
        device::AdvanceClock(ms);
        m_title.HandleInput();
        m_title.Update();
        m_title.Draw();
    }
    // Frames with nothing pressed until a scene change is over.
    void Settle()
    {
        for (int i = 0; i < 300 && (m_title.m_pScenes->IsChangingScene() || i < 2); ++i)
            Frame(0);
        ASSERT_FALSE(m_title.m_pScenes->IsChangingScene());
    }
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        Frame(0);
    }
    bool SettingsShown() const
    {
        hv::Scene* scene = m_title.m_pScenes->GetScene();
        return scene != nullptr && scene->IsA<hvfw::DebugSettingsScene>();
    }
    // A tap at device pixels.
    void Tap(int x, int y)
    {
        device::PushTouch(x, y, true);
        Frame(0);
        device::PushTouch(x, y, false);
        Frame(0);
    }
    void Chord()
    {
        Frame(kShoulders);
        Frame(kShoulders | kHint);
        Frame(0);
        Settle();
    }

    DevTitle m_title;
    bool m_bEntered = false;
};

TEST_F(DebugSettingsTitleTest, TheChordOpensTheMenuWhoseChangesStayInTheRegistry)
{
    Enter(true);
    Settle();
    ASSERT_EQ(m_title.m_pScenes->GetSceneId(), kHomeId);
    Chord();
    ASSERT_TRUE(SettingsShown());
    EXPECT_EQ(m_title.m_pScenes->GetSceneId(), hvfw::SceneManager::kDebugSettingsSceneId);

    hv::Settings* s = hv::Settings::s_pSettings;
    Press(kA);     // "1.Global", first: "Sound Duck Amount" 20, step 5
    Press(kRight);
    EXPECT_EQ(s->GetU32Value("Sound Duck Amount"), 25u);
    for (int i = 0; i < 3; ++i)
        Press(kDown); // "Award All Badges"
    EXPECT_FALSE(s->GetBoolValue("Award All Badges"));
    Press(kRight);
    EXPECT_TRUE(s->GetBoolValue("Award All Badges"));

    Press(kA); // confirm inside a category leaves
    Settle();
    EXPECT_FALSE(SettingsShown());
    EXPECT_EQ(m_title.m_pScenes->GetSceneId(), kHomeId) << "back where it was opened from";
    EXPECT_EQ(s->GetU32Value("Sound Duck Amount"), 25u);
    EXPECT_TRUE(s->GetBoolValue("Award All Badges"));

    Chord();
    ASSERT_TRUE(SettingsShown()) << "and it opens again";
    Press(kRight); // the menu starts at the top again: Right opens "1.Global"
    Press(kRight);
    EXPECT_EQ(s->GetU32Value("Sound Duck Amount"), 30u);
}

TEST_F(DebugSettingsTitleTest, WithoutCheatsTheChordDoesNothing)
{
    Enter(false);
    Settle();
    Chord();
    EXPECT_FALSE(SettingsShown());
    EXPECT_EQ(m_title.m_pScenes->GetSceneId(), kHomeId);
}

// The touch ways in and out, on the tablet and on the handheld, whose screen shows the
// middle (80,16)-(400,256) of the 480 x 272 layout: every corner is the screen's own.
TEST_F(DebugSettingsTitleTest, TouchCornersWorkOnBothModels)
{
    struct Case {
        device::Model model;
        hv::Rectangle mapped;
    } const cases[] = {
        {device::Model::Tablet, {hv::Fixed(0), hv::Fixed(0), hv::Fixed(480), hv::Fixed(272)}},
        {device::Model::Handheld, {hv::Fixed(80), hv::Fixed(16), hv::Fixed(400), hv::Fixed(256)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.model == device::Model::Tablet ? "tablet" : "handheld");
        device::SetModel(c.model);
        Enter(true);
        hv::ScreenManager::Get()->m_rVirtualPixels = c.mapped;
        int const w = device::ScreenWidth(), h = device::ScreenHeight();
        Settle();

        // Held more than three seconds and lifted in the bottom-right corner.
        device::PushTouch(20, 20, true);
        Frame(0);
        device::PushTouch(w - 3, h - 3, false);
        Frame(0, 3001);
        Settle();
        ASSERT_TRUE(SettingsShown());
        hvfw::DebugSettingsScene* scene = static_cast<hvfw::DebugSettingsScene*>(m_title.m_pScenes->GetScene());

        Tap(w - 5, 5); // top right: opens the first category
        EXPECT_EQ(scene->GetOverlay().GetCategory(), "1.Global");
        Tap(w / 2, 5); // the middle of the top is no corner
        EXPECT_EQ(scene->GetOverlay().GetCategory(), "1.Global");
        Tap(5, 5);     // top left: back to the top
        EXPECT_EQ(scene->GetOverlay().GetCategory(), "Root");
        EXPECT_TRUE(SettingsShown());
        Tap(5, 5);     // and at the top it leaves
        Settle();
        EXPECT_FALSE(SettingsShown());
        EXPECT_EQ(m_title.m_pScenes->GetSceneId(), kHomeId);

        m_title.Leave();
        m_bEntered = false;
    }
}

} // namespace
