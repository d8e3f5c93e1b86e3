#ifndef HV_DISPLAY_RENDERTARGET_H
#define HV_DISPLAY_RENDERTARGET_H

#include <cstdint>

#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/platform/RenderTarget_pf.h"

namespace hv {

class GLTexture;

// Drawing into a texture without frame-buffer objects: Bind paints the texture into the
// frame buffer, the caller draws over it and reports each rectangle it touched with
// Invalidate, and UnBind copies the touched part of the frame buffer back into the
// texture. The frame buffer is screen 0's.
class RenderTarget : public RenderTarget_pf, public NoCopy
{
public:
    RenderTarget();
    ~RenderTarget() override;

    // Remembers the texture, empties the dirty rectangle and draws the texture with
    // alpha testing, blending and culling off and the depth test as asked.
    void Bind(GLTexture* pTexture, bool depthTest);
    // Grows the dirty rectangle by r (screen pixels), kept inside screen 0.
    void Invalidate(Rectangle const& r);
    // Copies the dirty region into the texture and forgets the texture.
    void UnBind();

    GLTexture* GetTexture() const { return m_pTexture; }
    // The tiles UnBind would copy now; at most max of them.
    uint32_t GetCopyTiles(CopyTile* pTiles, uint32_t max) const;

    // The most tiles a copy takes.
    static constexpr uint32_t kMaxTiles = 64;

private:
    // The GL state Bind sets around drawing the texture.
    void SetBindState(bool depthTest);
    void RestoreBindState();

    GLTexture* m_pTexture; // not owned
};

} // namespace hv

#endif
