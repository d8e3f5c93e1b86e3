#ifndef HVFW_WORLD_SPAWNPOINTFACTORY_H
#define HVFW_WORLD_SPAWNPOINTFACTORY_H

#include "framework/world/PlacedEntityFactory.h"
#include "framework/world/SpawnPoint.h"

namespace hvfw {

// Builds spawn points from level entries of the element "SpawnPoint".
class SpawnPointFactory : public PlacedEntityFactory::Of<SpawnPoint, 0xcf4e0d38u> {};

} // namespace hvfw

#endif
