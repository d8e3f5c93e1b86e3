#ifndef GAME_ADVENTURE_INTERACTABLES_SENSORBOXFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_SENSORBOXFACTORY_H

#include "framework/world/PlacedEntityFactory.h"

namespace game {

// Builds sensor boxes from level entries of the element "SensorBox".
class SensorBoxFactory : public hvfw::PlacedEntityFactory {
public:
    static constexpr uint32_t kElementTypeId = 0x144dd0a8u; // "SensorBox"

    uint32_t GetElementTypeId() const override;

protected:
    hv::Entity* NewEntity(hv::ContextPool& pool) override;
};

} // namespace game

#endif
