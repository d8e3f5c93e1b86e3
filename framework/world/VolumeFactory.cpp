/*
 * Supplies the element id and builds each new volume with pool id 0. A level entry's pool
 * attribute then selects the real pool.
 */
#include "framework/world/VolumeFactory.h"

#include "framework/world/Volume.h"

namespace hvfw {

uint32_t VolumeFactory::GetElementTypeId() const
{
    return kElementTypeId;
}

hv::Entity* VolumeFactory::NewEntity(hv::ContextPool& pool)
{
    return new Volume(pool, 0);
}

} // namespace hvfw
