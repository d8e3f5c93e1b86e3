#ifndef GAME_ADVENTURE_ADVENTUREITEMFACTORY_H
#define GAME_ADVENTURE_ADVENTUREITEMFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

// Builds world items from level entries of the element "AdventureItem".
class AdventureItemFactory : public AdventureAgentFactory::Of<AdventureItem> {};

} // namespace game

#endif
