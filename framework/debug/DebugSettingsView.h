#ifndef HVFW_DEBUG_DEBUGSETTINGSVIEW_H
#define HVFW_DEBUG_DEBUGSETTINGSVIEW_H

#include "engine/display/Window.h"

namespace hvfw {

class DebugSettingsViewOwner;

// The settings scene's one window: the scene manager opens, draws and closes it, and
// it hands all of that on to the scene's menu, and its input to the scene.
class DebugSettingsView : public hv::Window {
public:
    explicit DebugSettingsView(DebugSettingsViewOwner& scene);
    ~DebugSettingsView() override;

    void Draw() override;
    void Open() override;
    void Close() override;
    uint32_t GetWindowState() override;
    bool HandleInput() override;

private:
    DebugSettingsViewOwner& m_rScene;
};

} // namespace hvfw

#endif
