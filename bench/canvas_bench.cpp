// The paint canvas's CPU work on the tablet's 480 x 256 canvas: a fill over the whole
// canvas, and the read-back (draw, glReadPixels, conversion) after one stroke, in the
// 8888 and 4444 formats. Recorded on the x86-64 development machine (shared, under
// load, software GL): the fill about 1.07 ms (8888) and 1.17 ms (4444), the read-back
// 0.74 ms and 1.33 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "device/Device.h"
#include "engine/display/ScreenManager.h"
#include "framework/extras/Canvas.h"

namespace {

// The display, made once for every canvas benchmark (another benchmark may have made it).
void EnsureDisplay()
{
    static bool const made = [] {
        if (hv::ScreenManager::GetPtr() == nullptr) {
            device::SetModel(device::Model::Tablet);
            device::SetDebugEcho(false);
            hv::ScreenManager::Create();
        }
        return true;
    }();
    (void)made;
}

hv::PixelFormat::ePixelFormat FormatOf(benchmark::State const& state)
{
    return state.range(0) == 0 ? hv::PixelFormat::eRGBA8888 : hv::PixelFormat::eRGBA4444;
}

void BM_CanvasFillWholeCanvas(benchmark::State& state)
{
    EnsureDisplay();
    hvfw::Canvas canvas(FormatOf(state), hv::TextureFormat::eRGBA);
    canvas.Initialize(512, 256);
    hv::Vector3 const colours[2] = {hv::Vector3(), hv::Vector3(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0))};
    int i = 0;
    for (auto _ : state) {
        canvas.FloodFill(hv::Vector2(hv::Fixed(240), hv::Fixed(128)), colours[i], colours[1 - i]);
        i = 1 - i;
    }
    state.counters["texels"] = double(canvas.GetFillCount());
}
BENCHMARK(BM_CanvasFillWholeCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CanvasCaptureAfterStroke(benchmark::State& state)
{
    EnsureDisplay();
    hvfw::Canvas canvas(FormatOf(state), hv::TextureFormat::eRGBA);
    canvas.Initialize(512, 256);
    hv::Vector3 const white(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    for (auto _ : state) {
        state.PauseTiming();
        canvas.BeginPaint();
        canvas.DrawLine(hv::Vector3(hv::Fixed(20), hv::Fixed(20), hv::Fixed()),
                        hv::Vector3(hv::Fixed(300), hv::Fixed(200), hv::Fixed()), hv::Fixed(8), white, hv::Fixed(1),
                        false);
        canvas.EndPaint();
        state.ResumeTiming();
        canvas.CaptureBuffer();
    }
}
BENCHMARK(BM_CanvasCaptureAfterStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
