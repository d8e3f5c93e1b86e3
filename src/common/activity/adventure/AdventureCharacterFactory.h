#ifndef GAME_ADVENTURE_ADVENTURECHARACTERFACTORY_H
#define GAME_ADVENTURE_ADVENTURECHARACTERFACTORY_H

#include <cstdint>

#include "engine/agents/AgentFactory.h"
#include "engine/core/HashString.h"

namespace game {

// Builds the plain touchable characters a level places ("AdventureCharacter"), on the
// animation data their style names ("null" without one).
class AdventureCharacterFactory : public hv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = hv::HashString("AdventureCharacter");

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

} // namespace game

#endif
