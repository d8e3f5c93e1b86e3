/*
 * Checks the stick, rope and spring constraints and the vector constraints one resolve at a time
 * against hand-worked positions, and runs a spring inside PhysicsEngine over several steps. Each
 * case builds particles with At, hands them to a constraint, calls resolve and compares the new
 * positions, allowing one raw fixed-point unit of rounding. The constraints act on the very
 * particles passed in, not copies. Across the rows, a correction is split so that each particle
 * moves by the other's share of the total mass, and a fixed particle passes its share to the
 * other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BiasedVectorConstraint.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/physics/SpringConstraint.h"
#include "engine/physics/StickConstraint.h"
#include "engine/physics/VectorConstraint.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::Particle;

namespace {

// z and mass default so that the 2-D rows stay short.
Particle At(double x, double y, double z = 0, double mass = 1)
{
    Particle p(V3(x, y, z));
    p.m_rMass = F(mass);
    return p;
}

// Compares component by component in raw fixed-point units, so the default tolerance of 1 absorbs
// one step of rounding from divisions such as three quarters of an error.
void ExpectNear(Vector3 const& got, Vector3 const& want, int32_t raw = 1)
{
    EXPECT_LE(std::abs(got.x.GetRaw() - want.x.GetRaw()), raw) << got << " vs " << want;
    EXPECT_LE(std::abs(got.y.GetRaw() - want.y.GetRaw()), raw) << got << " vs " << want;
    EXPECT_LE(std::abs(got.z.GetRaw() - want.z.GetRaw()), raw) << got << " vs " << want;
}

// One resolve of each distance constraint, worked by hand.
TEST(DistanceConstraints, OneResolve)
{
    struct Case
    {
        const char* name;
        Particle a, b;
        bool aFixed, bFixed;
        int kind; // 0 stick, 1 rope, 2 spring of stiffness 0.5
        double rest;
        Vector3 wantA, wantB;
    };
    // Worked numbers: for masses 1 and 3 set 8.0 apart with rest 4.0, the error 4.0 is split by
    // the other's share, so a moves 4*3/4 = 3 and b moves 4*1/4 = 1. The spring halves the error
    // to 2.0 before splitting it, so each end moves 1.0. The rope acts only when longer than its
    // rest, so lengths of 3.0 and exactly 4.0 both leave it alone.
    Case cases[] = {
        {"stick of rest 0 meets at the midpoint", At(0, 0), At(10, 4, 2), false, false, 0, 0, V3(5, 2, 1),
         V3(5, 2, 1)},
        {"stick pushes apart", At(0, 0), At(2, 0), false, false, 0, 4, V3(-1, 0), V3(3, 0)},
        {"stick shares by mass", At(0, 0, 0, 1), At(8, 0, 0, 3), false, false, 0, 4, V3(3, 0), V3(7, 0)},
        {"stick against a fixed end moves the free one all the way", At(0, 0), At(0, 10), true, false, 0, 5,
         V3(0, 0), V3(0, 5)},
        {"stick moves a free a when b is fixed", At(0, 0), At(0, 10), false, true, 0, 5, V3(0, 5), V3(0, 10)},
        {"taut rope pulls by weight", At(0, 0), At(8, 0, 0, 3), false, false, 1, 4, V3(3, 0), V3(7, 0)},
        {"slack rope leaves both", At(0, 0), At(3, 0), false, false, 1, 4, V3(0, 0), V3(3, 0)},
        {"rope at its length leaves both", At(0, 0), At(4, 0), false, false, 1, 4, V3(0, 0), V3(4, 0)},
        {"spring applies its fraction", At(0, 0), At(8, 0), false, false, 2, 4, V3(1, 0), V3(7, 0)},
    };
    // Taken by reference so that setting the fixed flags below reaches the particles the
    // constraint is built on.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.a.m_bFixed = c.aFixed;
        c.b.m_bFixed = c.bFixed;
        // Held through the common base so that resolve goes to whichever kind the row names.
        std::unique_ptr<hv::AbstractConstraint> k;
        if (c.kind == 0)
            k.reset(new hv::StickConstraint(c.a, c.b, F(c.rest)));
        else if (c.kind == 1)
            k.reset(new hv::RopeConstraint(c.a, c.b, F(c.rest)));
        else
            k.reset(new hv::SpringConstraint(c.a, c.b, F(0.5), F(c.rest)));
        k->resolve();
        ExpectNear(c.a.m_vPosition, c.wantA);
        ExpectNear(c.b.m_vPosition, c.wantB);
    }
}

// Coincident particles have no direction between them: every distance constraint
// takes them as 1.0 apart along y and goes on, so they are pushed apart along y
// (or, for a rest length over 1.0, A ends above B). x and z never change.
TEST(DistanceConstraints, CoincidentParticlesArePushedApartAlongY)
{
    struct Case
    {
        const char* name;
        int kind; // 0 stick, 1 rope, 2 spring of stiffness 0.5
        double rest, massA, massB;
        bool aFixed;
        double wantA, wantB; // y after one resolve
    };
    // With a taken as 1.0 above b, rest 0.5 and masses 1 and 3 give an error of 0.5. It moves a
    // down 0.5*3/4 = 0.375 to 4.625 and b up 0.125 to 5.125. With rest 2.0 the pair is 1.0 too
    // short, so a rises to 5.5 and b falls to 4.5. The springs move half as far.
    Case const cases[] = {
        {"stick, rest 0, equal masses", 0, 0, 1, 1, false, 4.5, 5.5},
        {"stick, rest 0.5, masses 1 and 3", 0, 0.5, 1, 3, false, 4.625, 5.125},
        {"stick, rest 2.0, equal masses", 0, 2, 1, 1, false, 5.5, 4.5},
        {"stick, rest 0, a fixed", 0, 0, 1, 1, true, 5, 6},
        {"rope, rest 0, equal masses", 1, 0, 1, 1, false, 4.5, 5.5},
        {"rope, rest 0.5, masses 1 and 3", 1, 0.5, 1, 3, false, 4.625, 5.125},
        {"rope, rest 1.0: not stretched", 1, 1, 1, 1, false, 5, 5},
        {"rope, rest 2.0: slack", 1, 2, 1, 1, false, 5, 5},
        {"spring, rest 0, equal masses", 2, 0, 1, 1, false, 4.75, 5.25},
        {"spring, rest 2.0, equal masses", 2, 2, 1, 1, false, 5.25, 4.75},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Particle a = At(2, 5, 1, c.massA), b = At(2, 5, 1, c.massB);
        a.m_bFixed = c.aFixed;
        std::unique_ptr<hv::DistanceConstraint> k;
        if (c.kind == 0)
            k.reset(new hv::StickConstraint(a, b, F(c.rest)));
        else if (c.kind == 1)
            k.reset(new hv::RopeConstraint(a, b, F(c.rest)));
        else
            k.reset(new hv::SpringConstraint(a, b, F(0.5), F(c.rest)));
        // Coincident particles are not flagged by this check; only the fallback direction handles
        // them.
        EXPECT_FALSE(k->checkForIllegalParticlesLocation());
        k->resolve();
        ExpectNear(a.m_vPosition, V3(2, c.wantA, 1));
        ExpectNear(b.m_vPosition, V3(2, c.wantB, 1));
        // The fallback is what the constraint keeps as its measurement, slack rope or not.
        EXPECT_EQ(k->m_vDelta, V3(0, 1, 0));
        EXPECT_EQ(k->m_rCurrentLength, F(1));
    }
}

TEST(DistanceConstraints, CancellingMassesMoveNothing)
{
    // Free particles whose masses cancel have no share to divide: nothing moves either.
    Particle a = At(0, 0, 0, 1), b = At(8, 0, 0, -1);
    hv::StickConstraint stick(a, b, F(4));
    stick.resolve();
    EXPECT_EQ(a.m_vPosition, V3(0, 0));
    EXPECT_EQ(b.m_vPosition, V3(8, 0));
}

TEST(DistanceConstraints, MeasuringConstructorsAndFixedPairs)
{
    // A 3-4-5 triangle, so the measuring constructors take 5.0 as the rest length.
    Particle a = At(0, 0), b = At(3, 4);
    hv::StickConstraint stick(a, b);
    hv::RopeConstraint rope(a, b);
    hv::SpringConstraint spring(a, b, F(0.25));
    EXPECT_EQ(stick.m_rRestLength, F(5));
    EXPECT_EQ(rope.m_rRestLength, F(5));
    EXPECT_EQ(spring.getRestLength(), F(5));
    // The delta is a minus b, and the current length stays 0 until a resolve measures it.
    EXPECT_EQ(stick.m_vDelta, V3(-3, -4));
    EXPECT_EQ(stick.m_rCurrentLength, F(0));
    EXPECT_EQ(spring.m_rStiffness, F(0.25));
    EXPECT_EQ(stick.m_rStiffness, F(0));

    // Both fixed: nothing moves and the last measurement stays.
    a.m_bFixed = b.m_bFixed = true;
    b.m_vPosition = V3(30, 40);
    // With both ends fixed, resolve does not measure again, so the old delta survives b's jump to
    // (30, 40).
    stick.resolve();
    EXPECT_EQ(stick.m_vDelta, V3(-3, -4));
    EXPECT_EQ(b.m_vPosition, V3(30, 40));

    // A spring of stiffness 0 never moves; a spring of stiffness 1.0 is a stick.
    Particle c = At(0, 0), d = At(9, 0), e = At(0, 0), f = At(9, 0);
    // limp and stiff share c and d; limp leaves them at 0 and 9, so stiff starts from the same 9.0
    // gap as same.
    hv::SpringConstraint limp(c, d, F(0), F(4));
    limp.resolve();
    EXPECT_EQ(d.m_vPosition, V3(9, 0));
    hv::SpringConstraint stiff(c, d, F(1), F(4));
    hv::StickConstraint same(e, f, F(4));
    // The error 5.0 is split evenly, so c moves to 2.5 and d to 6.5, with the centre at 4.5.
    stiff.resolve();
    same.resolve();
    EXPECT_EQ(c.m_vPosition, e.m_vPosition);
    EXPECT_EQ(d.m_vPosition, f.m_vPosition);
    EXPECT_EQ(stiff.getCenter(), V3(4.5, 0));
    EXPECT_TRUE(stiff.isConnectedTo(c));
    // isConnectedTo goes by identity, not position: the copy sits where c does but is not one of
    // the constraint's particles.
    Particle twin = c; // same place, another particle
    EXPECT_FALSE(stiff.isConnectedTo(twin));
    // The pair lies along x, so the rotation is 0.
    EXPECT_EQ(stiff.getZRotation(), F(0));
}

// A spring relaxing in the engine over several steps: Verlet carries what each
// pass moved into the next step. Positions worked by hand (rest 4.0, stiffness
// 0.5, masses 1.0, starting 8.0 apart at rest).
TEST(DistanceConstraints, SpringRelaxesOverSteps)
{
    hv::PhysicsEngine engine(F(1), 0);
    Particle a = At(0, 0), b = At(8, 0);
    hv::SpringConstraint spring(a, b, F(0.5), F(4));
    engine.AddParticle(&a);
    engine.AddParticle(&b);
    engine.AddConstraint(&spring);
    // Step 1: the error 4.0 is halved by the stiffness and split, so a goes to 1.0 and b to 7.0.
    // Step 2: the carried unit of motion brings them to 2.0 and 6.0, exactly 4.0 apart, so the
    // spring does nothing. Step 3: they overshoot to 3.0 and 5.0, and the error -2.0, halved and
    // split, moves each back 0.5 to 2.5 and 5.5. Step 4: each carries half a unit inward and is
    // pushed back by the same amount.
    double const wantA[] = {1, 2, 2.5, 2.5};
    for (double want : wantA) {
        engine.step(1);
        SCOPED_TRACE(want);
        EXPECT_EQ(a.m_vPosition, V3(want, 0));
        EXPECT_EQ(b.m_vPosition, V3(8 - want, 0)); // the pair stays symmetric
    }
    // Two passes per step resolve twice.
    Particle c = At(0, 0), d = At(8, 0);
    hv::StickConstraint stick(c, d, F(4));
    engine.AddParticle(&c);
    engine.AddParticle(&d);
    engine.AddConstraint(&stick);
    // The spring pair keeps stepping too; only the stick pair is checked, and a stick closes its
    // whole 4.0 error in one pass, as the single-resolve rows show.
    engine.step(2);
    EXPECT_EQ(d.m_vPosition.x - c.m_vPosition.x, F(4));
    engine.RemoveConstraint(&spring);
    engine.RemoveConstraint(&stick);
}

TEST(VectorConstraint, SharesTheErrorAndKeepsFlaggedX)
{
    struct Case
    {
        const char* name;
        bool aFixed, bFixed;
        // With exactly one flag set, the flagged particle takes no x correction, so its partner
        // takes the whole -4 of x. y stays shared at 2 each, and no z moves. With both flags set,
        // the particles behave as if neither were set.
        uint8_t aFlag, bFlag;
        Vector3 wantA, wantB;
    };
    // a at (0, 0, 0), b at (6, 2, 4), rest vector (2, 6, 0), stiffness 1.0:
    // the error is (-4, 4, -4).
    const Case cases[] = {
        {"both free share it", false, false, 0, 0, V3(2, -2, 2), V3(4, 4, 2)},
        {"both flagged share it too", false, false, 1, 1, V3(2, -2, 2), V3(4, 4, 2)},
        {"a fixed: b takes it all", true, false, 0, 0, V3(0, 0, 0), V3(2, 6, 0)},
        {"b fixed: a takes it all", false, true, 0, 0, V3(4, -4, 4), V3(6, 2, 4)},
        {"b flagged keeps its x, no z moves", false, false, 0, 1, V3(4, -2, 0), V3(6, 4, 4)},
        {"a flagged keeps its x, no z moves", false, false, 1, 0, V3(0, -2, 0), V3(2, 4, 4)},
        {"both fixed: nothing", true, true, 0, 0, V3(0, 0, 0), V3(6, 2, 4)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Particle a = At(0, 0, 0), b = At(6, 2, 4);
        a.m_bFixed = c.aFixed;
        b.m_bFixed = c.bFixed;
        a.m_uThirdFlag = c.aFlag;
        b.m_uThirdFlag = c.bFlag;
        // Stiffness 1.0 applies the whole error in one resolve: unflagged and free, each particle
        // takes half, so a moves by (2, -2, 2).
        hv::VectorConstraint k(a, b, V3(2, 6, 0), F(1));
        k.resolve();
        EXPECT_EQ(a.m_vPosition, c.wantA);
        EXPECT_EQ(b.m_vPosition, c.wantB);
    }
    Particle a = At(1, 1), b = At(4, 5, 2);
    // In the measuring form, the rest vector is b minus a as they stand, and the centre is their
    // midpoint.
    hv::VectorConstraint measured(a, b, F(0.5));
    EXPECT_EQ(measured.getRestVector(), V3(3, 4, 2));
    EXPECT_EQ(measured.getCenter(), V3(2.5, 3, 1));
}

TEST(VectorConstraint, BiasedMovesOnlyB)
{
    struct Case
    {
        const char* name;
        Vector3 b;
        bool bFixed;
        Vector3 wantB;
    };
    // a at (0, 0), rest vector (2, 0, 0), stiffness 0.25.
    const Case cases[] = {
        {"an error longer than the rest vector is taken whole", V3(10, 0), false, V3(2, 0)},
        {"a fixed b is moved all the same", V3(10, 0), true, V3(2, 0)},
        {"a short error takes the stiffness's fraction", V3(3, 0), false, V3(2.75, 0)},
    };
    // b at 10 lies 8.0 from its target 2.0, more than the rest vector's length, so b jumps to the
    // target. At 3, the error of 1.0 is shorter, so b moves 0.25 of it to 2.75. a never moves, and
    // b's fixed flag does not stop it.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Particle a = At(0, 0), b(c.b);
        b.m_bFixed = c.bFixed;
        hv::BiasedVectorConstraint k(a, b, V3(2, 0, 0), F(0.25));
        k.resolve();
        EXPECT_EQ(a.m_vPosition, V3(0, 0));
        EXPECT_EQ(b.m_vPosition, c.wantB);
    }
}

} // namespace
