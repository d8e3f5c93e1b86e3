#ifndef HVFW_EXTRAS_PATHMOVEHELPER_H
#define HVFW_EXTRAS_PATHMOVEHELPER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
class Path;
}

namespace hvfw {

class PlatformerCharacter;

// Brings a platformer character to the start of a level path, a fixed distance an
// update, then advances it along the path by the speed that the path's point values
// scale (a quarter of it at 0, all of it at 90), and holds it at the end. Each
// update gives a target; the owner moves the character there. Time advances by the
// game's nominal frame, not by the frame's measured length.
class PathMoveHelper {
public:
    // Speed 1.0, offset (0, 0), seeking the start of no path yet.
    explicit PathMoveHelper(PlatformerCharacter* character);
    virtual ~PathMoveHelper();

    // Back to seeking the start; the path is detached, offset, step and speed kept.
    virtual void Reset();
    virtual void Update(uint32_t dt);
    virtual hv::Fixed GetCurveParameter();

    PlatformerCharacter* m_pCharacter;
    // Cleared at every path step; for derived movers and owners.
    bool m_bStepFlag;
    bool m_bEnded;
    hv::Fixed m_rElapsedTime;
    hv::Vector2 m_vStartPoint;
    hv::Vector2 m_vPoint;
    hv::Vector2 m_vDirection;
    // The character stands at the path position minus the offset.
    hv::Vector2 m_vOffset;
    hv::Vector2 m_vStep;
    hv::Fixed m_rValue;
    hv::Fixed m_rLength;
    hv::Path* m_pPath;
    bool m_bSeekingStart;
    hv::Vector3 m_vTarget;
    hv::Fixed m_rSpeed;

private:
    PathMoveHelper(PathMoveHelper const&) = delete;
    PathMoveHelper& operator=(PathMoveHelper const&) = delete;

    // A path that cannot be followed: the target is its first point (the
    // character's own place without one) and the mover has ended.
    bool HoldOnUnusablePath();

    bool m_bBadPathReported;
};

} // namespace hvfw

#endif
