#ifndef GAME_ADVENTURE_INTERACTABLES_MUMBEARFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_MUMBEARFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/MumBear.h"

namespace game {

// Builds the mother bear ("MumBear"; art "ItemsZone2" without a style).
class MumBearFactory : public AdventureAgentFactory::Of<MumBear> {};

} // namespace game

#endif
