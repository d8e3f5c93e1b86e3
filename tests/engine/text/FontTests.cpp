// Fonts: the glyph table and texture read back as written, measuring and laying out
// one line, refused files as the empty font, and the buffer form of the layout.
#include <GLES/gl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/GLBuffer.h"
#include "engine/text/Font.h"
#include "tests/engine/text/TextTestSupport.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using hv::Fixed;
using hv::Font;
using hv::Vector2;
using texttest::BoxFont;
using texttest::BoxGlyph;

// FontTest adds nothing of its own; Write, FontFolder, Logged and the frame helpers come from
// TextTest.
class FontTest : public TextTest {};

TEST_F(FontTest, GlyphTableAndTextureReadBackAsWritten)
{
    // The glyph table is built by hand over an all-zero texture, and each field is checked against
    // what loads.
    content::FontDesc desc;
    desc.lineHeight = 11;
    desc.textureWidth = 64;
    desc.textureHeight = 16;
    desc.alpha.assign(64 * 16, 0);
    content::FontWriter::AddGlyph(desc, 'a', 3, 2, 5, 11, 6, -1);
    content::FontWriter::AddGlyph(desc, 0xE9, 40, 4, 9, 11, 10, 2);
    // Text is walked byte by byte, so a code above 255 is never drawn, yet the table still keeps
    // it.
    content::FontWriter::AddGlyph(desc, 0x1234, 0, 0, 1, 1, -3, 0); // no byte reaches it, but it loads
    Write("Sans", 11, desc);

    Font font("Sans", 11);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "Sans");
    EXPECT_EQ(font.GetHeight(), 11);
    EXPECT_EQ(font.GetTextureWidth(), 64);
    EXPECT_EQ(font.GetTextureHeight(), 16);
    EXPECT_NE(font.GetTexture().GetTextureId(), 0u);
    ASSERT_EQ(font.GetGlyphs().size(), desc.glyphs.size());
    for (content::FontGlyph const& g : desc.glyphs) {
        auto const it = font.GetGlyphs().find(g.code);
        ASSERT_NE(it, font.GetGlyphs().end()) << g.code;
        hv::CharacterEntry const& e = it->second;
        EXPECT_EQ(e.m_uCode, g.code);
        // The texture edges load as Fixed holding exactly the raw bits from the file, with no
        // scaling.
        EXPECT_EQ(e.m_fLeft.GetRaw(), g.left);
        EXPECT_EQ(e.m_fRight.GetRaw(), g.right);
        EXPECT_EQ(e.m_fTop.GetRaw(), g.top);
        EXPECT_EQ(e.m_fBottom.GetRaw(), g.bottom);
        EXPECT_EQ(e.m_iWidth, g.width);
        EXPECT_EQ(e.m_iAdvance, g.advance);
        EXPECT_EQ(e.m_iSpacing, g.spacing);
    }
    // GetGlyph hands back the address of the table's own entry, and null for a code the table
    // lacks.
    EXPECT_EQ(font.GetGlyph(0xE9), &font.GetGlyphs().at(0xE9));
    EXPECT_EQ(font.GetGlyph('b'), nullptr);

    // UnLoad clears the name, texture and table. After it, measuring gives the zero vector, not
    // the line height.
    font.UnLoad();
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "");
    EXPECT_EQ(font.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(font.MeasureText("a", nullptr), Vector2());
}

TEST_F(FontTest, MeasuresWidthsSpacingAndTriangles)
{
    // Spacing is added before a glyph unless nothing has been measured yet.
    content::FontDesc desc = BoxFont({{'a', 9, 10, 1}, {'b', 11, 12, 2}, {'c', 7, 8, 3}, {' ', 0, 4, 5},
                                      {'z', 0, 0, 7}, {'n', 0, -4, 0}});
    // A negative quad width still yields two triangles: "nn" below counts 4 triangles while
    // measuring -8. The width never gates the quad, and the advance alone moves the pen.
    desc.glyphs.back().width = -2; // a negative quad over no texels
    Write("M", 8, desc);
    Font font("M", 8);
    ASSERT_TRUE(font.IsLoaded());
    struct Case {
        std::string text;
        int width;
        uint32_t triangles;
    } const cases[] = {
        {"", 0, 0},
        {"a", 10, 2},
        {"abc", 10 + (12 + 2) + (8 + 3), 6},
        {"cba", 8 + (12 + 2) + (10 + 1), 6},
        {"a c", 10 + (4 + 5) + (8 + 3), 4},  // the space moves the pen but has no quad
        {" ", 4, 0},
        {"zza", 10, 6},                      // zero-advance glyphs leave the width at 0: no spacing yet
        {"a?b\n", 10 + (12 + 2), 4},         // bytes without a glyph are skipped
        {"nn", -4 + (-4), 4},
        {std::string("a\0b", 3), 24, 4},
    };
    // The count starts at 99 to show that MeasureText overwrites it. The height is always the line
    // height of 8, even for "". The embedded-null case measures 10 + 2 + 12 = 24, so the text is
    // taken by its length and the null byte is skipped as a byte without a glyph.
    for (Case const& c : cases) {
        uint32_t triangles = 99;
        Vector2 const size = font.MeasureText(c.text, &triangles);
        EXPECT_EQ(size, Vector2(Fixed(c.width), Fixed(8))) << '"' << c.text << '"';
        EXPECT_EQ(triangles, c.triangles) << '"' << c.text << '"';
        EXPECT_EQ(font.MeasureText(c.text, nullptr), size);
    }
}

TEST_F(FontTest, LaterRecordOfACodeWins)
{
    // 'a' appears twice, so the table holds two codes, and 'a' measures 9, the advance from its
    // later record.
    Write("Dup", 8, BoxFont({{'a', 3, 4, 0}, {'b', 5, 6, 0}, {'a', 7, 9, 0}}));
    Font font("Dup", 8);
    EXPECT_EQ(font.GetGlyphs().size(), 2u);
    EXPECT_EQ(font.MeasureText("a", nullptr).x, Fixed(9));
}

TEST_F(FontTest, FormatWritesTwoTrianglesPerGlyphFromThePen)
{
    // a's spacing never counts: it only ever starts the line.
    content::FontDesc desc = BoxFont({{'a', 3, 4, 7}, {'b', 5, 6, 2}, {' ', 0, 10, 1}});
    // Left and right are set as raw fixed-point values for b only. The other glyphs keep the box
    // font's edges.
    desc.glyphs[1].left = 0x4000; // b shows texels 8..13 of 32
    desc.glyphs[1].right = 0x6800;
    Write("F", 8, desc);
    Font font("F", 8);

    std::string const text = "ab b";
    std::vector<int16_t> v(text.size() * Font::kVertexShortsPerChar, -999);
    std::vector<Fixed> t(text.size() * Font::kTexCoordsPerChar, Fixed(-1));
    uint32_t triangles = 0;
    Vector2 size;
    // The buffers are filled with -999 and -1 first, so any slot the layout writes stands out.
    // Each quad is (left, top), (left, bottom), (right, bottom), (left, top), (right, bottom),
    // (right, top), with y from 0 to the line height. Its x span is the glyph width (3 for a, 5
    // for b), not the advance.
    font.FormatText(text, v.data(), t.data(), triangles, &size);
    ASSERT_EQ(triangles, 6u);
    // a at 0; b at 4 + 2; the space moves the pen by 1 + 10; b at 12 + 11 + 2.
    std::vector<int16_t> const expected = {
        0, 0, 0, 8, 3, 8, 0, 0, 3, 8, 3, 0,       //
        6, 0, 6, 8, 11, 8, 6, 0, 11, 8, 11, 0,    //
        25, 0, 25, 8, 30, 8, 25, 0, 30, 8, 30, 0, //
    };
    EXPECT_EQ(std::vector<int16_t>(v.begin(), v.begin() + 36), expected);
    // Quads are packed: four bytes of text give three quads, because the space writes no slot.
    EXPECT_EQ(v[36], -999) << "nothing past the quads";
    EXPECT_EQ(size, Vector2(Fixed(31), Fixed(8)));
    Fixed const l = Fixed::FromRaw(0x4000), r = Fixed::FromRaw(0x6800), top(0), bottom(1);
    std::vector<Fixed> const uv = {l, top, l, bottom, r, bottom, l, top, r, bottom, r, top};
    // The second group of twelve coordinates belongs to the first b. It follows the same corner
    // order as the vertices, with the top at 0 and the bottom at 1.
    EXPECT_EQ(std::vector<Fixed>(t.begin() + 12, t.begin() + 24), uv);

    // An empty line on a loaded font still reports the line height, unlike the unloaded font,
    // which reports the zero vector.
    font.FormatText("", v.data(), t.data(), triangles, &size);
    EXPECT_EQ(triangles, 0u);
    EXPECT_EQ(size, Vector2(Fixed(0), Fixed(8)));
}

TEST_F(FontTest, PenWrapsAtSixteenBits)
{
    // Two advances of 30000 put the pen at 60000. Stored in int16_t, that becomes -5536, the x of
    // the third quad's first corner. The size then adds x's advance of 1 to the wrapped pen,
    // giving -5535.
    Write("Wide", 8, BoxFont({{'w', 1, 30000, 0}, {'x', 1, 1, 0}}));
    Font font("Wide", 8);
    std::vector<int16_t> v(3 * Font::kVertexShortsPerChar);
    std::vector<Fixed> t(3 * Font::kTexCoordsPerChar);
    uint32_t triangles = 0;
    Vector2 size;
    font.FormatText("wwx", v.data(), t.data(), triangles, &size);
    EXPECT_EQ(v[24], -5536) << "60000 taken as a signed 16-bit value";
    EXPECT_EQ(size.x, Fixed(-5535));
    EXPECT_EQ(font.MeasureText("wwx", nullptr).x, Fixed(60001)) << "measuring sums in 32 bits";
}

// A font file pair, damaged or missing: loading gives the empty font.
struct Damage {
    char const* what;
    void (*apply)(content::FontFiles& files);
    bool writeData, writeTex;
};

// Both writers store little-endian. PutI32 goes through uint32_t so negative values keep their
// two's-complement bytes.
void PutU16(content::Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutI32(content::Bytes& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(uint32_t(v) >> (8 * i));
}

TEST_F(FontTest, MissingOrRefusedFilesGiveTheEmptyFont)
{
    // kGlyph1 is the offset of the second glyph record, 'b', just past the header and one record.
    constexpr size_t kGlyph1 = content::FontWriter::kHeaderSize + content::FontWriter::kGlyphSize;
    Damage const cases[] = {
        {"no .fdata", [](content::FontFiles&) {}, false, true},
        {"no .ftex", [](content::FontFiles&) {}, true, false},
        {"empty .fdata", [](content::FontFiles& f) { f.fdata.clear(); }, true, true},
        {"header cut", [](content::FontFiles& f) { f.fdata.resize(7); }, true, true},
        {"last glyph cut", [](content::FontFiles& f) { f.fdata.pop_back(); }, true, true},
        {"count past the file", [](content::FontFiles& f) { PutU16(f.fdata, 0, 3); }, true, true},
        {"count 0xFFFF", [](content::FontFiles& f) { PutU16(f.fdata, 0, 0xFFFF); }, true, true},
        {"left below 0", [](content::FontFiles& f) { PutI32(f.fdata, kGlyph1, -1); }, true, true},
        {"right past 1.0", [](content::FontFiles& f) { PutI32(f.fdata, kGlyph1 + 4, 0x10001); }, true, true},
        {"bottom past 1.0", [](content::FontFiles& f) { PutI32(f.fdata, kGlyph1 + 12, 0x7FFFFFFF); }, true, true},
        {".ftex short", [](content::FontFiles& f) { f.ftex.pop_back(); }, true, true},
        {"texture larger than .ftex", [](content::FontFiles& f) { PutU16(f.fdata, 6, 0xFFFF); }, true, true},
    };
    for (Damage const& c : cases) {
        SCOPED_TRACE(c.what);
        content::FontFiles files = content::FontWriter::Build(BoxFont({{'a', 3, 4, 0}, {'b', 3, 4, 0}}));
        c.apply(files);
        // Both files are removed first so that a file from the previous case cannot linger when
        // this case writes only one.
        std::string const base = FontFolder() + "/Bad_8";
        std::remove((base + ".fdata").c_str());
        std::remove((base + ".ftex").c_str());
        if (c.writeData) {
            ASSERT_TRUE(content::WriteFile(base + ".fdata", files.fdata));
        }
        if (c.writeTex) {
            ASSERT_TRUE(content::WriteFile(base + ".ftex", files.ftex));
        }
        // Lines are cleared just before the load, so the single "Font: " line checked below comes
        // from this refusal alone.
        device::ClearDebugLines();

        Font font("Bad", 8);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_EQ(Logged("Font: "), 1);
        EXPECT_EQ(font.GetHeight(), 0);
        EXPECT_TRUE(font.GetGlyphs().empty());
        EXPECT_EQ(font.GetTexture().GetTextureId(), 0u);
        uint32_t triangles = 99;
        EXPECT_EQ(font.MeasureText("ab", &triangles), Vector2());
        EXPECT_EQ(triangles, 0u);
        int16_t v[24] = {};
        Fixed t[24];
        Vector2 size(Fixed(5), Fixed(5));
        // Even starting from (5, 5), the empty font sets the size to the zero vector and writes no
        // triangles.
        font.FormatText("ab", v, t, triangles, &size);
        EXPECT_EQ(triangles, 0u);
        EXPECT_EQ(size, Vector2());
    }
}

TEST_F(FontTest, RowsOfAnOddWidthTextureArriveUnshifted)
{
    // 5 texels a row, packed in the file: an upload reading four-byte rows would
    // shift every row after the first.
    content::FontDesc desc;
    desc.lineHeight = 3;
    desc.textureWidth = 5;
    desc.textureHeight = 3;
    // Each row has one opaque texel, one place further right than the row before, so a row read
    // four bytes at a time would break the diagonal.
    desc.alpha = {0, 255, 0, 0, 0, //
                  0, 0, 255, 0, 0, //
                  0, 0, 0, 255, 0};
    content::FontWriter::AddGlyph(desc, 'd', 0, 0, 5, 3, 5, 0);
    Write("Odd", 3, desc);
    Font font("Odd", 3);
    ASSERT_TRUE(font.IsLoaded());

    // Blending by source alpha lets the opaque texels cover the background while the clear ones
    // leave it showing.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawTexturedQuad(font.GetTexture(), 0, 0, 5, 3);
    glDisable(GL_BLEND);
    Frame const f = ReadFrame();
    EXPECT_EQ(Row(f, 0, 0, 5), ".#...");
    EXPECT_EQ(Row(f, 1, 0, 5), "..#..");
    EXPECT_EQ(Row(f, 2, 0, 5), "...#.");
}

TEST_F(FontTest, BufferFormUploadsTheWholeLayout)
{
    Write("Buf", 8, texttest::Letters());
    Font font("Buf", 8);
    hv::GLBuffer vertices, texCoords;
    uint32_t triangles = 0;
    Vector2 size;
    font.FormatText("AB C", vertices, texCoords, triangles, &size);
    EXPECT_EQ(triangles, 6u);
    EXPECT_EQ(size, Vector2(Fixed(18), Fixed(8)));

    GLint bytes = 0, usage = 0;
    vertices.Bind();
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    // The vertex buffer is sized by bytes of text: 4 bytes at 12 shorts of 2 bytes each. The space
    // reserves room even though only six triangles are written. Texture coordinates take 12 Fixed
    // values of 4 bytes each, so 48 bytes per byte of text.
    EXPECT_EQ(bytes, 4 * 24) << "24 bytes a byte of text, whatever the triangles";
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);
    texCoords.Bind();
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 4 * 48);

    // Drawn from the buffers: the three letters where the layout put them.
    font.GetTexture().Bind();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    vertices.Bind();
    // The null pointers are offsets into whichever buffer is bound when each pointer call is made,
    // so the texture coordinate buffer can be unbound once its pointer is set.
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    texCoords.Bind();
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    texCoords.UnBind();
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    // Only triangles * 3 vertices are drawn, so the reserved but unwritten tail is never read.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles * 3));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    hv::GLTexture::UnBind();

    Frame const f = ReadFrame();
    EXPECT_EQ(Row(f, 0, 0, 20), "####.####....####...");
    EXPECT_EQ(Row(f, 7, 0, 20), "####.####....####...");
    // Row 8 stays empty because each quad is exactly the line height of 8 tall.
    EXPECT_EQ(Row(f, 8, 0, 20), "....................");
}

} // namespace
