#ifndef HV_PHYSICS_PHYSICSANIMATION_H
#define HV_PHYSICS_PHYSICSANIMATION_H

#include <cstdint>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

class Animation;
class AnimationEngine;
class HitTestable;
class TileAnimation;

// What the physics layer needs of a playing tile animation, which lives in a
// layer above it: its placement, the named rectangles of its frames, and joining
// an animation engine. The tile animation implements it; a character owns its
// animation through it and a collision rig follows one.
class PhysicsAnimation
{
public:
    // As a sequence argument: the sequence now playing.
    static constexpr uint32_t kCurrentSequence = 0xB88B88E1u; // "CurrentSequence"

    virtual ~PhysicsAnimation() {}

    // The same object as the concrete animation and as the engine's drawable.
    virtual TileAnimation* GetTileAnimation() = 0;
    virtual Animation* GetDrawable() = 0;
    // The same object as the agent layer sees it when it looks for what was touched.
    virtual HitTestable* GetHitTestable() = 0;
    virtual void JoinAnimationEngine(AnimationEngine* engine) = 0;
    virtual void LeaveAnimationEngine(AnimationEngine* engine) = 0;

    // (x, y) and the depth z.
    virtual void SetPosition(Vector3 const& position) = 0;
    // Keeps the depth.
    virtual void SetPosition(Vector2 const& position) = 0;
    // The stored position itself, so a follower can track it without copying.
    virtual Vector3 const& GetPositionReference() const = 0;

    virtual bool HasPointSeries(uint32_t series, uint32_t sequence) const = 0;
    // The animation is then placed by that point of each frame.
    virtual void SetAnchor(uint32_t series) = 0;
    virtual void SetAnchorEnabled(bool enabled) = 0;
    // The world-space box of a rectangle series in a frame (negative: the
    // current one) of a sequence; all zero when the frame has none.
    virtual Rectangle GetRect(uint32_t series, int frame, uint32_t sequence) const = 0;
    // Whether any sequence of the animation's data defines the rectangle series.
    virtual bool AnySequenceHasRectSeries(uint32_t series) const = 0;
};

} // namespace hv

#endif
