#ifndef GAME_ADVENTURE_INTERACTABLES_MEATPANTRYFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_MEATPANTRYFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/MeatPantry.h"

namespace game {

// Builds the store-room pantry ("MeatPantry"; art "InteractivesZone1" without a style).
class MeatPantryFactory : public AdventureAgentFactory::Of<MeatPantry> {};

} // namespace game

#endif
