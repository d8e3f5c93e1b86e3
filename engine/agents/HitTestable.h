#ifndef HV_AGENTS_HITTESTABLE_H
#define HV_AGENTS_HITTESTABLE_H

#include "engine/core/Vector2.h"

namespace hv {

// What the agent layer knows of the animation an entity shows: whether a point hits
// it. Every drawable implements it, so a container can find the entity under a touch
// without reaching up into the animation layer.
class HitTestable {
public:
    // point in the coordinates of the drawable's view.
    virtual bool HitTest(Vector2 const& point) const = 0;

protected:
    // Never deleted through this interface.
    ~HitTestable() = default;
};

} // namespace hv

#endif
