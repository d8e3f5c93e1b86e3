#ifndef HVFW_APP_DEBUGSETTINGSVIEW_H
#define HVFW_APP_DEBUGSETTINGSVIEW_H

#include "engine/display/Window.h"

namespace hvfw {

class DebugSettingsScene;

// The settings scene's one window: the scene manager opens, draws and closes it, and
// it hands all of that on to the scene's menu.
class DebugSettingsView : public hv::Window {
public:
    explicit DebugSettingsView(DebugSettingsScene& scene);
    ~DebugSettingsView() override;

    void Draw() override;
    void Open() override;
    void Close() override;
    uint32_t GetWindowState() override;
    bool HandleInput() override;

private:
    DebugSettingsScene& m_rScene;
};

} // namespace hvfw

#endif
