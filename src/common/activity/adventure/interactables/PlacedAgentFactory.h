#ifndef GAME_ADVENTURE_INTERACTABLES_PLACEDAGENTFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_PLACEDAGENTFACTORY_H

#include <string>

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/platform/Debug_pf.h"

namespace game {

// The shape every placed object's factory shares: the animation data the style names
// (the default without a style or with an unnamed one), the object built on the
// scene's pool, placed, parented to the entry's arena, the style's then the entry's
// attributes applied, and Init.
template <class T>
T* CreatePlacedAgent(hv::AgentEntry* entry, hv::AgentStyle const* style, hv::AttributeList const& attributes,
                     char const* defaultData, char const* what)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    if (pool == nullptr) {
        hv::AutomationPrintf("%s: the entry has no scene to build on\n", what);
        return nullptr;
    }
    std::string name = defaultData;
    if (style != nullptr && style->m_szName[0] != '\0')
        name = style->m_szName;
    hv::AnimDataMap* map = pool->m_pAnimationContext != nullptr ? pool->m_pAnimationContext->m_pAnimDataMap : nullptr;
    hv::TileAnimData* data = map != nullptr ? map->GetAnimData(name) : nullptr;
    T* agent = new T(*pool, data);
    agent->SetPosition(entry->m_vPosition);
    agent->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(agent);
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

} // namespace game

#endif
