// A menu scene is paused and resumed through its menu window, not through the one-window
// scene around it: the menu's pause is what stops its script and locks its input.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/Menu.h"
#include "framework/app/Scene.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace {

// Builds a bare menu for the activity picker (29) and a plain scene for the adventure (13).
class MenuSceneManager : public game::GameSceneManager {
public:
    ~MenuSceneManager() override { DestroyScene(); }
    SceneBuilder FindSceneBuilder(uint32_t buildId) const override
    {
        if (buildId != 29 && buildId != 13)
            return SceneBuilder();
        return [](SceneArgs const& args) {
            NewScene scene;
            if (args.m_uBuildId == 29)
                scene.m_pMenu.reset(new hvfw::Menu(nullptr, nullptr));
            else
                scene.m_pScene.reset(new hvfw::SimpleScene());
            return scene;
        };
    }
    hvfw::SequencerItem* NewScreenFadeItem(bool, uint16_t) override { return nullptr; }

    void Start(uint32_t id)
    {
        SetSceneData(GetSceneDataFromTable(id));
        CreateCurrScene();
        for (int frame = 0; frame < 100 && IsChangingScene(); ++frame)
            Update(33);
    }
};

class MenuPauseTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_pMenus.reset(new MenuSceneManager());
        hvfw::SceneManager::sm_pInstance = m_pMenus.get();
    }
    void TearDown() override
    {
        m_pMenus.reset();
        hvfw::SceneManager::sm_pInstance = &M();
        GameSceneTest::TearDown();
    }

    std::unique_ptr<MenuSceneManager> m_pMenus;
};

TEST_F(MenuPauseTest, PauseAndResumeGoToTheCurrentMenu)
{
    MenuSceneManager& m = *m_pMenus;
    m.Start(29);
    ASSERT_EQ(m.GetSceneId(), 29u);
    hvfw::Menu* menu = static_cast<hvfw::Menu*>(m.GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsA(hvfw::Menu::typeInfo));
    EXPECT_FALSE(m.IsScenePaused());

    m.PauseScene();
    EXPECT_TRUE(menu->IsPaused());
    EXPECT_TRUE(menu->IsInputLocked());
    EXPECT_FALSE(m.GetScene()->IsPaused()) << "the menu pauses in its scene's place";
    EXPECT_TRUE(m.IsScenePaused());

    m.ResumeScene();
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_FALSE(menu->IsInputLocked());
    EXPECT_FALSE(m.IsScenePaused());

    // A scene with no menu is paused itself.
    m.Start(13);
    ASSERT_EQ(m.GetCurrentMenu(), nullptr);
    m.PauseScene();
    EXPECT_TRUE(m.GetScene()->IsPaused());
    EXPECT_TRUE(m.IsScenePaused());
    m.ResumeScene();
    EXPECT_FALSE(m.IsScenePaused());
}

} // namespace
