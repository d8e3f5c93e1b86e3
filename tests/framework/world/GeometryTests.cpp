/*
 * Checks hvfw::Geometry, which reads a wall body written by LevelElements::WallText and turns each
 * shape into a hull in a collision pool, on a fixed particle. WallScene bundles the physics
 * engine, a pool map, one Wall pool, an owner and a Geometry, and its Read feeds a body through
 * Init. The tests cover which shapes become rectangle or polygon hulls, how many words of the
 * stream a body consumes, what a damaged body keeps, and Unload emptying every pool. The last test
 * has a character walk on and against hulls built this way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/world/Geometry.h"
#include "tests/engine/physics/FakeAnimation.h"
#include "tests/support/content/LevelElementsWriter.h"

using content::LevelElements;
using content::LevelWall;
using fixedtest::F;
using fixedtest::V2;
using fixedtest::V3;

namespace {

// Only needs to be an RTTIBase; hulls keep it as their owner.
struct WallOwner : hv::RTTIBase {
};

// A physics engine and one wall pool, as a world scene holds them.
struct WallScene {
    hv::PhysicsEngine engine{F(1), 64};
    hv::CollisionPoolMap pools{engine};
    hv::CollisionPool* wall = pools.AddDefinition("Wall", 0x00FF00FFu, false);
    WallOwner owner;
    hvfw::Geometry geometry{100, 100};

    bool Read(LevelWall const& body)
    {
        std::istringstream in(LevelElements::WallText(body));
        return geometry.Init(engine, *wall, in, &owner);
    }
};

// Wraps the shapes in a LevelWall and leaves its other fields at their defaults.
LevelWall Solid(std::vector<std::vector<content::LevelPoint>> shapes)
{
    LevelWall w;
    w.shapes = std::move(shapes);
    return w;
}

// Copies the hull's points for comparison with the expected vectors.
std::vector<hv::Vector2> Points(hv::PolyHull const& hull)
{
    return hull.m_points;
}

} // namespace

TEST(Geometry, ShapesBecomeBoxesOrPolygonsOnFixedParticles)
{
    struct Case {
        char const* what;
        std::vector<content::LevelPoint> shape;
        bool box;
        hv::Vector2 centre;
        hv::Vector2 size;                 // boxes
        std::vector<hv::Vector2> points;  // polygons, relative to the centre
    };
    // A box's centre is its midpoint: the box from (-3, -1) to (4, 6) gives (0.5, 2.5) and size 7
    // by 7. The triangle's centre is the mean of its points, (0 + 30 + 0) / 3 = 10 each way, and
    // polygon points are kept relative to that centre.
    Case const cases[] = {
        {"box from its top-left corner", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true, V2(50, 25), V2(100, 50), {}},
        // Listed from the bottom-right corner the extents would come out negative.
        {"box from its bottom-right corner", {{100, 50}, {0, 50}, {0, 0}, {100, 0}}, true, V2(50, 25), V2(100, 50), {}},
        {"box at odd coordinates", {{-3, -1}, {4, -1}, {4, 6}, {-3, 6}}, true, V2(0.5, 2.5), V2(7, 7), {}},
        // First edge vertical: not taken for a box.
        {"box with a vertical first edge",
         {{0, 0}, {0, 50}, {100, 50}, {100, 0}},
         false,
         V2(50, 25),
         {},
         {V2(-50, -25), V2(-50, 25), V2(50, 25), V2(50, -25)}},
        {"triangle",
         {{0, 0}, {30, 0}, {0, 30}},
         false,
         V2(10, 10),
         {},
         {V2(-10, -10), V2(20, -10), V2(-10, 20)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        WallScene s;
        ASSERT_TRUE(s.Read(Solid({c.shape})));
        ASSERT_EQ(s.geometry.GetNumHulls(), 1u);
        ASSERT_EQ(s.geometry.GetNumParticles(), 1u);
        hv::Particle const& p = *s.geometry.GetParticle(0);
        // Wall particles are fixed and start at rest, with the old position equal to the new.
        EXPECT_TRUE(p.m_bFixed);
        EXPECT_EQ(p.m_vPosition, hv::Vector3(c.centre));
        EXPECT_EQ(p.m_vOldPosition, p.m_vPosition);
        hv::AbstractHull* hull = s.geometry.GetHull(0);
        EXPECT_EQ(hull->m_pParticle, &p);
        EXPECT_EQ(hull->m_pOwner, &s.owner);
        EXPECT_TRUE(s.wall->Contains(hull));
        auto* poly = dynamic_cast<hv::PolyHull*>(hull);
        auto* box = dynamic_cast<hv::RectangleHull*>(hull);
        if (c.box) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetWidth(), c.size.x);
            EXPECT_EQ(box->GetHeight(), c.size.y);
            // The expected masses differ by hull type: 127 for boxes and 1 for polygons.
            EXPECT_EQ(p.m_rMass, F(127));
        } else {
            ASSERT_NE(poly, nullptr);
            EXPECT_EQ(Points(*poly), c.points);
            EXPECT_EQ(p.m_rMass, F(1));
        }
    }
}

TEST(Geometry, ShapesWithoutAreaAndLinesBuildNothingButAreReadThrough)
{
    struct Case {
        char const* what;
        LevelWall wall;
        uint32_t hulls;
    };
    // A two-point shape has no area and builds nothing, yet the triangle after it is still read,
    // giving one hull.
    LevelWall twoPoints = Solid({{{0, 0}, {10, 0}}, {{0, 0}, {30, 0}, {0, 30}}});
    LevelWall open = Solid({{{0, 0}, {10, 0}, {10, 10}}, {{5, 5}, {6, 6}}});
    // Kind 1 is an open line that carries lineValue; lines of either kind build no hull.
    open.kind = 1;
    open.lineValue = 7;
    LevelWall closed = open;
    closed.kind = 2;
    LevelWall unknown = open;
    unknown.kind = 9;
    Case const cases[] = {
        {"two points, then a triangle", twoPoints, 1},
        {"open line with its value", open, 0},
        {"closed line", closed, 0},
        {"unknown kind", unknown, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        WallScene s;
        // A trailing number after the body shows how far Init read: it must be the next word left
        // in the stream.
        std::istringstream in(LevelElements::WallText(c.wall) + " 12345");
        EXPECT_TRUE(s.geometry.Init(s.engine, *s.wall, in, &s.owner));
        EXPECT_EQ(s.geometry.GetNumHulls(), c.hulls);
        EXPECT_EQ(s.wall->GetCount(), c.hulls);
        uint32_t next = 0;
        EXPECT_TRUE(in >> next); // every word of the body was taken, none more
        EXPECT_EQ(next, 12345u);

        std::istringstream again(LevelElements::WallText(c.wall) + " 12345");
        // ClearStreamEntry skips the same body without building anything and stops at the same
        // place.
        EXPECT_TRUE(hvfw::Geometry::ClearStreamEntry(again));
        EXPECT_TRUE(again >> next);
        EXPECT_EQ(next, 12345u);
    }
}

TEST(Geometry, DamagedBodiesKeepTheShapesReadBeforeTheBreak)
{
    struct Case {
        char const* what;
        std::string body;
        uint32_t hulls;
    };
    // Each body breaks at one point, and shapes completed before the break stay built: in "count
    // promises more shapes" the one box is read before the stream runs out.
    Case const cases[] = {
        {"empty", "", 0},
        {"name only", "Walls", 0},
        {"no shape count", "Walls 0 0", 0},
        {"open line without its value", "Walls 0 1", 0},
        {"count promises more shapes", "Walls 0 0 3  4 0 0 10 0 10 10 0 10", 1},
        {"shape cut inside its points", "Walls 0 0 2  3 0 0 30 0 0 30  4 0 0 10", 1},
        {"a word where a number goes", "Walls 0 0 1  3 0 0 x 0 0 30", 0},
        {"huge counts", "Walls 0 0 4294967295  4294967295 1 2", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        WallScene s;
        device::ClearDebugLines();
        std::istringstream in(c.body);
        EXPECT_FALSE(s.geometry.Init(s.engine, *s.wall, in, &s.owner));
        EXPECT_EQ(s.geometry.GetNumHulls(), c.hulls);
        EXPECT_EQ(s.wall->GetCount(), c.hulls);
        // Each failure writes exactly one debug line.
        EXPECT_EQ(device::DebugLines().size(), 1u);
    }
}

TEST(Geometry, UnloadTakesEveryHullOutOfItsPool)
{
    WallScene s;
    // A second pool; hulls from both Init calls are tracked by the same Geometry.
    hv::CollisionPool* other = s.pools.AddDefinition("Ledge", 0xFF0000FFu, false);
    ASSERT_TRUE(s.Read(Solid({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {30, 0}, {0, 30}}})));
    std::istringstream in(LevelElements::WallText(Solid({{{50, 0}, {60, 0}, {60, 10}, {50, 10}}})));
    ASSERT_TRUE(s.geometry.Init(s.engine, *other, in, &s.owner));
    EXPECT_EQ(s.wall->GetCount(), 2u);
    EXPECT_EQ(other->GetCount(), 1u);
    // Three particles, one for each hull across both calls.
    EXPECT_EQ(s.geometry.GetNumParticles(), 3u);

    s.geometry.Unload();
    EXPECT_EQ(s.wall->GetCount(), 0u);
    EXPECT_EQ(other->GetCount(), 0u);
    EXPECT_EQ(s.geometry.GetNumHulls(), 0u);
    EXPECT_EQ(s.geometry.GetNumParticles(), 0u);
    EXPECT_TRUE(s.engine.m_particles.empty()); // static shapes never entered the engine
}

TEST(Geometry, ACharacterHopsAlongTheFloorAndIsStoppedByTheWall)
{
    // The floor is a box listed from its bottom-right corner, then a five-sided
    // slab; the wall is a block with a pointed roof. The polygons are listed once
    // clockwise and once the other way round.
    std::vector<content::LevelPoint> const wallClockwise = {{300, 100}, {310, 90}, {320, 100}, {320, 200}, {300, 200}};
    std::vector<content::LevelPoint> const wallAnticlockwise(wallClockwise.rbegin(), wallClockwise.rend());
    std::vector<content::LevelPoint> const slabClockwise = {{150, 200}, {400, 200}, {400, 240}, {275, 250}, {150, 240}};
    std::vector<content::LevelPoint> const slabAnticlockwise(slabClockwise.rbegin(), slabClockwise.rend());
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
        auto const* wallShape = clockwise ? &wallClockwise : &wallAnticlockwise;
        auto const* slabShape = clockwise ? &slabClockwise : &slabAnticlockwise;
        phys_test::FakeScene scene;
        hv::CollisionPool* walls = scene.pools.AddDefinition("Wall", 0x00FF00FFu, false);
        hv::CollisionPool* walker = scene.pools.AddDefinition("Walker", 0xFFFFFFFFu, false);
        scene.pools.SetInteraction(hv::HashString("Walker"), hv::HashString("Wall"),
                                   hv::InteractionType::eResolveAndNotify);
        WallOwner owner;
        hvfw::Geometry geometry(100, 100);
        std::istringstream in(
            LevelElements::WallText(Solid({{{150, 240}, {0, 240}, {0, 200}, {150, 200}}, *wallShape, *slabShape})));
        ASSERT_TRUE(geometry.Init(scene.engine, *walls, in, &owner));
        ASSERT_EQ(geometry.GetNumHulls(), 3u);

        phys_test::FakeAnimData data;
        data.script.rects[hv::Character::kCollisionSeries] = phys_test::Rect(-8, -24, 8, 0); // feet at the position
        phys_test::PooledCharacter hero(scene.pool, &data, walker);
        // It starts at (50, 150), 50 above the floor tops, and falls under gravity.
        hero.SetPosition(V3(50, 150, 0));
        hero.Init();
        hv::Fixed lowest = F(0); // the largest y the feet reached
        for (int frame = 0; frame < 200; ++frame) {
            hv::Vector3 const v = hero.GetVelocity();
            // Forcing an x speed of 1.5 each frame while keeping the vertical speed would carry it
            // 300 units over 200 frames, to x 350, past the wall's face if nothing stopped it.
            hero.SetVelocity(hv::Vector3(F(1.5), v.y, hv::Fixed()));
            scene.engine.m_vGlobalAcceleration = V3(0, 0.25);
            hero.PrePhysics();
            scene.engine.step(1);
            hero.PostPhysics();
            lowest = std::max(lowest, hero.GetPosition().y);
        }
        hv::Vector3 const feet = hero.GetPosition();
        // Characters are elastic: it hops along, but never sinks into the floor or the slab.
        EXPECT_GT(lowest, F(199));
        EXPECT_LT(lowest, F(200.5));
        EXPECT_GT(feet.x, F(250));                  // it walked onto the slab...
        // The collision rect reaches 8 either side of the position, so touching the face at x 300
        // puts the feet at 292; one unit of slack is allowed.
        EXPECT_LE(feet.x, F(300 - 8 + 1));          // ...up to the wall's left face and no further
    }
}
