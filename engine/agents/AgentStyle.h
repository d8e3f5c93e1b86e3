#ifndef HV_AGENTS_AGENTSTYLE_H
#define HV_AGENTS_AGENTSTYLE_H

#include "engine/agents/KeyValuePair.h"

#include <cstdint>

namespace hv {

class Agent;

// A named, reusable set of attributes kept in the game's static tables. The
// name also names the animation data that agents of the style are built from.
struct AgentStyle {
    KeyValuePair const* m_pPairs; // may be null
    uint32_t m_uCount;
    uint32_t m_uId;               // djb2 hash of the name
    char m_szName[32];            // NUL-terminated

    // Hands the style's pairs to the agent's HandleAction, in table order.
    void Apply(Agent* agent) const;
};

} // namespace hv

#endif
