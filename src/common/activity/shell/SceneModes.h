#ifndef GAME_SHELL_SCENEMODES_H
#define GAME_SHELL_SCENEMODES_H

#include <cstdint>

#include "src/common/activity/shell/GameModes.h"

namespace hvfw {
class SceneManager;
}

namespace game {

// The scene manager's game mode: which records of the scene tables are in force, and the
// usage log's "Game" context the story and the activities are played in.
class SceneModes : public GameModes {
public:
    SceneModes();

    // The story's records, as at the start and whenever the story mode returns.
    static void RegisterStory(hvfw::SceneManager& records);
    // Swaps the records of the mode into records' map; the mode is stored in every case.
    void Set(GameMode mode, hvfw::SceneManager& records);
    GameMode Get() const { return m_eMode; }

    // Opens the "Game" context with the mode's text ("SM" the story, "AM" the activities).
    void OpenGameContext(char const* mode);
    void CloseGameContext();
    bool IsGameContextOpen() const { return m_bGameContextOpen != 0; }

private:
    GameMode m_eMode;
    uint8_t m_bGameContextOpen;
};

} // namespace game

#endif
