#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CollisionPool.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/Ray.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::CollisionPool;
using hv::Particle;
using hv::PhysicsEngine;
using hv::Ray;

namespace {

// A pool of obstacles along y = 0: boxes at x 40, 80 and 160 and a polygon
// block at x 120, added out of order; the projection sorts them by x.
class RayThroughPool : public testing::Test
{
protected:
    RayThroughPool()
        : engine(F(1), 16), pool(engine, 0, false), other(engine, 0, false), b40(40, 0, 10, 10),
          b80(80, 0, 10, 10), b160(160, 0, 10, 10), blockParticle(V3(120, 0)),
          block(&blockParticle, {V2(-5, -5), V2(5, -5), V2(5, 5), V2(-5, 5)}, F(0), F(1), nullptr, nullptr, F(256)),
          eye(V3(0, 0)), target(V3(200, 0))
    {
        pool.addHull(&b160.hull);
        pool.addHull(&block);
        pool.addHull(&b80.hull);
        pool.addHull(&b40.hull);
        pool.projectPool();
    }

    PhysicsEngine engine;
    CollisionPool pool;
    CollisionPool other;
    Box b40, b80, b160;
    Particle blockParticle;
    hv::PolyHull block;
    Particle eye, target;
};

TEST_F(RayThroughPool, HitsTheNearestHullOnItsWay)
{
    Ray ray(&eye, &target, &pool);
    EXPECT_TRUE(ray.IsInitialised());
    Vector3 hit;
    EXPECT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, V3(35, 0)); // the near face of the box at 40

    // With the near boxes out of the way the polygon block is next; its far
    // edge comes first in point order. (The edge test works with a 16.16
    // reciprocal, which puts the point up to a unit beyond on a ray this long.)
    b40.hull.m_bCollidable = false;
    b80.hull.m_bCollidable = false;
    EXPECT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_NEAR(hit.x.ToDouble(), 125.0, 1.0);
    EXPECT_EQ(hit.y, F(0));

    // Moving the particles re-aims the ray: a segment that stops short hits nothing.
    target.m_vPosition = V3(100, 0);
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, V3(100, 0));
}

TEST_F(RayThroughPool, PoolsAreTriedInListOrder)
{
    Box nearInOther(20, 0, 10, 10);
    other.addHull(&nearInOther.hull);
    Ray ray;
    EXPECT_FALSE(ray.IsInitialised());
    std::vector<CollisionPool*> pools = {&pool, &other};
    ray.Init(&eye, &target, pools);
    Vector3 hit;
    EXPECT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, V3(35, 0)); // from the first pool, though the other pool's box is nearer

    ray.removeFromIntersectableVector(&pool);
    EXPECT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, V3(15, 0));
    other.removeHull(&nearInOther.hull);
}

TEST_F(RayThroughPool, EmptyListsPointsAndMissingParticlesHitNothing)
{
    Ray ray;
    std::vector<CollisionPool*> none;
    Vector3 hit = V3(7, 7);
    // No pools: false, and the out point is left alone.
    EXPECT_FALSE(ray.resolveIntersection(V3(0, 0), V3(200, 0), none, nullptr, hit, false));
    EXPECT_EQ(hit, V3(7, 7));

    // A ray of zero length hits nothing, even inside a box or the block; the out
    // point reads as after a miss.
    std::vector<CollisionPool*> pools = {&pool};
    for (double x : {40.0, 120.0}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(ray.resolveIntersection(V3(x, 1), V3(x, 1), pools, nullptr, hit, false));
        EXPECT_EQ(hit, V3(x, 1));
    }

    // A ray never aimed at two particles hits nothing instead of reading through null.
    ray.addToIntersectableVector(&pool);
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
    ray.Init(&eye, nullptr);
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));

    // Hulls that are not collidable are never reported.
    for (hv::AbstractHull* h : {static_cast<hv::AbstractHull*>(&b40.hull), static_cast<hv::AbstractHull*>(&b80.hull),
                                static_cast<hv::AbstractHull*>(&block), static_cast<hv::AbstractHull*>(&b160.hull)})
        h->m_bCollidable = false;
    ray.Init(&eye, &target);
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, V3(200, 0));
}

TEST(Ray, PoolListOperations)
{
    PhysicsEngine engine(F(1), 0);
    CollisionPool a(engine, 0, false), b(engine, 0, false);
    struct Case
    {
        const char* name;
        std::vector<CollisionPool*> before;
        std::vector<CollisionPool*> after;
    };
    const Case cases[] = {
        {"adjacent", {&a, &a}, {}},
        {"adjacent at the end", {&b, &a, &a}, {&b}},
        {"apart", {&a, &b, &a}, {&b}},
        {"absent", {&b}, {&b}},
    };
    Particle p, q;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Ray ray;
        for (CollisionPool* pool : c.before)
            ray.addToIntersectableVector(pool);
        ray.removeFromIntersectableVector(&a);
        EXPECT_EQ(ray.GetPools(), c.after);
    }
    // Init with one pool appends; with a list replaces; with particles only keeps.
    Ray ray(&p, &q, &a);
    ray.Init(&p, &q, &b);
    EXPECT_EQ(ray.GetPools(), (std::vector<CollisionPool*>{&a, &b}));
    ray.Init(&q, &p);
    EXPECT_EQ(ray.GetPools().size(), 2u);
    std::vector<CollisionPool*> one = {&b};
    ray.Init(&p, &q, one);
    EXPECT_EQ(ray.GetPools(), one);
    ray.clearIntersectableVector();
    EXPECT_TRUE(ray.GetPools().empty());
}

// A pool told to meet the height map changes nothing in the height-map pass.
TEST(HeightMap, PassChangesNothing)
{
    PhysicsEngine engine(F(1), 4);
    engine.SetHeightMap(std::make_unique<hv::HeightMap>());
    CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.m_eHeightMapInteraction = hv::InteractionType::eResolveAndNotify;
    Box box(0, 0, 10, 10);
    box.SetVelocity(V3(1, 0));
    pool.addHull(&box.hull);
    engine.AddParticle(&box.particle);
    engine.step(3);
    EXPECT_EQ(box.particle.m_vPosition, V3(1, 0));
    EXPECT_FALSE(box.hull.m_bCollided);
    engine.RemoveParticle(&box.particle);
    pool.removeHull(&box.hull);
}

} // namespace
