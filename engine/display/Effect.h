#ifndef HV_DISPLAY_EFFECT_H
#define HV_DISPLAY_EFFECT_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// A transient visual effect run by an effects engine. Effects with a smaller order value
// are drawn first.
class Effect
{
public:
    explicit Effect(int32_t order = 0) : m_iOrder(order) {}
    virtual ~Effect() {}
    Effect(Effect const&) = delete;
    Effect& operator=(Effect const&) = delete;

    // dt in milliseconds.
    virtual void Update(uint32_t dt) = 0;
    virtual bool IsFinished() const = 0;
    virtual void Draw(Fixed depth) = 0;

    int32_t m_iOrder;
};

} // namespace hv

#endif
