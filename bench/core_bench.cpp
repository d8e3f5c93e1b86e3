// Timings of the engine's hot arithmetic, for comparing later changes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace {

using hv::Fixed;

// Fills n values with a linear congruential generator, so each seed always gives the same
// operands; x % (2*span) - span + 1 puts raw values in -span+1 .. span, e.g. span 100<<16 gives
// -6553599 .. 6553600, about -100.0 to +100.0.
std::vector<Fixed> Operands(size_t n, uint32_t seed, int32_t span)
{
    std::vector<Fixed> v(n);
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        v[i] = Fixed::FromRaw(static_cast<int32_t>(x % static_cast<uint32_t>(2 * span)) - span + 1);
    }
    return v;
}

// The index wraps with & (kCount - 1), so this must stay a power of two: 1023 + 1 becomes 0.
const size_t kCount = 1024;

void BM_FixedMultiply(benchmark::State& state)
{
    // Different seeds keep the two operand lists unrelated, so each product pairs different
    // values.
    std::vector<Fixed> a = Operands(kCount, 1, 100 << 16), b = Operands(kCount, 2, 100 << 16);
    size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the product from being discarded as unused.
        benchmark::DoNotOptimize(a[i] * b[i]);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FixedMultiply);

void BM_FixedDivide(benchmark::State& state)
{
    std::vector<Fixed> a = Operands(kCount, 3, 100 << 16), b = Operands(kCount, 4, 100 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a[i] / b[i]);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_FixedDivide);

void BM_Sin(benchmark::State& state)
{
    // A wider span than the arithmetic benchmarks, so the inputs cover several times the range the
    // other benchmarks use.
    std::vector<Fixed> a = Operands(kCount, 5, 720 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::sin(a[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Sin);

void BM_Atan2(benchmark::State& state)
{
    std::vector<Fixed> y = Operands(kCount, 6, 100 << 16), x = Operands(kCount, 7, 100 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::atan2(y[i], x[i]));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Atan2);

void BM_Vector2Magnitude(benchmark::State& state)
{
    // Components spread over +-250.0: about a quarter of the vectors take the fast
    // path (both below 127.0), the rest the integer path.
    std::vector<Fixed> x = Operands(kCount, 8, 250 << 16), y = Operands(kCount, 9, 250 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::Vector2(x[i], y[i]).magnitude());
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Vector2Magnitude);

void BM_Vector3Magnitude(benchmark::State& state)
{
    // A span of 60.0 per component keeps the three squared components within the fixed-point
    // range.
    std::vector<Fixed> x = Operands(kCount, 10, 60 << 16), y = Operands(kCount, 11, 60 << 16),
                       z = Operands(kCount, 12, 60 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::Vector3(x[i], y[i], z[i]).magnitude());
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_Vector3Magnitude);

void BM_HashStringShortName(benchmark::State& state)
{
    // The volatile pointer has to be read at run time, so the hash of the constant name cannot be
    // worked out ahead of the loop.
    const char* volatile name = "Collision";
    for (auto _ : state)
        benchmark::DoNotOptimize(hv::HashString(name));
}
BENCHMARK(BM_HashStringShortName);

} // namespace

// Defines main, which runs every benchmark registered with BENCHMARK.
BENCHMARK_MAIN();
