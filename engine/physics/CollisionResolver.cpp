/*
 * Computes the response to one contact and passes each non-fixed hull its position offset and new
 * velocity through resolveCollision. Each velocity is split into a normal part and a tangential
 * part; the tangential part is scaled by friction and the normal part follows a restitution rule.
 */
#include "engine/physics/CollisionResolver.h"

#include "engine/physics/AbstractHull.h"

namespace hv {

namespace {

Fixed Clamp01(Fixed v)
{
    if (v < Fixed(0))
        return Fixed(0);
    if (v > Fixed(1))
        return Fixed(1);
    return v;
}

} // namespace

void CollisionResolver::resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Fixed depth)
{
    Particle const& pa = *a.m_pParticle;
    Particle const& pb = *b.m_pParticle;
    Fixed const one(1);
    Fixed const minusOne(-1);

    // Elasticities add and frictions multiply, each result clamped to 0..1; frictions of 0.5 and
    // 0.5 give f = 1 - 0.25, so 0.75 of tangential velocity is kept.
    Fixed const e = Clamp01(a.m_rElasticity + b.m_rElasticity);
    Fixed const f = Clamp01(one - a.m_rFriction * b.m_rFriction);

    Vector3 const va = pa.GetVelocity();
    Vector3 const van = va.project(normal);
    Vector3 const ta = va - van;
    Vector3 const vb = pb.GetVelocity();
    Vector3 const vbn = vb.project(normal);
    Vector3 const tb = vb - vbn;

    Vector3 const o = normal * depth;

    // Against a fixed partner, the moving hull takes the whole offset and its normal velocity is
    // reversed and scaled by e; when both are fixed, nothing is done.
    if (pa.m_bFixed) {
        if (pb.m_bFixed)
            return;
        b.resolveCollision(-o, tb * f + (-vbn) * e, normal, depth, minusOne);
        return;
    }
    if (pb.m_bFixed) {
        a.resolveCollision(o, ta * f + (-van) * e, normal, depth, minusOne);
        return;
    }

    Fixed const ma = pa.m_rMass;
    Fixed const mb = pb.m_rMass;
    Fixed const m = ma + mb;
    // The offset is split by mass: a moves mb/m of it along the normal and b moves ma/m the other
    // way, so masses 1 and 3 give shares of 3/4 and 1/4.
    Fixed const sa = mb / m;
    Fixed const sb = (-ma) / m;
    Vector3 offsetA = o * sa;
    Vector3 offsetB = o * sb;
    // A particle with the third flag keeps its x against one without it.
    bool const thirdA = pa.m_uThirdFlag != 0;
    bool const thirdB = pb.m_uThirdFlag != 0;
    if (thirdA && !thirdB) {
        offsetA.x = Fixed(0);
        offsetB.x = -o.x;
    } else if (thirdB && !thirdA) {
        offsetB.x = Fixed(0);
        offsetA.x = o.x;
    }

    // Uses the one-dimensional restitution formula along the normal: with equal masses and e = 1,
    // the two normal velocities swap.
    Vector3 const newA = (van * (ma - e * mb) + vbn * ((one + e) * mb)) / m + ta * f;
    Vector3 const newB = (vbn * (mb - e * ma) + van * ((one + e) * ma)) / m + tb * f;

    a.resolveCollision(offsetA, newA, normal, depth, minusOne);
    b.resolveCollision(offsetB, newB, normal, depth, minusOne);
}

} // namespace hv
