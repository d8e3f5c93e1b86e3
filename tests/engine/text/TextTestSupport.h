#ifndef TESTS_ENGINE_TEXT_TEXTTESTSUPPORT_H
#define TESTS_ENGINE_TEXT_TEXTTESTSUPPORT_H

// Shared helpers of the text tests: the headless display with the path registry over a
// temporary title, and fonts of solid boxes whose every glyph draws as a filled
// rectangle the full line height, so layouts can be read back pixel by pixel.
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/FontWriter.h"

namespace texttest {

constexpr uint16_t kLineHeight = 8;

struct BoxGlyph {
    char code;
    int16_t width, advance, spacing;
};

// A 32 x 8 texture of full alpha; each glyph's quad shows a solid piece of it.
content::FontDesc BoxFont(std::vector<BoxGlyph> const& glyphs, uint16_t lineHeight = kLineHeight);

// 'A' to 'Z' four wide with an advance of five, and a space of advance three.
content::FontDesc Letters();

} // namespace texttest

class TextTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string FontFolder() const { return TitleFolder() + "/Fonts"; }
    void Write(std::string const& name, uint32_t size, content::FontDesc const& desc) const;
    void Write(std::string const& name, uint32_t size, content::FontFiles const& files) const;

    static int Logged(std::string const& text) { return CountDebugLines(text); }
    static void ClearScreen() { ClearScreenTo(0, 0, 0); }
    // Row y of the frame from x0 to x1: '#' where the pixel is `on`, '.' where black,
    // '?' for anything else.
    static std::string Row(Frame const& f, int y, int x0, int x1, Rgba on = kWhite);
};

#endif
