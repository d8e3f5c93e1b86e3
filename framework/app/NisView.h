#ifndef HVFW_APP_NISVIEW_H
#define HVFW_APP_NISVIEW_H

#include "engine/display/Window.h"

namespace hvfw {

class NisScene;

// The one window of a cut-scene: drawing and input go straight to the scene.
class NisView : public hv::Window {
public:
    explicit NisView(NisScene& scene);
    ~NisView() override;

    void Draw() override;
    bool HandleInput() override;

private:
    NisScene& m_rScene;
};

} // namespace hvfw

#endif
