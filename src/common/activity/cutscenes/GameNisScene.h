#ifndef GAME_SHELL_GAMENISSCENE_H
#define GAME_SHELL_GAMENISSCENE_H

#include <cstdint>

#include "framework/app/NisScene.h"
#include "src/common/activity/shell/CancellableScene.h"

namespace game {

// The title's cut-scenes: a skip clicks, the d-pad and Hint click without skipping, and
// the exit prompt can stop the script. The cut-scenes differ only in their animation
// file and the script their Play builds from the shapes below.
class GameNisScene : public hvfw::NisScene, public CancellableScene {
public:
    explicit GameNisScene(char const* animationFile);
    ~GameNisScene() override;

    // The click, then the skip.
    void Skip() override;
    bool HandleInput(hvfw::NisView& view) override;
    // Drops the rest of the script: the cut-scene no longer ends by itself.
    void Cancel() override;

    // The click every button answers with.
    static void PlayClick();

protected:
    // A logo: "Idle" to its end, a pause, complete.
    void ScriptLogo(int pauseMs);
    // The title card: "Idle" to its end, the clip to its end in category 1, complete.
    void ScriptTitleCard(char const* clip);
    // An activity introduction: "Idle" started, the clips one after another in
    // category 9, a pause, complete.
    void ScriptIntro(char const* const* clips, uint32_t count, int pauseMs);
    // An activity ending: its sequence started, complete at once; the sequence plays on
    // under the fade-out.
    void ScriptOutro(char const* sequence);
};

} // namespace game

#endif
