#ifndef HV_ANIMATION_ANIMATION_H
#define HV_ANIMATION_ANIMATION_H

#include <cstdint>
#include <vector>

#include "engine/agents/HitTestable.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

class AnimationEngine;
class RenderBuffer2D;

// Base of every 2D drawable an animation engine keeps in depth order, updates and draws.
// The defaults suit a drawable that cannot be batched, culled or hit.
class Animation : public NoCopy, public HitTestable
{
public:
    Animation();
    // Leaves every engine it is still in, so no engine walks a freed drawable.
    ~Animation() override;

    // dt in milliseconds.
    virtual void Update(uint32_t dt) = 0;
    virtual void Draw() = 0;
    // Draws the pending batch first, so a drawable that draws by itself keeps the depth
    // order among batched ones.
    virtual void DrawBuffered(RenderBuffer2D& buffer);
    virtual void UnloadOffscreenResources() {}
    virtual bool IsOnScreen(Rectangle const&) const { return true; }
    bool HitTest(Vector2 const&) const override { return false; }
    virtual bool HitTestBounds(Vector2 const&) const { return false; }

    void SetVisible(bool visible) { m_bVisible = visible; }

    // x and y in the engine's view; z is the depth (a smaller depth is drawn later, in front).
    Vector3 m_Position;
    bool m_bVisible;

private:
    friend class AnimationEngine;

    // One entry per AddAnimation not yet undone; kept by the engines themselves.
    std::vector<AnimationEngine*> m_Engines;
};

} // namespace hv

#endif
