#ifndef HV_PHYSICS_RAY_H
#define HV_PHYSICS_RAY_H

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

struct Particle;
class AbstractHull;
class CollisionPool;

// A line-of-sight test: the segment from one particle to another against a list
// of pools. The answer is the first hit in list order, pool by pool and within
// a pool in its own order, not the hit nearest the origin. Particles and pools
// are not owned and must outlive their use here.
class Ray
{
public:
    Ray();
    Ray(Particle const* origin, Particle const* destination, CollisionPool* pool);
    Ray(Particle const* origin, Particle const* destination, std::vector<CollisionPool*> pools);
    virtual ~Ray();

    // Each form aims the ray; the first keeps the pool list, the second appends
    // to it, the third replaces it.
    void Init(Particle const* origin, Particle const* destination);
    void Init(Particle const* origin, Particle const* destination, CollisionPool* pool);
    void Init(Particle const* origin, Particle const* destination, std::vector<CollisionPool*>& pools);

    void addToIntersectableVector(CollisionPool* pool);
    // Removes every occurrence.
    void removeFromIntersectableVector(CollisionPool* pool);
    void clearIntersectableVector();

    virtual Vector3 getOriginPosition();
    virtual Vector3 getDestinationPosition();
    virtual void Draw(Vector2 const& offset, uint32_t colour);
    // From the origin particle to the destination particle against the ray's own
    // pools. A ray not aimed at two particles hits nothing.
    virtual bool resolveIntersection(AbstractHull* hull, Vector3& hit, bool flag);
    // True when a pool reports a hull on the segment; hit then holds that hull's
    // point. On a miss hit holds the segment's end, unless the list was empty. A
    // segment of zero length hits nothing. hull and flag are not used.
    virtual bool resolveIntersection(Vector3 const& from, Vector3 const& to, std::vector<CollisionPool*>& pools,
                                     AbstractHull* hull, Vector3& hit, bool flag);

    bool IsInitialised() const { return m_bInitialised; }
    std::vector<CollisionPool*> const& GetPools() const { return m_pools; }

private:
    Particle const* m_pOrigin;
    Particle const* m_pDestination;
    bool m_bInitialised;
    std::vector<CollisionPool*> m_pools;
};

} // namespace hv

#endif
