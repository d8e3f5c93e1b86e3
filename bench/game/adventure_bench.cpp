// One frame of the adventure on the placeholder title: zone 1's first area with 150 plain
// characters placed in it, the heroine walking back and forth across it; the scene's
// update (the agents, the walker's steps, the physics step) and the drawing of the view.
// Measured on the development machine (x86-64, software GL, release build): about 44 us
// for the update alone, 10 to 17 ms with the drawing, nearly all of it the GL driver
// filling the tiled background and the 150 characters.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "tests/support/SceneHarness.h"

namespace {

class AdventureStand : public SceneHarness {
public:
    explicit AdventureStand(int characters)
    {
        SetUpTestSuite();
        SetUp();
        Enter(device::Model::Tablet);
        JumpTo(game::SceneIds::eAdventure);
        game::AdventureScene* scene = Scene();
        if (scene == nullptr || scene->GetCurrentArena() == nullptr)
            return;
        hvfw::Arena& arena = *scene->GetCurrentArena();
        std::srand(7);
        for (int i = 0; i < characters; ++i) {
            game::AdventureCharacter* c = new game::AdventureCharacter(
                *scene->GetContextPool(), scene->GetAnimDataMap().GetAnimData("null"));
            c->SetPosition(hv::Vector3(hv::Fixed(20 + std::rand() % 600), hv::Fixed(210 + std::rand() % 300),
                                       hv::Fixed()));
            c->SetParent(&arena);
            c->Init();
            arena.AddExternalAgent(c);
        }
    }
    ~AdventureStand() override
    {
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}
    static game::AdventureScene* Scene()
    {
        return hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene());
    }
    void DrawFrame() { Draw(); }
};

// state.range(0): 1 draws the frame too, 0 updates only.
void BM_AdventureWalkingFrame(benchmark::State& state)
{
    bool const draw = state.range(0) != 0;
    AdventureStand stand(150);
    game::AdventureScene* scene = AdventureStand::Scene();
    if (scene == nullptr) {
        state.SkipWithError("the adventure scene did not start");
        return;
    }
    game::AdventureWalker& heroine = scene->GetWalker();
    hv::Vector2 const ends[2] = {hv::Vector2(hv::Fixed(100), hv::Fixed(420)), hv::Vector2(hv::Fixed(560), hv::Fixed(300))};
    int leg = 0;
    heroine.WalkTo(ends[leg], true);
    for (auto _ : state) {
        scene->Update(33);
        if (draw)
            stand.DrawFrame();
        if (heroine.GetSequencer().IsEmpty()) {
            state.PauseTiming();
            leg ^= 1;
            heroine.WalkTo(ends[leg], true);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AdventureWalkingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
