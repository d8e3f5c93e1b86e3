#ifndef HV_AGENTS_ATTRIBUTELIST_H
#define HV_AGENTS_ATTRIBUTELIST_H

#include "engine/agents/KeyValuePair.h"

#include <cstdint>

namespace hv {

class Agent;

// A non-owning view of an array of attribute pairs; the array belongs to
// whoever built the view (an arena keeps one for all its entries).
class AttributeList {
public:
    AttributeList();
    AttributeList(KeyValuePair const* pairs, uint32_t count);

    // Hands every pair to the agent's HandleAction, in array order; keys the
    // agent does not understand are skipped.
    void Apply(Agent* agent) const;
    // The first pair with the key, or null.
    KeyValuePair const* FindAttribute(uint32_t key) const;

    KeyValuePair const* GetPairs() const { return m_pPairs; }
    uint32_t GetCount() const { return m_uCount; }

private:
    KeyValuePair const* m_pPairs;
    uint32_t m_uCount;
};

} // namespace hv

#endif
