/*
 * Decodes one 24-byte little-endian glyph record into a CharacterEntry, with the fields at fixed
 * offsets in declaration order.
 */
#include "engine/text/CharacterEntry.h"

#include "engine/animation/LittleEndian.h"

namespace hv {

CharacterEntry CharacterEntry::Read(uint8_t const* p)
{
    CharacterEntry e;
    // The four 32-bit words are taken as raw fixed-point bit patterns, not converted from
    // integers.
    e.m_fLeft = Fixed::FromRaw(LittleEndian::I32(p));
    e.m_fRight = Fixed::FromRaw(LittleEndian::I32(p + 4));
    e.m_fTop = Fixed::FromRaw(LittleEndian::I32(p + 8));
    e.m_fBottom = Fixed::FromRaw(LittleEndian::I32(p + 12));
    e.m_uCode = LittleEndian::U16(p + 16);
    e.m_iWidth = LittleEndian::I16(p + 18);
    e.m_iAdvance = LittleEndian::I16(p + 20);
    e.m_iSpacing = LittleEndian::I16(p + 22);
    return e;
}

} // namespace hv
