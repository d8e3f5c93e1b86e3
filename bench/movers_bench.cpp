// The framework's movers: 100 wandering fliers, each casting its four sight rays and its
// ground probe every frame against a "Platform" pool of 200 hulls, and 100 path followers
// on a level path of 20 points. Recorded on the x86-64 development machine (shared, under
// load): about 1.66 ms wall (1.29 ms CPU) for the fliers' frame, 6.3 us (4.8 us CPU) for
// the followers'.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/core/GameHost.h"
#include "engine/core/Path.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/extras/PathMoveHelper.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/SurfaceDetector.h"
#include "framework/extras/WanderFlightHelper.h"

namespace {

// A fixed ledge: a particle plus a 24 by 8 rectangle hull built on a pointer to that particle, so
// an instance must not move once its hull is in a pool; the deque below keeps that, as
// emplace_back on a deque never relocates existing elements.
struct MoverBenchHull {
    hv::Particle particle;
    hv::RectangleHull hull;
    explicit MoverBenchHull(hv::Vector3 const& p)
        : particle(p), hull(&particle, hv::Fixed(24), hv::Fixed(8), hv::Fixed(0), hv::Fixed(0), nullptr, nullptr,
                            hv::Fixed(1000))
    {
        particle.m_bFixed = true;
    }
};

// Members are destroyed in reverse order, so the mover goes first and the character last, after
// every helper that was built from it.
struct Flier {
    std::unique_ptr<hvfw::PlatformerCharacter> character;
    std::unique_ptr<hvfw::SurfaceDetector> surface;
    std::unique_ptr<hvfw::SightHelper> sight;
    std::unique_ptr<hvfw::WanderFlightHelper> mover;
};

void BM_FliersFrame(benchmark::State& state)
{
    int const fliers = 100;
    int const hulls = 200;
    // The seed is fixed so every run starts from the same random state; the Destroy at the end
    // pairs with this Create.
    hv::GameHost::Create();
    hv::GameHost::SetRandomSeed(1);
    hv::PhysicsEngine engine(hv::Fixed(1), 512);
    hv::CollisionPoolMap pools(engine);
    hv::PhysicsContext physics{&engine, &pools};
    hv::ContextPool context{1, nullptr, nullptr, nullptr, &physics, nullptr};
    hv::CollisionPool* platforms = pools.AddDefinition("Platform", 0, false);
    std::deque<MoverBenchHull> boxes;
    // Indices 0 to 99 lie on y 120 at x 0, 30, ..., 2970, and 100 to 199 on y 180 shifted 15 along
    // x: i = 150 gives (1515, 180).
    for (int i = 0; i < hulls; ++i) {
        // Two staggered rows of ledges under and among the fliers.
        hv::Vector3 const p(hv::Fixed(30 * (i % 100) + (i / 100) * 15), hv::Fixed(120 + 60 * (i / 100)), hv::Fixed());
        boxes.emplace_back(p);
        platforms->addHull(&boxes.back().hull);
    }
    engine.ProcessAllocation();

    std::vector<Flier> all(fliers);
    for (int i = 0; i < fliers; ++i) {
        Flier& f = all[i];
        f.character.reset(new hvfw::PlatformerCharacter(context, nullptr));
        // Fliers sit 30 apart from x 7 to 2977 at heights 100, 130 and 160 in turn (i = 4 gives
        // (127, 130)), near the two ledge rows at 120 and 180.
        f.character->SetPosition(hv::Vector3(hv::Fixed(30 * i + 7), hv::Fixed(100 + (i % 3) * 30), hv::Fixed()));
        f.surface.reset(new hvfw::SurfaceDetector(f.character->GetCollisionHull(), nullptr));
        f.sight.reset(new hvfw::SightHelper(*f.character));
        f.mover.reset(new hvfw::WanderFlightHelper(f.character.get(), f.surface.get(), f.sight.get()));
        f.mover->m_rSightDistance = hv::Fixed(30);
        f.mover->m_vLevelSpeed = hv::Vector3(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0));
        f.mover->m_VerticalTimer.Start();
    }
    for (auto _ : state) {
        for (Flier& f : all) {
            // The mover's new direction reaches the character before the next flier updates;
            // DoNotOptimize keeps the velocity read from being dropped.
            f.mover->Update(33);
            f.character->SetMoveDirection(f.mover->m_vDirection);
            benchmark::DoNotOptimize(f.mover->GetMoveVelocity());
        }
    }
    // The fliers are destroyed before their hulls leave the pool and before the host goes; the
    // hulls are removed before the deque holding them is freed at return.
    all.clear();
    for (MoverBenchHull& b : boxes)
        platforms->removeHull(&b.hull);
    engine.ProcessAllocation();
    hv::GameHost::Destroy();
}
BENCHMARK(BM_FliersFrame)->Unit(benchmark::kMicrosecond);

void BM_PathFollowersFrame(benchmark::State& state)
{
    int const followers = 100;
    hv::PhysicsEngine engine(hv::Fixed(1), 64);
    hv::CollisionPoolMap pools(engine);
    hv::PhysicsContext physics{&engine, &pools};
    hv::ContextPool context{1, nullptr, nullptr, nullptr, &physics, nullptr};
    // A zigzag of 20 points, 50.0 apart along x and 20.0 up and down.
    std::ostringstream text;
    // Twenty points follow the count; the last field is a running sum that grows by 54, the
    // rounded length of one 50 by 20 leg (sqrt(2900) ≈ 53.9), reaching 1026 at point 19.
    text << 20;
    int length = 0;
    for (int i = 0; i < 20; ++i) {
        text << ' ' << 50 * i << ' ' << (i % 2) * 20 << " 1 0 " << (i % 2) * 90 << ' ' << length;
        length += 54;
    }
    text << " 0";
    std::istringstream in(text.str());
    hv::Path path;
    path.Initialise(in);

    std::vector<std::unique_ptr<hvfw::PlatformerCharacter>> characters;
    std::vector<std::unique_ptr<hvfw::PathMoveHelper>> movers;
    for (int i = 0; i < followers; ++i) {
        characters.emplace_back(new hvfw::PlatformerCharacter(context, nullptr));
        movers.emplace_back(new hvfw::PathMoveHelper(characters.back().get()));
        movers.back()->m_pPath = &path;
        movers.back()->m_rSpeed = hv::Fixed(2);
        movers.back()->m_vOffset = hv::Vector2(hv::Fixed(i), hv::Fixed());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < movers.size(); ++i) {
            hvfw::PathMoveHelper& m = *movers[i];
            m.Update(33);
            // An ended follower is reset and given the path again, so all 100 keep moving for as
            // long as the benchmark runs.
            if (m.m_bEnded) {
                m.Reset();
                m.m_pPath = &path;
            }
            characters[i]->SetPosition(m.m_vTarget);
        }
    }
}
BENCHMARK(BM_PathFollowersFrame)->Unit(benchmark::kMicrosecond);

} // namespace
