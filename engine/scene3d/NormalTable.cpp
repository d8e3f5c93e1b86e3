/*
 * Holds the constant normal table that vertex normal bytes index, and finds a direction's nearest
 * entry by checking all 162.
 */
#include "engine/scene3d/NormalTable.h"

namespace hv {

namespace {

constexpr Vector3 N(int32_t x, int32_t y, int32_t z)
{
    return Vector3(Fixed::FromRaw(x), Fixed::FromRaw(y), Fixed::FromRaw(z));
}

} // namespace

// Constant-initialised: ready before any constructor of another file runs.
constexpr Vector3 g_NormalTable[kNormalTableSize] = {
#include "engine/scene3d/NormalTableData.inc"
};

uint8_t VectorToIndex(Vector3 const& direction)
{
    // Starting at zero, not at the first dot product, yields index 0 when none is positive.
    Fixed best(0);
    uint8_t index = 0;
    for (uint32_t i = 0; i < kNormalTableSize; ++i) {
        Fixed d = direction.dot(g_NormalTable[i]);
        if (d > best) {
            best = d;
            index = static_cast<uint8_t>(i);
        }
    }
    return index;
}

} // namespace hv
