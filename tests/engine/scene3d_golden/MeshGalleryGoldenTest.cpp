// The placeholder title's mesh gallery drawn by every render function at fixed poses,
// pinned as hashes of the stream's runs (vertex counts and bytes): the expansion is
// integer work only, so every architecture must give these same numbers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vesk/VeskOpenGLConfig.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/TriangleStream.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/DeviceFixture.h"

namespace {

struct Runs {
    uint32_t stride = 0;
    uint64_t hash = 1469598103934665603ull;
    uint32_t count = 0;

    void Mix(uint8_t b)
    {
        hash ^= b;
        hash *= 1099511628211ull;
    }
};

// Swallows every run (no draw call), folding its vertex count and bytes into the hash.
bool HashRun(uint8_t const* buffer, uint32_t vertexCount, void* context)
{
    Runs& runs = *static_cast<Runs*>(context);
    ++runs.count;
    for (int i = 0; i < 4; ++i)
        runs.Mix(static_cast<uint8_t>(vertexCount >> (8 * i)));
    for (uint32_t i = 0; i < vertexCount * runs.stride; ++i)
        runs.Mix(buffer[i]);
    return true;
}

class MeshGalleryGoldenTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        display = OpenHeadlessDisplay(device::Model::Tablet);
        hv::TriangleStream::SetRunObserver(&HashRun, &runs);
    }
    void TearDown() override
    {
        hv::TriangleStream::SetRunObserver(nullptr, nullptr);
        display.reset();
        DeviceTest::TearDown();
    }

    std::unique_ptr<Tarvex::Vesk::VeskOpenGLConfig> display;
    Runs runs;
};

TEST_F(MeshGalleryGoldenTest, TheGalleryDrawsThePinnedStreamsAtFixedPoses)
{
    // Per mask: rest (key frame 0 alone), "Sway" at t = 0.25 (frames 0 and 1, one colour
    // array), "Pulse" at t = 0.5 (frames 2 and 3, colours blended); then the cross-fades
    // at w = 0.25 and 0.75: "Rest" into "Sway" at t 0.25 (one colour array: copied) and
    // "Sway" at t 0.25 into "Twist" at t 0.5 (four arrays: blended pose by pose).
    constexpr int kPaths = 7;
    static uint64_t const kPinned[32][kPaths] = {
#include "tests/engine/scene3d_golden/MeshGalleryGolden.inc"
    };
    hv::ModelFile model(testsupport::BuiltPath("placeholder-title/Models/MeshGallery.mmd"), 0);
    ASSERT_TRUE(model.IsLoaded());
    ASSERT_EQ(model.GetMeshCount(), 1u);
    ASSERT_EQ(model.GetKeyFrameCount(), 6u);
    hv::ModelInstance instance(&model);
    hv::MeshRenderData const* k[6];
    for (uint32_t i = 0; i < 6; ++i)
        k[i] = model.GetMeshRenderData(model.GetKeyFrame(i), 0);
    ASSERT_EQ(k[0]->m_uColours, k[1]->m_uColours) << "the sway shares the rest pose's colours";
    ASSERT_NE(k[2]->m_uColours, k[3]->m_uColours);
    ASSERT_NE(k[4]->m_uColours, k[5]->m_uColours);
    ASSERT_NE(k[0]->m_uColours, k[4]->m_uColours);
    hv::Fixed const quarter = hv::Fixed::FromRaw(0x4000), half = hv::Fixed::FromRaw(0x8000),
                    threeQuarters = hv::Fixed::FromRaw(0xC000), one = hv::Fixed::FromRaw(0x10000);
    std::vector<uint8_t> buffer(4096);
    std::string table;
    bool const print = std::getenv("MESH_GALLERY_PRINT") != nullptr;
    for (uint32_t mask = 0; mask < 32; ++mask) {
        hv::ModelSubMesh const* sub = model.GetSubMesh(model.GetMesh(0), mask);
        ASSERT_EQ(sub->m_uMaterial, mask);
        hv::MaterialInstance batch;
        batch.AddMaterial(model.GetMaterial(mask));
        std::unique_ptr<hv::RenderFunction> f = hv::RenderFunctionRegistry::Create(mask);
        uint64_t got[kPaths];
        for (int path = 0; path < kPaths; ++path) {
            runs = Runs();
            runs.stride = hv::RenderFunction::GetStride(mask);
            f->Begin(&batch, buffer.data(), 4096);
            if (path == 0)
                f->Draw(&instance, sub, k[0]);
            else if (path == 1)
                f->Draw(&instance, sub, k[0], k[1], hv::Fixed::FromRaw(0x4000));
            else if (path == 2)
                f->Draw(&instance, sub, k[2], k[3], hv::Fixed::FromRaw(0x8000));
            else if (path <= 4)
                f->Draw(&instance, sub, k[0], k[0], one, k[0], k[1], quarter, path == 3 ? quarter : threeQuarters);
            else
                f->Draw(&instance, sub, k[0], k[1], quarter, k[4], k[5], half, path == 5 ? quarter : threeQuarters);
            f->End();
            EXPECT_EQ(runs.count, mask == 31 ? 3u : 1u) << "mask " << mask;
            got[path] = runs.hash;
            if (!print) {
                EXPECT_EQ(got[path], kPinned[mask][path]) << "mask " << mask << ", path " << path;
            }
        }
        table += "    {";
        for (int path = 0; path < kPaths; ++path) {
            char word[32];
            std::snprintf(word, sizeof word, "%s0x%016llxull", path == 0 ? "" : ", ",
                          static_cast<unsigned long long>(got[path]));
            table += word;
        }
        table += "}, // " + std::to_string(mask) + "\n";
    }
    if (print)
        std::printf("%s", table.c_str());
}

} // namespace
