#ifndef HVFW_APP_ACTIVITYVIEW_H
#define HVFW_APP_ACTIVITYVIEW_H

#include <memory>

#include "engine/display/Camera.h"
#include "engine/display/Window.h"

namespace hv {
struct CameraNotifier;
} // namespace hv

namespace hvfw {

class ActivityScene;

// The one window of an activity scene: drawing and input go straight to the scene. It
// holds the scene's world camera, which starts at the middle of what the screen shows
// and reports its pans nowhere.
class ActivityView : public hv::Window {
public:
    explicit ActivityView(ActivityScene& scene);
    ~ActivityView() override;

    void Draw() override;
    bool HandleInput() override;

    hv::Camera& GetCamera() { return m_Camera; }
    ActivityScene& GetScene() { return m_rScene; }

private:
    hv::Camera m_Camera;
    ActivityScene& m_rScene;
    std::unique_ptr<hv::CameraNotifier> m_pNotifier;
};

} // namespace hvfw

#endif
