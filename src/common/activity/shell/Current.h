#ifndef GAME_SHELL_CURRENT_H
#define GAME_SHELL_CURRENT_H

namespace game {

class GameSaveData;
class GameSaveGame;
class GameSceneManager;

// The title's current save game and scene manager, as every part of the title reaches
// them: through the singletons' pointers, null before start-up and after shut-down.
class Current {
public:
    static GameSaveGame* SaveGame();
    // The save game's record; null without a save game.
    static GameSaveData* SaveData();
    // The game's scene manager; null without one, and while the framework's pointer holds
    // a manager of another kind.
    static GameSceneManager* Scenes();
};

} // namespace game

#endif
