/*
 * Builds an AdventureCharacter for a level entry on the animation data named by its style, or on
 * "null" when the style has no name. The character is placed, parented to the owner of the entry's
 * container, given the style's and then the entry's attributes, and only then initialised.
 */
#include "src/common/activity/adventure/AdventureCharacterFactory.h"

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

hv::Agent* AdventureCharacterFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                                  hv::AttributeList const& attributes)
{
    // Without an entry or a context pool, nothing is built and the failure is logged.
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    if (pool == nullptr) {
        hv::AutomationPrintf("AdventureCharacter: the entry has no scene to build on\n");
        return nullptr;
    }
    std::string name = "null";
    if (style != nullptr && style->m_szName[0] != '\0')
        name = style->m_szName;
    hv::AnimDataMap* map =
        pool->m_pAnimationContext != nullptr ? pool->m_pAnimationContext->m_pAnimDataMap : nullptr;
    // A missing map or an unknown name passes null data to the constructor.
    hv::TileAnimData* data = map != nullptr ? map->GetAnimData(name) : nullptr;
    AdventureCharacter* character = new AdventureCharacter(*pool, data);
    character->SetPosition(entry->m_vPosition);
    character->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(character);
    // Attributes follow the style, and Init comes last so that flags they set, such as sparkle 0,
    // apply to the indicator Init creates.
    attributes.Apply(character);
    character->Init();
    return character;
}

} // namespace game
