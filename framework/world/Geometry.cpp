/*
 * Reads the bodies of "Wall" elements from a text stream and turns each shape into a fixed
 * particle and hull, or only steps over the body when there is no target. ReadBody parses and
 * hands each complete shape to AddShape, which picks the rectangle, polygon or line builder by
 * kind. Keep stores the particle and hull together, adds the hull to the pool of the latest Init,
 * and records that pool with it. Unload takes every hull out of its recorded pool before anything
 * is freed.
 */
#include "framework/world/Geometry.h"

#include <string>

#include "engine/core/StreamName.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"

namespace hvfw {

namespace {

constexpr hv::Fixed kDepth = hv::Fixed(256);
constexpr hv::Fixed kBoxMass = hv::Fixed::FromRaw(0x7f0000);        // 127.0
constexpr hv::Fixed kBoxForceFactor = hv::Fixed::FromRaw(0x204);
constexpr hv::Fixed kClosedLineWeight = hv::Fixed(1000);

// 16.16 division by a whole count, truncating toward zero.
hv::Fixed DivideTruncating(hv::Fixed v, int32_t n)
{
    // Integer division of the raw value: raw -3 divided by 2 gives -1, not -2.
    return hv::Fixed::FromRaw(v.GetRaw() / n);
}

bool IsAxisAlignedBox(std::vector<hv::Vector2> const& p)
{
    // Only a box listed with a horizontal first edge passes. (0,0),(10,0),(10,5),(0,5) passes,
    // while (0,0),(0,5),(10,5),(10,0) fails and becomes a polygon.
    return p.size() == 4 && p[1].y == p[0].y && p[2].x == p[1].x && p[3].y == p[2].y && p[3].x == p[0].x;
}

} // namespace

Geometry::Geometry(uint32_t particleReserve, uint32_t hullReserve) : m_pPool(nullptr)
{
    m_particles.reserve(particleReserve);
    m_hulls.reserve(hullReserve);
}

Geometry::~Geometry()
{
    Unload();
}

bool Geometry::Init(hv::PhysicsEngine& physics, hv::CollisionPool& pool, std::istream& in, hv::RTTIBase* owner)
{
    // Set before reading, so this body's hulls join this pool while hulls from earlier bodies keep
    // the pool recorded with them.
    m_pPool = &pool;
    return ReadBody(in, this, &physics, owner);
}

bool Geometry::ClearStreamEntry(std::istream& in)
{
    return ReadBody(in, nullptr, nullptr, nullptr);
}

bool Geometry::ReadBody(std::istream& in, Geometry* target, hv::PhysicsEngine* physics, hv::RTTIBase* owner)
{
    std::string name;
    uint32_t id = 0;
    int32_t kind = 0;
    if (!(in >> name >> id >> kind)) {
        hv::StreamName::Diagnostic(in, "Geometry: a wall element ends before its kind");
        return false;
    }
    hv::Fixed lineValue;
    // Only open lines carry a value; other kinds pass a default-constructed one.
    if (kind == eOpenLine) {
        int32_t value = 0;
        if (!(in >> value)) {
            hv::StreamName::Diagnostic(in, "Geometry: wall \"%s\" ends before its line value", name.c_str());
            return false;
        }
        lineValue = hv::Fixed(value);
    }
    uint32_t shapeCount = 0;
    if (!(in >> shapeCount)) {
        hv::StreamName::Diagnostic(in, "Geometry: wall \"%s\" ends before its shape count", name.c_str());
        return false;
    }
    std::vector<hv::Vector2> points;
    // The counts are only trusted as far as the words go: nothing is reserved from them.
    for (uint32_t s = 0; s < shapeCount; ++s) {
        uint32_t pointCount = 0;
        bool ok = static_cast<bool>(in >> pointCount);
        // The vector is reused for every shape, so each shape starts with no points.
        points.clear();
        for (uint32_t i = 0; ok && i < pointCount; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            ok = static_cast<bool>(in >> x >> y);
            if (ok)
                points.emplace_back(hv::Fixed(x), hv::Fixed(y));
        }
        // Shapes before this one are already built and stay; the caller learns of the break only
        // through false.
        if (!ok) {
            hv::StreamName::Diagnostic(in, "Geometry: wall \"%s\" ends inside shape %u of %u; the shape is dropped",
                                       name.c_str(), s, shapeCount);
            return false;
        }
        if (target != nullptr)
            target->AddShape(kind, lineValue, points, *physics, owner);
    }
    return true;
}

void Geometry::AddShape(int32_t kind, hv::Fixed lineValue, std::vector<hv::Vector2> const& points,
                        hv::PhysicsEngine& physics, hv::RTTIBase* owner)
{
    size_t const n = points.size();
    switch (kind) {
    case eSolid:
        if (IsAxisAlignedBox(points))
            AddRectangle(points[0], points[2], owner);
        else
            AddPolygon(points, physics, owner);
        break;
    case eOpenLine:
        // n points make n-1 segments, each from a point back to the one before it; fewer than two
        // points make none.
        for (size_t i = 1; i < n; ++i)
            AddLine(points[i], points[i - 1], lineValue, hv::Fixed(1), physics, owner);
        break;
    case eClosedLine:
        // A closed line makes n segments, the first joining point 0 to the last: points a, b, c
        // give a-c, b-a and c-b.
        for (size_t i = 0; i < n; ++i)
            AddLine(points[i], points[i == 0 ? n - 1 : i - 1], hv::Fixed(), kClosedLineWeight, physics, owner);
        break;
    // Unknown kinds are still read through, so the stream stays aligned, but they build nothing.
    default:
        break;
    }
}

void Geometry::AddRectangle(hv::Vector2 first, hv::Vector2 third, hv::RTTIBase* owner)
{
    // A box listed from any corner is the same box: min corner, positive size.
    hv::Fixed const left = first.x < third.x ? first.x : third.x;
    hv::Fixed const right = first.x < third.x ? third.x : first.x;
    hv::Fixed const top = first.y < third.y ? first.y : third.y;
    hv::Fixed const bottom = first.y < third.y ? third.y : first.y;
    // Corners (10,20) and (0,0) give left 0, right 10, top 0 and bottom 20: the centre is (5,10)
    // and the size is 10 by 20.
    hv::Vector3 const centre(DivideTruncating(left + right, 2), DivideTruncating(top + bottom, 2), hv::Fixed());

    auto particle = std::make_unique<hv::Particle>(centre);
    particle->m_bFixed = true;
    particle->m_rMass = kBoxMass;
    particle->m_rInvMass = kBoxForceFactor;
    auto hull = std::make_unique<hv::RectangleHull>(particle.get(), right - left, bottom - top, hv::Fixed(),
                                                    hv::Fixed(1), nullptr, owner, kDepth);
    Keep(std::move(particle), std::move(hull));
}

void Geometry::AddPolygon(std::vector<hv::Vector2> points, hv::PhysicsEngine&, hv::RTTIBase* owner)
{
    if (points.size() < 3)
        return;
    int32_t const n = static_cast<int32_t>(points.size());
    hv::Vector2 centroid;
    for (hv::Vector2 const& p : points) {
        // Each coordinate is divided before it is added, so the sum stays within the coordinates'
        // range. Each division truncates, so the centroid can fall a few raw units short.
        centroid.x += DivideTruncating(p.x, n);
        centroid.y += DivideTruncating(p.y, n);
    }
    // The hull's points become relative to the particle at the centroid; only this by-value copy
    // changes, not the caller's vector.
    for (hv::Vector2& p : points)
        p -= centroid;

    auto particle = std::make_unique<hv::Particle>(hv::Vector3(centroid));
    particle->m_bFixed = true;
    auto hull = std::make_unique<hv::PolyHull>(particle.get(), points, hv::Fixed(), hv::Fixed(1), nullptr, owner,
                                               kDepth);
    Keep(std::move(particle), std::move(hull));
}

void Geometry::AddLine(hv::Vector2, hv::Vector2, hv::Fixed, hv::Fixed, hv::PhysicsEngine&, hv::RTTIBase*) {}

void Geometry::Keep(std::unique_ptr<hv::Particle> particle, std::unique_ptr<hv::AbstractHull> hull)
{
    // Without a pool, the hull is still kept but joins no pool, and Unload then skips it.
    if (m_pPool != nullptr)
        m_pPool->addHull(hull.get());
    m_particles.push_back(std::move(particle));
    m_hulls.push_back(PlacedHull{std::move(hull), m_pPool});
}

void Geometry::Unload()
{
    // Each hull leaves the pool it joined: a later element may have named another pool.
    for (PlacedHull& placed : m_hulls) {
        if (placed.m_pPool != nullptr)
            placed.m_pPool->removeHull(placed.m_pHull.get());
    }
    // Hulls go before particles, since each hull was built on its particle's pointer.
    m_hulls.clear();
    m_particles.clear();
}

} // namespace hvfw
