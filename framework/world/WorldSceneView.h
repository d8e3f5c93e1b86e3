#ifndef HVFW_WORLD_WORLDSCENEVIEW_H
#define HVFW_WORLD_WORLDSCENEVIEW_H

#include "engine/display/Camera.h"
#include "engine/display/Window.h"

namespace hvfw {

class WorldScene;

// The window a world scene is seen through, with the camera it is seen by.
// Each world scene has its own view class that draws it.
class WorldSceneView : public hv::Window {
public:
    explicit WorldSceneView(WorldScene& scene);
    ~WorldSceneView() override;

    // Moves the camera on.
    void Update(uint32_t dt) override;

    WorldScene& GetScene() const { return m_rScene; }
    hv::Camera& GetCamera() { return m_Camera; }

protected:
    WorldScene& m_rScene;
    hv::Camera m_Camera;
};

} // namespace hvfw

#endif
