// One platform-game frame of the framework extras: 50 platformer characters, each with
// a surface detector, a sight helper casting against a pool of 200 hulls and a target
// detector over the 50 in their arena. Recorded on the x86-64 development machine (shared,
// under load): about 0.87 ms wall, 0.73 ms CPU a frame; the pad and the two cameras add
// about 4.7 us.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <sstream>
#include <vector>

#include "device/Device.h"
#include "engine/agents/ContextPool.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/Transformable.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/extras/Directors.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/SurfaceDetector.h"
#include "framework/extras/TargetDetector.h"
#include "framework/extras/VirtualGamepadOverlay.h"
#include "framework/world/Arena.h"
#include "framework/world/WorldScene.h"
#include "tests/support/content/LevelWriter.h"

namespace {

// A scene with no views and an empty context-pool setup, needed only because an Arena is built
// over a scene.
class BenchScene : public hvfw::WorldScene {
public:
    BenchScene() : hvfw::WorldScene(0) {}
    void InitializeContextPool() override {}
    void StageComplete() override {}
    uint32_t GetNumViews() override { return 0; }
    hv::Window* GetView(uint32_t) override { return nullptr; }
};

// A character that also puts its hull into the given collision pool when added to physics and
// takes it out when removed.
class BenchCharacter : public hvfw::PlatformerCharacter {
public:
    BenchCharacter(hv::ContextPool& context, hv::CollisionPool* pool)
        : hvfw::PlatformerCharacter(context, nullptr), m_pPool(pool)
    {
    }
    ~BenchCharacter() override { Enable(false); }
    void AddToPhysicsEngine() override
    {
        // The hull joins the pool before the base class's own add; on removal it leaves the pool
        // first, mirroring this order.
        m_pPool->addHull(GetCollisionHull());
        hvfw::PlatformerCharacter::AddToPhysicsEngine();
    }
    void RemoveFromPhysicsEngine() override
    {
        m_pPool->removeHull(GetCollisionHull());
        hvfw::PlatformerCharacter::RemoveFromPhysicsEngine();
    }

private:
    hv::CollisionPool* m_pPool;
};

// The hull keeps a pointer to the particle, so the particle is declared first to be built first,
// and a Wall must not move once its hull is in a pool.
struct Wall {
    hv::Particle particle;
    hv::RectangleHull hull;
    explicit Wall(hv::Vector3 const& p)
        : particle(p), hull(&particle, hv::Fixed(12), hv::Fixed(12), hv::Fixed(0), hv::Fixed(0), nullptr, nullptr,
                            hv::Fixed(1000))
    {
        particle.m_bFixed = true;
    }
};

// Each character's helpers; the sight helper refers to the character and the detector to the sight
// helper, so all four live and die together.
struct Sensed {
    std::unique_ptr<BenchCharacter> character;
    std::unique_ptr<hvfw::SurfaceDetector> surface;
    std::unique_ptr<hvfw::SightHelper> sight;
    std::unique_ptr<hvfw::TargetDetector> detector;
};

void BM_SandboxFrame(benchmark::State& state)
{
    int const characters = 50;
    int const walls = 200;
    hv::PhysicsEngine engine(hv::Fixed(1), 512);
    hv::CollisionPoolMap pools(engine);
    hv::PhysicsContext physics{&engine, &pools};
    hv::ContextPool context{1, nullptr, nullptr, nullptr, &physics, nullptr};
    // Bodies and walls get separate pools; the interaction is keyed by the same names, so they
    // must match the definitions exactly.
    hv::CollisionPool* bodies = pools.AddDefinition("Body", 0, false);
    hv::CollisionPool* wallPool = pools.AddDefinition("Wall", 0, false);
    pools.SetInteraction(hv::HashString("Body"), hv::HashString("Wall"), hv::InteractionType::eResolveAndNotify);

    // A deque keeps existing elements in place as walls are added, so the hull pointers handed to
    // wallPool stay valid; a vector could reallocate and leave them dangling.
    std::deque<Wall> wallHulls;
    for (int i = 0; i < walls; ++i) {
        // A floor of 150 tiles and 50 pillars between the characters.
        hv::Vector3 const p = i < 150 ? hv::Vector3(hv::Fixed(12 * i), hv::Fixed(206), hv::Fixed())
                                      : hv::Vector3(hv::Fixed(36 * (i - 150) + 18), hv::Fixed(170), hv::Fixed());
        wallHulls.emplace_back(p);
        wallPool->addHull(&wallHulls.back().hull);
    }
    BenchScene scene;
    content::LevelArena room;
    room.right = 1800;
    room.bottom = 300;
    std::istringstream body(content::LevelWriter::ArenaText(room));
    // The arena is 1800 wide and 300 tall, wide enough for the floor and all 50 characters.
    hvfw::Arena arena(scene, body);

    std::vector<Sensed> all(characters);
    for (int i = 0; i < characters; ++i) {
        Sensed& s = all[i];
        s.character.reset(new BenchCharacter(context, bodies));
        // Init runs before the hull is resized to 16 x 32.
        s.character->Init();
        s.character->GetCollisionHull()->SetWidth(hv::Fixed(16));
        s.character->GetCollisionHull()->SetHeight(hv::Fixed(32));
        s.character->GetParticle().MoveKeepingVelocity(hv::Vector3(hv::Fixed(36 * i), hv::Fixed(180), hv::Fixed()));
        // The agent's position is copied from the moved particle so the two agree before the first
        // step.
        s.character->SetPosition(s.character->GetParticle().m_vPosition);
        arena.AddExternalAgent(s.character.get());
        s.surface.reset(new hvfw::SurfaceDetector(s.character->GetCollisionHull(), nullptr));
        s.sight.reset(new hvfw::SightHelper(*s.character, hv::Fixed(200)));
        // The sight ray is tested only against the wall pool.
        s.sight->m_SightRay.addToIntersectableVector(wallPool);
        s.detector.reset(new hvfw::TargetDetector(*s.character, s.sight.get(), false));
        s.detector->m_TargetTypes.push_back(&hvfw::PlatformerCharacter::typeInfo);
    }
    for (int i = 0; i < characters; ++i)
        all[i].sight->m_pTarget = all[(i + 1) % characters].character.get();
    // Applies the pending hull additions once, before the first step; the same call after teardown
    // applies the removals.
    engine.ProcessAllocation();

    // One frame: clear surface data and run PrePhysics for everyone, take one physics step, then
    // run PostPhysics, the updates and the sight and target queries.
    for (auto _ : state) {
        for (Sensed& s : all) {
            s.surface->ClearData();
            s.character->PrePhysics();
        }
        engine.step(1);
        for (Sensed& s : all) {
            s.character->PostPhysics();
            s.character->Update(16);
            s.surface->Update(16);
            benchmark::DoNotOptimize(s.sight->CanSee());
            benchmark::DoNotOptimize(s.detector->GetTarget());
        }
    }
    // Characters leave the arena and walls leave their pool while the engine and pools still
    // exist.
    for (Sensed& s : all)
        arena.RemoveExternalAgent(s.character.get());
    for (Wall& w : wallHulls)
        wallPool->removeHull(&w.hull);
    engine.ProcessAllocation();
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// The rest of a sandbox frame: the virtual pad's input pass under five touches (four on
// its areas, one between them), the fly-through camera turned by a drag and moved by two
// held buttons, and the chase camera following a turning target.
void BM_SandboxPadAndDirectors(benchmark::State& state)
{
    // The tablet model is chosen before the screen is made; the screen is destroyed at the end.
    device::SetModel(device::Model::Tablet);
    hv::ScreenManager::Create();
    hv::Screen& screen = *hv::ScreenManager::Get();
    hvfw::VirtualGamepadOverlay pad;
    pad.InitializeWithDefaultLayout();
    int const touches[5][2] = {{70, 120}, {120, 70}, {270, 120}, {20, 70}, {220, 140}};
    screen.m_TouchStates.resize(5);
    for (int i = 0; i < 5; ++i) {
        screen.m_TouchStates[i].m_vHold = hv::Vector2(hv::Fixed(touches[i][0]), hv::Fixed(touches[i][1]));
        screen.m_TouchStates[i].m_vCurrent = screen.m_TouchStates[i].m_vHold;
        // Each touch starts held with its current position equal to its hold position, so only the
        // first touch, moved below, drags.
        screen.m_TouchStates[i].m_bDown = 1;
    }
    hv::Camera3D camera;
    hv::Controller controller;
    // Up and Right held together move the fly-through camera on two axes each frame.
    controller.m_uHeld = hv::Controller::kUp | hv::Controller::kRight;
    hvfw::FlyThroughDirector fly;
    fly.SetCamera(&camera);
    fly.m_pScreen = &screen;
    fly.m_pController = &controller;
    hv::Transformable target;
    hvfw::TargetDirector chase;
    chase.SetCamera(&camera);
    chase.m_pTarget = &target;
    chase.m_vOffset = hv::Vector3(hv::Fixed(0), hv::Fixed(4), hv::Fixed(16));
    int step = 0;
    for (auto _ : state) {
        pad.HandleInput();
        benchmark::DoNotOptimize(pad.GetPressedState().m_uButtons);
        // The first touch drags a pixel a frame, back and forth.
        screen.m_TouchStates[0].m_vCurrent.x = hv::Fixed(70 + (step % 20));
        fly.HandleInput();
        fly.Update(16);
        target.RotateLocal(hv::Quaternion(hv::Vector3(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0)), hv::Fixed(3)));
        // The target's transform is refreshed after the turn and before the chase camera reads it,
        // so the camera follows this frame's rotation.
        target.UpdateTransformations();
        chase.Update(16);
        ++step;
    }
    hv::ScreenManager::Destroy();
}
BENCHMARK(BM_SandboxPadAndDirectors)->Unit(benchmark::kMicrosecond);
