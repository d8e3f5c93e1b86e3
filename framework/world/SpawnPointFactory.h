#ifndef HVFW_WORLD_SPAWNPOINTFACTORY_H
#define HVFW_WORLD_SPAWNPOINTFACTORY_H

#include "framework/world/PlacedEntityFactory.h"

namespace hvfw {

// Builds spawn points from level entries of the element "SpawnPoint".
class SpawnPointFactory : public PlacedEntityFactory {
public:
    static constexpr uint32_t kElementTypeId = 0xcf4e0d38u; // "SpawnPoint"

    uint32_t GetElementTypeId() const override;

protected:
    hv::Entity* NewEntity(hv::ContextPool& pool) override;
};

} // namespace hvfw

#endif
