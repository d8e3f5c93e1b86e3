// The labelled-diagram activity on the placeholder title: building a visit's scene (the
// object choice from the save's order and every animation through the scene's data map)
// and one dragging frame (the tail follows the stylus, then the drop test over the
// object's places, the most any object has).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Settings.h"
#include "src/common/activity/minigames/a4/A4Scene.h"
#include "tests/game/a4/A4SceneTestAccess.h"
#include "tests/support/SceneHarness.h"

namespace {

class DiagramStand : public SceneHarness {
public:
    DiagramStand()
    {
        SetUpTestSuite();
        SetUp();
        Enter(device::Model::Tablet);
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
        Scenes()->SetSceneData(Scenes()->GetSceneDataFromTable(game::GameSceneManager::eActivity4));
        game::GameSaveData& save = Save();
        save.Set(game::GameSaveData::kA4ShowHowToPlay, 0);
        // Six requested objects: the order is restored and advanced on every visit.
        for (uint32_t o : {0u, 5u, 17u, 27u, 34u, 35u})
            save.Set(game::GameSaveData::kA4Requested, o, 1);
    }
    ~DiagramStand() override
    {
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}
};

void BM_DiagramSceneConstruction(benchmark::State& state)
{
    DiagramStand stand;
    for (auto _ : state) {
        std::unique_ptr<game::A4Scene> scene(new game::A4Scene(false));
        benchmark::DoNotOptimize(Inside(*scene).m_tailCount);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiagramSceneConstruction)->Unit(benchmark::kMicrosecond);

void BM_DiagramDraggingFrame(benchmark::State& state)
{
    DiagramStand stand;
    // The plant cycle at level 2: four places.
    hv::Settings::s_pSettings->SetU32Value("A4_ObjectType", 35);
    hv::Settings::s_pSettings->SetU32Value("A4_Level", 2);
    std::unique_ptr<game::A4Scene> scene(new game::A4Scene(false));
    scene->Enter();
    game::A4QuestionManager& qm = Inside(*scene).m_questionManager;
    for (hv::TileAnimation* a : Inside(*scene).m_pTails)
        a->Draw();
    for (hv::TileAnimation* a : Inside(*scene).m_pSlots)
        a->Draw();
    hv::Vector2 const start = Inside(*scene).m_pTails[0]->GetPosition().xy();
    // Dropped beside every place: each overlap test runs and the tail snaps back.
    hv::Vector2 const drop(hv::Fixed(240), hv::Fixed(20));
    for (auto _ : state) {
        qm.StylusDown(start);
        qm.StylusHeld(drop);
        qm.StylusUp(drop);
        state.PauseTiming();
        qm.GetSequencer().Empty();
        state.ResumeTiming();
    }
    if (Inside(*scene).m_tailCount != 4)
        state.SkipWithError("the plant cycle did not show four places");
}
BENCHMARK(BM_DiagramDraggingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
