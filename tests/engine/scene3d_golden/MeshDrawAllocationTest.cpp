// No render-function draw allocates: the process's operator new counts while a flag is
// up, around batches of every class on every path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "Vesk/VeskOpenGLConfig.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/TileSubMesh.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/DeviceFixture.h"

// The replacement below pairs malloc and free by design.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Counting is on only while this is true; the test raises it just around the second pass of draws,
// so set-up and teardown allocations never count.
bool g_bCounting = false;
// Reset to zero at the start of each pass, so the value checked after the pass loop is the second
// pass's count alone.
uint64_t g_uAllocations = 0;

} // namespace

namespace {

// Every replaced operator new goes through here; the plain forms pass alignment 0, which takes the
// malloc branch.
void* Allocate(std::size_t size, std::size_t alignment)
{
    // The count is taken before any size adjustment or allocation, so a request counts even if it
    // then fails.
    if (g_bCounting)
        ++g_uAllocations;
    // A zero-byte request becomes one byte, so a successful call still gets its own non-null
    // pointer rather than whatever malloc(0) gives.
    if (size == 0)
        size = 1;
    // Requests no stricter than max_align_t are met by plain malloc, which already gives that
    // alignment.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc requires: 100 bytes
    // at alignment 64 gives (100 + 63) / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

} // namespace

// Every form is replaced, so each allocation and release pairs malloc with free.
void* operator new(std::size_t size)
{
    // A null result becomes std::bad_alloc, as the throwing form must report failure.
    if (void* p = Allocate(size, 0))
        return p;
    throw std::bad_alloc();
}
// The array form forwards to the single form, so each array allocation is counted once, not twice.
void* operator new[](std::size_t size)
{
    return operator new(size);
}
// The nothrow forms hand back Allocate's result directly, null on failure.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// Memory from both malloc and aligned_alloc is released with free, so every delete form below does
// the same and ignores any size or alignment argument.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::nothrow_t const&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::nothrow_t const&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, std::nothrow_t const&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, std::nothrow_t const&) noexcept
{
    std::free(p);
}

namespace {

class MeshDrawAllocationTest : public DeviceTest
{
};

TEST_F(MeshDrawAllocationTest, NoDrawAllocates)
{
    // Held in a local so the headless display stays open until the test ends.
    auto display = OpenHeadlessDisplay(device::Model::Tablet);
    hv::ModelFile model(testsupport::BuiltPath("placeholder-title/Models/MeshGallery.mmd"), 0);
    ASSERT_TRUE(model.IsLoaded());
    hv::ModelInstance instance(&model);
    // Render data for key frames 0 to 3, used as the poses in every draw below.
    hv::MeshRenderData const* k[4];
    for (uint32_t i = 0; i < 4; ++i)
        k[i] = model.GetMeshRenderData(model.GetKeyFrame(i), 0);
    // The 4096-byte work buffer handed to Begin with its size for every render function.
    std::vector<uint8_t> buffer(4096);
    // Zeroed per-vertex data for the tile draw: 6 entries of 36 bytes.
    std::vector<uint8_t> tile(6 * 36, 0);
    // Each mask from 0 to 31 selects a sub-mesh, a material and a render function from the
    // registry.
    for (uint32_t mask = 0; mask < 32; ++mask) {
        hv::ModelSubMesh const* sub = model.GetSubMesh(model.GetMesh(0), mask);
        hv::MaterialInstance batch;
        batch.AddMaterial(model.GetMaterial(mask));
        std::unique_ptr<hv::RenderFunction> f = hv::RenderFunctionRegistry::Create(mask);
        // The first field takes mask bit 8 as 1, bit 1 as 2 and bit 16 as 4: mask 25 (16 + 8 + 1)
        // gives 7, and mask 2 gives 0.
        hv::TileSubMesh const tileSub{((mask & 8) ? 1u : 0u) | ((mask & 1) ? 2u : 0u) | ((mask & 16) ? 4u : 0u), 2, 0,
                                      {0, 0}, 0};
        // The first pass lets the GL driver build what it keeps for this state (its
        // compiler allocates); the second is counted.
        for (int pass = 0; pass < 2; ++pass) {
            g_uAllocations = 0;
            // Only pass 1 counts; pass 0 runs the same draws uncounted.
            g_bCounting = pass == 1;
            f->Begin(&batch, buffer.data(), 4096);
            // A tile draw with no model instance, fed by the zeroed tile buffer.
            f->Draw(nullptr, &tileSub, tile.data());
            f->Draw(&instance, sub, k[0]);
            // Two poses blended at raw 0x4000, the value the gallery test calls a quarter.
            f->Draw(&instance, sub, k[0], k[1], hv::Fixed::FromRaw(0x4000));
            f->Draw(&instance, sub, k[2], k[3], hv::Fixed::FromRaw(0x8000));
            // A cross-fade between two blended pairs at raw weight 0x3000.
            f->Draw(&instance, sub, k[0], k[1], hv::Fixed::FromRaw(0x4000), k[2], k[3], hv::Fixed::FromRaw(0x8000),
                    hv::Fixed::FromRaw(0x3000));
            // The first pair repeats key frame 0 at raw 0x10000 (one), so it stands for the rest
            // pose alone.
            f->Draw(&instance, sub, k[0], k[0], hv::Fixed::FromRaw(0x10000), k[0], k[1], hv::Fixed::FromRaw(0x8000),
                    hv::Fixed::FromRaw(0x3000));
            f->End();
            // Counting stops right after End, so destroying the function or batch later is never
            // counted.
            g_bCounting = false;
        }
        // Checked once per mask after both passes, so any allocation in the counted pass is
        // reported with its mask.
        EXPECT_EQ(g_uAllocations, 0u) << "mask " << mask;
    }
}

} // namespace
