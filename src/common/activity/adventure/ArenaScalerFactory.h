#ifndef GAME_ADVENTURE_ARENASCALERFACTORY_H
#define GAME_ADVENTURE_ARENASCALERFACTORY_H

#include "framework/world/PlacedEntityFactory.h"
#include "src/common/activity/adventure/ArenaScaler.h"

namespace game {

// Builds the scale lines from level entries of the element "ArenaScaler".
class ArenaScalerFactory : public hvfw::PlacedEntityFactory::Of<ArenaScaler, 0x01ae3106u> {};

} // namespace game

#endif
