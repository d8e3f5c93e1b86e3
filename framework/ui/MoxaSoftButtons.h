#ifndef HVFW_APP_MOXASOFTBUTTONS_H
#define HVFW_APP_MOXASOFTBUTTONS_H

#include <cstdint>
#include <memory>

#include "engine/animation/AnimationEngine.h"
#include "engine/display/Window.h"

namespace hv {
class TileAnimData;
} // namespace hv

namespace hvfw {

class Button;

// The tablet's on-screen Home (top left) and Hint (top right) buttons. The window only
// notes which one a touch went down on; the title and the scenes poll the flags through
// the scene manager and act on them. It lives in the window manager's top list, so it
// sees each frame's input before the scene's views.
class MoxaSoftButtons : public hv::Window {
public:
    // Needs the screen manager: the buttons stand in the corners of its virtual pixels.
    MoxaSoftButtons(char const* homeAnim, char const* hintAnim);
    ~MoxaSoftButtons() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    // Takes the frame's input while locked or when a touch goes down on a button; a
    // release anywhere untriggers both.
    bool HandleInput() override;
    // Both buttons "Active" and enabled, both flags cleared.
    virtual void Untrigger();

    void SetLocked(bool locked) { m_bLocked = locked ? 1 : 0; }
    bool GetLocked() const { return m_bLocked != 0; }
    void HighlightHintButton();
    void UnHighlightHintButton();
    // The button shows "Trigger" and its flag is consumed.
    void TriggerHintButton();
    void TriggerHomeButton();
    void SetHintButtonVisible(bool visible);
    void SetHomeButtonVisible(bool visible);
    void SetButtonsVisible(bool visible);

    Button* GetHomeButton() { return m_pHomeButton.get(); }
    Button* GetHintButton() { return m_pHintButton.get(); }
    hv::AnimationEngine& GetAnimationEngine() { return m_Engine; }

    // Read by the scene manager.
    uint8_t m_bHomeTouched;
    uint8_t m_bHintTouched;

private:
    // Members in this order so the buttons leave the engine before it goes.
    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pHomeData;
    std::unique_ptr<hv::TileAnimData> m_pHintData;
    std::unique_ptr<Button> m_pHomeButton;
    std::unique_ptr<Button> m_pHintButton;
    uint8_t m_bLocked;
};

} // namespace hvfw

#endif
