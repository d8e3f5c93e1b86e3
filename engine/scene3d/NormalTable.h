#ifndef HV_SCENE3D_NORMALTABLE_H
#define HV_SCENE3D_NORMALTABLE_H

#include <cstdint>

#include "engine/core/Vector3.h"

namespace hv {

// Model vertices carry their normal as a one-byte index into this table.
constexpr uint32_t kNormalTableSize = 162;

// Unit normals in 16.16, constant from load on.
extern Vector3 const g_NormalTable[kNormalTableSize];

// The entry for a vertex's normal byte. Bytes past the table give entry 0, so a
// damaged vertex never reads outside it.
inline Vector3 const& NormalFromIndex(uint8_t index)
{
    return g_NormalTable[index < kNormalTableSize ? index : 0];
}

// The entry with the largest dot product with the direction (the first on a tie);
// 0 when no dot product is positive. The direction need not be of unit length.
uint8_t VectorToIndex(Vector3 const& direction);

} // namespace hv

#endif
