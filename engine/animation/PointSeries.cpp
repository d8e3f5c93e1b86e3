/*
 * Decodes a frame's point as two little-endian signed 16-bit words, x then y, or the nil entry
 * when EntryBytes finds none.
 */
#include "engine/animation/PointSeries.h"

#include "engine/animation/LittleEndian.h"

namespace hv {

PointSeries::Entry PointSeries::GetEntry(uint32_t frame) const
{
    uint8_t const* p = EntryBytes(frame);
    if (p == nullptr)
        return {int16_t(-0x8000), int16_t(-0x8000)};
    return {LittleEndian::I16(p), LittleEndian::I16(p + 2)};
}

} // namespace hv
