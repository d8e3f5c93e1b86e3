#ifndef GAME_ADVENTURE_REGISTERPLACEDOBJECTFACTORIES_H
#define GAME_ADVENTURE_REGISTERPLACEDOBJECTFACTORIES_H

// The factories of every object a zone's level places. The interactables stand above the
// scene (they use it), so the scene reaches their factories only through this, defined
// with them (interactables/PlacedObjectFactories.cpp).

namespace hv {
class AgentFactoryManager;
}

namespace game {

// Registers them in the level's order.
void RegisterPlacedObjectFactories(hv::AgentFactoryManager& factories);

} // namespace game

#endif
