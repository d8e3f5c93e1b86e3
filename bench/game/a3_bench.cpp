// One walking frame of the path-building activity on the placeholder title: the scene's
// update with the lead cub walking its first layout (every gap bridged), its two
// followers recording and replaying it (a history insert and erase each), the four
// charms on their cycles and the cubs' depth order.
#include <benchmark/benchmark.h>

#include "src/common/activity/minigames/a3/A3Pit.h"
#include "src/common/activity/minigames/a3/A3Scene.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/minigames/a3/A3TripletShadow.h"
#include "tests/game/a3/A3SceneTestAccess.h"
#include "tests/support/SceneHarness.h"

namespace {

// The light scene stand, outside a test run: the path-building scene on the tablet.
class PathStand : public SceneHarness {
public:
    PathStand()
    {
        SetUpTestSuite();
        SetUp();
        Enter(device::Model::Tablet);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        JumpTo(game::GameSceneManager::eActivity3);
        if (game::A3Scene* scene = Scene())
            for (game::A3Pit* pit : Inside(*scene).m_pPits)
                pit->PlankPlaced(pit->m_eRightPlank);
    }
    ~PathStand() override
    {
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}
    static game::A3Scene* Scene() { return dynamic_cast<game::A3Scene*>(Scenes()->GetScene()); }

    // The lead starts the level again, as the rounds start one.
    static void StartWalk(game::A3Scene& scene)
    {
        game::A3Triplet& lead = *Inside(scene).m_pTriplet;
        lead.EmptyWaypoints();
        hv::Vector3 const first = scene.GetFirstNode()->m_Position;
        lead.SetPosition(hv::Vector3(first.x - hv::Fixed(30), first.y, lead.m_Position.z));
        lead.m_pCurrentNode = scene.GetFirstNode();
        lead.NextNode();
        for (game::A3TripletShadow* shadow : Inside(scene).m_pShadows)
            shadow->Restart(lead.m_Position.xy());
    }
};

void BM_PathBuildingWalkingFrame(benchmark::State& state)
{
    PathStand stand;
    game::A3Scene* scene = PathStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the path-building scene did not start");
        return;
    }
    PathStand::StartWalk(*scene);
    for (auto _ : state) {
        scene->Update(33);
        game::A3TripletStates const s = Inside(*scene).m_pTriplet->m_eState;
        if (s != game::eTripletWalking && s != game::eTripletTurning) {
            state.PauseTiming();
            PathStand::StartWalk(*scene);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PathBuildingWalkingFrame);

} // namespace
