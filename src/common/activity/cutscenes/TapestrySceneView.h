#ifndef GAME_SHELL_TAPESTRYSCENEVIEW_H
#define GAME_SHELL_TAPESTRYSCENEVIEW_H

#include <cstdint>

#include "framework/world/WorldSceneView.h"

namespace game {

class TapestryScene;

// The window a tapestry is seen through: it moves the camera and the picture with it
// while the scene runs, and hands drawing and input to the scene.
class TapestrySceneView : public hvfw::WorldSceneView {
public:
    explicit TapestrySceneView(TapestryScene& scene);
    ~TapestrySceneView() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    bool HandleInput() override;

private:
    TapestryScene& m_rTapestry;
};

} // namespace game

#endif
