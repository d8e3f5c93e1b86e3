// hv::Frustum: point, sphere and box classification against planes, and planes
// derived from a projection matrix.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene3d/Box.h"
#include "engine/scene3d/Frustum.h"
#include "engine/scene3d/Matrix4.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"

namespace {

using namespace scene3d_test;
using hv::Box;
using hv::Frustum;
using hv::Plane;

// The cube -10 <= x, y, z <= 10, planes facing inward.
Frustum Cube()
{
    // The Plane constructor puts its point at the unit normal times the distance, so an inward
    // normal with a distance of -10 places each face 10 out from the origin.
    Frustum f;
    f.SetPlane(Frustum::eTop, Plane(V(0, -1, 0), Fixed(-10)));
    f.SetPlane(Frustum::eBottom, Plane(V(0, 1, 0), Fixed(-10)));
    f.SetPlane(Frustum::eLeft, Plane(V(1, 0, 0), Fixed(-10)));
    f.SetPlane(Frustum::eRight, Plane(V(-1, 0, 0), Fixed(-10)));
    f.SetPlane(Frustum::eNear, Plane(V(0, 0, 1), Fixed(-10)));
    f.SetPlane(Frustum::eFar, Plane(V(0, 0, -1), Fixed(-10)));
    return f;
}

TEST(FrustumTest, UnsetFrustumFacesPlusZThroughTheOrigin)
{
    // An unset plane has normal +z through the origin, so every plane keeps only z >= 0, and a
    // point with z = 0 still counts as inside.
    Frustum f;
    for (uint32_t i = 0; i < Frustum::ePlaneCount; ++i) {
        EXPECT_EQ(f.GetPlane(i).m_vNormal, V(0, 0, 1));
        EXPECT_EQ(f.GetPlane(i).m_vPoint, Vector3());
    }
    EXPECT_TRUE(f.ContainsPoint(V(5, 5, 0)));
    EXPECT_FALSE(f.ContainsPoint(V(0, 0, -0.5)));
}

TEST(FrustumTest, PlaneFromNormalAndDistanceIsUnitLength)
{
    // The normal (0, 3, 4) has length 5; it is normalised to (0, 0.6, 0.8), and the point is that
    // unit normal times 2.
    Plane p(V(0, 3, 4), Fixed(2));
    EXPECT_TRUE(Near(p.m_vNormal, 0, 0.6, 0.8, 2.0));
    EXPECT_TRUE(Near(p.m_vPoint, 0, 1.2, 1.6, 4.0));
    EXPECT_EQ(p.m_fDistance, Fixed(2));
}

TEST(FrustumTest, PointsAreInsideOrOnEveryPlane)
{
    struct Case {
        Vector3 p;
        bool in;
    } const cases[] = {
        {V(0, 0, 0), true},   {V(10, 0, 0), true},          {V(-10, 10, -10), true},
        {V(10.0001, 0, 0), false}, {V(0, -10.5, 0), false}, {V(0, 0, 11), false},
    };
    // Points lying exactly on a face, such as x = 10 or a corner of the cube, count as inside;
    // 10.0001 lies just beyond the face and does not.
    Frustum f = Cube();
    for (Case const& c : cases)
        EXPECT_EQ(f.ContainsPoint(c.p), c.in) << D(c.p.x) << "," << D(c.p.y) << "," << D(c.p.z);
}

TEST(FrustumTest, SpheresPassUntilTheyLieMoreThanTheirRadiusOutside)
{
    // A sphere is rejected only if its centre lies more than r beyond some plane: centre 12 with r
    // = 2 is exactly r beyond x = 10 and passes, while one raw step further fails.
    Frustum f = Cube();
    Fixed const r(2);
    EXPECT_TRUE(f.ContainsSphere(V(0, 0, 0), r));
    EXPECT_TRUE(f.ContainsSphere(V(11.5, 0, 0), r));
    EXPECT_TRUE(f.ContainsSphere(V(12, 0, 0), r)); // exactly radius outside
    EXPECT_FALSE(f.ContainsSphere(Vector3(Fixed(12) + Fixed::FromRaw(1), Fixed(), Fixed()), r));
    EXPECT_FALSE(f.ContainsSphere(V(0, 0, -30), r));
}

TEST(FrustumTest, BoxesNeedOneCornerStrictlyInsideEachPlane)
{
    struct Case {
        char const* what;
        Vector3 min, max;
        bool in;
    } const cases[] = {
        {"inside", V(-1, -1, -1), V(1, 1, 1), true},
        {"straddling a face", V(9, -1, -1), V(12, 1, 1), true},
        {"enclosing the cube", V(-50, -50, -50), V(50, 50, 50), true},
        {"beyond a face", V(11, -1, -1), V(12, 1, 1), false},
        {"flat on a face", V(10, -1, -1), V(10, 1, 1), false},
        {"above the top", V(9, 10.5, -1), V(12, 13, 1), false},
        {"across an edge", V(8, 8, -1), V(30, 30, 1), true},
    };
    // A box passes only if, for each plane, some corner lies strictly inside. A box flat on x = 10
    // has no such corner and is rejected, although ContainsPoint would accept its corners.
    Frustum f = Cube();
    for (Case const& c : cases)
        EXPECT_EQ(f.ContainsAxisAlignedBox(Box(c.min, c.max)), c.in) << c.what;

    // The wedge x <= y <= -x: a box beside its edge (x > 0) lies wholly outside, yet
    // each of the two slanted planes alone has a corner of it inside: it passes.
    Frustum wedge;
    // Through the origin, normal (-1, 1, 0) keeps y >= x and normal (-1, -1, 0) keeps y <= -x; the
    // other four planes keep z >= -100.
    wedge.SetPlane(0, Plane(V(-1, 1, 0), Fixed()));
    wedge.SetPlane(1, Plane(V(-1, -1, 0), Fixed()));
    for (uint32_t i = 2; i < Frustum::ePlaneCount; ++i)
        wedge.SetPlane(i, Plane(V(0, 0, 1), Fixed(-100)));
    // For the box x 1..2, y -3..3, corner (1, 3) satisfies the first plane and corner (1, -3) the
    // second, so each plane test passes even though x > 0 leaves no point inside both.
    EXPECT_TRUE(wedge.ContainsAxisAlignedBox(Box(V(1, -3, -1), V(2, 3, 1))));
    EXPECT_FALSE(wedge.ContainsPoint(V(1.5, 0, 0)));
}

TEST(FrustumTest, BoxCornersFollowTheBitsOfTheirIndex)
{
    // Bit 2 of the corner index picks max x, bit 1 max y and bit 0 max z; a clear bit picks the
    // minimum.
    Box b(V(1, 2, 3), V(4, 5, 6));
    EXPECT_EQ(b.m_avCorners[0], V(1, 2, 3));
    EXPECT_EQ(b.m_avCorners[1], V(1, 2, 6));
    EXPECT_EQ(b.m_avCorners[2], V(1, 5, 3));
    EXPECT_EQ(b.m_avCorners[4], V(4, 2, 3));
    EXPECT_EQ(b.m_avCorners[7], V(4, 5, 6));
}

// A GL perspective projection (column-major): fov 90, near 1, far 100.
Matrix4 Perspective()
{
    double n = 1, f = 100;
    // The matrix is column-major, with element 11 = -1 as the w row. A 90-degree field of view
    // gives focal length 1, so the half-width at distance d is d.
    return FromDouble(Dm{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0});
}

TEST(FrustumTest, SetTakesThePlanesOfAProjection)
{
    Frustum f;
    // The planes are taken in eye space: (4, -4, -5) is within the half-width 5 at distance 5,
    // while (6, 0, -5) lies outside it and z = -110 lies beyond the far plane at 100.
    f.Set(Perspective());
    struct Case {
        Vector3 p;
        bool in;
    } const cases[] = {
        {V(0, 0, -10), true},  {V(4, -4, -5), true},  {V(0, 0, -99), true},
        {V(0, 0, 0), false},   {V(0, 0, -0.5), false}, {V(0, 0, -110), false},
        {V(6, 0, -5), false},  {V(0, -6, -5), false}, {V(0, 0, 10), false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(f.ContainsPoint(c.p), c.in) << D(c.p.x) << "," << D(c.p.y) << "," << D(c.p.z);
    EXPECT_TRUE(Near(f.GetPlane(Frustum::eNear).m_vNormal, 0, 0, -1, 4.0));
    // The near plane faces -z, away from the camera, and the left plane's normal leans inward at
    // 45 degrees.
    EXPECT_TRUE(Near(f.GetPlane(Frustum::eLeft).m_vNormal, std::sqrt(0.5), 0, -std::sqrt(0.5), 8.0));

    // A projection moved by a view matrix: planes in world space.
    Matrix4 view;
    // A view translation of -20 in z places the camera at z = 20; Set then yields world-space
    // planes, so z = 10 is 10 ahead.
    view.CreateTranslation(V(0, 0, -20)); // the camera stands at z = 20
    f.Set(Perspective() * view);
    EXPECT_TRUE(f.ContainsPoint(V(0, 0, 10)));
    EXPECT_FALSE(f.ContainsPoint(V(0, 0, 20)));
    // The camera's own position lies 1 short of the near plane at z = 19, which is less than the
    // radius 2, so the sphere still passes.
    EXPECT_TRUE(f.ContainsSphere(V(0, 0, 20), Fixed(2)));
}

TEST(FrustumTest, SetWithADegenerateRowRejectsNothingInFront)
{
    Matrix4 zero;
    Frustum f;
    // Planes taken from the default matrix leave nothing rejected here, not even a point far off
    // to the side.
    f.Set(zero);
    EXPECT_TRUE(f.ContainsPoint(V(100, -200, 300)));
    EXPECT_TRUE(f.ContainsAxisAlignedBox(Box(V(-1, -1, -1), V(1, 1, 1))));
}

} // namespace
