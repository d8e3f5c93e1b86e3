/*
 * Keeps a single, lazily created registry that maps style ids to pointers into the caller's style
 * records; lookups return those pointers and never copies.
 */
#include "framework/world/StyleManager.h"

#include "engine/agents/AgentStyle.h"

namespace hvfw {

StyleManager* StyleManager::sm_pInstance = nullptr;

void StyleManager::Create()
{
    // A second Create keeps the first instance and its loaded styles.
    if (sm_pInstance == nullptr)
        sm_pInstance = new StyleManager();
}

void StyleManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void StyleManager::Load(hv::AgentStyle const* styles, uint32_t count)
{
    // A null array adds nothing, and a zero count adds nothing either.
    if (styles == nullptr)
        return;
    // The stored pointer points into the caller's array, so that array must outlive every later
    // GetStyle result.
    for (uint32_t i = 0; i < count; ++i)
        m_styles[styles[i].m_uId] = &styles[i];
}

hv::AgentStyle const* StyleManager::GetStyle(uint32_t id) const
{
    // Id 0 is answered without a map lookup, so even a record that uses id 0 is never returned.
    if (id == 0)
        return nullptr;
    auto it = m_styles.find(id);
    return it != m_styles.end() ? it->second : nullptr;
}

} // namespace hvfw
