/*
 * Marks a place in a level that carries a spawn id. Level data sets the id through HandleAction;
 * the position is only stored and returned here, and does no work each frame.
 */
#include "framework/world/SpawnPoint.h"

namespace hvfw {

const hv::TypeInfo SpawnPoint::typeInfo("SpawnPoint", &hv::Entity::typeInfo);

// A point starts with spawn id 0 until a level entry sets one.
SpawnPoint::SpawnPoint(hv::ContextPool& pool) : hv::Entity(pool), m_uSpawnId(0), m_vPosition() {}

SpawnPoint::~SpawnPoint() = default;

hv::TypeInfo const* SpawnPoint::GetTypeInfo() const
{
    return &typeInfo;
}

void SpawnPoint::Update(uint32_t) {}

bool SpawnPoint::HandleAction(uint32_t key, uint32_t value)
{
    // This point claims only the spawn-id key; every other key goes to the Entity base.
    if (key == kKeySpawnId) {
        m_uSpawnId = value;
        return true;
    }
    return hv::Entity::HandleAction(key, value);
}

void SpawnPoint::SetPosition(hv::Vector3 const& position)
{
    m_vPosition = position;
}

hv::Vector3 SpawnPoint::GetPosition() const
{
    return m_vPosition;
}

} // namespace hvfw
