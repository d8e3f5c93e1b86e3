/*
 * Loads a bitmap font from a glyph table and a packed alpha texture, and lays text out as quads.
 * Load empties the font, then checks both files; the texture upload and the glyph map, sizes and
 * name come only after every check passes, so a failure leaves the font empty. MeasureText and
 * FormatText walk the bytes alike, skipping bytes with no glyph and adding spacing only once the
 * pen has moved, so their widths agree while they fit in 16 bits.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/animation/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/GLBuffer.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// A whole file from the fonts search list, or null with a diagnostic.
std::unique_ptr<uint8_t[]> LoadFontFile(std::string const& file, uint32_t& size)
{
    std::string path;
    PathRegistry const* pPaths = PathRegistry::sm_pInstance;
    if (pPaths == nullptr || !pPaths->FindFile(pPaths->m_vFontPaths, file, path)) {
        AutomationPrintf("Font: cannot find %s\n", file.c_str());
        return nullptr;
    }
    size = 0;
    return std::unique_ptr<uint8_t[]>(static_cast<uint8_t*>(Loader::LoadFile(path, &size)));
}

bool IsTexCoord(Fixed v)
{
    return v >= Fixed(0) && v <= Fixed(1);
}

} // namespace

Font::Font(std::string const& name, uint32_t size)
    : m_Texture(TextureFormat::eAlpha)
    , m_uLineHeight(0)
    , m_uTextureWidth(0)
    , m_uTextureHeight(0)
    , m_bLoaded(false)
{
    Load(name, size);
}

Font::~Font()
{
    UnLoad();
}

bool Font::Load(std::string const& name, uint32_t size)
{
    UnLoad();
    char base[64];
    // The base name is cut to 63 characters; "Debug" at size 7 gives Debug_7.fdata and
    // Debug_7.ftex.
    std::snprintf(base, sizeof(base), "%s_%u", name.c_str(), size);

    uint32_t dataSize = 0;
    std::unique_ptr<uint8_t[]> data = LoadFontFile(std::string(base) + ".fdata", dataSize);
    if (data == nullptr) {
        return false;
    }
    if (dataSize < kHeaderSize) {
        AutomationPrintf("Font: %s.fdata is %u bytes, shorter than its header\n", base, dataSize);
        return false;
    }
    uint16_t const count = LittleEndian::U16(data.get());
    uint16_t const lineHeight = LittleEndian::U16(data.get() + 2);
    uint16_t const width = LittleEndian::U16(data.get() + 4);
    uint16_t const height = LittleEndian::U16(data.get() + 6);
    // Done in 64 bits so a large count cannot wrap: 10 glyphs need 8 + 10 * 24 = 248 bytes, and
    // any bytes after them are ignored.
    if (uint64_t(kHeaderSize) + uint64_t(count) * CharacterEntry::kFileSize > dataSize) {
        AutomationPrintf("Font: %s.fdata holds %u bytes, too few for %u glyphs\n", base, dataSize, count);
        return false;
    }
    std::map<uint16_t, CharacterEntry> glyphs;
    for (uint32_t i = 0; i < count; ++i) {
        CharacterEntry const e = CharacterEntry::Read(data.get() + kHeaderSize + i * CharacterEntry::kFileSize);
        if (!IsTexCoord(e.m_fLeft) || !IsTexCoord(e.m_fRight) || !IsTexCoord(e.m_fTop) || !IsTexCoord(e.m_fBottom)) {
            AutomationPrintf("Font: %s.fdata glyph %u (code %u) lies outside the texture\n", base, i, e.m_uCode);
            return false;
        }
        glyphs[e.m_uCode] = e;
    }

    uint32_t texSize = 0;
    std::unique_ptr<uint8_t[]> texels = LoadFontFile(std::string(base) + ".ftex", texSize);
    if (texels == nullptr) {
        return false;
    }
    uint32_t const texelCount = uint32_t(width) * height;
    // One byte per texel; a longer file is accepted and its tail is not read.
    if (texSize < texelCount) {
        AutomationPrintf("Font: %s.ftex is %u bytes, not %u x %u\n", base, texSize, width, height);
        return false;
    }
    // With a zero width or height nothing is uploaded, and the texture stays as UnLoad left it.
    if (texelCount != 0) {
        // Uploads read rows padded to four bytes; the file's rows are packed.
        uint32_t const stride = (uint32_t(width) + 3u) & ~3u;
        std::vector<uint8_t> padded;
        uint8_t const* pUpload = texels.get();
        if (stride != width) {
            padded.assign(size_t(stride) * height, 0);
            for (uint32_t y = 0; y < height; ++y) {
                std::copy(texels.get() + size_t(y) * width, texels.get() + size_t(y + 1) * width,
                          padded.begin() + size_t(y) * stride);
            }
            pUpload = padded.data();
        }
        m_Texture.Update(width, height, PixelFormat::eByte0, pUpload);
    }

    m_Glyphs.swap(glyphs);
    m_uLineHeight = lineHeight;
    m_uTextureWidth = width;
    m_uTextureHeight = height;
    m_sName = name;
    m_bLoaded = true;
    return true;
}

void Font::UnLoad()
{
    m_Glyphs.clear();
    m_Texture.Free();
    m_sName.clear();
    m_uLineHeight = 0;
    m_uTextureWidth = 0;
    m_uTextureHeight = 0;
    m_bLoaded = false;
}

CharacterEntry const* Font::GetGlyph(uint8_t code) const
{
    // The byte becomes a 16-bit key, so records with codes above 255 are loaded but never found.
    auto const it = m_Glyphs.find(code);
    return it != m_Glyphs.end() ? &it->second : nullptr;
}

Vector2 Font::MeasureText(std::string const& text, uint32_t* pTriangles) const
{
    int32_t width = 0;
    uint32_t triangles = 0;
    for (char c : text) {
        CharacterEntry const* g = GetGlyph(static_cast<uint8_t>(c));
        if (g == nullptr) {
            continue;
        }
        // The spacing test is on the width so far, not the place in the string.
        uint32_t const add = width == 0 ? uint32_t(int32_t(g->m_iAdvance))
                                        : uint32_t(int32_t(g->m_iAdvance)) + uint32_t(int32_t(g->m_iSpacing));
        // Sums are done unsigned, so they wrap instead of overflowing; with advance 6 and spacing
        // 1, "ab" measures 6 + (6 + 1) = 13, and a first glyph with advance 0 leaves the next
        // glyph without spacing too.
        width = static_cast<int32_t>(uint32_t(width) + add);
        // A space still widens the text but needs no triangles.
        if (c != ' ') {
            triangles += 2;
        }
    }
    if (pTriangles != nullptr) {
        *pTriangles = triangles;
    }
    return Vector2(Fixed(width), Fixed(m_uLineHeight));
}

void Font::FormatText(std::string const& text, int16_t* pVertices, Fixed* pTexCoords, uint32_t& triangles,
                      Vector2* pSize) const
{
    triangles = 0;
    uint16_t pen = 0; // sums wrap at 16 bits
    int16_t const h = static_cast<int16_t>(m_uLineHeight);
    for (char c : text) {
        CharacterEntry const* g = GetGlyph(static_cast<uint8_t>(c));
        if (g == nullptr) {
            continue;
        }
        // Same rule as MeasureText's width test: there is no spacing before the first glyph that
        // moves the pen.
        if (pen != 0) {
            pen = static_cast<uint16_t>(pen + uint16_t(g->m_iSpacing));
        }
        if (c != ' ') {
            int16_t const x0 = static_cast<int16_t>(pen);
            int16_t const x1 = static_cast<int16_t>(uint16_t(pen + uint16_t(g->m_iWidth)));
            // Two triangles, (x0,0)(x0,h)(x1,h) and (x0,0)(x1,h)(x1,0), each spanning the full
            // line height; the texture coordinates below follow the same corner order.
            int16_t const v[12] = {x0, 0, x0, h, x1, h, x0, 0, x1, h, x1, 0};
            Fixed const t[12] = {g->m_fLeft,  g->m_fTop,    g->m_fLeft,  g->m_fBottom, g->m_fRight, g->m_fBottom,
                                 g->m_fLeft,  g->m_fTop,    g->m_fRight, g->m_fBottom, g->m_fRight, g->m_fTop};
            std::copy(v, v + 12, pVertices);
            std::copy(t, t + 12, pTexCoords);
            pVertices += 12;
            pTexCoords += 12;
            triangles += 2;
        }
        // The advance is added for spaces too, so they leave a gap.
        pen = static_cast<uint16_t>(pen + uint16_t(g->m_iAdvance));
    }
    // The pen is read back as signed, so a pen of 65530 reports a width of -6.
    if (pSize != nullptr) {
        *pSize = Vector2(Fixed(static_cast<int16_t>(pen)), Fixed(m_uLineHeight));
    }
}

void Font::FormatText(std::string const& text, GLBuffer& vertices, GLBuffer& texCoords, uint32_t& triangles,
                      Vector2* pSize) const
{
    // Room for every byte, glyph or not; the whole arrays are uploaded, unused tail included, and
    // triangles tells how much of them is drawn.
    std::vector<int16_t> v(text.size() * kVertexShortsPerChar);
    std::vector<Fixed> t(text.size() * kTexCoordsPerChar);
    FormatText(text, v.data(), t.data(), triangles, pSize);
    vertices.Update(static_cast<uint32_t>(v.size() * sizeof(int16_t)), v.data());
    texCoords.Update(static_cast<uint32_t>(t.size() * sizeof(Fixed)), t.data());
}

} // namespace hv
