// The shape tests of every pair of hull kinds against a brute-force model: the
// shapes in doubles, their overlap along many directions, the smallest of which
// is the distance that separates them. Each pair is swept over a grid of
// placements and called through the hulls' double dispatch in both orders, so
// the flipped records are checked as well as the tests themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RotateRectHull.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;

namespace {

struct Pt
{
    double x, y;
};

// A convex shape in world coordinates: a polygon, or a circle.
struct Model
{
    std::vector<Pt> verts;
    Pt centre;
    double radius = -1;
    bool IsCircle() const { return radius >= 0; }
};

double Support(Model const& m, double ux, double uy)
{
    if (m.IsCircle())
        return m.centre.x * ux + m.centre.y * uy + m.radius;
    double best = -1e300;
    for (Pt const& v : m.verts)
        best = std::max(best, v.x * ux + v.y * uy);
    return best;
}

double OverlapAlong(Model const& a, Model const& b, double ux, double uy)
{
    double const aMax = Support(a, ux, uy), aMin = -Support(a, -ux, -uy);
    double const bMax = Support(b, ux, uy), bMin = -Support(b, -ux, -uy);
    return std::min(aMax - bMin, bMax - aMin);
}

void AddEdgeNormals(Model const& m, std::vector<Pt>& dirs)
{
    for (size_t i = 0; i < m.verts.size(); ++i) {
        Pt const a = m.verts[i], b = m.verts[(i + 1) % m.verts.size()];
        dirs.push_back(Pt{b.y - a.y, a.x - b.x});
    }
}

// The smallest overlap over every direction: positive, the distance that
// separates the shapes; not positive, they are apart. The sampled directions
// are a net; the exact minimum lies on an edge normal, on the line between two
// centres or on a line from a vertex to a centre, and those are added.
double SeparatingDistance(Model const& a, Model const& b)
{
    std::vector<Pt> dirs;
    for (int i = 0; i < 360; ++i)
        dirs.push_back(Pt{std::cos(i * M_PI / 360), std::sin(i * M_PI / 360)});
    AddEdgeNormals(a, dirs);
    AddEdgeNormals(b, dirs);
    for (Model const* c : {&a, &b}) {
        if (!c->IsCircle())
            continue;
        Model const& other = c == &a ? b : a;
        if (other.IsCircle())
            dirs.push_back(Pt{other.centre.x - c->centre.x, other.centre.y - c->centre.y});
        for (Pt const& v : other.verts)
            dirs.push_back(Pt{v.x - c->centre.x, v.y - c->centre.y});
    }
    double best = 1e300;
    for (Pt const& d : dirs) {
        double const len = std::hypot(d.x, d.y);
        if (len < 1e-9)
            continue;
        best = std::min(best, OverlapAlong(a, b, d.x / len, d.y / len));
    }
    return best;
}

double D(Fixed f)
{
    return f.ToDouble();
}

// The model of a hull as its fixed-point fields describe it.
Model ModelOf(hv::AbstractHull const& hull)
{
    Model m;
    hv::Vector3 const p = hull.getPosition();
    m.centre = Pt{D(p.x), D(p.y)};
    if (auto const* c = dynamic_cast<hv::CircleHull const*>(&hull)) {
        m.radius = D(c->m_rRadius);
    } else if (auto const* box = dynamic_cast<hv::RectangleHull const*>(&hull)) {
        Vector2 const w = box->m_vWidthAxis * box->m_rHalfWidth, h = box->m_vHeightAxis * box->m_rHalfHeight;
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                // Corners in order around the box.
                int const sh = sx * sy;
                m.verts.push_back(Pt{m.centre.x + sx * D(w.x) + sh * D(h.x), m.centre.y + sx * D(w.y) + sh * D(h.y)});
            }
        }
    } else if (auto const* poly = dynamic_cast<hv::PolyHull const*>(&hull)) {
        for (Vector2 const& q : poly->m_points)
            m.verts.push_back(Pt{m.centre.x + D(q.x), m.centre.y + D(q.y)});
    }
    return m;
}

// One hull on its own particle, described by a factory so each row builds its pair fresh.
struct Body
{
    hv::Particle particle;
    Owner owner;
    std::unique_ptr<hv::AbstractHull> hull;

    void Place(double x, double y)
    {
        particle.m_vPosition = V3(x, y);
        particle.m_vOldPosition = particle.m_vPosition;
        particle.m_bMoved = true; // polygons cache their x projection until their particle moves
    }
};

using Factory = void (*)(Body&);

void AlignedBox(Body& b)
{
    b.hull.reset(new hv::RectangleHull(&b.particle, F(12), F(8), F(0), F(0), nullptr, &b.owner, F(100)));
}
void TurnedBox(Body& b)
{
    auto* h = new hv::RotateRectHull(&b.particle, F(10), F(6), F(0), F(0), nullptr, &b.owner, F(100));
    h->setAxes(F(0.5));
    b.hull.reset(h);
}
void BigCircle(Body& b)
{
    b.hull.reset(new hv::CircleHull(&b.particle, F(5), F(0), F(0), nullptr, &b.owner, F(100)));
}
void SmallCircle(Body& b)
{
    b.hull.reset(new hv::CircleHull(&b.particle, F(3.5), F(0), F(0), nullptr, &b.owner, F(100)));
}
// Points run clockwise on screen (y down) around the particle.
void Triangle(Body& b)
{
    b.hull.reset(new hv::PolyHull(&b.particle, {V2(0, -7), V2(6, 5), V2(-6, 5)}, F(0), F(1), nullptr, &b.owner,
                                  F(256)));
}
void Pentagon(Body& b)
{
    b.hull.reset(new hv::PolyHull(&b.particle, {V2(-4, -6), V2(5, -4), V2(7, 3), V2(0, 7), V2(-6, 2)}, F(0), F(1),
                                  nullptr, &b.owner, F(256)));
}

struct PairCase
{
    const char* name;
    Factory first;
    Factory second;
};

// Sweeps the second body over a grid around the first, calling the dispatch as
// the detector does for the pair (a, b): b.collide(a), the record from a's side.
void SweepAgainstModel(PairCase const& c)
{
    double const kTouch = 0.02; // closer to touching than this, either answer will do
    int hits = 0, misses = 0, failures = 0;
    std::ostringstream firstFailures;
    auto fail = [&](std::string const& what) {
        if (++failures <= 5)
            firstFailures << what << "\n";
    };
    for (int order = 0; order < 2; ++order) {
        for (double dx = -21.3; dx <= 21.3; dx += 2.13) {
            for (double dy = -21.3; dy <= 21.3; dy += 2.13) {
                Body a, b;
                (order == 0 ? c.first : c.second)(a);
                (order == 0 ? c.second : c.first)(b);
                a.Place(3, 2);
                b.Place(3 + dx, 2 + dy);
                double const model = SeparatingDistance(ModelOf(*a.hull), ModelOf(*b.hull));
                hv::CollisionInfo const info = b.hull->collide(*a.hull);
                std::ostringstream where;
                where << "order " << order << " offset (" << dx << ", " << dy << ") model " << model;
                if (model < -kTouch) {
                    ++misses;
                    if (info.m_bColliding)
                        fail(where.str() + ": contact where the shapes are apart");
                    continue;
                }
                if (model < kTouch)
                    continue;
                ++hits;
                if (!info.m_bColliding) {
                    fail(where.str() + ": no contact where the shapes overlap");
                    continue;
                }
                // A flipped record keeps the test's hull order; only its normal turns.
                bool const named = (info.m_pFirstHull == a.hull.get() && info.m_pSecondHull == b.hull.get()) ||
                                   (info.m_pFirstHull == b.hull.get() && info.m_pSecondHull == a.hull.get());
                if (!named)
                    fail(where.str() + ": record names other hulls");
                if (std::fabs(std::fabs(D(info.m_rDepth)) - model) > 0.01)
                    fail(where.str() + ": depth " + std::to_string(D(info.m_rDepth)));
                // Moving the first hull by normal * depth separates the pair.
                a.particle.m_vPosition += info.m_vNormal * info.m_rDepth;
                double const after = SeparatingDistance(ModelOf(*a.hull), ModelOf(*b.hull));
                if (after > kTouch)
                    fail(where.str() + ": still overlapping by " + std::to_string(after) + " after the push");
            }
        }
    }
    EXPECT_EQ(failures, 0) << firstFailures.str();
    // The grid must exercise both outcomes.
    EXPECT_GT(hits, 40);
    EXPECT_GT(misses, 40);
}

class DetectorPairs : public testing::TestWithParam<PairCase>
{
};

TEST_P(DetectorPairs, AgreeWithTheBruteForceModel)
{
    SweepAgainstModel(GetParam());
}

const PairCase kPairs[] = {
    {"CircleCircle", BigCircle, SmallCircle},
    {"CircleAlignedBox", BigCircle, AlignedBox},
    {"CircleTurnedBox", SmallCircle, TurnedBox},
    {"PolygonAlignedBox", Triangle, AlignedBox},
    {"PolygonTurnedBox", Pentagon, TurnedBox},
    {"PolygonPolygon", Triangle, Pentagon},
    {"CirclePolygon", BigCircle, Pentagon},
    {"SmallCircleTriangle", SmallCircle, Triangle},
    {"BoxBox", AlignedBox, TurnedBox},
};

INSTANTIATE_TEST_SUITE_P(Pairs, DetectorPairs, testing::ValuesIn(kPairs),
                         [](testing::TestParamInfo<PairCase> const& info) { return std::string(info.param.name); });

// A polygon vertex on the circle's centre gives no axis of its own; the edge
// normals decide, and the contact still separates the pair.
TEST(DetectorPairs, PolygonVertexOnTheCircleCentre)
{
    Body circle, poly;
    SmallCircle(circle);
    Triangle(poly);
    circle.Place(10, 3);
    poly.Place(10, 10); // the top vertex (0, -7) sits on the circle's centre
    hv::CollisionInfo const info = hv::CollisionDetector::testCirclevsPoly(
        static_cast<hv::CircleHull&>(*circle.hull), static_cast<hv::PolyHull&>(*poly.hull));
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_NE(info.m_vNormal, Vector3());
    EXPECT_NEAR(std::fabs(D(info.m_rDepth)), SeparatingDistance(ModelOf(*circle.hull), ModelOf(*poly.hull)), 0.01);
}

} // namespace
