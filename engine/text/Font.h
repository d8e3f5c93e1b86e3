#ifndef HV_TEXT_FONT_H
#define HV_TEXT_FONT_H

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/display/GLTexture.h"
#include "engine/text/CharacterEntry.h"

namespace hv {

class GLBuffer;

// A bitmap font of one size: a glyph table (".fdata") and an alpha texture (".ftex").
// Text is bytes, one glyph each, on one line: no wrapping, no line breaks, no pair
// kerning. A font whose files are missing or refused is empty: it measures every
// string as (0, 0) and lays out nothing. Bytes without a glyph are skipped.
class Font
{
public:
    static constexpr uint32_t kHeaderSize = 8;
    // Layout output per byte of text: six vertices of two shorts, six pairs of 16.16.
    static constexpr uint32_t kVertexShortsPerChar = 12;
    static constexpr uint32_t kTexCoordsPerChar = 12;

    Font(std::string const& name, uint32_t size);
    ~Font();
    Font(Font const&) = delete;
    Font& operator=(Font const&) = delete;

    // Reads name_size.fdata and name_size.ftex from the fonts search list; false (and
    // an empty font) when either is missing or does not hold together.
    bool Load(std::string const& name, uint32_t size);
    void UnLoad();
    bool IsLoaded() const { return m_bLoaded; }

    uint16_t GetHeight() const { return m_uLineHeight; }
    // (width, line height) in whole pixels; the triangle count goes through pTriangles.
    Vector2 MeasureText(std::string const& text, uint32_t* pTriangles) const;
    // Two triangles per glyph that is not a space, glyph tops at y = 0. The outputs
    // need room for kVertexShortsPerChar and kTexCoordsPerChar entries per byte.
    void FormatText(std::string const& text, int16_t* pVertices, Fixed* pTexCoords, uint32_t& triangles,
                    Vector2* pSize) const;
    // Lays out into temporary arrays and uploads them whole.
    void FormatText(std::string const& text, GLBuffer& vertices, GLBuffer& texCoords, uint32_t& triangles,
                    Vector2* pSize) const;

    // Null when the byte has no glyph.
    CharacterEntry const* GetGlyph(uint8_t code) const;
    std::map<uint16_t, CharacterEntry> const& GetGlyphs() const { return m_Glyphs; }
    GLTexture& GetTexture() { return m_Texture; }
    GLTexture const& GetTexture() const { return m_Texture; }
    uint16_t GetTextureWidth() const { return m_uTextureWidth; }
    uint16_t GetTextureHeight() const { return m_uTextureHeight; }
    // The name as requested, without the size; "" when not loaded.
    std::string const& GetName() const { return m_sName; }

private:
    GLTexture m_Texture;
    // A code that occurs twice maps to its later record.
    std::map<uint16_t, CharacterEntry> m_Glyphs;
    std::string m_sName;
    uint16_t m_uLineHeight;
    uint16_t m_uTextureWidth;
    uint16_t m_uTextureHeight;
    bool m_bLoaded;
};

} // namespace hv

#endif
