#ifndef HVFW_EXTRAS_BASICGROUNDMOVER_H
#define HVFW_EXTRAS_BASICGROUNDMOVER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hvfw {

class PlatformerCharacter;
class SightHelper;
class SurfaceDetector;

// The base of the movers that steer a platformer character: each frame it clears
// its findings, gathers new ones and turns them into a direction, which the owner
// applies. Movers never move the character themselves. Settings and results are
// public data that the owner sets and reads between updates.
class BasicGroundMover {
public:
    // Enabled, no direction, no findings, bounds the whole plane.
    explicit BasicGroundMover(PlatformerCharacter* character, SurfaceDetector* surface = nullptr,
                              SightHelper* sight = nullptr);
    virtual ~BasicGroundMover();

    virtual void SetEnabled(bool enabled);
    // Clear, gather, decide; dt is not used.
    virtual void Update(uint32_t dt);
    virtual void DerivedProcess() = 0;
    virtual void ProcessData();
    virtual void ClearQueryData();

    void SetupSightDetecting(SightHelper* sight, hv::Fixed distance);
    // Each component to 1.0, -1.0 or 0 by its sign.
    static void ClampToDirValues(hv::Vector3& v);
    static bool TolerablyEqual(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed tolerance);

    hv::Vector3 m_vDirection;
    // This frame's finding per axis: -1.0 blocked on the negative side, 1.0 on the positive.
    hv::Vector3 m_vContactSide;
    hv::Fixed m_rBoundsLeft;
    hv::Fixed m_rBoundsTop;
    hv::Fixed m_rBoundsRight;
    hv::Fixed m_rBoundsBottom;
    hv::Fixed m_rSightDistance;
    PlatformerCharacter* m_pCharacter;
    SurfaceDetector* m_pSurfaceDetector;
    SightHelper* m_pSightHelper;
    bool m_bIgnoreLedges;
    bool m_bEnabled;

protected:
    // False, with one diagnostic a mover, when the character (or, when asked, the
    // surface detector) the mover steers by is missing.
    bool HasParts(bool needSurface);

    // Set by derived movers: whether the base's update asks for the surface
    // detector, and the name diagnostics give.
    bool m_bNeedsSurface;
    char const* m_pszKind;

private:
    BasicGroundMover(BasicGroundMover const&) = delete;
    BasicGroundMover& operator=(BasicGroundMover const&) = delete;

    bool m_bMissingReported;
};

} // namespace hvfw

#endif
