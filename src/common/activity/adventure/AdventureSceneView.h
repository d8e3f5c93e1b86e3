#ifndef GAME_ADVENTURE_ADVENTURESCENEVIEW_H
#define GAME_ADVENTURE_ADVENTURESCENEVIEW_H

#include <cstdint>

#include "framework/world/WorldSceneView.h"

namespace game {

class AdventureScene;

// The adventure's one window: the world under the camera that follows the heroine,
// the HUD on top.
class AdventureSceneView : public hvfw::WorldSceneView {
public:
    explicit AdventureSceneView(AdventureScene& scene);
    ~AdventureSceneView() override;

    // The camera and the background's scroll; nothing while the scene is paused.
    void Update(uint32_t dt) override;
    void Draw() override;
    bool HandleInput() override;

    AdventureScene& GetAdventureScene() const { return m_rAdventure; }

private:
    AdventureScene& m_rAdventure;
};

} // namespace game

#endif
