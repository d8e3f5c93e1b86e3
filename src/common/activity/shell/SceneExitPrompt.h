#ifndef GAME_SHELL_SCENEEXITPROMPT_H
#define GAME_SHELL_SCENEEXITPROMPT_H

#include <cstdint>

#include "src/common/activity/shell/GameExitPopUp.h"

namespace hv {
class Screen;
}

namespace game {

class GameSceneManager;

// The question Home asks over the paused scene, and where its "yes" leads.
class SceneExitPrompt {
public:
    void SetScreen(hv::Screen* screen) { m_Prompt.SetScreen(screen); }

    // The scene "yes" leads to: 1 (the end) from the main menu, the adventure from an
    // activity in the story, else where "back" leads.
    static uint32_t Target(GameSceneManager& scenes);
    // Pauses the scene and opens the prompt over it; false, doing nothing, while the
    // screen is dark or fading or the prompt is open.
    bool Open(GameSceneManager& scenes);
    bool IsOpen() { return m_Prompt.GetWindowState() != hv::Window::eClosed; }
    // Takes the prompt out of the window manager.
    void Close();
    GameExitPopUp& Get() { return m_Prompt; }

private:
    GameExitPopUp m_Prompt;
};

} // namespace game

#endif
