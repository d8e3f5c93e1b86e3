#include "engine/core/TypeInfo.h"

namespace hv {

// The root's id is 0, not the hash of its name, so every chain ends in a match
// for a test against RTTIBase.
const TypeInfo RTTIBase::typeInfo(0u, nullptr, "RTTIBase");

} // namespace hv
