#ifndef HVFW_APP_DEBUGSETTINGSSCENE_H
#define HVFW_APP_DEBUGSETTINGSSCENE_H

#include <memory>

#include "framework/app/Scene.h"
#include "framework/debug/DebugSettingsViewOwner.h"

namespace hvfw {

class DebugSettingsOverlay;
class DebugSettingsView;

// The developer settings menu as a scene. It ends (finished) on the back or confirm
// control that the menu itself does not take: B at the top level, A inside a category.
class DebugSettingsScene : public hv::Scene, public DebugSettingsViewOwner {
    HV_DECLARE_RTTI

public:
    DebugSettingsScene();
    ~DebugSettingsScene() override;

    void Update(uint32_t dt) override;
    void Enter() override {}
    void Leave() override {}
    uint32_t GetNumViews() override { return 1; }
    // The view, whatever the index.
    hv::Window* GetView(uint32_t index) override;

    // Always true: the settings scene takes all input.
    bool HandleInput(DebugSettingsView const& view) override;

    DebugSettingsOverlay& GetOverlay() override { return *m_pOverlay; }

private:
    std::unique_ptr<DebugSettingsOverlay> m_pOverlay;
    std::unique_ptr<DebugSettingsView> m_pView; // goes first: it refers to the overlay
};

} // namespace hvfw

#endif
