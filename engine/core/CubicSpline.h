#ifndef HV_CORE_CUBICSPLINE_H
#define HV_CORE_CUBICSPLINE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector3.h"

namespace hv {

// A cubic Hermite spline through points, open or closed. Tangents are three times the
// difference of the neighbouring points (not half, as in Catmull-Rom); each segment is
// stored as a cubic in u from 0 to 1: P + T u + c u^2 + d u^3.
class CubicSpline : public NoCopy
{
public:
    struct Knot {
        Vector3 position;
        Vector3 tangent;
        Vector3 quadratic; // c of the segment starting here
        Vector3 cubic;     // d of the segment starting here
    };

    // The parameter t runs in 16.16 up to the segment count.
    static constexpr uint32_t kMaxPoints = 32767;

    CubicSpline();
    ~CubicSpline() override;

    // Builds the knots once; a second call is ignored. Fewer than two points (or more
    // than a 16.16 parameter can reach) builds nothing.
    void Initialize(Vector3 const* points, uint32_t count, bool closed);

    // The curve at t: the integer part picks the segment (modulo the segment count when
    // closed; clamped to the ends when open), the fraction is u. Zero before Initialize.
    Vector3 Evaluate(Fixed t) const;
    // The line strip Draw shows: the points themselves for 0 subdivisions, otherwise
    // subdivisions + 1 steps a segment and the end point (the first point again when
    // closed). False (nothing built) when there are no knots or too many vertices.
    bool BuildCurve(uint32_t subdivisions, std::vector<Vector3>& vertices) const;
    // Debug drawing: the curve in red, the points in white, the tangent handles in
    // green. Leaves the colour, line width and point size changed.
    void Draw(uint32_t subdivisions);

    uint32_t GetSegmentCount() const { return m_uSegments; }
    uint32_t GetPointCount() const { return m_uCount; }
    bool IsClosed() const { return m_bClosed; }
    // Null before Initialize.
    Knot const* GetKnots() const { return m_pKnots.get(); }

private:
    uint32_t m_uSegments;
    uint32_t m_uCount;
    std::unique_ptr<Knot[]> m_pKnots;
    bool m_bClosed;
};

} // namespace hv

#endif
