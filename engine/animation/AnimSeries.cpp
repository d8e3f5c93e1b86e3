/*
 * Reads a series' name: the little-endian u32 at its first byte.
 */
#include "engine/animation/AnimSeries.h"

#include "engine/animation/LittleEndian.h"

namespace hv {

uint32_t AnimSeries::GetNameHash() const
{
    return LittleEndian::U32(m_pData);
}

} // namespace hv
