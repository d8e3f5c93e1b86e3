#ifndef HV_PLATFORM_RENDERTARGET_PF_H
#define HV_PLATFORM_RENDERTARGET_PF_H

#include "engine/core/Rectangle.h"

namespace hv {

// The device half of a render target: the rectangle of the frame buffer drawn over since
// the target was bound, in screen pixels.
class RenderTarget_pf
{
public:
    RenderTarget_pf() : m_rDirty() {}
    virtual ~RenderTarget_pf() {}

    Rectangle const& GetDirtyRect() const { return m_rDirty; }

protected:
    Rectangle m_rDirty; // empty while left >= right or top >= bottom
};

} // namespace hv

#endif
