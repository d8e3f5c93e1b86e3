// Timings of the 3D camera's per-move work: the six world-space planes rebuilt on
// every move or turn, and the culling test a renderer makes per instance and tile.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene3d/Box.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Quaternion.h"

namespace {

using hv::Fixed;
using hv::Vector3;

void BM_Camera3DMoveAndTurn(benchmark::State& state)
{
    hv::Camera3D camera;
    hv::Quaternion const turn(Vector3(Fixed(0), Fixed(1), Fixed(0)), Fixed(1));
    Vector3 const step(Fixed(0), Fixed(0), Fixed(-0.25));
    for (auto _ : state) {
        camera.MoveLocal(step);
        camera.RotateWorld(turn);
        benchmark::DoNotOptimize(camera.GetFrustum());
    }
}
BENCHMARK(BM_Camera3DMoveAndTurn);

// One frame's culling of a grid of tile boxes and instance spheres.
void BM_Camera3DCullGrid(benchmark::State& state)
{
    hv::Camera3D camera;
    camera.SetFrustum(Fixed(60), Fixed(45), Fixed(1), Fixed(200));
    camera.SetPosition(Vector3(Fixed(128), Fixed(10), Fixed(256)));
    int const side = static_cast<int>(state.range(0));
    std::vector<hv::Box> boxes;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
            boxes.emplace_back(Vector3(Fixed(x * 16), Fixed(0), Fixed(z * 16)),
                               Vector3(Fixed(x * 16 + 16), Fixed(4), Fixed(z * 16 + 16)));
    for (auto _ : state) {
        int seen = 0;
        for (hv::Box const& b : boxes) {
            seen += camera.GetFrustum().ContainsAxisAlignedBox(b) ? 1 : 0;
            seen += camera.GetFrustum().ContainsSphere(b.m_vMin, Fixed(2)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetComplexityN(static_cast<int64_t>(boxes.size()));
}
BENCHMARK(BM_Camera3DCullGrid)->Arg(8)->Arg(16)->Arg(32)->Complexity();

} // namespace
