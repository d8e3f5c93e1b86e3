/*
 * Lays strings out into one shared store of vertex and texture coordinates and records each string
 * as a text block. Initialise sizes the store once. Each DrawText appends its glyph triangles
 * right after the previous block's and advances the triangle count. Clear only rewinds that count,
 * so later text overwrites the old data in place.
 */
#include "engine/text/TextSurface.h"

#include "engine/display/Screen.h"
#include "engine/platform/Debug_pf.h"
#include "engine/text/Font.h"

namespace hv {

namespace {

// Where a block of size `size` starts in [low, high] for an alignment: 1 the far end,
// 2 the middle, anything else the near end.
Fixed Align(uint32_t alignment, Fixed low, Fixed high, Fixed size)
{
    // For centring, low 10, high 50 and size 20 give (10 + 50 - 20) / 2 = 20, which leaves 10 on
    // each side. With the point overload low equals high, so right alignment ends the text at the
    // point and centring puts its middle there.
    switch (alignment) {
    case 1:
        return high - size;
    case 2:
        return (low + high - size) / Fixed(2);
    default:
        return low;
    }
}

} // namespace

TextSurface::TextSurface()
    : m_ClearAlpha(0)
    , m_uWidth(0)
    , m_uHeight(0)
    , m_uCapacity(0)
    , m_uTrianglesUsed(0)
{
}

TextSurface::~TextSurface() {}

void TextSurface::Initialise(uint32_t width, uint32_t height, uint32_t capacity)
{
    // The cap keeps each block's first vertex, which is stored in 16 bits, in range. Both buffers
    // are then zero-filled at their full size.
    if (capacity > kMaxCapacity) {
        AutomationPrintf("TextSurface: capacity %u cut to %u characters\n", capacity, kMaxCapacity);
        capacity = kMaxCapacity;
    }
    m_uWidth = width;
    m_uHeight = height;
    m_uCapacity = capacity;
    m_Vertices.assign(size_t(capacity) * Font::kVertexShortsPerChar, 0);
    m_TexCoords.assign(size_t(capacity) * Font::kTexCoordsPerChar, Fixed(0));
    m_Blocks.clear();
    m_uTrianglesUsed = 0;
}

void TextSurface::Clear()
{
    // The buffers keep their size; only the blocks and the triangle count are reset.
    m_Blocks.clear();
    m_uTrianglesUsed = 0;
}

void TextSurface::DrawText(std::string const& text, Font* pFont, Fixed x, Fixed y, TextProperties const& props)
{
    DrawText(text, pFont, Rectangle(x, y, x, y), props);
}

void TextSurface::DrawText(std::string const& text, Font* pFont, Rectangle const& rect, TextProperties const& props)
{
    if (pFont == nullptr) {
        AutomationPrintf("TextSurface: text without a font: %s\n", text.c_str());
        return;
    }
    uint32_t n = 0;
    pFont->MeasureText(text, &n);
    // The measured count is in triangles, two per character, and the room is twice the capacity.
    // The sum is widened so it cannot wrap. A string that does not fit is dropped with no
    // diagnostic and no block.
    if (uint64_t(m_uTrianglesUsed) + n > uint64_t(m_uCapacity) * 2u) {
        return;
    }

    std::unique_ptr<TextBlock> block(new TextBlock());
    block->m_pFont = pFont;
    block->m_Rect = rect;
    block->m_uFirstVertex = static_cast<uint16_t>(m_uTrianglesUsed * 3u);
    block->m_Color = props.m_Color;
    block->m_Alpha = props.m_Alpha;
    block->m_ShadowColor = props.m_ShadowColor;
    block->m_ShadowAlpha = props.m_ShadowAlpha;
    block->m_HAlign = props.m_HAlign;
    block->m_VAlign = props.m_VAlign;
    block->m_ShadowOffsetX = props.m_ShadowOffsetX;
    block->m_ShadowOffsetY = props.m_ShadowOffsetY;
    block->m_uUnused = props.m_uUnused;
    block->m_bShadow = props.m_bShadow;

    // The offset is the triangle count times six: three vertices per triangle and two values per
    // vertex, in both the position store and the texture store. After 8 triangles the next block
    // starts at vertex 24 and element 48.
    size_t const first = size_t(m_uTrianglesUsed) * 6u;
    Vector2 size;
    uint32_t written = 0;
    pFont->FormatText(text, m_Vertices.data() + first, m_TexCoords.data() + first, written, &size);
    block->m_uTriangleCount = written;
    block->m_fWidth = size.x;
    block->m_fHeight = size.y;
    block->m_fX = Screen::ToWholePixel(Align(props.m_HAlign, rect.left, rect.right, size.x));
    block->m_fY = Screen::ToWholePixel(Align(props.m_VAlign, rect.top, rect.bottom, size.y));

    m_Blocks.push_back(std::move(block));
    m_uTrianglesUsed += written;
}

void TextSurface::Update(uint32_t /*dt*/) {}

bool TextSurface::HitTest(Vector2 const& p) const
{
    return m_Position.x <= p.x && p.x <= m_Position.x + Fixed(m_uWidth) && m_Position.y <= p.y &&
           p.y <= m_Position.y + Fixed(m_uHeight);
}

} // namespace hv
