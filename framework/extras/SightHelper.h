#ifndef HVFW_EXTRAS_SIGHTHELPER_H
#define HVFW_EXTRAS_SIGHTHELPER_H

#include <cstdint>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

namespace hv {
class AbstractHull;
class CollisionPool;
} // namespace hv

namespace hvfw {

class PlatformerCharacter;

// Whether a platformer character (the owner) sees another (the target): by a ray
// between the two, blocked by the hulls of the ray's pools, within a range; or by a
// box around the owner that reaches further ahead than behind. The settings and the
// target are plain data that the user sets between calls.
class SightHelper {
public:
    enum eSightMode {
        eSightNone = -1,
        eSightRegion = 0,
        eSightRay = 1,
    };

    // A ray-casting helper seeing as far as range.
    SightHelper(PlatformerCharacter& owner, hv::Fixed range);
    // Sees nothing until the user picks a mode.
    explicit SightHelper(PlatformerCharacter& owner);
    ~SightHelper();

    bool CanSee();
    bool RayCast();
    bool RegionDetect();
    // Aims the ray from the owner's particle to the target's, unless it is aimed.
    void InitRay();
    // The next InitRay (or ray cast) aims at the target of that moment.
    void DeInitRay();
    bool IsRayAimed() const { return m_bRayAimed; }

    // True when no collidable hull of the pools lies on the segment. hit, when
    // given, receives the hit point, or to when a pool was traced and missed. They
    // use nothing of a helper: movers without one call them too.
    static bool InstantRayCheck(hv::Vector3& from, hv::Vector3& to, std::vector<hv::CollisionPool*>& pools,
                                hv::Vector3* hit, hv::AbstractHull* hull);
    static bool InstantRayCheck(hv::Vector3& from, hv::Vector3& to, hv::CollisionPool* pool, hv::Vector3* hit,
                                hv::AbstractHull* hull);

    // Its pool list is the one that blocks sight.
    hv::Ray m_SightRay;
    PlatformerCharacter& m_rOwner;
    PlatformerCharacter* m_pTarget;
    int32_t m_iSightMode;
    // Whole pixels. The front reach is also the reach up and down.
    uint32_t m_uFrontReach;
    uint32_t m_uBackReach;
    hv::Fixed m_rSightRange;

private:
    SightHelper(SightHelper const&) = delete;
    SightHelper& operator=(SightHelper const&) = delete;

    // False, with one diagnostic a helper, when there is no target.
    bool HasTarget();

    bool m_bRayAimed;
    bool m_bNoTargetReported;
};

} // namespace hvfw

#endif
