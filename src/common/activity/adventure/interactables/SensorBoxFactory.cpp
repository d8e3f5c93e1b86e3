/*
 * Lets the level loader build a SensorBox for each entry whose element type id matches
 * kElementTypeId.
 */
#include "src/common/activity/adventure/interactables/SensorBoxFactory.h"

#include "src/common/activity/adventure/interactables/SensorBox.h"

namespace game {

uint32_t SensorBoxFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

hv::Entity* SensorBoxFactory::NewEntity(hv::ContextPool& pool)
{
    return new SensorBox(pool, SensorBox::kPoolId);
}

} // namespace game
