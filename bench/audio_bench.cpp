// The device stand-in's mixer: the cost of one mixed second (32,000 stereo frames)
// with 1, 4 and 8 voices playing, as the title's frames drive it under the manual clock.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "Vesk/CAudioNexo.h"
#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace {

using namespace Tarvex::Vesk;

// The rates and layouts a title hands over: voice clips, music, effects.
struct VoiceKind {
    uint32_t rate;
    bool stereo;
};
const VoiceKind kKinds[] = {{22050, false}, {44100, true}, {16000, false}, {32000, true}};

// One second of the mix, stepped as 30 frames of 33 ms and one of 10.
void MixOneSecond()
{
    for (int f = 0; f < 30; ++f)
        device::AdvanceClock(33);
    device::AdvanceClock(10);
}

void BM_MixMemoryVoices(benchmark::State& state)
{
    device::SetDebugEcho(false);
    device::SetClockMode(device::ClockMode::Manual);
    device::ResetAudio();
    const int voices = static_cast<int>(state.range(0));
    std::vector<std::vector<int16_t>> pcm;
    pcm.reserve(voices);
    CAudioNexo audio;
    for (int v = 0; v < voices; ++v) {
        const VoiceKind& k = kKinds[v % 4];
        std::vector<int16_t> tone = content::Tone(k.rate, k.rate, 220.0 + 110.0 * v);
        if (k.stereo) {
            std::vector<int16_t> both;
            for (int16_t s : tone) {
                both.push_back(s);
                both.push_back(static_cast<int16_t>(-s));
            }
            tone.swap(both);
        }
        pcm.push_back(tone);
        const tAudioHeader header{0, static_cast<uint16_t>(k.stereo ? kAudioHeaderStereo : 0), static_cast<uint16_t>(k.rate),
                                  static_cast<uint32_t>(pcm.back().size() * 2)};
        audio.StartAudio(header, pcm.back().data(), nullptr, static_cast<tAudioVolume>(v == 0 ? 100 : 70), 100,
                         static_cast<tAudioPan>(v * 10 - 30), nullptr, 0, kAudioOptionsDoneMsg | kAudioOptionsLooped);
    }
    for (auto _ : state)
        MixOneSecond();
    state.counters["voices"] = voices;
    state.SetLabel("per mixed second");
    audio.StopAllAudio();
    device::ResetAudio();
}
BENCHMARK(BM_MixMemoryVoices)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One streamed clip at 22.05 kHz, at full volume (the samples go in as they are) or at 80:
// the decoder's share shows beside the mixer's.
void BM_MixStreamedVoice(benchmark::State& state)
{
    device::SetDebugEcho(false);
    device::SetClockMode(device::ClockMode::Manual);
    device::ResetAudio();
    char folder[] = "/tmp/audio_bench.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/clip.ogg";
    content::WriteOgg(path, content::Tone(22050 * 2, 22050, 330.0), 1, 22050);
    CAudioNexo audio;
    audio.StartAudio(Glib::ustring(path), static_cast<tAudioVolume>(state.range(0)), 100, 0, nullptr, 0,
                     kAudioOptionsDoneMsg | kAudioOptionsLooped);
    for (auto _ : state)
        MixOneSecond();
    state.SetLabel("per mixed second");
    audio.StopAllAudio();
    device::ResetAudio();
    std::remove(path.c_str());
    rmdir(folder);
}
BENCHMARK(BM_MixStreamedVoice)->Arg(100)->Arg(80)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
