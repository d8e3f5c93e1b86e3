#ifndef HVFW_WORLD_VOLUMEFACTORY_H
#define HVFW_WORLD_VOLUMEFACTORY_H

#include "framework/world/PlacedEntityFactory.h"

namespace hvfw {

// Builds volumes from level entries of the element "Volume".
class VolumeFactory : public PlacedEntityFactory {
public:
    static constexpr uint32_t kElementTypeId = 0xd89083ddu; // "Volume"

    uint32_t GetElementTypeId() const override;

protected:
    hv::Entity* NewEntity(hv::ContextPool& pool) override;
};

} // namespace hvfw

#endif
