/*
 * Aims a segment between two particles and tests it against a list of pools; the end points are
 * read from the particles' positions at each resolve, so a ray set up once follows them as they
 * move.
 */
#include "engine/physics/Ray.h"

#include <algorithm>

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

Ray::Ray() : m_pOrigin(nullptr), m_pDestination(nullptr), m_bInitialised(false), m_pools() {}

// Delegating to the default constructor nulls the members before Init aims the ray.
Ray::Ray(Particle const* origin, Particle const* destination, CollisionPool* pool) : Ray()
{
    Init(origin, destination, pool);
}

Ray::Ray(Particle const* origin, Particle const* destination, std::vector<CollisionPool*> pools) : Ray()
{
    Init(origin, destination, pools);
}

Ray::~Ray() {}

void Ray::Init(Particle const* origin, Particle const* destination)
{
    m_pOrigin = origin;
    m_pDestination = destination;
    // Stays true once set; nothing here clears it.
    m_bInitialised = true;
}

void Ray::Init(Particle const* origin, Particle const* destination, CollisionPool* pool)
{
    Init(origin, destination);
    // A null pool is stored as given; resolving skips it.
    m_pools.push_back(pool);
}

void Ray::Init(Particle const* origin, Particle const* destination, std::vector<CollisionPool*>& pools)
{
    Init(origin, destination);
    m_pools = pools;
}

void Ray::addToIntersectableVector(CollisionPool* pool)
{
    m_pools.push_back(pool);
}

void Ray::removeFromIntersectableVector(CollisionPool* pool)
{
    m_pools.erase(std::remove(m_pools.begin(), m_pools.end(), pool), m_pools.end());
}

void Ray::clearIntersectableVector()
{
    m_pools.clear();
}

Vector3 Ray::getOriginPosition()
{
    // Dereferences the particle without a check, so callers must aim the ray first.
    return m_pOrigin->m_vPosition;
}

Vector3 Ray::getDestinationPosition()
{
    return m_pDestination->m_vPosition;
}

void Ray::Draw(Vector2 const& /*offset*/, uint32_t /*colour*/) {}

bool Ray::resolveIntersection(AbstractHull* hull, Vector3& hit, bool flag)
{
    // The two-particle check sits here, so the explicit-segment form below can be used without
    // aiming the ray.
    if (m_pOrigin == nullptr || m_pDestination == nullptr) {
        AutomationPrintf("Physics: ray resolved without its two particles, nothing hit\n");
        return false;
    }
    Vector3 const from = getOriginPosition();
    Vector3 const to = getDestinationPosition();
    return resolveIntersection(from, to, m_pools, hull, hit, flag);
}

bool Ray::resolveIntersection(Vector3 const& from, Vector3 const& to, std::vector<CollisionPool*>& pools,
                              AbstractHull* /*hull*/, Vector3& hit, bool /*flag*/)
{
    if (from == to) {
        // A point crosses nothing; the out point reads as after a miss.
        if (!pools.empty())
            hit = to;
        return false;
    }
    for (CollisionPool* pool : pools) {
        // A non-null hull from a pool's Trace is a hit and ends the search; later pools are not
        // tested.
        if (pool != nullptr && pool->Trace(from, to, hit) != nullptr)
            return true;
    }
    return false;
}

} // namespace hv
