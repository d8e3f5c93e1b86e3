// Timings of the free-hand outline test and spline evaluation at their largest sizes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/CubicSpline.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Shape.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace {

using hv::Fixed;

// A full 500-point outline: a wobbly circle, as a finger would draw it.
hv::Shape FullOutline()
{
    // The shape is built once, before the timing loop, so each timed iteration measures only the
    // point test.
    hv::Shape s;
    for (int i = 0; i < hv::Shape::kMaxPoints; ++i) {
        // The angle steps evenly through one turn: the i-th point lies at i*360/kMaxPoints.
        Fixed angle = Fixed(i * 360) / Fixed(hv::Shape::kMaxPoints);
        // The radius cycles 100..106 with i % 7, making the outline wobble instead of being a true
        // circle.
        Fixed r = Fixed(100) + Fixed(i % 7);
        s.AddPoint(hv::Vector2(Fixed(160) + r * hv::cos(angle), Fixed(120) + r * hv::sin(angle)));
    }
    return s;
}

void BM_ShapeIsPointInShape(benchmark::State& state)
{
    hv::Shape s = FullOutline();
    std::vector<hv::Vector2> probes;
    // The probes form a 16 by 16 grid of 256 points covering the 320 by 240 area around the
    // outline's centre (160, 120). Each probe is offset by half a unit so it never sits on whole
    // coordinates.
    for (int y = 0; y < 240; y += 15)
        for (int x = 0; x < 320; x += 20)
            probes.push_back(hv::Vector2(Fixed(x) + Fixed(0.5), Fixed(y) + Fixed(0.5)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.IsPointInShape(probes[i]));
        // The index wraps after the last probe, so the iterations cycle through every probe in
        // turn.
        i = (i + 1) % probes.size();
    }
}
BENCHMARK(BM_ShapeIsPointInShape);

void BM_CubicSplineEvaluate(benchmark::State& state)
{
    std::vector<hv::Vector3> points;
    for (int i = 0; i < 16; ++i)
        points.push_back(hv::Vector3(Fixed(i * 20), Fixed((i * 37) % 100), Fixed(i % 3)));
    hv::CubicSpline spline;
    spline.Initialize(points.data(), static_cast<uint32_t>(points.size()), true);
    Fixed t;
    Fixed const step = Fixed(0.01);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.Evaluate(t));
        t += step;
    }
}
BENCHMARK(BM_CubicSplineEvaluate);

} // namespace
