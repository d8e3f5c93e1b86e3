/*
 * Builds one placed adventure object from a map entry: subclasses supply the default animation
 * name and the constructor, and CreateAgent does the rest in a fixed order.
 */
#include "src/common/activity/adventure/AdventureAgentFactory.h"

#include <string>

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace game {

void AdventureAgentFactory::Prepare(AdventureCharacter&) {}

hv::Agent* AdventureAgentFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                              hv::AttributeList const& attributes)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    // Without a pool nothing can be built; the message names the factory by its default animation
    // data.
    if (pool == nullptr) {
        hv::AutomationPrintf("%s: the entry has no scene to build on\n", GetDefaultAnimData());
        return nullptr;
    }
    std::string name = GetDefaultAnimData();
    if (style != nullptr && style->m_szName[0] != '\0')
        name = style->m_szName;
    hv::AnimDataMap* map =
        pool->m_pAnimationContext != nullptr ? pool->m_pAnimationContext->m_pAnimDataMap : nullptr;
    // A name with no data, or a scene with no animation map, still builds the object, with null
    // data.
    hv::TileAnimData* data = map != nullptr ? map->GetAnimData(name) : nullptr;
    AdventureCharacter* agent = NewAgent(*pool, data);
    Prepare(*agent);
    // entry is not null here, since a null entry gives a null pool above.
    agent->SetPosition(entry->m_vPosition);
    agent->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(agent);
    // The entry's attributes go after the style's so they override it, and Init runs only once all
    // are set.
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

} // namespace game
