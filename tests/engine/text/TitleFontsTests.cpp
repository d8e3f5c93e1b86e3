// The title's fonts as mktitle writes them: each name and size the code asks for loads
// through the font manager with a glyph for every printable character, and text drawn
// with it lands inside the box it measures.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/PathRegistry.h"
#include "engine/text/FontManager.h"
#include "engine/text/TextSurface.h"
#include "tests/engine/text/TextTestSupport.h"
#include "tests/support/PlaceholderTitle.h"

namespace {

using hv::Fixed;

class TitleFontsTest : public TextTest {};

TEST_F(TitleFontsTest, EveryFontTheTitleNamesLoadsAndDraws)
{
    // The placeholder title is copied in, and the registry is made again so it resolves paths from
    // the new folder; the font manager comes after so its loads look there.
    std::string const title = Root() + "/Built";
    ASSERT_TRUE(testsupport::CopyPlaceholderTitle(title));
    device::SetTitleFolder(title);
    hv::PathRegistry::Destroy();
    hv::PathRegistry::Create();
    hv::FontManager::Create();

    struct Case {
        char const* name;
        uint32_t size;
        bool mono;
    } const cases[] = {{"VUDevev", 10, false}, {"VUDevev", 12, false}, {"Debug", 7, true}, {"Debug", 9, true}};
    // Index 0 is for the proportional font and 1 for the mono font. Sizes are listed small to
    // large, so each font must be taller than the last one of its kind.
    uint16_t lastHeight[2] = {0, 0};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        hv::Font* font = hv::FontManager::sm_pInstance->GetFont(c.name, c.size);
        ASSERT_TRUE(font->IsLoaded());
        EXPECT_GT(font->GetHeight(), c.size);
        EXPECT_GT(font->GetHeight(), lastHeight[c.mono]) << "a larger size is taller";
        lastHeight[c.mono] = font->GetHeight();
        // The advance of 'M' is the reference; in a mono font every printable character from 32 to
        // 126 must match it.
        int16_t const monoAdvance = font->GetGlyph('M')->m_iAdvance;
        for (int ch = 32; ch < 127; ++ch) {
            hv::CharacterEntry const* g = font->GetGlyph(static_cast<uint8_t>(ch));
            ASSERT_NE(g, nullptr) << ch;
            EXPECT_GT(g->m_iAdvance, 0) << ch;
            if (c.mono) {
                EXPECT_EQ(g->m_iAdvance, monoAdvance) << ch;
            }
        }
        EXPECT_NE(font->GetGlyph(0xE9), nullptr) << "Latin-1 letters too";

        // Ink inside the measured box, and only there.
        hv::Vector2 const size = font->MeasureText("Hello, 42!", nullptr);
        int const w = size.x.ToInt(), h = size.y.ToInt();
        hv::TextSurface surface;
        // This leaves room for 16 glyphs; spaces cost nothing, so the nine other characters of
        // "Hello, 42!" fit.
        surface.Initialise(200, 40, 16);
        hv::TextProperties white;
        white.m_Color = hv::Vector3(Fixed(1), Fixed(1), Fixed(1));
        white.m_Alpha = Fixed(1);
        surface.DrawText("Hello, 42!", font, Fixed(10), Fixed(10), white);
        ClearScreen();
        surface.Draw();
        Frame const f = ReadFrame();
        int inside = 0;
        // Counts the non-black pixels in the box measured from (10, 10).
        for (int y = 10; y < 10 + h; ++y)
            for (int x = 10; x < 10 + w; ++x)
                inside += f.At(x, y) != kBlack ? 1 : 0;
        EXPECT_GT(inside, w * h / 10);
        // Black pixels plus the inked pixels inside the box must make up all of the tablet's 480 x
        // 272 frame, so no ink falls outside the box.
        EXPECT_EQ(f.Count(kBlack) + inside, 480 * 272);
        // Releasing each font brings the manager's count back to zero, which is checked after the
        // loop.
        hv::FontManager::sm_pInstance->ReleaseFont(font);
    }
    EXPECT_EQ(hv::FontManager::sm_pInstance->GetFontCount(), 0u);
    hv::FontManager::Destroy();
    // No "Font: " diagnostics means that no load or glyph lookup complained.
    EXPECT_EQ(Logged("Font: "), 0);
}

} // namespace
