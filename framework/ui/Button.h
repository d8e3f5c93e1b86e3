#ifndef HVFW_APP_BUTTON_H
#define HVFW_APP_BUTTON_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {

// A push button: one tile animation whose sequence is the button's state. It has no
// input of its own; its owner hit-tests it and sets its state. The animation data stays
// the caller's and must outlive the button.
//
// A button whose animation data did not load has no animation at all: it draws nothing,
// never hits and is not selectable, so a missing art file cannot leave an invisible
// button that the child can land on.
class Button {
public:
    Button(hv::TileAnimData* pData, hv::AnimationEngine& engine, hv::Vector3 const& position);
    virtual ~Button();
    Button(Button const&) = delete;
    Button& operator=(Button const&) = delete;

    virtual void Enable();
    virtual void Disable();
    // Shows "Prompt" without making it the state; a second call restarts the state's
    // own sequence.
    virtual void Prompt();
    virtual void Trigger() {}
    virtual bool IsActive();
    virtual bool IsTriggered();
    virtual bool IsEnabled() { return m_bEnabled != 0; }
    virtual void SetLocked(bool locked) { m_bLocked = locked ? 1 : 0; }
    virtual bool IsLocked() const { return m_bLocked != 0; }

    void SetState(std::string const& state);
    void SetState(char const* state);
    char const* GetState() const { return m_sState.c_str(); }

    // Whether the animation has ended; the engine advances it, not this.
    bool Update(uint32_t dt);
    // Edges of "Hotspot0" included.
    bool HitTest(hv::Vector2 point, bool checkVisible, bool checkLocked);

    void SetPosition(hv::Vector3 const& position);
    // x and y; the depth stays.
    void SetPosition(hv::Vector2 const& position);
    void SetPosition(hv::Fixed x, hv::Fixed y);
    hv::Vector3 GetPosition() const;
    void SetVisible(bool visible);
    bool IsVisible() const;

    // False when the art did not load.
    bool HasAnimation() const { return m_pAnimation != nullptr; }
    // Enabled and drawn: what a menu may select.
    bool IsSelectable() { return HasAnimation() && IsEnabled(); }
    hv::TileAnimation* GetAnimation() { return m_pAnimation.get(); }

    uint32_t m_uId;

private:
    hv::AnimationEngine& m_rEngine;
    std::unique_ptr<hv::TileAnimation> m_pAnimation;
    uint8_t m_bEnabled;
    uint8_t m_bLocked;
    std::string m_sState;
    // Where the button stands when it has no animation to hold the position.
    hv::Vector3 m_vPosition;
};

} // namespace hvfw

#endif
