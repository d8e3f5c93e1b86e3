#ifndef HVFW_APP_MENU_H
#define HVFW_APP_MENU_H

#include <cstdint>
#include <map>
#include <memory>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"
#include "engine/display/Window.h"
#include "framework/ui/MenuItem.h"
#include "framework/sequencer/Sequencer.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {

class Button;

// The window every menu and pop-up is built on: an animation engine, an optional
// background, buttons joined into a navigation graph, one selection, stylus and pad
// handling, and a script for what follows a choice. Derived menus own their buttons and
// register them; every step below goes through the virtual table so they can replace it.
class Menu : public hv::Window {
    HV_DECLARE_RTTI

public:
    // Either name may be null: no animation data, no background.
    Menu(char const* animFile, char const* background);
    ~Menu() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    bool HandleInput() override;

    // A button already registered keeps its first record.
    virtual void AddButton(Button* pButton, Button* up, Button* down, Button* left, Button* right,
                           Button* leftShoulder, Button* rightShoulder);
    virtual Button* Navigate(eMenuDirection direction);
    virtual void Cancel() {}
    virtual void Select(Button* pButton);
    // The selection shows "Active" but stays the selection.
    virtual void Deselect();
    virtual void Trigger();
    virtual void Untrigger();
    virtual void Activate();
    virtual void Enable(Button* pButton);
    virtual void Disable(Button* pButton);
    virtual void Prompt(Button* pButton);
    // A touch on a disabled button.
    virtual void Invalid(Button* /*pButton*/) {}
    // Locks input, then ends the scene as a menu's back.
    virtual void Back();
    virtual Button* GetSelected() const { return m_pSelected; }
    // All bits set without a selection.
    virtual uint32_t GetSelectedId() const;
    virtual void LockInput() { m_bInputLocked = 1; }
    virtual void UnlockInput() { m_bInputLocked = 0; }
    virtual bool IsInputLocked() { return m_bInputLocked != 0; }
    virtual void Pause();
    // Unlocks input even when it was locked before the pause.
    virtual void Resume();
    virtual bool IsPaused() { return m_bPaused != 0; }
    // Only where one of the menu's animations has the point in its bounds; then the first
    // visible, unlocked button whose hotspot holds it.
    virtual Button* FindButton(hv::Vector2 const& point);

    hv::AnimationEngine& GetAnimationEngine() { return m_Engine; }
    hv::AnimDataMap& GetAnimDataMap() { return m_AnimCache; }
    hv::TileAnimData* GetAnimData() { return m_pAnimData.get(); }
    hv::TileAnimation* GetBackground() { return m_pBackground.get(); }
    Sequencer& GetSequencer() { return m_Script; }
    size_t GetButtonCount() const { return m_Items.size(); }

protected:
    hv::AnimationEngine m_Engine;
    hv::AnimDataMap m_AnimCache;
    std::map<Button*, std::unique_ptr<MenuItem>> m_Items;
    std::unique_ptr<hv::TileAnimData> m_pAnimData;
    std::unique_ptr<hv::TileAnimation> m_pBackground;
    Sequencer m_Script;
    uint8_t m_bInputLocked;
    uint8_t m_bPaused;
    Button* m_pSelected;
};

} // namespace hvfw

#endif
