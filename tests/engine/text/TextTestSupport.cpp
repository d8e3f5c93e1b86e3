/*
 * Builds fonts of solid boxes and the text tests' fixture. Every glyph's quad samples a fully
 * opaque texture, so drawn text reads back as filled rectangles. SetUp starts the tablet display
 * and the path registry before any font is written, and TearDown takes them down in the reverse
 * order.
 */
#include "tests/engine/text/TextTestSupport.h"

#include "engine/core/PathRegistry.h"

namespace texttest {

content::FontDesc BoxFont(std::vector<BoxGlyph> const& glyphs, uint16_t lineHeight)
{
    content::FontDesc d;
    d.lineHeight = lineHeight;
    d.textureWidth = 32;
    d.textureHeight = lineHeight;
    // Every texel of the 32 x lineHeight texture has alpha 255, and each glyph starts at (0, 0),
    // so any glyph up to 32 wide draws solid.
    d.alpha.assign(size_t(d.textureWidth) * d.textureHeight, 255);
    for (BoxGlyph const& g : glyphs)
        content::FontWriter::AddGlyph(d, static_cast<uint8_t>(g.code), 0, 0, g.width, lineHeight, g.advance,
                                      g.spacing);
    return d;
}

content::FontDesc Letters()
{
    std::vector<BoxGlyph> glyphs;
    for (char c = 'A'; c <= 'Z'; ++c)
        glyphs.push_back({c, 4, 5, 0});
    glyphs.push_back({' ', 0, 3, 0});
    return BoxFont(glyphs);
}

} // namespace texttest

void TextTest::SetUp()
{
    DisplayTest::SetUp();
    StartDisplay(device::Model::Tablet);
    hv::PathRegistry::Create();
    ClearScreen();
    // Emptying the debug lines here means Logged counts only what the test itself causes.
    device::ClearDebugLines();
}

void TextTest::TearDown()
{
    hv::PathRegistry::Destroy();
    DisplayTest::TearDown();
}

void TextTest::Write(std::string const& name, uint32_t size, content::FontDesc const& desc) const
{
    ASSERT_TRUE(content::FontWriter::Write(FontFolder(), name, size, desc));
}

void TextTest::Write(std::string const& name, uint32_t size, content::FontFiles const& files) const
{
    ASSERT_TRUE(content::FontWriter::Write(FontFolder(), name, size, files));
}

std::string TextTest::Row(Frame const& f, int y, int x0, int x1, Rgba on)
{
    std::string s;
    for (int x = x0; x < x1; ++x) {
        Rgba const c = f.At(x, y);
        // Blended or coloured pixels show as '?', so a row that matches proves the pixels are
        // exactly on or black.
        s += c == on ? '#' : c == kBlack ? '.' : '?';
    }
    return s;
}
