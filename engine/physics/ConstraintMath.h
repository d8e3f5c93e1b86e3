#ifndef HV_PHYSICS_CONSTRAINTMATH_H
#define HV_PHYSICS_CONSTRAINTMATH_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

struct Particle;

// The arithmetic the constraints share: measuring a pair and sharing a
// correction between its particles by mass.
class ConstraintMath
{
public:
    // Where the mass meets the correction: (c * m) * w or c * (m * w). The
    // results differ in the last bit, and each constraint keeps its own order.
    enum Weighting
    {
        eMassThenWeight,
        eWeightThenCorrection
    };

    // a's position minus b's and its length.
    static Fixed Measure(Particle const& a, Particle const& b, Vector3& delta);
    // 1.0 / (mass a + mass b); false when the masses cancel, so the caller
    // skips the step instead of dividing by zero.
    static bool InverseMassSum(Particle const& a, Particle const& b, Fixed& w);
    // a moves by -c and b by +c: shared by mass when both are free, whole when
    // only one is, not at all when both are fixed or the masses cancel.
    static void Apply(Particle& a, Particle& b, Vector3 const& c, Weighting weighting);
    // (a + b) / 2.0.
    static Vector3 Center(Particle const& a, Particle const& b);
    // The debug line from a to b, coloured 0xRRGGBBAA.
    static void DrawLine(Particle const& a, Particle const& b, uint32_t colour);
};

} // namespace hv

#endif
