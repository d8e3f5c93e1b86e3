// One frame of the riding activity on the placeholder title under the manual clock:
// the scene's update (the question manager's and the runner's scripts, the clocks, the
// scrolling, the physics step, the meter and the time text), then the time text alone,
// which is laid out again every frame.
//
// Measured with callgrind on x86-64 (RelWithDebInfo), instructions per ride frame:
// about 14,700 for the scene's update with the field as the ride leaves it (of which
// about 2,900 lay out the time text, 2,800 test the pickups for collection and 1,800
// step the physics); about 16,100 with both obstacles and all six pickups out (the
// collection test about 3,400, the look-ahead of the automatic jump about 700).
#include <benchmark/benchmark.h>

#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/minigames/A1SceneTestAccess.h"
#include "tests/support/SceneHarness.h"

namespace {

// The light scene stand, outside a test run: the ride under way on the tablet.
class RideStand : public SceneHarness {
public:
    RideStand()
    {
        SetUpTestSuite();
        SetUp();
        Enter(device::Model::Tablet);
        // The ride itself, not the demonstration of a first visit.
        Save().Set(game::GameSaveData::kA1ShowHowToPlay, 0);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        JumpTo(game::GameSceneManager::eActivity1);
        for (int i = 0; i < 60; ++i)
            Frame();
        // A round that never ends while measured.
        Inside(*Scene()).m_rCompletionTime = hv::Fixed(30000);
    }
    ~RideStand() override
    {
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}
    static game::A1Scene* Scene() { return dynamic_cast<game::A1Scene*>(Scenes()->GetScene()); }
};

void BM_RideFrame(benchmark::State& state)
{
    RideStand stand;
    game::A1Scene* scene = RideStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the ride did not start");
        return;
    }
    for (auto _ : state)
        scene->Update(33);
}
BENCHMARK(BM_RideFrame);

// The same frame with both obstacles and all six pickups out, so that the spacing
// test, the collection test and the look-ahead find something to compare: whatever
// has come close is put back ahead (pickups above the runner's reach, obstacles at
// the spawn line) before the frame.
void BM_RideFrameFullField(benchmark::State& state)
{
    RideStand stand;
    game::A1Scene* scene = RideStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the ride did not start");
        return;
    }
    Inside(*scene).m_bAutoJump = 1;
    hv::Fixed const near(240);
    for (auto _ : state) {
        for (game::A1Obstacle* o : Inside(*scene).m_pObstacles) {
            if (!o->IsPlaced() || o->GetPosition().x < near) {
                o->SetType(game::A1Obstacle::Log);
                o->Place(hv::Fixed(0));
            }
        }
        Inside(*scene).m_bObstacleActive = 1;
        for (game::A1Collectible* c : Inside(*scene).m_pCollectibles) {
            if (c->GetState() == game::A1Collectible::State::Queue || c->GetPosition().x < near) {
                c->SetState(game::A1Collectible::State::Lock);
                c->SetPosition(hv::Vector2(hv::Fixed(460), hv::Fixed(30)));
            }
        }
        scene->Update(33);
    }
}
BENCHMARK(BM_RideFrameFullField);

void BM_RideTimeText(benchmark::State& state)
{
    RideStand stand;
    game::A1Scene* scene = RideStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the ride did not start");
        return;
    }
    uint32_t ms = 0;
    for (auto _ : state) {
        Inside(*scene).m_PlayTimer.m_uElapsedMs = ms;
        scene->DrawTimer();
        ms += 33;
    }
}
BENCHMARK(BM_RideTimeText);

} // namespace

BENCHMARK_MAIN();
