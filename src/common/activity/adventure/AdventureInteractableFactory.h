#ifndef GAME_ADVENTURE_ADVENTUREINTERACTABLEFACTORY_H
#define GAME_ADVENTURE_ADVENTUREINTERACTABLEFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace game {

// Builds plain interactables from level entries of the element "AdventureInteractable".
class AdventureInteractableFactory : public AdventureAgentFactory::Of<AdventureInteractable> {};

} // namespace game

#endif
