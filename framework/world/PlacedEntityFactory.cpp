/*
 * Builds an entity for a placed entry on the entry's context pool. The steps run in order:
 * position, then parent, then style, then the entry's attributes, and Init last. A null entry, or
 * one without a pool, yields null with a diagnostic.
 */
#include "framework/world/PlacedEntityFactory.h"

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/Entity.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

hv::Agent* PlacedEntityFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                            hv::AttributeList const& attributes)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    if (pool == nullptr) {
        hv::AutomationPrintf("Level entity 0x%08x: the entry has no scene to build on",
                             static_cast<unsigned>(GetElementTypeId()));
        return nullptr;
    }
    hv::Entity* entity = NewEntity(*pool);
    entity->SetPosition(entry->m_vPosition);
    // The parent is the owner of the entry's container, or null when the entry has no container.
    entity->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(entity);
    // Applied after the style, so where both set the same thing, the entry's attributes come last.
    attributes.Apply(entity);
    entity->Init();
    return entity;
}

} // namespace hvfw
