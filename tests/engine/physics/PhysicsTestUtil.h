#ifndef TESTS_ENGINE_PHYSICS_PHYSICSTESTUTIL_H
#define TESTS_ENGINE_PHYSICS_PHYSICSTESTUTIL_H

#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "tests/support/FixedPointHelpers.h"

namespace hv {

inline std::ostream& operator<<(std::ostream& os, Rectangle const& r)
{
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& os, Interval const& i)
{
    return os << "[" << i.min << ", " << i.max << "]";
}

} // namespace hv

namespace phys_test {

using fixedtest::F;
using fixedtest::Raw;
using fixedtest::V2;
using fixedtest::V3;
using hv::Fixed;
using hv::Vector2;
using hv::Vector3;

// An owner record distinct per box, so boxes meet unless a test shares one.
struct Owner : hv::RTTIBase
{
};

// A particle with a box on it, kept together so the hull's pointer stays valid.
struct Box
{
    hv::Particle particle;
    Owner owner;
    hv::RectangleHull hull;

    Box(double x, double y, double w, double h, double elasticity = 0, double friction = 0)
        : particle(V3(x, y)),
          hull(&particle, F(w), F(h), F(elasticity), F(friction), nullptr, &owner, F(1000))
    {
    }
    void MoveTo(double x, double y)
    {
        particle.m_vPosition = V3(x, y, particle.m_vPosition.z.ToDouble());
        particle.m_vOldPosition = particle.m_vPosition;
        particle.m_bMoved = true;
    }
    void SetVelocity(Vector3 const& v) { particle.m_vOldPosition = particle.m_vPosition - v; }
};

// Records every contact a hull's listener hears, in order.
struct Recorder
{
    struct Entry
    {
        int tag;
        hv::CollisionInfo info;
    };
    std::vector<Entry>* log;
    int tag;
    hv::CollisionNotifier notifier;

    Recorder(std::vector<Entry>* l, int t) : log(l), tag(t), notifier(this, &hv::HullCallback<Recorder, &Recorder::On>) {}
    void On(hv::CollisionInfo const& info) { log->push_back(Entry{tag, info}); }
};

} // namespace phys_test

#endif
