#ifndef GAME_ADVENTURE_INTERACTABLES_BARRELFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_BARRELFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/Barrel.h"

namespace game {

// Builds barrels from level entries of the element "Barrel".
class BarrelFactory : public AdventureAgentFactory::Of<Barrel> {};

} // namespace game

#endif
