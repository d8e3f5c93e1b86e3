// The accessor every part of the title reaches the save and the scene manager through:
// the singletons' own objects, and null where there is none, including a framework
// manager of another kind in the scene manager's pointer.
#include "src/common/activity/shell/Current.h"

#include <gtest/gtest.h>

#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace {

using game::Current;

class CurrentTest : public GameSceneTest {};

TEST_F(CurrentTest, AnswersTheSingletonsAndNullWithoutThem)
{
    ASSERT_NE(game::GameSaveGame::s_pSaveGame, nullptr);
    EXPECT_EQ(Current::Scenes(), &M());
    EXPECT_EQ(Current::SaveGame(), game::GameSaveGame::s_pSaveGame);
    EXPECT_EQ(Current::SaveData(), &game::GameSaveGame::s_pSaveGame->GetData());

    // A framework manager that is not the game's is no game manager.
    {
        hvfw::SceneManager other;
        hvfw::SceneManager::sm_pInstance = &other;
        EXPECT_EQ(Current::Scenes(), nullptr);
    }
    hvfw::SceneManager::sm_pInstance = nullptr;
    EXPECT_EQ(Current::Scenes(), nullptr);
    hvfw::SceneManager::sm_pInstance = &M();

    game::GameSaveGame* const save = game::GameSaveGame::s_pSaveGame;
    game::GameSaveGame::s_pSaveGame = nullptr;
    EXPECT_EQ(Current::SaveGame(), nullptr);
    EXPECT_EQ(Current::SaveData(), nullptr);
    game::GameSaveGame::s_pSaveGame = save;
}

} // namespace
