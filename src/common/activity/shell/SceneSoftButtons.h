#ifndef GAME_SHELL_SCENESOFTBUTTONS_H
#define GAME_SHELL_SCENESOFTBUTTONS_H

#include <cstdint>
#include <memory>

namespace hv {
class Screen;
}

namespace hvfw {
class MoxaSoftButtons;
}

namespace game {

// The on-screen Home and Hint buttons: every screen but the handheld's 320x240 has them,
// shown as each scene's catalogue row says. Without them the queries answer false and
// the rest does nothing.
class SceneSoftButtons {
public:
    SceneSoftButtons();
    ~SceneSoftButtons();

    // Makes them on the screen, in the window manager's top list, unless the screen is the
    // handheld's.
    void SetUp(hv::Screen* screen);
    // Takes them out of the window manager and deletes them.
    void Destroy();

    // Which buttons scene id shows.
    void ShowFor(uint32_t id);
    void Untrigger();

    bool GetHomeButtonTouched() const;
    bool GetHintButtonTouched() const;
    void TriggerHomeButton();
    void TriggerHintButton();
    void SetSoftUIVisibility(bool visible);
    void LockSoftUI();
    void UnlockSoftUI();
    bool IsSoftUILocked() const;
    void HighlightHintButton();
    void UnHighlightHintButton();
    hvfw::MoxaSoftButtons* Get() const { return m_pButtons.get(); }

private:
    std::unique_ptr<hvfw::MoxaSoftButtons> m_pButtons;
};

} // namespace game

#endif
