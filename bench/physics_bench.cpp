// Physics step cost for pools of spread-out boxes: the sort-and-sweep should
// grow close to linearly, far below the n^2 of testing every pair.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/StickConstraint.h"

namespace {

struct BenchOwner : hv::RTTIBase
{
};

struct BenchBox
{
    hv::Particle particle;
    BenchOwner owner; // hulls of one owner skip each other: give each its own
    hv::RectangleHull hull;
    explicit BenchBox(hv::Vector3 const& p)
        : particle(p), owner(), hull(&particle, hv::Fixed(10), hv::Fixed(10), hv::Fixed(0), hv::Fixed(0), nullptr,
                                     &owner, hv::Fixed(1000))
    {
    }
};

// Boxes 10 wide spaced about 30 apart on a few rows, drifting slowly; the
// pool collides with itself (resolve and notify) as the scenes' pools do.
void BM_StepSpreadBoxes(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    hv::PhysicsEngine engine(hv::Fixed(1), static_cast<uint32_t>(n) + 8);
    hv::CollisionPool pool(engine, 0, false);
    engine.AddCollisionPool(&pool);
    pool.interactsWith(pool, hv::InteractionType::eResolveAndNotify);

    std::mt19937 rng(1);
    std::uniform_int_distribution<int32_t> jitter(-65536, 65536);
    std::deque<BenchBox> boxes;
    for (int i = 0; i < n; ++i) {
        hv::Vector3 const p(hv::Fixed(30 * (i / 4)) + hv::Fixed::FromRaw(jitter(rng) * 4),
                            hv::Fixed(30 * (i % 4)) + hv::Fixed::FromRaw(jitter(rng) * 4), hv::Fixed());
        boxes.emplace_back(p);
        BenchBox& b = boxes.back();
        // Each box swings back and forth about its place, so the lists stay nearly sorted.
        b.particle.m_vOldPosition = p - hv::Vector3(hv::Fixed::FromRaw(jitter(rng) / 4), hv::Fixed(), hv::Fixed());
        engine.AddParticle(&b.particle);
        pool.addHull(&b.hull);
    }
    int stepCount = 0;
    for (auto _ : state) {
        if ((++stepCount & 63) == 0) {
            for (BenchBox& b : boxes)
                b.particle.m_vOldPosition.x = b.particle.m_vPosition.x * hv::Fixed(2) - b.particle.m_vOldPosition.x;
        }
        engine.step(1);
    }
    state.SetComplexityN(n);
    engine.RemoveCollisionPool(&pool);
    for (BenchBox& b : boxes)
        pool.removeHull(&b.hull);
}

BENCHMARK(BM_StepSpreadBoxes)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

// For comparison: the x and y interval test alone on every pair of the same boxes.
void BM_AllPairsIntervalsOnly(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    std::vector<hv::Interval> xs, ys;
    for (int i = 0; i < n; ++i) {
        hv::Fixed const x(30 * (i / 4)), y(30 * (i % 4));
        xs.push_back(hv::Interval(x - hv::Fixed(5), x + hv::Fixed(5)));
        ys.push_back(hv::Interval(y - hv::Fixed(5), y + hv::Fixed(5)));
    }
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (hv::CollisionDetector::testIntervals(xs[i], xs[j]) != hv::Fixed(0) &&
                    hv::CollisionDetector::testIntervals(ys[i], ys[j]) != hv::Fixed(0))
                    ++hits;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_AllPairsIntervalsOnly)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

// A hanging chain of sticks under gravity: the constraint pass is one resolve
// (one square root, two quotients) per link and should grow linearly.
void BM_StickChain(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    hv::PhysicsEngine engine(hv::Fixed(1), 0);
    std::deque<hv::Particle> links;
    std::deque<hv::StickConstraint> sticks;
    for (int i = 0; i < n; ++i) {
        links.emplace_back(hv::Vector3(hv::Fixed(i % 50), hv::Fixed(i / 50), hv::Fixed()));
        engine.AddParticle(&links.back());
        if (i > 0) {
            sticks.emplace_back(links[i - 1], links[i], hv::Fixed(1));
            engine.AddConstraint(&sticks.back());
        }
    }
    links.front().m_bFixed = true;
    for (auto _ : state) {
        engine.m_vGlobalAcceleration = hv::Vector3(hv::Fixed(), hv::Fixed(0.1), hv::Fixed());
        engine.step(1);
    }
    state.SetComplexityN(n);
    for (hv::StickConstraint& s : sticks)
        engine.RemoveConstraint(&s);
}

BENCHMARK(BM_StickChain)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

// Boxes resting on level geometry made of square polygon tiles: every step
// tests each box against the one or two tiles under it.
void BM_BoxesOnPolygonGround(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    hv::PhysicsEngine engine(hv::Fixed(1), static_cast<uint32_t>(2 * n) + 8);
    hv::CollisionPool ground(engine, 0, false), bodies(engine, 0, false);
    engine.AddCollisionPool(&ground);
    engine.AddCollisionPool(&bodies);
    bodies.interactsWith(ground, hv::InteractionType::eResolve);

    BenchOwner level;
    std::vector<hv::Vector2> const tile = {hv::Vector2(hv::Fixed(-10), hv::Fixed(-10)),
                                           hv::Vector2(hv::Fixed(10), hv::Fixed(-10)),
                                           hv::Vector2(hv::Fixed(10), hv::Fixed(10)),
                                           hv::Vector2(hv::Fixed(-10), hv::Fixed(10))};
    std::deque<hv::Particle> tileParticles;
    std::deque<hv::PolyHull> tiles;
    std::deque<BenchBox> boxes;
    for (int i = 0; i < n; ++i) {
        tileParticles.emplace_back(hv::Vector3(hv::Fixed(20 * i), hv::Fixed(100), hv::Fixed()));
        tileParticles.back().m_bFixed = true;
        tiles.emplace_back(&tileParticles.back(), tile, hv::Fixed(0), hv::Fixed(1), nullptr, &level, hv::Fixed(256));
        ground.addHull(&tiles.back());
        boxes.emplace_back(hv::Vector3(hv::Fixed(20 * i + 3), hv::Fixed(80), hv::Fixed()));
        engine.AddParticle(&boxes.back().particle);
        bodies.addHull(&boxes.back().hull);
    }
    for (auto _ : state) {
        engine.m_vGlobalAcceleration = hv::Vector3(hv::Fixed(), hv::Fixed(0.25), hv::Fixed());
        engine.step(1);
    }
    state.SetComplexityN(n);
    for (BenchBox& b : boxes)
        bodies.removeHull(&b.hull);
    for (hv::PolyHull& t : tiles)
        ground.removeHull(&t);
    engine.RemoveCollisionPool(&ground);
    engine.RemoveCollisionPool(&bodies);
}

BENCHMARK(BM_BoxesOnPolygonGround)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

} // namespace
