#ifndef GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMYFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_SNEAKPASTENEMYFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

namespace game {

// Builds the sneak-past enemies a level places ("SneakPastEnemy"; art "Grumvald" without a style).
class SneakPastEnemyFactory : public AdventureAgentFactory::Of<SneakPastEnemy> {};

} // namespace game

#endif
