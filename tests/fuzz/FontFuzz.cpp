// Fuzzes the font files. The bytes are the ".fdata"; the ".ftex" beside it holds the
// texels its header asks for (one fewer when the input's length is odd, and a short
// file for a texture over 64 KiB), so damage reaches the texture's check too. A refused
// font must be the empty font; a loaded one must measure and lay out every byte alike,
// within its output arrays, and written again it must load to the same glyphs.
//
// Built by the fuzz build against hv and the content writers (tests/support/content).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/ScreenManager.h"
#include "engine/text/Font.h"
#include "tests/fuzz/FuzzTitle.h"
#include "tests/support/content/FontWriter.h"

namespace {

using fuzz::Require;

// Every byte once.
std::string const& AllBytes()
{
    static std::string const text = [] {
        std::string s;
        for (int c = 0; c < 256; ++c)
            s += static_cast<char>(c);
        return s;
    }();
    return text;
}

uint32_t Layout(hv::Font const& font, hv::Vector2& size)
{
    std::string const& text = AllBytes();
    std::vector<int16_t> vertices(text.size() * hv::Font::kVertexShortsPerChar);
    std::vector<hv::Fixed> texCoords(text.size() * hv::Font::kTexCoordsPerChar);
    uint32_t triangles = 0;
    font.FormatText(text, vertices.data(), texCoords.data(), triangles, &size);
    return triangles;
}

void CheckEmpty(hv::Font const& font)
{
    Require(!font.IsLoaded() && font.GetHeight() == 0 && font.GetGlyphs().empty());
    Require(font.GetTexture().GetTextureId() == 0);
    uint32_t triangles = 1;
    Require(font.MeasureText(AllBytes(), &triangles) == hv::Vector2() && triangles == 0);
    hv::Vector2 size;
    Require(Layout(font, size) == 0 && size == hv::Vector2());
}

void CheckLoaded(hv::Font const& font, uint16_t declaredGlyphs)
{
    Require(font.GetGlyphs().size() <= declaredGlyphs);
    for (auto const& entry : font.GetGlyphs()) {
        hv::CharacterEntry const& g = entry.second;
        Require(entry.first == g.m_uCode);
        for (hv::Fixed v : {g.m_fLeft, g.m_fRight, g.m_fTop, g.m_fBottom})
            Require(v >= hv::Fixed(0) && v <= hv::Fixed(1));
    }
    uint32_t measured = 0;
    hv::Vector2 const extent = font.MeasureText(AllBytes(), &measured);
    hv::Vector2 size;
    uint32_t const laidOut = Layout(font, size);
    Require(measured == laidOut && laidOut <= 2 * AllBytes().size());
    Require(extent.y == size.y && size.y == hv::Fixed(font.GetHeight()));
}

// The loaded font as a description the writer takes.
content::FontDesc Describe(hv::Font const& font, content::Bytes const& texels)
{
    content::FontDesc d;
    d.lineHeight = font.GetHeight();
    d.textureWidth = font.GetTextureWidth();
    d.textureHeight = font.GetTextureHeight();
    d.alpha = texels;
    for (auto const& entry : font.GetGlyphs()) {
        hv::CharacterEntry const& g = entry.second;
        d.glyphs.push_back({g.m_uCode, g.m_fLeft.GetRaw(), g.m_fRight.GetRaw(), g.m_fTop.GetRaw(),
                            g.m_fBottom.GetRaw(), g.m_iWidth, g.m_iAdvance, g.m_iSpacing});
    }
    return d;
}

bool SameGlyphs(hv::Font const& a, hv::Font const& b)
{
    if (a.GetGlyphs().size() != b.GetGlyphs().size() || a.GetHeight() != b.GetHeight())
        return false;
    for (auto const& entry : a.GetGlyphs()) {
        hv::CharacterEntry const* g = b.GetGlyphs().count(entry.first) ? &b.GetGlyphs().at(entry.first) : nullptr;
        hv::CharacterEntry const& e = entry.second;
        if (g == nullptr || g->m_fLeft != e.m_fLeft || g->m_fRight != e.m_fRight || g->m_fTop != e.m_fTop ||
            g->m_fBottom != e.m_fBottom || g->m_iWidth != e.m_iWidth || g->m_iAdvance != e.m_iAdvance ||
            g->m_iSpacing != e.m_iSpacing)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzTitle const& title = fuzz::FuzzTitle::Begin();
    // Textures need the GL context; the first input makes it.
    static bool const display = [] {
        hv::ScreenManager::Create();
        return true;
    }();
    (void)display;

    uint32_t texels = 0;
    uint16_t declared = 0;
    if (size >= 8) {
        declared = static_cast<uint16_t>(data[0] | data[1] << 8);
        texels = uint32_t(data[4] | data[5] << 8) * uint32_t(data[6] | data[7] << 8);
    }
    content::Bytes tex(texels <= 0x10000u ? texels : 0x10000u);
    for (size_t i = 0; i < tex.size(); ++i)
        tex[i] = static_cast<uint8_t>(i * 37u);
    if (size % 2 == 1 && !tex.empty())
        tex.pop_back();
    title.Write("Fuzz_5.fdata", data, size);
    title.Write("Fuzz_5.ftex", tex.data(), tex.size());

    std::string const base = title.AnimFolder() + "/Fuzz";
    hv::Font font(base, 5);
    if (!font.IsLoaded()) {
        CheckEmpty(font);
        return 0;
    }
    CheckLoaded(font, declared);

    // Written again through the writer, it loads to the same glyphs.
    content::FontFiles const again = content::FontWriter::Build(Describe(font, tex));
    title.Write("Again_5.fdata", again.fdata.data(), again.fdata.size());
    title.Write("Again_5.ftex", again.ftex.data(), again.ftex.size());
    hv::Font copy(title.AnimFolder() + "/Again", 5);
    Require(copy.IsLoaded() && SameGlyphs(font, copy));
    Require(copy.MeasureText(AllBytes(), nullptr) == font.MeasureText(AllBytes(), nullptr));
    return 0;
}
