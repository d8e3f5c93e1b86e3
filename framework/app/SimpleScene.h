#ifndef HVFW_APP_SIMPLESCENE_H
#define HVFW_APP_SIMPLESCENE_H

#include "framework/app/Scene.h"

namespace hvfw {

// A scene that is one window. The window is not owned: its creator deletes it after
// the scene is gone.
class SimpleScene : public hv::Scene {
public:
    SimpleScene();

    uint32_t GetNumViews() override { return 1; }
    // The one window, whatever the index.
    hv::Window* GetView(uint32_t index) override;
    virtual void SetView(hv::Window* view);

private:
    hv::Window* m_pView;
};

} // namespace hvfw

#endif
