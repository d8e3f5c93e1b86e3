// Timings of the 3D maths that run per object and per vertex every frame.

#include <benchmark/benchmark.h>

#include <GLES/gl.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/display/ScreenManager.h"
#include "engine/scene3d/Box.h"
#include "engine/scene3d/Frustum.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/NormalTable.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/TriangleStream.h"
#include "tests/support/content/ModelWriter.h"

namespace {

using hv::Fixed;
using hv::Matrix4;
using hv::Vector3;

// The rotation of a quaternion about the y axis by Fixed(30), with the translation (3, -2, 40)
// written in after; the multiply and vertex benchmarks both start from it.
Matrix4 Placement()
{
    Matrix4 m;
    hv::Quaternion(Vector3(Fixed(0), Fixed(1), Fixed(0)), Fixed(30)).ToMatrix(m);
    m.SetTranslationPortion(Vector3(Fixed(3), Fixed(-2), Fixed(40)));
    return m;
}

void BM_Matrix4Multiply(benchmark::State& state)
{
    // Passing a through DoNotOptimize on each pass keeps the product from being computed once and
    // reused.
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
    // 256 vertices of four bytes each; i * 37 wraps to a byte, so i = 7 stores 259 mod 256 = 3.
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
    // Counted per vertex, so the report gives a rate at 256 items per iteration.
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_TransformVertexBytes);

void BM_FrustumCullBoxes(benchmark::State& state)
{
    // An identity matrix with four entries overwritten by hand, then handed to Frustum::Set.
    Matrix4 projection;
    projection.SetIdentity();
    projection[10] = Fixed::FromRaw(-66846);
    projection[11] = Fixed(-1);
    projection[14] = Fixed::FromRaw(-133693);
    projection[15] = Fixed(0);
    hv::Frustum frustum;
    frustum.Set(projection);
    std::vector<hv::Box> boxes;
    // An 8 by 8 grid of boxes 2 wide and 2 deep, x from -16 to 12 in steps of 4 and z rows from 0
    // down to -56; i = 9 gives the box from (-12, -1, -10) to (-10, 1, -8).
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
    // DoNotOptimize on d each pass stops the index from being folded into a constant.
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(hv::VectorToIndex(d));
    }
}
BENCHMARK(BM_VectorToIndex);

} // namespace

// --- the mesh render functions ---

namespace {

// A 200-triangle model of 128 vertices with two key frames of its own colours, written
// once; a display for the draws that reach Mesa.
class MeshBench {
public:
    // Built on the first Get and destroyed at program exit, so both model files are written once
    // for all the mesh benchmarks of a run.
    static MeshBench& Get()
    {
        static MeshBench bench;
        return bench;
    }

    hv::ModelFile& Model() { return *m_pModel; }
    // One mesh of 1,000 submeshes of one triangle each, two key frames.
    hv::ModelFile& SmallParts() { return *m_pSmallParts; }
    // Scratch space of 4096 bytes, handed to every Begin with that same size.
    std::vector<uint8_t>& Buffer() { return m_buffer; }

private:
    MeshBench() : m_buffer(4096)
    {
        // mkdtemp replaces the X's in place with a fresh folder name; nothing below can be written
        // without it, so failure aborts.
        char folder[] = "/tmp/hv-mesh-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        m_sRoot = folder;
        // Screens are made only when none exist, and m_bOwnScreens records that so the destructor
        // destroys only what this object created.
        if (hv::ScreenManager::GetPtr() == nullptr) {
            device::SetRoot(m_sRoot);
            device::SetTitleFolder(m_sRoot);
            device::SetClockMode(device::ClockMode::Manual);
            device::SetDebugEcho(false);
            hv::ScreenManager::Create();
            m_bOwnScreens = true;
        }
        content::ModelDesc desc;
        content::ModelMaterialDesc m;
        m.id = 1;
        m.name = "Bench";
        m.texture = "Bench";
        m.lit = m.vertexColours = 1;
        desc.materials.push_back(m);
        content::ModelSubMeshDesc sub;
        // Vertex indices stay under 128 and texture indices under 64, the counts each key frame
        // supplies: i = 20 gives vertices (20, 13, 6) and texture coordinates (60, 37, 29).
        for (uint16_t i = 0; i < 200; ++i)
            sub.triangles.push_back({{uint16_t(i % 128), uint16_t((i * 7 + 1) % 128), uint16_t((i * 13 + 2) % 128)},
                                     {uint16_t((i * 3) % 64), uint16_t((i * 5 + 1) % 64), uint16_t((i + 9) % 64)}});
        desc.meshes.push_back(content::ModelMeshDesc{{sub}});
        for (uint32_t k = 0; k < 2; ++k) {
            content::ModelFrameMeshDesc f;
            f.scale[0] = f.scale[1] = f.scale[2] = 0x200;
            for (uint32_t v = 0; v < 128; ++v) {
                // The two key frames differ only in the first vertex byte (v * 2 + k) and the
                // third colour byte (40 * k), so blending between them has something to change.
                f.vertices.push_back({{uint8_t(v * 2 + k), uint8_t(v * 3), uint8_t(v * 5), uint8_t(v % 162)}});
                f.colours.push_back({{uint8_t(v), uint8_t(255 - v), uint8_t(40 * k), 255}});
            }
            for (uint32_t t = 0; t < 64; ++t)
                f.texCoords.push_back({{int32_t(t) << 10, int32_t(t) << 11}});
            desc.keyFrames.push_back(content::ModelKeyFrameDesc{{f}});
        }
        std::string const path = m_sRoot + "/Bench.mmd";
        content::WriteModel(path, desc);
        m_pModel.reset(new hv::ModelFile(path, 0));

        // The parts model keeps the materials and both key frames and swaps in one mesh of 1,000
        // one-triangle submeshes; indices taken mod 128 stay inside the frames' 128 vertices.
        content::ModelDesc parts = desc;
        parts.meshes.clear();
        content::ModelMeshDesc mesh;
        for (uint16_t i = 0; i < 1000; ++i)
            mesh.subMeshes.push_back(content::ModelSubMeshDesc{
                0, {{{uint16_t(i % 128), uint16_t((i + 1) % 128), uint16_t((i + 2) % 128)}, {0, 1, 2}}}});
        parts.meshes.push_back(mesh);
        std::string const partsPath = m_sRoot + "/Parts.mmd";
        content::WriteModel(partsPath, parts);
        m_pSmallParts.reset(new hv::ModelFile(partsPath, 0));
    }

    // Models are released before any screens this object created are destroyed; the error_code
    // overload of remove_all reports failure through ignored instead of throwing.
    ~MeshBench()
    {
        m_pModel.reset();
        m_pSmallParts.reset();
        if (m_bOwnScreens)
            hv::ScreenManager::Destroy();
        std::error_code ignored;
        std::filesystem::remove_all(m_sRoot, ignored);
    }

    std::string m_sRoot;
    std::unique_ptr<hv::ModelFile> m_pModel;
    std::unique_ptr<hv::ModelFile> m_pSmallParts;
    std::vector<uint8_t> m_buffer;
    bool m_bOwnScreens = false;
};

// Accepts every run and ignores its data; installed only when the whole draw is off.
bool SwallowRun(uint8_t const*, uint32_t, void*)
{
    return true;
}

// Args: layout (0 to 7: NORMALS, TEXTURE, COLORS as bits 0 to 2), path (0 single frame,
// 1 two frames, 2 two frames with colours blended, 3 four frames, 4 four frames with
// colours blended), instances, whole draw (0: the expansion alone, the runs swallowed).
void BM_MeshDraw(benchmark::State& state)
{
    uint32_t const layout = static_cast<uint32_t>(state.range(0));
    // Layout bit 0 maps to 8, bit 1 to 1 and bit 2 to 16: layout 5 gives 8 | 16 = 24.
    uint32_t const mask = ((layout & 1) ? 8u : 0u) | ((layout & 2) ? 1u : 0u) | ((layout & 4) ? 16u : 0u);
    int64_t const path = state.range(1);
    int64_t const count = state.range(2);
    bool const whole = state.range(3) != 0;
    MeshBench& bench = MeshBench::Get();
    hv::ModelFile& model = bench.Model();
    hv::ModelSubMesh const* sub = model.GetSubMesh(model.GetMesh(0), 0);
    hv::MeshRenderData const* a = model.GetMeshRenderData(model.GetKeyFrame(0), 0);
    hv::MeshRenderData const* b = model.GetMeshRenderData(model.GetKeyFrame(1), 0);
    // Frame b under frame a's colour reference: the copying path.
    hv::MeshRenderData sameColours = *b;
    sameColours.m_uColours = a->m_uColours;
    std::vector<std::unique_ptr<hv::ModelInstance>> instances;
    for (int64_t i = 0; i < count; ++i)
        instances.emplace_back(new hv::ModelInstance(&model));
    hv::MaterialInstance batch;
    batch.AddMaterial(model.GetMaterial(0));
    std::unique_ptr<hv::RenderFunction> f = hv::RenderFunctionRegistry::Create(mask);
    hv::TriangleStream::SetRunObserver(whole ? nullptr : &SwallowRun, nullptr);
    for (auto _ : state) {
        f->Begin(&batch, bench.Buffer().data(), 4096);
        for (auto const& instance : instances) {
            // Path 1 pairs a with the copy carrying a's colour reference and path 2 with b itself;
            // paths 3 and 4 split the same way.
            if (path == 0)
                f->Draw(instance.get(), sub, a);
            else if (path <= 2)
                f->Draw(instance.get(), sub, a, path == 1 ? &sameColours : b, Fixed::FromRaw(0x5000));
            else if (path == 3)
                f->Draw(instance.get(), sub, a, &sameColours, Fixed::FromRaw(0x5000), &sameColours, a,
                        Fixed::FromRaw(0xA000), Fixed::FromRaw(0x6000));
            else
                f->Draw(instance.get(), sub, a, b, Fixed::FromRaw(0x5000), b, a, Fixed::FromRaw(0xA000),
                        Fixed::FromRaw(0x6000));
        }
        f->End();
        // glFinish waits for the driver, so a whole draw's time includes the work queued by End.
        if (whole)
            glFinish();
    }
    // The observer is global state, so it is cleared here and later benchmarks start without it.
    hv::TriangleStream::SetRunObserver(nullptr, nullptr);
    // kIsIterationInvariantRate multiplies the count by the iterations and divides by elapsed
    // time, and kInvert turns that into time per triangle; 64 instances count 12,800 triangles an
    // iteration.
    double const triangles = 200.0 * static_cast<double>(count);
    state.counters["ns_per_triangle"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    device::ClearDebugLines();
}
// Every combination runs: 8 layouts × 5 paths × 3 counts × 2 modes = 240 cases.
BENCHMARK(BM_MeshDraw)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}, {1, 16, 64}, {0, 1}});

// A scene's draw as the renderer makes it: every instance through the four-frame entry,
// a quarter of them cross-fading (w 0.375, colours blended), the rest at w 0 (handed to
// the two-frame draw). Args: instances; the all-features class; runs swallowed.
void BM_MeshCrossFadeScene(benchmark::State& state)
{
    int64_t const count = state.range(0);
    MeshBench& bench = MeshBench::Get();
    hv::ModelFile& model = bench.Model();
    hv::ModelSubMesh const* sub = model.GetSubMesh(model.GetMesh(0), 0);
    hv::MeshRenderData const* a = model.GetMeshRenderData(model.GetKeyFrame(0), 0);
    hv::MeshRenderData const* b = model.GetMeshRenderData(model.GetKeyFrame(1), 0);
    std::vector<std::unique_ptr<hv::ModelInstance>> instances;
    for (int64_t i = 0; i < count; ++i)
        instances.emplace_back(new hv::ModelInstance(&model));
    hv::MaterialInstance batch;
    batch.AddMaterial(model.GetMaterial(0));
    // 31 sets all five low bits, including 2 and 4, which no layout argument above reaches.
    std::unique_ptr<hv::RenderFunction> f = hv::RenderFunctionRegistry::Create(31);
    hv::TriangleStream::SetRunObserver(&SwallowRun, nullptr);
    for (auto _ : state) {
        f->Begin(&batch, bench.Buffer().data(), 4096);
        for (size_t i = 0; i < instances.size(); ++i) {
            // Instances 0, 4, 8, ... fade; with 64 instances that is 16, and the other 48 pass
            // null frames and a raw weight of 0.
            bool const fading = i % 4 == 0;
            f->Draw(instances[i].get(), sub, fading ? a : nullptr, fading ? b : nullptr, Fixed::FromRaw(0x5000), b,
                    a, Fixed::FromRaw(0xA000), Fixed::FromRaw(fading ? 0x6000 : 0));
        }
        f->End();
    }
    hv::TriangleStream::SetRunObserver(nullptr, nullptr);
    state.counters["ns_per_triangle"] =
        benchmark::Counter(200.0 * static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    device::ClearDebugLines();
}
BENCHMARK(BM_MeshCrossFadeScene)->Arg(16)->Arg(64);

// 1,000 submeshes of one triangle, each a four-frame draw of its own: what a call costs
// before its first triangle (array resolution, frame weights, the normal frame). Args:
// path (3 four frames, 4 with colours blended); the all-features class; runs swallowed.
void BM_MeshFourFrameCallSetUp(benchmark::State& state)
{
    // Any argument but 4 takes the copy of b with a's colour reference, the same split as paths 3
    // and 4 of BM_MeshDraw.
    bool const blend = state.range(0) == 4;
    MeshBench& bench = MeshBench::Get();
    hv::ModelFile& model = bench.SmallParts();
    hv::MeshRenderData const* a = model.GetMeshRenderData(model.GetKeyFrame(0), 0);
    hv::MeshRenderData const* b = model.GetMeshRenderData(model.GetKeyFrame(1), 0);
    hv::MeshRenderData sameColours = *b;
    sameColours.m_uColours = a->m_uColours;
    hv::MeshRenderData const* other = blend ? b : &sameColours;
    hv::ModelInstance instance(&model);
    hv::MaterialInstance batch;
    batch.AddMaterial(model.GetMaterial(0));
    std::unique_ptr<hv::RenderFunction> f = hv::RenderFunctionRegistry::Create(31);
    std::vector<hv::ModelSubMesh const*> subs;
    for (uint32_t i = 0; i < 1000; ++i)
        subs.push_back(model.GetSubMesh(model.GetMesh(0), i));
    hv::TriangleStream::SetRunObserver(&SwallowRun, nullptr);
    for (auto _ : state) {
        f->Begin(&batch, bench.Buffer().data(), 4096);
        for (hv::ModelSubMesh const* sub : subs)
            f->Draw(&instance, sub, a, other, Fixed::FromRaw(0x5000), other, a, Fixed::FromRaw(0xA000),
                    Fixed::FromRaw(0x6000));
        f->End();
    }
    hv::TriangleStream::SetRunObserver(nullptr, nullptr);
    // The same inversion as ns_per_triangle, over the 1,000 submesh draws of one iteration.
    state.counters["ns_per_submesh"] =
        benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    device::ClearDebugLines();
}
BENCHMARK(BM_MeshFourFrameCallSetUp)->Arg(3)->Arg(4);

} // namespace
