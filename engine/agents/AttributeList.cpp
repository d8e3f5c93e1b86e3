/*
 * Reads an array of attribute pairs it does not own, either feeding every pair to an agent or
 * searching for a key.
 */
#include "engine/agents/AttributeList.h"

#include "engine/agents/Agent.h"

namespace hv {

AttributeList::AttributeList()
    : m_pPairs(nullptr), m_uCount(0)
{
}

// A null array forces the count to zero, so Apply and FindAttribute then loop over nothing.
AttributeList::AttributeList(KeyValuePair const* pairs, uint32_t count)
    : m_pPairs(pairs), m_uCount(pairs != nullptr ? count : 0)
{
}

void AttributeList::Apply(Agent* agent) const
{
    if (agent == nullptr)
        return;
    for (uint32_t i = 0; i < m_uCount; ++i)
        agent->HandleAction(m_pPairs[i].m_uKey, m_pPairs[i].m_uValue);
}

KeyValuePair const* AttributeList::FindAttribute(uint32_t key) const
{
    // This is a linear scan, so with duplicate keys only the earliest pair is found.
    for (uint32_t i = 0; i < m_uCount; ++i)
        if (m_pPairs[i].m_uKey == key)
            return &m_pPairs[i];
    return nullptr;
}

} // namespace hv
