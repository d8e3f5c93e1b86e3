// Timings of tile-animation loading and of the 2D batch, on the headless display:
// a 64-frame animation loaded whole (one texture) or per frame, a per-frame animation
// switching frames, 500 sprites batched into one frame, and an animation engine of 500
// playing animations updated and drawn each frame.

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "device/Device.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/RenderBuffer2D.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimFrame.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/HashString.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// A title folder with the animations, the display and the search paths, made once.
class BenchTitle {
public:
    static BenchTitle& Get()
    {
        static BenchTitle title;
        return title;
    }

    std::string const& Name(bool perFrame) const { return perFrame ? m_sPerFrame : m_sOneTexture; }

private:
    BenchTitle() : m_sOneTexture("Bench64"), m_sPerFrame("Bench64PerFrame")
    {
        char folder[] = "/tmp/hv-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        m_sRoot = folder;
        std::string const& root = m_sRoot;
        device::SetRoot(root);
        device::SetTitleFolder(root);
        device::SetClockMode(device::ClockMode::Manual);
        device::SetDebugEcho(false);
        // 64 frames of 64 x 64 pixels, four tiles each; big frames do not fit one texture.
        content::PlaceholderAnim::Write(root + "/AnimData", {m_sOneTexture, {{"Loop", 64}}, 64, 64, {}, {}, {}, {}});
        content::PlaceholderAnim::Write(root + "/AnimData", {m_sPerFrame, {{"Loop", 64}}, 256, 256, {}, {}, {}, {}});
        hv::ScreenManager::Create();
        hv::PathRegistry::Create();
    }

    ~BenchTitle()
    {
        hv::PathRegistry::Destroy();
        hv::ScreenManager::Destroy();
        std::error_code ignored;
        std::filesystem::remove_all(m_sRoot, ignored);
    }

    std::string m_sRoot;
    std::string m_sOneTexture;
    std::string m_sPerFrame;
};

void BM_LoadAnimation64(benchmark::State& state)
{
    std::string const& name = BenchTitle::Get().Name(state.range(0) != 0);
    for (auto _ : state) {
        hv::TileAnimData data(name.c_str(), false, false);
        benchmark::DoNotOptimize(data.GetNumSequences());
    }
    device::ClearDebugLines();
}
BENCHMARK(BM_LoadAnimation64)->ArgName("perFrame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each iteration shows the next frame: read, unpack and upload one 256 x 256 frame.
void BM_PerFrameFrameChange(benchmark::State& state)
{
    hv::TileAnimData data(BenchTitle::Get().Name(true).c_str(), state.range(0) != 0, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    uint16_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(holder->LoadFrame(0, frame));
        frame = static_cast<uint16_t>((frame + 1) % 64);
    }
    device::ClearDebugLines();
}
BENCHMARK(BM_PerFrameFrameChange)->ArgName("inMemory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 500 sprites of the one-texture animation, each on its own frame and place, four tiles
// a sprite, appended to one batch and flushed: 12,000 vertices in one texture run.
void BM_Batch500Sprites(benchmark::State& state)
{
    hv::TileAnimData data(BenchTitle::Get().Name(false).c_str(), false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    uint8_t const tile = data.GetHeader().m_uTileWidth;
    hv::RenderBuffer2D buffer;
    for (auto _ : state) {
        for (int sprite = 0; sprite < 500; ++sprite) {
            holder->LoadFrame(0, static_cast<uint16_t>(sprite % 64));
            buffer.SetTexture(holder->GetTexture());
            hv::Fixed const left(sprite % 25 * 16), top(sprite / 25 * 12);
            for (; holder->HasLayer(); holder->NextLayer()) {
                hv::TexFile::FrameLayer const layer = holder->GetLayer();
                for (uint32_t i = 0; i < layer.GetTileCount(); ++i) {
                    hv::Fixed const x = left + hv::Fixed(layer.GetTileX(i)), y = top + hv::Fixed(layer.GetTileY(i));
                    hv::Fixed const u = layer.GetTileU(i), v = layer.GetTileV(i);
                    hv::Fixed const du = holder->GetTileUSize(), dv = holder->GetTileVSize();
                    buffer.AddQuad({x, y, 0, u, v, {255, 255, 255, 255}},
                                   {x + hv::Fixed(tile), y, 0, u + du, v, {255, 255, 255, 255}},
                                   {x, y + hv::Fixed(tile), 0, u, v + dv, {255, 255, 255, 255}},
                                   {x + hv::Fixed(tile), y + hv::Fixed(tile), 0, u + du, v + dv, {255, 255, 255, 255}});
                }
            }
        }
        buffer.Flush();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Batch500Sprites)->Unit(benchmark::kMicrosecond);

// 500 looping animations of the one-texture animation, each on its own frame, spread
// over the tablet's screen at 500 depths. Placement: 0 all on screen; 1 every other one
// outside the screen rectangle, so culled; 2 all on screen but behind the projection's
// near plane, so GL clips every triangle and what is left is the engine's own work and
// the driver's vertex work. Each iteration is one frame of a 30 frames a second title:
// Update(33), then Draw (and glFinish, so the GL work counts).
class Engine500 {
public:
    explicit Engine500(int placement) : m_Data(BenchTitle::Get().Name(false).c_str(), false, false)
    {
        m_Engine.m_ScreenRect = hv::Rectangle(0, 0, 480, 272);
        for (int i = 0; i < 500; ++i) {
            m_Animations.push_back(m_Data.CreateCellAnimation());
            hv::TileAnimation& a = *m_Animations.back();
            a.SetLoop(true);
            a.Play(hv::HashString("Loop"), i % 64);
            hv::Fixed const x(i % 25 * 18), y(i / 25 * 12);
            hv::Fixed const depth(placement == 2 ? -1 - i : i);
            a.SetPosition(placement == 1 && i % 2 != 0 ? x + hv::Fixed(1000) : x, y, depth);
            m_Engine.AddAnimation(&a);
        }
        hv::ApplyOrthographicProjection(hv::ScreenManager::Get(), hv::Fixed(0), hv::Fixed(-1000));
        glLoadIdentity();
    }

    hv::AnimationEngine m_Engine;

private:
    hv::TileAnimData m_Data;
    std::vector<std::unique_ptr<hv::TileAnimation>> m_Animations;
};

void BM_Engine500Update(benchmark::State& state)
{
    Engine500 scene(0);
    for (auto _ : state)
        scene.m_Engine.Update(33);
    state.SetItemsProcessed(state.iterations() * 500);
    device::ClearDebugLines();
}
BENCHMARK(BM_Engine500Update)->Unit(benchmark::kMicrosecond);

void BM_Engine500Frame(benchmark::State& state)
{
    Engine500 scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.m_Engine.Update(33);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.m_Engine.Draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    device::ClearDebugLines();
}
BENCHMARK(BM_Engine500Frame)->ArgName("placement")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
