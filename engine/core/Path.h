#ifndef HV_CORE_PATH_H
#define HV_CORE_PATH_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace hv {

// A 2D curve stored in a level as a polyline of samples, each with a
// position, a direction, a carried value and the arc length from the start.
class Path {
public:
    struct SplinePoint {
        Vector2 m_vPosition;
        Vector2 m_vDirection; // as stored, not normalised
        Fixed m_rValue;
        Fixed m_rLength;      // 0 at the first point, never decreasing
    };

    struct TriggerPoint {
        Fixed m_rParameter;
        uint32_t m_uId;
    };

    Path();
    ~Path();

    // Reads one path: point count, six whole numbers per point (x, y, dx, dy,
    // value, length), trigger count, then parameter and id per trigger. A
    // path that cannot be read whole, has no point or whose lengths do not
    // start at 0 and keep rising is left empty, with a diagnostic; false then.
    bool Initialise(std::istream& in);

    // The last point's length; 0 for an empty path.
    Fixed GetArcLength() const;
    // The sample at fraction t of the path (0 start, 1.0 end). Within a
    // segment the factor is the segment fraction plus 1/L, as paths have
    // always been followed. An empty path gives zeros.
    void Interpolate(Fixed t, Vector2& position, Vector2& direction, Fixed& value, Fixed& length);
    Vector2 Interpolate(Fixed t);

    // Time and speed to a fraction of the path, at one frame per step of the
    // game host's ticks.
    Fixed GetParameterAtConstantSpeed(Fixed time, Fixed speed) const;
    Fixed GetParameterWithEaseInOut(Fixed time, Fixed speed) const;
    Fixed GetParameterWithSuddenInOut(Fixed time, Fixed speed) const;

    // Visits the triggers; they have no effect.
    void CheckTiggers(Fixed distance);

    bool IsEmpty() const { return m_points.empty(); }
    uint32_t GetNumPoints() const { return static_cast<uint32_t>(m_points.size()); }
    SplinePoint const& GetPoint(uint32_t i) const { return m_points[i]; }
    std::vector<TriggerPoint> const& GetTriggers() const { return m_triggers; }

private:
    Path(Path const&) = delete;
    Path& operator=(Path const&) = delete;

    bool Read(std::istream& in);
    char const* Validate() const;

    std::vector<SplinePoint> m_points;
    std::vector<TriggerPoint> m_triggers;
};

} // namespace hv

#endif
