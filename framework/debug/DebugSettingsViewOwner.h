#ifndef HVFW_DEBUG_DEBUGSETTINGSVIEWOWNER_H
#define HVFW_DEBUG_DEBUGSETTINGSVIEWOWNER_H

namespace hvfw {

class DebugSettingsOverlay;
class DebugSettingsView;

// What a settings view needs of the scene that holds it. The scene lives with the
// other scenes, above this folder, so the view reaches it only through this.
class DebugSettingsViewOwner {
public:
    // The menu the view draws, opens and closes.
    virtual DebugSettingsOverlay& GetOverlay() = 0;
    // The view's input, handed on whole; true when it was taken.
    virtual bool HandleInput(DebugSettingsView const& view) = 0;

protected:
    ~DebugSettingsViewOwner() = default;
};

} // namespace hvfw

#endif
