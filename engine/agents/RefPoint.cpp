/*
 * An entity that has only a position: its type sits under Entity's, it does no work on update, and
 * its position is one stored vector.
 */
#include "engine/agents/RefPoint.h"

#include "engine/core/HashString.h"

namespace hv {

const TypeInfo RefPoint::typeInfo("RefPoint", &Entity::typeInfo);

RefPoint::RefPoint(ContextPool& pool, Vector3 position)
    : Entity(pool), m_vPosition(position)
{
}

RefPoint::~RefPoint() = default;

TypeInfo const* RefPoint::GetTypeInfo() const
{
    return &typeInfo;
}

// The time step is ignored, since a reference point has nothing to advance.
void RefPoint::Update(uint32_t) {}

void RefPoint::SetPosition(Vector3 const& position)
{
    m_vPosition = position;
}

Vector3 RefPoint::GetPosition() const
{
    return m_vPosition;
}

} // namespace hv
