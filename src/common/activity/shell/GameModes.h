#ifndef GAME_SHELL_GAMEMODES_H
#define GAME_SHELL_GAMEMODES_H

namespace game {

// The game modes, which decide which scene records are in force. A base of the scene
// manager, so GameSceneManager::GameMode and GameSceneManager::eStoryMode read as they
// always have.
struct GameModes {
    enum GameMode {
        eStoryMode = 0,     // the story's records only
        eActivityMode = 1,  // activities return to the activity picker
        eMicromodsMode = 2, // activity 4 returns to the extras menu
    };
};

} // namespace game

#endif
