#include "engine/scene3d/Frustum.h"

#include "engine/scene3d/Box.h"
#include "engine/scene3d/Matrix4.h"

namespace hv {

namespace {

// A combination with no normal cannot reject anything; it is given a plane that
// faces +z from far behind every place a scene uses.
const Fixed kOpenPlaneDepth(-16384);

// The plane a*x + b*y + c*z + w >= 0: its unit normal, and its point on that normal
// at the signed distance -w / |n| from the origin.
Plane PlaneFromCombination(Vector3 const& n, Fixed w)
{
    Fixed length = n.magnitude();
    if (length.GetRaw() == 0) {
        Plane open;
        open.m_vPoint = Vector3(Fixed(), Fixed(), kOpenPlaneDepth);
        return open;
    }
    return Plane(n, -(w * (Fixed(1) / length)));
}

} // namespace

void Frustum::Set(Matrix4 const& m)
{
    // Row r of m gives clip coordinate r of a point; inside is -w <= x, y, z <= w.
    Vector3 g0 = m.GetRow(0), g1 = m.GetRow(1), g2 = m.GetRow(2), g3 = m.GetRow(3);
    Fixed w0 = m[12], w1 = m[13], w2 = m[14], w3 = m[15];
    m_aPlanes[eTop] = PlaneFromCombination(g3 - g1, w3 - w1);
    m_aPlanes[eBottom] = PlaneFromCombination(g3 + g1, w3 + w1);
    m_aPlanes[eLeft] = PlaneFromCombination(g3 + g0, w3 + w0);
    m_aPlanes[eRight] = PlaneFromCombination(g3 - g0, w3 - w0);
    m_aPlanes[eNear] = PlaneFromCombination(g3 + g2, w3 + w2);
    m_aPlanes[eFar] = PlaneFromCombination(g3 - g2, w3 - w2);
}

bool Frustum::ContainsPoint(Vector3 const& p) const
{
    for (Plane const& plane : m_aPlanes)
        if (plane.SignedDistance(p) < Fixed())
            return false;
    return true;
}

bool Frustum::ContainsSphere(Vector3 const& centre, Fixed radius) const
{
    for (Plane const& plane : m_aPlanes)
        if (plane.SignedDistance(centre) < -radius)
            return false;
    return true;
}

bool Frustum::ContainsAxisAlignedBox(Box const& box) const
{
    for (Plane const& plane : m_aPlanes) {
        bool inside = false;
        for (Vector3 const& corner : box.m_avCorners) {
            if (plane.SignedDistance(corner) > Fixed()) {
                inside = true;
                break;
            }
        }
        if (!inside)
            return false;
    }
    return true;
}

} // namespace hv
