#ifndef HVFW_EXTRAS_WAYPOINTHELPER_H
#define HVFW_EXTRAS_WAYPOINTHELPER_H

#include <cstdint>
#include <deque>

#include "engine/core/Vector3.h"
#include "framework/extras/BasicGroundMover.h"

namespace hvfw {

// Walks through a list of points in order: each axis steps toward the front point
// on its own, a point within 2.0 (depth included) counts as reached, at most one a
// frame, and the last one reached stops the mover.
class WayPointHelper : public BasicGroundMover {
public:
    static const hv::Fixed s_rReachTolerance;

    explicit WayPointHelper(PlatformerCharacter* character);
    ~WayPointHelper() override;

    void DerivedProcess() override;
    void ClearQueryData() override;

    // Direction times speed.
    hv::Vector3 GetMoveVelocity() const;
    // Not arrived, not held, no points, no direction.
    void Reset();
    // Appends a point to the travel.
    void AddWayPoint(hv::Vector3 const& point) { m_WayPoints.push_back(point); }

    // Front first: the current target.
    std::deque<hv::Vector3> m_WayPoints;
    hv::Fixed m_rSpeed;
    bool m_bArrived;
    // While not 0 the mover does not steer; only the owner sets it.
    uint32_t m_uHold;
};

} // namespace hvfw

#endif
