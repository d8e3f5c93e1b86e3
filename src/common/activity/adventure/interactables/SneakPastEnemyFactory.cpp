/*
 * Builds a SneakPastEnemy for a placed level entry. The entry's context pool supplies the
 * animation data, named by the style or by the default. The entry's position and container owner
 * are copied before the style and attributes are applied and Init runs.
 */
#include "src/common/activity/adventure/interactables/SneakPastEnemyFactory.h"

#include <string>

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

namespace game {

constexpr char SneakPastEnemyFactory::kDefaultAnimData[];

hv::Agent* SneakPastEnemyFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                              hv::AttributeList const& attributes)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    // An entry without a context pool gives no enemy, and the null return is the only sign of
    // failure.
    if (pool == nullptr) {
        hv::AutomationPrintf("SneakPastEnemy: the entry has no scene to build on\n");
        return nullptr;
    }
    std::string name = kDefaultAnimData;
    if (style != nullptr && style->m_szName[0] != '\0')
        name = style->m_szName;
    hv::AnimDataMap* map = pool->m_pAnimationContext != nullptr ? pool->m_pAnimationContext->m_pAnimDataMap : nullptr;
    SneakPastEnemy* enemy = new SneakPastEnemy(*pool, map != nullptr ? map->GetAnimData(name) : nullptr);
    enemy->SetPosition(entry->m_vPosition);
    enemy->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    if (style != nullptr)
        style->Apply(enemy);
    attributes.Apply(enemy);
    // Init runs last: BuildStates reads the name and pattern that HandleAction records, so every
    // key must already be handled.
    enemy->Init();
    return enemy;
}

} // namespace game
