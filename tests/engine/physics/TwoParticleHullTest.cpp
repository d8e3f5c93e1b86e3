#include <gtest/gtest.h>

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/SpringRectangleHull.h"
#include "engine/physics/TumbleRectangleHull.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::Particle;

namespace {

struct Plank
{
    Particle first, second;
    Owner owner;
    hv::TumbleRectangleHull hull;
    Plank(Vector3 const& a, Vector3 const& b, double width = 10, double height = 2)
        : first(a), second(b), hull(&first, &second, F(width), F(height), F(0), F(0), nullptr, &owner, F(100))
    {
    }
};

TEST(TumbleRectangleHull, FollowsItsParticles)
{
    Plank plank(V3(0, 0, 4), V3(0, 10, 8));
    plank.hull.m_bDirty = false;
    plank.hull.update();
    EXPECT_NEAR(plank.hull.m_rZRotation.ToDouble(), 1.5708, 0.001);
    EXPECT_NEAR(plank.hull.m_vWidthAxis.x.ToDouble(), 0.0, 0.001);
    EXPECT_NEAR(plank.hull.m_vWidthAxis.y.ToDouble(), 1.0, 0.001);
    EXPECT_TRUE(plank.hull.m_bDirty);
    EXPECT_FALSE(plank.hull.IsAABB());
    EXPECT_EQ(plank.hull.getPosition(), V3(0, 5, 6));
    // The depth range is about the first particle.
    EXPECT_EQ(plank.hull.GetProjectionZ(), hv::Interval(F(-46), F(54)));
    // Turned upright, the 10 x 2 plank spans 10 in y and 2 in x.
    EXPECT_NEAR(plank.hull.GetProjectionY().max.ToDouble(), 10.0, 0.01);
    EXPECT_NEAR(plank.hull.GetProjectionX().max.ToDouble(), 1.0, 0.01);

    // setZRotation is ignored: the next update follows the particles again.
    plank.hull.setZRotation(F(0));
    plank.second.m_vPosition = V3(10, 0, 8);
    plank.hull.update();
    EXPECT_NEAR(plank.hull.m_rZRotation.ToDouble(), 0.0, 0.001);
    Vector2 d2;
    Vector3 d3;
    plank.hull.getDelta(d2);
    plank.hull.getDelta(d3);
    EXPECT_EQ(d2, V2(10, 0));
    EXPECT_EQ(d3, V3(10, 0, 4));

    // The midpoint halves each sum rounding down.
    Plank raw(Vector3(Raw(1), Raw(0), Raw(0)), Vector3(Raw(2), Raw(0), Raw(0)));
    EXPECT_EQ(raw.hull.getPosition(), Vector3(Raw(1), Raw(0), Raw(0)));
    Plank negative(Vector3(Raw(-1), Raw(0), Raw(0)), Vector3(Raw(-2), Raw(0), Raw(0)));
    EXPECT_EQ(negative.hull.getPosition().x, Raw(-2));

    Vector3 hit = V3(9, 9);
    EXPECT_FALSE(plank.hull.intersectsRay(V3(-50, 0), V3(50, 0), hit));
    EXPECT_EQ(hit, V3(9, 9));
}

TEST(SpringRectangleHull, WidthIsTheDistance)
{
    Particle a(V3(0, 0)), b(V3(30, 40));
    Owner owner;
    hv::SpringRectangleHull bar(&a, &b, F(4), F(0), F(0), nullptr, &owner, F(100));
    EXPECT_EQ(bar.GetWidth(), F(1));
    bar.update();
    EXPECT_EQ(bar.m_rHalfWidth, F(25));
    EXPECT_EQ(bar.GetWidth(), F(50));
    EXPECT_EQ(bar.m_rZRotation, F(0)); // only the tumbling box records the angle
    bar.SetWidth(F(10));
    EXPECT_EQ(bar.GetWidth(), F(50));
    bar.SetHeight(F(6));
    EXPECT_EQ(bar.GetHeight(), F(6));
    Vector3 hit;
    EXPECT_FALSE(bar.intersectsRay(V3(0, 0), V3(30, 40), hit));
}

TEST(TumbleRectangleHull, ResponseMovesBothFreeEnds)
{
    struct Case
    {
        const char* name;
        bool firstFixed, secondFixed;
        Vector3 wantFirst, wantSecond;
    };
    const Case cases[] = {
        {"both free", false, false, V3(1, 2), V3(11, 2)},
        {"first fixed", true, false, V3(0, 0), V3(11, 2)},
        {"second fixed", false, true, V3(1, 2), V3(10, 0)},
        {"both fixed", true, true, V3(0, 0), V3(10, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Plank plank(V3(0, 0), V3(10, 0));
        plank.first.m_bFixed = c.firstFixed;
        plank.second.m_bFixed = c.secondFixed;
        plank.hull.resolveCollision(V3(1, 2), V3(0.5, 0), V3(0, 1), F(2), F(-1));
        EXPECT_EQ(plank.first.m_vPosition, c.wantFirst);
        EXPECT_EQ(plank.second.m_vPosition, c.wantSecond);
        if (!c.firstFixed) {
            EXPECT_EQ(plank.first.GetVelocity(), V3(0.5, 0));
        }
        if (!c.secondFixed) {
            EXPECT_EQ(plank.second.GetVelocity(), V3(0.5, 0));
        }
        EXPECT_FALSE(plank.first.m_bMoved);
    }
}

// The orientation is refreshed before a test whichever side of the pair the
// plank is on: a plank turned upright since its last update meets a box
// that only the turned plank reaches.
TEST(TumbleRectangleHull, RefreshedBeforeEachTest)
{
    hv::PhysicsEngine engine(F(1), 4);
    hv::CollisionPool planks(engine, 0, false), boxes(engine, 0, false);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "plank as b" : "plank as a");
        Plank plank(V3(0, 0), V3(20, 0), 20, 2);
        plank.hull.update();
        Box box(10, 8, 4, 4);
        // Turn the plank upright about its midpoint without telling it.
        plank.first.m_vPosition = V3(10, -10);
        plank.second.m_vPosition = V3(10, 10);
        hv::CollisionInfo const info = side == 0 ? plank.hull.collide(static_cast<hv::AbstractHull&>(box.hull))
                                                 : box.hull.collide(static_cast<hv::AbstractHull&>(plank.hull));
        EXPECT_TRUE(info.m_bColliding);
        EXPECT_NEAR(plank.hull.m_rZRotation.ToDouble(), 1.5708, 0.001);
    }
    // Against a circle as well.
    Plank plank(V3(0, 0), V3(20, 0), 20, 2);
    plank.hull.update();
    Particle pc(V3(10, 8));
    hv::CircleHull circle(&pc, F(2), F(0), F(0), nullptr, nullptr, F(10));
    plank.first.m_vPosition = V3(10, -10);
    plank.second.m_vPosition = V3(10, 10);
    EXPECT_TRUE(plank.hull.collide(circle).m_bColliding);
}

// In the engine, a plank falling onto a fixed floor lands with both ends.
TEST(TumbleRectangleHull, LandsOnTheFloor)
{
    hv::PhysicsEngine engine(F(1), 4);
    hv::CollisionPool planks(engine, 0, false), floor(engine, 0, false);
    engine.AddCollisionPool(&planks);
    engine.AddCollisionPool(&floor);
    planks.interactsWith(floor, hv::InteractionType::eResolve);
    Box ground(0, 30, 200, 10, 0, 1);
    ground.particle.m_bFixed = true;
    floor.addHull(&ground.hull);
    Plank plank(V3(-10, 0), V3(10, 0), 20, 2);
    planks.addHull(&plank.hull);
    engine.AddParticle(&plank.first);
    engine.AddParticle(&plank.second);
    for (int i = 0; i < 40; ++i) {
        engine.m_vGlobalAcceleration = V3(0, 0.5);
        engine.step(1);
    }
    // Floor top at 25, the plank half as thick as 1: both ends rest at 24.
    EXPECT_NEAR(plank.first.m_vPosition.y.ToDouble(), 24.0, 0.6);
    EXPECT_NEAR(plank.second.m_vPosition.y.ToDouble(), 24.0, 0.6);
    EXPECT_EQ(plank.first.m_vPosition.x, F(-10));
    planks.removeHull(&plank.hull);
    floor.removeHull(&ground.hull);
    engine.RemoveParticle(&plank.first);
    engine.RemoveParticle(&plank.second);
}

} // namespace
