#ifndef HV_DISPLAY_GRAPHICSUTIL2D_H
#define HV_DISPLAY_GRAPHICSUTIL2D_H

#include <cstdint>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

class GLTexture;
class Screen;

// One rectangle of the frame buffer copied into a texture at the same place.
struct CopyTile
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Whole-pixel width and height of a screen's virtual-pixel rectangle, upright; 0 x 0
// without a screen.
void GetScreenPixelSize(Screen const* pScreen, uint32_t& width, uint32_t& height);

// 0 and powers of two stay; any other value becomes twice its highest bit, and a value
// above 32768 becomes 0.
uint32_t RoundUpToPowerOfTwo(uint32_t v);

// Covers [x, x + width) x [y, y + height) with tiles of at most tileWidth x tileHeight,
// across first then down within each column of tiles. Each tile's size is rounded up to
// a power of two and the tile moved back to end inside limitWidth x limitHeight; a tile
// larger than the limit is cut to it. Writes at most maxTiles; returns how many.
uint32_t PlanCopyTiles(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t tileWidth,
                       uint32_t tileHeight, uint32_t limitWidth, uint32_t limitHeight, CopyTile* pTiles,
                       uint32_t maxTiles);

// Draws the texture between corners a and b (x and y only) with texture coordinates c
// at a and d at b. Leaves blending on, depth testing and texturing off, no texture and
// no buffer object bound.
void DrawTexture(GLTexture& texture, Vector3 const& a, Vector3 const& b, Vector2 const& c, Vector2 const& d);

// Copies source into destination through the frame buffer (which it overwrites), under
// the current projection, which must be screen 0's pixel projection. The destination
// takes the source's size (565 texels) first when their sizes differ. The copy covers
// what of the source fits on screen 0 and in the destination.
void CopyTexture(GLTexture& source, GLTexture& destination);

// Reads the rectangle (pixels, y down) of the frame buffer as RGBA bytes, bottom row
// first; the buffer must hold 4 x width x height bytes.
void CaptureScreen(Screen const& screen, Rectangle r, unsigned char* pBuffer);

// The two halves of painting through the frame buffer. The first draws the texture with
// its first row on the screen's bottom pixel row, so frame-buffer row n shows texel row
// n; the second copies tiles of the frame buffer back into a texture at the same places.
void DrawTextureToFrameBuffer(GLTexture& texture);
void CopyFrameBufferTiles(GLTexture& destination, CopyTile const* pTiles, uint32_t count);

} // namespace hv

#endif
