// Building one cycle of the word-list quiz, against the list's length: linear in the
// number of words (a parent's list holds tens of them). The answers are kept in
// memory only (no player signed in). Recorded on the x86-64 development machine
// (shared, under load): see the complexity line of BM_WordCycle.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "framework/extras/CYOData.h"

namespace {

void BM_WordCycle(benchmark::State& state)
{
    uint32_t const count = static_cast<uint32_t>(state.range(0));
    device::SetPlayer(-1);
    hv::GameHost::Create();
    hv::GameHost::SetRandomSeed(5);
    std::vector<hvfw::CYOStoreData> words(count);
    for (uint32_t i = 0; i < count; ++i) {
        words[i].m_uIndex = i;
        words[i].SetWord("word" + std::to_string(i));
        // Every other word mastered: the cycle keeps half and shuffles them.
        words[i].m_uCorrectAnswers = (i % 2) * 3;
    }
    hvfw::CYOData data;
    data.ResetCYOData(words, 3);
    hv::RandomExhaustiveList<hvfw::CYOStoreData> order;
    for (auto _ : state) {
        data.CreateRandomList(order);
        benchmark::DoNotOptimize(order.items.data());
    }
    state.SetComplexityN(count);
    hv::GameHost::Destroy();
    device::SetPlayer(1);
}
BENCHMARK(BM_WordCycle)->RangeMultiplier(2)->Range(8, 256)->Complexity(benchmark::oN);

} // namespace
