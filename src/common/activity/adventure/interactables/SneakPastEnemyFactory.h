#ifndef GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMYFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMYFACTORY_H

#include <cstdint>

#include "engine/agents/AgentFactory.h"
#include "engine/core/HashString.h"

namespace game {

// Builds the sneak-past enemies a level places ("SneakPastEnemy"), on the animation
// data their style names ("Grumvald" without one).
class SneakPastEnemyFactory : public hv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = hv::HashString("SneakPastEnemy");
    static constexpr char kDefaultAnimData[] = "Grumvald";

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

} // namespace game

#endif
