// Two frames of the archery activity on the placeholder title under the manual clock:
// an aiming frame (the arrow pulled and turned with the eight guide dots placed) and a
// flight frame (the physics step around the arrow, then the three crossing tests
// against the target, the five wisps and the charm, and the string's points).
#include <benchmark/benchmark.h>

#include "engine/core/Settings.h"
#include "src/common/activity/minigames/a2/A2Scene.h"
#include "tests/support/SceneHarness.h"

namespace {

// The light scene stand, outside a test run: a round under way on the tablet.
class ArcheryStand : public SceneHarness {
public:
    explicit ArcheryStand(bool guide)
    {
        SetUpTestSuite();
        SetUp();
        Enter(device::Model::Tablet);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        Save().Set(game::GameSaveData::kA2ShowHowToPlay, 0);
        hv::Settings::s_pSettings->SetBoolValue("Guide", guide);
        JumpTo(game::GameSceneManager::eActivity2);
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    ~ArcheryStand() override
    {
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}
    static game::A2Scene* Scene() { return dynamic_cast<game::A2Scene*>(Scenes()->GetScene()); }
};

void BM_ArcheryAimFrame(benchmark::State& state)
{
    ArcheryStand stand(true);
    game::A2Scene* scene = ArcheryStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the round did not start");
        return;
    }
    hv::Vector2 const start = scene->GetArrow().m_vOrigin;
    scene->Ready(start);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over a full pull, up and down.
        hv::Fixed const dx(20 + step % 40);
        hv::Fixed const dy(step % 30 - 15);
        scene->Aim(hv::Vector2(start.x - dx, start.y + dy), false);
        ++step;
    }
}
BENCHMARK(BM_ArcheryAimFrame);

void BM_ArcheryFlightFrame(benchmark::State& state)
{
    ArcheryStand stand(false);
    game::A2Scene* scene = ArcheryStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the round did not start");
        return;
    }
    game::A2Arrow& arrow = scene->GetArrow();
    hv::Vector2 const rest = arrow.m_vOrigin;
    for (auto _ : state) {
        state.PauseTiming();
        // A level shot a third of the way to the target, still in the air.
        arrow.SetAnchor(hv::HashString("Tip"));
        arrow.SetRotation(hv::Fixed(0));
        arrow.SetPosition(hv::Vector2(rest.x + hv::Fixed(100), rest.y - hv::Fixed(30)));
        arrow.SetVelocity(hv::Vector2(hv::Fixed(12), hv::Fixed(0)));
        arrow.m_bHitTarget = false;
        arrow.m_bHitGround = false;
        state.ResumeTiming();
        arrow.PrePhysics();
        scene->GetPhysicsEngine().step(1);
        arrow.PostPhysics();
        scene->CheckTarget();
        scene->CheckForWisps();
        scene->CheckForCharm();
        scene->RotateBow(hv::Fixed(0));
    }
}
BENCHMARK(BM_ArcheryFlightFrame);

} // namespace
