#ifndef HV_AGENTS_AGENTENTRY_H
#define HV_AGENTS_AGENTENTRY_H

#include "engine/agents/KeyValuePair.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace hv {

class AgentContainer;
class ContextPoolOwner;
struct ContextPool;

// One placed agent as read from a level arena. Its attribute pairs are kept
// by the arena, in one array for all entries, in entry order.
struct AgentEntry {
    uint32_t m_uElementType;   // djb2 of the element name; selects the factory
    uint32_t m_uStyle;         // djb2 of the style name; 0 = no style
    uint32_t m_uAttributeCount;
    Vector3 m_vPosition;       // x and y from the file, z 0
    ContextPoolOwner* m_pScene; // the scene loading the level
    AgentContainer* m_pContainer; // the container the new agent joins

    AgentEntry();

    // Reads one entry's words: element type, one skipped word, style,
    // attribute count, x, y, then count pairs of key and signed value. The
    // pairs are appended to pairs; the scene and container are left as they
    // are. False on a truncated or malformed entry, with a diagnostic; the
    // entry and pairs are then unchanged.
    bool Read(std::istream& in, std::vector<KeyValuePair>& pairs);

    // The context pool of the entry's scene, or null without a scene.
    ContextPool* GetContextPool() const;
};

} // namespace hv

#endif
