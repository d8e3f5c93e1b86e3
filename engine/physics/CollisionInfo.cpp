/*
 * Constructors for the contact record: the default one leaves both hulls and both pools null, the
 * vectors and depth zero, colliding false and the interaction a shape test.
 */
#include "engine/physics/CollisionInfo.h"

namespace hv {

CollisionInfo::CollisionInfo()
    : m_pFirstHull(nullptr), m_pSecondHull(nullptr), m_pFirstPool(nullptr), m_pSecondPool(nullptr),
      m_vNormal(), m_vAxis(), m_rDepth(), m_bColliding(false), m_vVelocity(),
      m_eInteraction(InteractionType::eShapeTest)
{
}

// Both hull pointers take the same address, so a record built here names one hull only, with no
// pools.
CollisionInfo::CollisionInfo(AbstractHull const& hull, bool colliding, InteractionType::eInteractionType interaction)
    : m_pFirstHull(&hull), m_pSecondHull(&hull), m_pFirstPool(nullptr), m_pSecondPool(nullptr),
      m_vNormal(), m_vAxis(), m_rDepth(), m_bColliding(colliding), m_vVelocity(), m_eInteraction(interaction)
{
}

} // namespace hv
