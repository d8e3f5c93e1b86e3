#ifndef HV_TEXT_CHARACTERENTRY_H
#define HV_TEXT_CHARACTERENTRY_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One glyph of a font: where it lies in the font texture and how the pen moves over it.
struct CharacterEntry
{
    static constexpr uint32_t kFileSize = 24;

    // Texture coordinates as fractions of the texture's width and height.
    Fixed m_fLeft;
    Fixed m_fRight;
    Fixed m_fTop;
    Fixed m_fBottom;
    uint16_t m_uCode;
    int16_t m_iWidth;   // quad width in pixels
    int16_t m_iAdvance; // pen movement after the glyph
    int16_t m_iSpacing; // added before the glyph unless the pen is at the line's start

    // The record at p, kFileSize bytes, field by field.
    static CharacterEntry Read(uint8_t const* p);
};

} // namespace hv

#endif
