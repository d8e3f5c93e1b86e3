/*
 * Builds RefPoints from level entries in the order the factory interface requires: construct on
 * the scene's pool, place, apply the style's pairs, then the entry's pairs, then Init.
 */
#include "engine/agents/RefPointFactory.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/RefPoint.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

Agent* RefPointFactory::CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes)
{
    // A null entry, or an entry without a scene, leaves the pool null, so nothing is built.
    ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    if (pool == nullptr) {
        AutomationPrintf("RefPoint: entry has no scene services");
        return nullptr;
    }
    // The parent stays null until a container takes the point.
    RefPoint* point = new RefPoint(*pool, entry->m_vPosition);
    point->SetPosition(entry->m_vPosition);
    if (style != nullptr)
        style->Apply(point);
    // The entry's pairs are handled after the style's, so the entry's value reaches HandleAction
    // last when both use the same key.
    attributes.Apply(point);
    point->Init();
    return point;
}

uint32_t RefPointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

} // namespace hv
