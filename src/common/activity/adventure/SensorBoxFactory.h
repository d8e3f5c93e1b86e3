#ifndef GAME_ADVENTURE_SENSORBOXFACTORY_H
#define GAME_ADVENTURE_SENSORBOXFACTORY_H

#include "framework/world/PlacedEntityFactory.h"
#include "src/common/activity/adventure/SensorBox.h"

namespace game {

// Builds sensor boxes from level entries of the element "SensorBox".
class SensorBoxFactory : public hvfw::PlacedEntityFactory::Of<SensorBox, 0x144dd0a8u, SensorBox::kPoolId> {};

} // namespace game

#endif
