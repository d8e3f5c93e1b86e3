#ifndef HVFW_WORLD_VOLUMEFACTORY_H
#define HVFW_WORLD_VOLUMEFACTORY_H

#include "framework/world/PlacedEntityFactory.h"
#include "framework/world/Volume.h"

namespace hvfw {

// Builds volumes, in pool 0, from level entries of the element "Volume".
class VolumeFactory : public PlacedEntityFactory::Of<Volume, 0xd89083ddu, 0u> {};

} // namespace hvfw

#endif
