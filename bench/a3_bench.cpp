// Timing of one walking frame of the path-building activity: the lead cub walking a
// looped path, its two followers recording and replaying it (a history insert and erase
// each frame) and the four charms on their cycles.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "device/Device.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/ScreenManager.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Node.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/minigames/a3/A3TripletShadow.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// A title folder with the cub's and the charm's animations, and the services they need.
class A3BenchTitle {
public:
    // Function-local static: the first call builds the title folder and services, later calls
    // return the same object, and the destructor runs at program exit.
    static A3BenchTitle& Get()
    {
        static A3BenchTitle title;
        return title;
    }

private:
    A3BenchTitle()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array
        // rather than a string literal; without a folder nothing below can work, hence the abort.
        char folder[] = "/tmp/a3-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        m_sRoot = folder;
        // Both the device root and the title folder point at the new folder, so the placeholder
        // files written below are where the title looks; the clock only moves when told to.
        device::SetRoot(m_sRoot);
        device::SetTitleFolder(m_sRoot);
        device::SetClockMode(device::ClockMode::Manual);
        device::SetDebugEcho(false);
        // The cub gets four walking sequences of four 32 x 32 frames each; the charm gets three
        // two-frame sequences and a four-frame vanish.
        content::PlaceholderAnim::Write(m_sRoot + "/AnimData",
                                        {"A3_Triplet",
                                         {{"Walking_Up", 4}, {"Walking_Left", 4}, {"Walking_Down", 4}, {"Walking_Right", 4}},
                                         32, 32, {"Origin"}, {}, {}, {}});
        content::PlaceholderAnim::Write(
            m_sRoot + "/AnimData",
            {"A3_Charm", {{"Charm0", 2}, {"Charm1", 2}, {"Charm2", 2}, {"Charm_Vanish", 4}}, 32, 32, {"Origin"}, {}, {}, {}});
        // The services are made after the files exist and destroyed in reverse order in the
        // destructor.
        hv::ScreenManager::Create();
        hv::PathRegistry::Create();
    }
    ~A3BenchTitle()
    {
        hv::PathRegistry::Destroy();
        hv::ScreenManager::Destroy();
        std::filesystem::remove_all(m_sRoot);
    }

    std::string m_sRoot;
};

void BM_A3WalkingFrame(benchmark::State& state)
{
    // Called first so the folder, screen and search paths exist before any animation data is
    // touched.
    A3BenchTitle::Get();
    hv::AnimDataMap data;
    hv::AnimationEngine engine;
    hv::AnimationContext context{&engine, &data};
    hv::ContextPool pool{1, nullptr, &context, &context, nullptr, nullptr};

    // A closed loop of fifteen nodes around a rectangle, so the lead never stops.
    game::A3Node path[15];
    for (int i = 0; i < 15; ++i) {
        // Worked corners: node 4 is (280,60), node 12 is (40,210), node 14 is (40,110), and node 0
        // is back at (40,60).
        int const x = i < 5 ? 40 + 60 * i : i < 8 ? 280 : i < 13 ? 280 - 60 * (i - 8) : 40;
        int const y = i < 5 ? 60 : i < 8 ? 60 + 50 * (i - 4) : i < 13 ? 210 : 210 - 50 * (i - 12);
        path[i].m_Position = hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed(0));
    }
    for (int i = 0; i < 15; ++i) {
        // The modulo closes the loop: node 14's next is node 0 and node 0's previous is node 14.
        path[i].m_pNext = &path[(i + 1) % 15];
        path[(i + 1) % 15].m_pPrevious = &path[i];
    }
    game::A3Triplet lead(nullptr, pool, &path[0]);
    // The lead is put on node 0 before NextNode is called, so it starts walking from the first
    // node.
    lead.SetPosition(path[0].m_Position);
    lead.m_bWalkingForward = 1;
    lead.NextNode();
    game::TripletHistory const start{lead.m_Position.xy(), game::eA3Right, 0};
    // Both followers start from the same history entry at the lead's position facing right; only
    // their first arguments differ, 400 and 800.
    game::A3TripletShadow first(400, start, pool), second(800, start, pool);
    std::vector<std::unique_ptr<game::A3Charm>> charms;
    for (uint32_t k = 0; k < 4; ++k)
        charms.emplace_back(new game::A3Charm(nullptr, pool, k * 1000));
    uint32_t const dt = 33;
    for (auto _ : state) {
        // Order within a frame: the charms, then the lead, then the followers, which read the
        // lead's position and direction as updated this frame.
        for (auto& charm : charms)
            charm->Update(dt);
        lead.Update(dt);
        first.Update(lead.m_Position.xy(), lead.m_eDirection, dt);
        second.Update(lead.m_Position.xy(), lead.m_eDirection, dt);
        benchmark::DoNotOptimize(second.m_History.data());
    }
}
BENCHMARK(BM_A3WalkingFrame)->Unit(benchmark::kNanosecond);

} // namespace
