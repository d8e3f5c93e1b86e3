// Timings of the 3D maths that run per object and per vertex every frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/scene3d/Box.h"
#include "engine/scene3d/Frustum.h"
#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/NormalTable.h"
#include "engine/scene3d/Quaternion.h"

namespace {

using hv::Fixed;
using hv::Matrix4;
using hv::Vector3;

Matrix4 Placement()
{
    Matrix4 m;
    hv::Quaternion(Vector3(Fixed(0), Fixed(1), Fixed(0)), Fixed(30)).ToMatrix(m);
    m.SetTranslationPortion(Vector3(Fixed(3), Fixed(-2), Fixed(40)));
    return m;
}

void BM_Matrix4Multiply(benchmark::State& state)
{
    Matrix4 a = Placement(), b = Placement();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Matrix4 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Matrix4Multiply);

// One mesh's quantised vertices into object space.
void BM_TransformVertexBytes(benchmark::State& state)
{
    std::vector<uint8_t> vertices(4 * 256);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = static_cast<uint8_t>(i * 37);
    Matrix4 m = Placement();
    Vector3 out;
    for (auto _ : state) {
        for (size_t v = 0; v < 256; ++v) {
            m.FastTransformPoint(&vertices[4 * v], out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_TransformVertexBytes);

void BM_FrustumCullBoxes(benchmark::State& state)
{
    Matrix4 projection;
    projection.SetIdentity();
    projection[10] = Fixed::FromRaw(-66846);
    projection[11] = Fixed(-1);
    projection[14] = Fixed::FromRaw(-133693);
    projection[15] = Fixed(0);
    hv::Frustum frustum;
    frustum.Set(projection);
    std::vector<hv::Box> boxes;
    for (int i = 0; i < 64; ++i) {
        Fixed x(i % 8 * 4 - 16), z(-(i / 8) * 8);
        boxes.emplace_back(Vector3(x, Fixed(-1), z - Fixed(2)), Vector3(x + Fixed(2), Fixed(1), z));
    }
    for (auto _ : state)
        for (hv::Box const& b : boxes)
            benchmark::DoNotOptimize(frustum.ContainsAxisAlignedBox(b));
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_FrustumCullBoxes);

void BM_VectorToIndex(benchmark::State& state)
{
    Vector3 d(Fixed(0.3), Fixed(-0.5), Fixed(0.81));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(hv::VectorToIndex(d));
    }
}
BENCHMARK(BM_VectorToIndex);

} // namespace
