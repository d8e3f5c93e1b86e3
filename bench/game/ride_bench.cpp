// One frame of the riding activity on the placeholder title under the manual clock:
// the scene's update (the question manager's and the runner's scripts, the clocks, the
// scrolling, the physics step, the meter and the time text), then the time text alone,
// which is laid out again every frame.
//
// Measured with callgrind on x86-64 (RelWithDebInfo), instructions per ride frame:
// about 9,300 for the scene's update, of which about 2,900 lay out the time text and
// about 1,500 step the physics.
#include <benchmark/benchmark.h>

#include "src/common/activity/minigames/a1/A1Scene.h"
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
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        JumpTo(game::GameSceneManager::eActivity1);
        for (int i = 0; i < 60; ++i)
            Frame();
        // A round that never ends while measured.
        Scene()->m_rCompletionTime = hv::Fixed(30000);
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
        scene->m_PlayTimer.m_uElapsedMs = ms;
        scene->DrawTimer();
        ms += 33;
    }
}
BENCHMARK(BM_RideTimeText);

} // namespace

BENCHMARK_MAIN();
