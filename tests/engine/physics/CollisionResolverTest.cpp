/*
 * Checks CollisionResolver::resolve against a table of hand-worked contacts, and checks the order
 * in which it reads and writes the two bodies. Each table row builds two fresh boxes and sets
 * their masses, fixed flags, third flags and velocities. It then calls resolve with the row's
 * normal and depth, and compares how far each particle moved and its velocity afterwards. The
 * second test uses hulls whose response hook records the other particle's velocity at the moment
 * of the call, so a response that read a's already-changed velocity would show.
 */
#include <gtest/gtest.h>

#include "engine/physics/CollisionResolver.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::CollisionResolver;

namespace {

// One contact: the inputs for both bodies, the normal and depth handed to resolve, and the
// expected position change and velocity of each particle afterwards.
struct Case
{
    const char* name;
    double massA, massB;
    double elasticityA, elasticityB;
    double frictionA, frictionB;
    bool fixedA, fixedB;
    bool thirdA, thirdB;
    Vector3 velocityA, velocityB;
    Vector3 normal;
    double depth;
    Vector3 moveA, moveB;        // change of position
    // Rows with a nonzero move still expect zero velocity, so the positional push must not count
    // as motion.
    Vector3 newVelocityA, newVelocityB;
};

// a at the origin, b to its right; the normal and depth as the detector gives them.
TEST(CollisionResolver, Table)
{
    Vector3 const x = V3(1, 0);
    // Worked numbers: a depth of -2 is split by the other body's share of the mass, so with masses
    // 1 and 3, a moves -2*3/4 = -1.5 and b moves 2*1/4 = 0.5. The rows bear out that elasticities
    // are summed and clamped to [0, 1]: 0.5+0.5 and 0.75+0.75 both swap the velocities, while -1 +
    // -1 gives the common velocity 0.5. In the third-flag rows the 1.0 of x push goes wholly to
    // the unflagged body, while the 1.5 of y is still halved.
    const Case cases[] = {
        {"equal masses share the separation", 1, 1, 0, 0, 0, 0, false, false, false, false, Vector3(), Vector3(), x, -2,
         V3(-1, 0), V3(1, 0), Vector3(), Vector3()},
        {"masses 1 and 3", 1, 3, 0, 0, 0, 0, false, false, false, false, Vector3(), Vector3(), x, -2, V3(-1.5, 0),
         V3(0.5, 0), Vector3(), Vector3()},
        {"inelastic: common velocity", 1, 1, 0, 0, 0, 0, false, false, false, false, V3(1, 0), Vector3(), x, 0,
         Vector3(), Vector3(), V3(0.5, 0), V3(0.5, 0)},
        {"elastic: exchange", 1, 1, 0.5, 0.5, 0, 0, false, false, false, false, V3(1, 0), Vector3(), x, 0, Vector3(),
         Vector3(), Vector3(), V3(1, 0)},
        {"elasticity sum clamped to 1", 1, 1, 0.75, 0.75, 0, 0, false, false, false, false, V3(1, 0), Vector3(), x, 0,
         Vector3(), Vector3(), Vector3(), V3(1, 0)},
        {"negative elasticities give 0", 1, 1, -1, -1, 0, 0, false, false, false, false, V3(1, 0), Vector3(), x, 0,
         Vector3(), Vector3(), V3(0.5, 0), V3(0.5, 0)},
        {"against fixed: reflect, keep tangent", 1, 1, 1, 0, 0, 1, false, true, false, false, V3(2, 3), Vector3(), x,
         -2, V3(-2, 0), Vector3(), V3(-2, 3), Vector3()},
        {"fixed a: only b responds", 1, 1, 1, 0, 0, 1, true, false, false, false, Vector3(), V3(-2, 1), x, -2,
         Vector3(), V3(2, 0), Vector3(), V3(2, 1)},
        {"full friction removes the tangent", 1, 1, 0, 0, 1, 1, false, false, false, false, V3(0, 2), V3(0, -2), x, 0,
         Vector3(), Vector3(), Vector3(), Vector3()},
        {"both fixed: nothing", 1, 1, 1, 1, 0, 0, true, true, false, false, V3(1, 0), V3(1, 0), x, -2, Vector3(),
         Vector3(), V3(1, 0), V3(1, 0)},
        {"third flag on a: b takes all of x", 1, 1, 0, 0, 0, 0, false, false, true, false, Vector3(), Vector3(),
         V3(0.5, 0.75), -2, V3(0, -0.75), V3(1, 0.75), Vector3(), Vector3()},
        {"third flag on b: a takes all of x", 1, 1, 0, 0, 0, 0, false, false, false, true, Vector3(), Vector3(),
         V3(0.5, 0.75), -2, V3(-1, -0.75), V3(0, 0.75), Vector3(), Vector3()},
        {"third flag on both: shared", 1, 1, 0, 0, 0, 0, false, false, true, true, Vector3(), Vector3(), x, -2,
         V3(-1, 0), V3(1, 0), Vector3(), Vector3()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // No overlap is measured from these boxes: resolve takes the normal and depth straight
        // from the row.
        Box a(0, 0, 10, 10, c.elasticityA, c.frictionA), b(8, 0, 10, 10, c.elasticityB, c.frictionB);
        a.particle.m_rMass = F(c.massA);
        b.particle.m_rMass = F(c.massB);
        a.particle.m_bFixed = c.fixedA;
        b.particle.m_bFixed = c.fixedB;
        a.particle.m_uThirdFlag = c.thirdA;
        b.particle.m_uThirdFlag = c.thirdB;
        a.SetVelocity(c.velocityA);
        b.SetVelocity(c.velocityB);
        // Moves are compared as differences from these starting positions, so the expectations do
        // not depend on where Box places its particle.
        Vector3 const startA = a.particle.m_vPosition, startB = b.particle.m_vPosition;
        CollisionResolver::resolve(a.hull, b.hull, c.normal, F(c.depth));
        EXPECT_EQ(a.particle.m_vPosition - startA, c.moveA);
        EXPECT_EQ(b.particle.m_vPosition - startB, c.moveB);
        EXPECT_EQ(a.particle.GetVelocity(), c.newVelocityA);
        EXPECT_EQ(b.particle.GetVelocity(), c.newVelocityB);
    }
}

// b's response is computed from a's velocity as it was before a moved.
TEST(CollisionResolver, ReadsEverythingBeforeTheFirstResponse)
{
    // Overrides the response hook to log the velocity of the particle on the other side, then
    // delegates to the real response.
    struct Spy : hv::RectangleHull
    {
        using hv::RectangleHull::RectangleHull;
        std::vector<Vector3>* seen;
        hv::Particle* other;
        void resolveCollision(Vector3 o, Vector3 v, Vector3 n, Fixed d, Fixed f) override
        {
            // Logged before the base response runs, so it is what this hull's response sees of the
            // other body.
            seen->push_back(other->GetVelocity());
            hv::RectangleHull::resolveCollision(o, v, n, d, f);
            EXPECT_EQ(f, F(-1));
        }
    };
    std::vector<Vector3> seen;
    hv::Particle pa(V3(0, 0)), pb(V3(8, 0));
    // An old position one unit behind gives a a velocity of (1, 0); b has none.
    pa.m_vOldPosition = V3(-1, 0);
    Spy a(&pa, F(10), F(10), F(0), F(0), nullptr, nullptr, F(10));
    Spy b(&pb, F(10), F(10), F(0), F(0), nullptr, nullptr, F(10));
    a.seen = b.seen = &seen;
    a.other = &pb;
    b.other = &pa;
    CollisionResolver::resolve(a, b, V3(1, 0), F(-2));
    // One entry per hull: resolve calls each response exactly once.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(pb.GetVelocity(), V3(0.5, 0)); // from a's old velocity 1.0
}

} // namespace
