/*
 * Draws into a texture through screen 0's frame buffer. Bind paints the texture in, Invalidate
 * grows a dirty rectangle clipped to the screen, and UnBind turns that rectangle into tiles and
 * copies them back. The dirty rectangle and the texture pointer are the state these share, so
 * calls go Bind, then any number of Invalidate calls, then UnBind.
 */
#include "engine/display/RenderTarget.h"

#include <algorithm>

#include "engine/display/GLTexture.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

bool IsEmpty(Rectangle const& r)
{
    // Zero or negative width or height counts as empty, so an inverted rectangle means nothing to
    // copy.
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

RenderTarget::RenderTarget() : m_pTexture(nullptr) {}

RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind(GLTexture* pTexture, bool depthTest)
{
    // Clearing first means a rebind never copies back regions dirtied for the previous texture.
    m_rDirty = Rectangle();
    m_pTexture = pTexture;
    SetBindState(depthTest);
    // A null texture still gets the state set and restored but nothing drawn.
    if (pTexture != nullptr)
        DrawTextureToFrameBuffer(*pTexture);
    RestoreBindState();
}

void RenderTarget::Invalidate(Rectangle const& r)
{
    // An empty rectangle is replaced, not merged, so its stale corners cannot widen the union.
    // Otherwise (10,10)-(20,20) plus (30,5)-(40,15) gives (10,5)-(40,20).
    if (IsEmpty(m_rDirty)) {
        m_rDirty = r;
    } else {
        m_rDirty.left = std::min(m_rDirty.left, r.left);
        m_rDirty.top = std::min(m_rDirty.top, r.top);
        m_rDirty.right = std::max(m_rDirty.right, r.right);
        m_rDirty.bottom = std::max(m_rDirty.bottom, r.bottom);
    }
    uint32_t width = 0, height = 0;
    // The clip follows the union. Without a manager the size is 0 x 0, so the clip empties the
    // rectangle.
    GetScreenPixelSize(ScreenManager::Get(), width, height);
    m_rDirty.left = std::max(m_rDirty.left, Fixed(0));
    m_rDirty.top = std::max(m_rDirty.top, Fixed(0));
    m_rDirty.right = std::min(m_rDirty.right, Fixed(int32_t(width)));
    m_rDirty.bottom = std::min(m_rDirty.bottom, Fixed(int32_t(height)));
}

uint32_t RenderTarget::GetCopyTiles(CopyTile* pTiles, uint32_t max) const
{
    // With no dirty area or no texture, no tiles are planned.
    if (IsEmpty(m_rDirty) || m_pTexture == nullptr)
        return 0;
    uint32_t width = 0, height = 0;
    GetScreenPixelSize(ScreenManager::Get(), width, height);
    int32_t const top = m_rDirty.top.ToInt();
    int32_t const rows = (m_rDirty.bottom - m_rDirty.top).ToInt();
    // The dirty rectangle counts rows down from the top; the frame buffer (and the texture
    // painted into it, first row at the bottom) counts them up from the bottom.
    int32_t const frameBufferY = int32_t(height) - (top + rows);
    // Tiles are at most 256 x 256 and must end inside whichever is smaller, the screen or the
    // texture.
    return PlanCopyTiles(m_rDirty.left.ToInt(), frameBufferY,
                         static_cast<uint32_t>((m_rDirty.right - m_rDirty.left).ToInt()), static_cast<uint32_t>(rows),
                         256, 256, std::min<uint32_t>(width, m_pTexture->GetWidth()),
                         std::min<uint32_t>(height, m_pTexture->GetHeight()), pTiles, max);
}

void RenderTarget::UnBind()
{
    if (!IsEmpty(m_rDirty)) {
        // Drawn pixels are not copied anywhere here; the call only logs.
        if (m_pTexture == nullptr) {
            AutomationPrintf("RenderTarget: UnBind with a dirty rectangle and no texture bound");
        } else {
            // GetCopyTiles writes no more than this array holds.
            CopyTile tiles[kMaxTiles];
            uint32_t const count = GetCopyTiles(tiles, kMaxTiles);
            CopyFrameBufferTiles(*m_pTexture, tiles, count);
        }
    }
    // The dirty rectangle is kept, but GetCopyTiles returns 0 until the next Bind sets a texture.
    m_pTexture = nullptr;
}

} // namespace hv
