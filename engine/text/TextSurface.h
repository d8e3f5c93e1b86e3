#ifndef HV_TEXT_TEXTSURFACE_H
#define HV_TEXT_TEXTSURFACE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextProperties.h"

namespace hv {

class Font;

// A drawable of text blocks: each DrawText lays a string out with a font, aligns it in
// a rectangle and keeps it until Clear. All blocks draw in one pass, each shadow first.
// Glyph room is fixed at Initialise; a string that does not fit is dropped whole.
class TextSurface : public Animation
{
public:
    // The first-vertex field of a block is 16 bits wide: six vertices a character must
    // stay addressable.
    static constexpr uint32_t kMaxCapacity = 0xFFFFu / 6u;

    TextSurface();
    ~TextSurface() override;

    // Width and height are the area HitTest covers; capacity is in characters that
    // are not spaces.
    void Initialise(uint32_t width, uint32_t height, uint32_t capacity);
    void Clear();
    void DrawText(std::string const& text, Font* pFont, Rectangle const& rect, TextProperties const& props);
    // The rectangle (x, y, x, y).
    void DrawText(std::string const& text, Font* pFont, Fixed x, Fixed y, TextProperties const& props);

    // A background colour kept for the owner; drawing does not use it.
    void SetClearColor(Vector3 const& color) { m_ClearColor = color; }
    Vector3 const& GetClearColor() const { return m_ClearColor; }
    void SetClearAlpha(Fixed const& alpha) { m_ClearAlpha = alpha; }
    Fixed GetClearAlpha() const { return m_ClearAlpha; }
    uint32_t GetWidth() const { return m_uWidth; }
    uint32_t GetHeight() const { return m_uHeight; }

    void Update(uint32_t dt) override;
    void Draw() override;
    // Edges included.
    bool HitTest(Vector2 const& p) const override;
    bool HitTestBounds(Vector2 const& p) const override { return HitTest(p); }

    uint32_t GetCapacity() const { return m_uCapacity; }
    uint32_t GetTrianglesUsed() const { return m_uTrianglesUsed; }
    std::vector<std::unique_ptr<TextBlock>> const& GetBlocks() const { return m_Blocks; }
    int16_t const* GetVertices() const { return m_Vertices.data(); }
    Fixed const* GetTexCoords() const { return m_TexCoords.data(); }

private:
    Vector3 m_ClearColor;
    Fixed m_ClearAlpha;
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    uint32_t m_uCapacity;
    uint32_t m_uTrianglesUsed;
    std::vector<int16_t> m_Vertices; // (x, y) pairs, whole pixels
    std::vector<Fixed> m_TexCoords;  // (u, v) pairs
    std::vector<std::unique_ptr<TextBlock>> m_Blocks;
};

} // namespace hv

#endif
