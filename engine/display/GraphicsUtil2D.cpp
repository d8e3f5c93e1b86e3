/*
 * Screen size in virtual pixels, power-of-two rounding, and a plan that splits a copy region into
 * tiles fitting inside a limit.
 */
#include "engine/display/GraphicsUtil2D.h"

#include <algorithm>

#include "engine/display/Screen.h"

namespace hv {

void GetScreenPixelSize(Screen const* pScreen, uint32_t& width, uint32_t& height)
{
    // A null screen reports 0 by 0.
    width = height = 0;
    if (pScreen == nullptr)
        return;
    Rectangle const& r = pScreen->m_rVirtualPixels;
    width = static_cast<uint32_t>((r.right - r.left).Abs().ToInt());
    height = static_cast<uint32_t>((r.bottom - r.top).Abs().ToInt());
}

uint32_t RoundUpToPowerOfTwo(uint32_t v)
{
    // Values above 32768 return 0 rather than a larger power; 0 also returns 0, and 100 gives 128.
    if (v > 32768u)
        return 0;
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return v == 0 ? 0 : p;
}

uint32_t PlanCopyTiles(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t tileWidth,
                       uint32_t tileHeight, uint32_t limitWidth, uint32_t limitHeight, CopyTile* pTiles,
                       uint32_t maxTiles)
{
    // One axis: a tile's start and size, moved back to end inside the limit.
    auto place = [](int64_t start, uint32_t extent, uint32_t limit, int32_t& outStart, int32_t& outSize) {
        // Each tile is grown to a power of two, capped at the limit, then shifted back so it ends
        // inside: start 500, extent 36, limit 512 gives size 64 and start 448.
        int64_t size = RoundUpToPowerOfTwo(extent);
        if (size > limit)
            size = limit;
        if (start + size > limit)
            start = int64_t(limit) - size;
        // A start still below 0 after the shift is clamped to 0.
        outStart = static_cast<int32_t>(std::max<int64_t>(start, 0));
        outSize = static_cast<int32_t>(size);
    };
    uint32_t count = 0;
    // A zero tile size would keep the loops from advancing, so it yields no tiles.
    if (tileWidth == 0 || tileHeight == 0)
        return 0;
    // 64-bit counters keep dx + tileWidth from wrapping near the top of the 32-bit range.
    for (uint64_t dx = 0; dx < width; dx += tileWidth) {
        for (uint64_t dy = 0; dy < height; dy += tileHeight) {
            // Planning stops once pTiles is full, so later parts of the region get no tile.
            if (count == maxTiles)
                return count;
            CopyTile t;
            place(x + int64_t(dx), static_cast<uint32_t>(std::min<uint64_t>(tileWidth, width - dx)), limitWidth, t.x,
                  t.width);
            place(y + int64_t(dy), static_cast<uint32_t>(std::min<uint64_t>(tileHeight, height - dy)), limitHeight,
                  t.y, t.height);
            // A tile with a zero size, from a zero limit or an extent too large to round, is left
            // out.
            if (t.width > 0 && t.height > 0)
                pTiles[count++] = t;
        }
    }
    return count;
}

} // namespace hv
