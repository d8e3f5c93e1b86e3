#ifndef HV_AGENTS_ACTION_H
#define HV_AGENTS_ACTION_H

#include <cstdint>

namespace hv {

// One scripted attribute change of a level arena: the target is the position
// of the agent in the arena's agent list.
struct Action {
    uint32_t m_uTarget;
    uint32_t m_uKey;
    int32_t m_iValue;
};

} // namespace hv

#endif
