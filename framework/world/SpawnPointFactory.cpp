/*
 * Supplies the element id and builds each new entity as a SpawnPoint on the scene's context pool.
 */
#include "framework/world/SpawnPointFactory.h"

#include "framework/world/SpawnPoint.h"

namespace hvfw {

uint32_t SpawnPointFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

hv::Entity* SpawnPointFactory::NewEntity(hv::ContextPool& pool)
{
    return new SpawnPoint(pool);
}

} // namespace hvfw
