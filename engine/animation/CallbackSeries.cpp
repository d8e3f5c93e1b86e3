/*
 * Returns a frame's marker value as a little-endian 32-bit word, or 0 when EntryBytes finds no
 * entry.
 */
#include "engine/animation/CallbackSeries.h"

#include "engine/animation/LittleEndian.h"

namespace hv {

uint32_t CallbackSeries::GetValue(uint32_t frame) const
{
    uint8_t const* p = EntryBytes(frame);
    return p == nullptr ? 0u : LittleEndian::U32(p);
}

} // namespace hv
