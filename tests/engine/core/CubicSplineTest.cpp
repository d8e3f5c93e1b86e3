/*
 * Checks hv::CubicSpline against a double-precision model of the same Hermite spline, whose knot
 * tangents are three times the difference of the neighbouring points. The tests check knot
 * tangents and the quadratic and cubic coefficients on small cases worked by hand. They also check
 * that the curve passes through its points and follows the model between them, and that closed
 * splines wrap their parameter while open ones clamp it. The remaining tests cover the vertex
 * counts BuildCurve produces, the refusal of too few points or a second Initialize, and the
 * colours Draw leaves on a black screen.
 */
#include <GLES/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "device/Device.h"
#include "engine/core/CubicSpline.h"
#include "tests/engine/core/DebugDrawFixture.h"

using hv::CubicSpline;
using hv::Fixed;
using hv::Vector3;

namespace {

// The z coordinate defaults to 0 so the 2D cases stay short.
Vector3 V(double x, double y, double z = 0)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

struct D3 {
    double x, y, z;
};

// The same spline in doubles: Hermite segments with tangents 3 (P[i+1] - P[i-1]).
D3 Model(std::vector<Vector3> const& pts, bool closed, double t)
{
    int n = static_cast<int>(pts.size());
    int segments = closed ? n : n - 1;
    int s = static_cast<int>(std::floor(t));
    double u = t - s;
    // Only a closed spline wraps the segment index, and the double modulo keeps it non-negative: s
    // = -1 with 3 segments gives ((-1 % 3) + 3) % 3 = 2.
    s = closed ? ((s % segments) + segments) % segments : s;
    auto at = [&](int i) {
        // An open spline clamps indices, so an end tangent uses the end point itself. For points
        // 0, 1, 2, the first tangent is 3 * (1 - 0) = 3.
        i = closed ? (i + n) % n : (i < 0 ? 0 : i >= n ? n - 1 : i);
        return D3{pts[i].x.ToDouble(), pts[i].y.ToDouble(), pts[i].z.ToDouble()};
    };
    auto tangent = [&](int i) {
        D3 a = at(i - 1), b = at(i + 1);
        return D3{3 * (b.x - a.x), 3 * (b.y - a.y), 3 * (b.z - a.z)};
    };
    D3 p0 = at(s), p1 = at(s + 1), t0 = tangent(s), t1 = tangent(s + 1);
    // These are the standard cubic Hermite basis weights for the two endpoints and their tangents.
    double h00 = 2 * u * u * u - 3 * u * u + 1, h10 = u * u * u - 2 * u * u + u;
    double h01 = -2 * u * u * u + 3 * u * u, h11 = u * u * u - u * u;
    return D3{h00 * p0.x + h10 * t0.x + h01 * p1.x + h11 * t1.x, h00 * p0.y + h10 * t0.y + h01 * p1.y + h11 * t1.y,
              h00 * p0.z + h10 * t0.z + h01 * p1.z + h11 * t1.z};
}

class CubicSplineTest : public DebugDrawTest {};

// Trace: with p0 = 0, p1 = 1, t0 = 3 and t1 = 6, the quadratic is 3 * (1 - 0) - 2 * 3 - 6 = -9.
// The cubic is 2 * (0 - 1) + 3 + 6 = 7. At u = 0.5 this gives 1.5 - 2.25 + 0.875 = 0.125.
TEST_F(CubicSplineTest, OpenSplineTangentsAndCoefficients)
{
    Vector3 const pts[] = {V(0, 0), V(1, 0), V(2, 0)};
    CubicSpline s;
    s.Initialize(pts, 3, false);
    ASSERT_NE(s.GetKnots(), nullptr);
    EXPECT_EQ(s.GetSegmentCount(), 2u);
    CubicSpline::Knot const* k = s.GetKnots();
    EXPECT_EQ(k[0].tangent, V(3, 0));
    EXPECT_EQ(k[1].tangent, V(6, 0));
    EXPECT_EQ(k[2].tangent, V(3, 0));
    EXPECT_EQ(k[0].quadratic, V(-9, 0));
    EXPECT_EQ(k[0].cubic, V(7, 0));
    EXPECT_EQ(k[2].quadratic, V(0, 0)) << "the last knot of an open spline starts no segment";
    EXPECT_EQ(k[2].cubic, V(0, 0));
    EXPECT_EQ(s.Evaluate(Fixed(0.5)), V(0.125, 0));
}

// With two closed points, each tangent is 3 * (q - q) = 0, so only the endpoints shape the two
// segments.
TEST_F(CubicSplineTest, ClosedTwoPointSplineHasFlatTangents)
{
    Vector3 const pts[] = {V(1, 2, 3), V(5, -2, 0)};
    CubicSpline s;
    s.Initialize(pts, 2, true);
    EXPECT_EQ(s.GetSegmentCount(), 2u);
    CubicSpline::Knot const* k = s.GetKnots();
    for (int i = 0; i < 2; ++i) {
        Vector3 const& p = pts[i];
        Vector3 const& q = pts[1 - i];
        EXPECT_EQ(k[i].tangent, V(0, 0, 0));
        EXPECT_EQ(k[i].quadratic, (q - p) * Fixed(3));
        EXPECT_EQ(k[i].cubic, (p - q) * Fixed(2));
    }
}

TEST_F(CubicSplineTest, PassesThroughItsPointsAndFollowsTheModelBetween)
{
    std::vector<Vector3> const pts = {V(10, 20, 0), V(60, 5, -4), V(120, 40, 2.5), V(90, 110, 0), V(30, 80, 1)};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        CubicSpline s;
        s.Initialize(pts.data(), static_cast<uint32_t>(pts.size()), closed);
        for (uint32_t i = 0; i < pts.size(); ++i)
            EXPECT_EQ(s.Evaluate(Fixed(i)), pts[i]) << i;
        uint32_t segments = s.GetSegmentCount();
        EXPECT_EQ(s.Evaluate(Fixed(segments)), closed ? pts[0] : pts.back());
        // Samples are offset by 1/64 so they fall between knots. The 0.01 tolerance allows for
        // fixed-point rounding. For a closed spline, the last sample lies past the final segment
        // and checks the wrap.
        for (int step = 0; step <= static_cast<int>(segments) * 16; ++step) {
            double t = step / 16.0 + 1.0 / 64;
            if (!closed && t > segments)
                break;
            Vector3 got = s.Evaluate(Fixed(t));
            D3 want = Model(pts, closed, t);
            EXPECT_NEAR(got.x.ToDouble(), want.x, 0.01) << t;
            EXPECT_NEAR(got.y.ToDouble(), want.y, 0.01) << t;
            EXPECT_NEAR(got.z.ToDouble(), want.z, 0.01) << t;
        }
    }
}

TEST_F(CubicSplineTest, ClosedSplineWrapsItsParameter)
{
    std::vector<Vector3> const pts = {V(0, 0), V(10, 0), V(10, 10)};
    CubicSpline s;
    s.Initialize(pts.data(), 3, true);
    for (double t : {0.25, 1.5, 2.75})
        EXPECT_EQ(s.Evaluate(Fixed(t + 3)), s.Evaluate(Fixed(t))) << t;
    EXPECT_EQ(s.Evaluate(Fixed(-0.75)), s.Evaluate(Fixed(2.25)));

    CubicSpline open;
    open.Initialize(pts.data(), 3, false);
    EXPECT_EQ(open.Evaluate(Fixed(7.5)), pts[2]) << "an open spline ends at its last point";
    EXPECT_EQ(open.Evaluate(Fixed(-1)), pts[0]);
}

// Nonzero subdivisions give segments * (subdivisions + 1) + 1 vertices. Zero gives just the
// points, with no closing vertex even when closed.
TEST_F(CubicSplineTest, CurveVerticesForDrawing)
{
    std::vector<Vector3> const pts = {V(0, 0), V(8, 4), V(16, 0)};
    struct Case {
        bool closed;
        uint32_t subdivisions;
        size_t vertices;
    } const cases[] = {
        {false, 0, 3}, // the polyline through the points
        {true, 0, 3},
        {false, 3, 2 * 4 + 1},
        {true, 3, 3 * 4 + 1},
        {true, 1, 3 * 2 + 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.closed ? "closed" : "open") << ", subdivisions " << c.subdivisions);
        CubicSpline s;
        s.Initialize(pts.data(), 3, c.closed);
        std::vector<Vector3> v;
        ASSERT_TRUE(s.BuildCurve(c.subdivisions, v));
        ASSERT_EQ(v.size(), c.vertices);
        uint32_t k = c.subdivisions + 1;
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(v[i * k], pts[i]) << "vertex " << i * k;
        // The last vertex closes the loop on the first point, or ends on the last one.
        EXPECT_EQ(v.back(), c.subdivisions != 0 && c.closed ? pts[0] : pts[2]);
        if (c.subdivisions != 0) {
            EXPECT_EQ(v[1], s.Evaluate(Fixed(1) / Fixed(static_cast<int32_t>(k))));
        }
    }
}

// Before any Initialize, BuildCurve fails and Evaluate returns the zero vector.
TEST_F(CubicSplineTest, BuiltOnceAndOnlyFromEnoughPoints)
{
    Vector3 const pts[] = {V(0, 0), V(1, 1), V(2, 0)};
    Vector3 const others[] = {V(5, 5), V(6, 6)};
    CubicSpline s;
    std::vector<Vector3> v;
    EXPECT_FALSE(s.BuildCurve(0, v)) << "never initialized";
    EXPECT_EQ(s.Evaluate(Fixed(1)), V(0, 0));

    s.Initialize(pts, 1, false);
    EXPECT_EQ(s.GetKnots(), nullptr) << "one point is no spline";
    s.Initialize(nullptr, 3, false);
    EXPECT_EQ(s.GetKnots(), nullptr);

    s.Initialize(pts, 3, false);
    s.Initialize(others, 2, true);
    EXPECT_EQ(s.GetPointCount(), 3u) << "a second Initialize is ignored";
    EXPECT_FALSE(s.IsClosed());
    EXPECT_EQ(s.Evaluate(Fixed(1)), pts[1]);
    // A failed build must leave the output vector empty.
    EXPECT_FALSE(s.BuildCurve(0xFFFFFFFFu, v)) << "too many vertices";
    EXPECT_TRUE(v.empty());
}

TEST_F(CubicSplineTest, DrawsCurvePointsAndHandles)
{
    ASSERT_TRUE(OpenScreen());
    CubicSpline empty;
    empty.Draw(4);
    int width = 0;
    std::vector<uint8_t> before = Pixels(width);
    // Pixels are read four bytes each, so before.size() / 4 is the pixel count. An uninitialized
    // spline must leave every pixel black.
    EXPECT_EQ(Count(0, 0, 0), static_cast<int>(before.size() / 4)) << "nothing before Initialize";

    // Points close together, so the tangent handles stay short.
    Vector3 const pts[] = {V(100, 100), V(110, 140), V(120, 100)};
    CubicSpline s;
    s.Initialize(pts, 3, false);
    s.Draw(8);
    int red = Count(255, 0, 0), white = Count(255, 255, 255), green = Count(0, 255, 0);
    EXPECT_GT(red, 40) << "the curve";
    EXPECT_GT(white, 0) << "the points";
    EXPECT_GT(green, 100) << "the handles";
    EXPECT_EQ(red + white + green + Count(0, 0, 0), static_cast<int>(before.size() / 4)) << "no other colour";
    // Draw must turn the vertex array state off again before it returns.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

} // namespace
