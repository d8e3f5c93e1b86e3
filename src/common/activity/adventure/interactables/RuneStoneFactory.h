#ifndef GAME_ADVENTURE_INTERACTABLES_RUNESTONEFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_RUNESTONEFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"

namespace game {

// Builds rune stones from level entries of the element "RuneStone".
class RuneStoneFactory : public AdventureAgentFactory::Of<RuneStone> {};

} // namespace game

#endif
