// Streamed Ogg Vorbis sounds through the device's mixer, under the manual clock.
// Promises:
// - a stream starts exactly when the decoder opens it and its rate is one the mixer
//   plays; a playable decoder's stream at another rate is refused with one line;
// - a started stream mixes exactly as the clock goes, its time never runs ahead of the
//   mix, and it ends (once, with one end record) or plays on until stopped.
// The mutator keeps every page's checksum right, so damage reaches the Vorbis headers
// and packets instead of stopping at the page check.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "Vesk/CAudioNexo.h"
#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/OggWriter.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using fuzz::Require;
using namespace Tarvex::Vesk;

const uint32_t kStepMs = 100;
const uint32_t kMaxMs = 2000;

// The rate the decoder reads from the stream, 0 when it does not open it.
long DecoderRate(std::string const& path)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return 0;
    vorbis_info* info = ov_info(&vf, -1);
    long const rate = info != nullptr && info->channels > 0 ? info->rate : 0;
    ov_clear(&vf);
    return rate;
}

size_t Count(std::vector<device::AudioRecord> const& records, device::AudioRecord::Kind kind, uint32_t id)
{
    size_t n = 0;
    for (device::AudioRecord const& r : records)
        n += r.kind == kind && r.id == id ? 1 : 0;
    return n;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    // Half the time the damage stays inside one page's body, so the pages keep their
    // shape and the packets inside them change.
    std::vector<content::OggPageSpan> const pages = content::FindOggPages(data, size);
    if ((seed & 1) != 0 && !pages.empty()) {
        content::OggPageSpan const& page = pages[(seed >> 1) % pages.size()];
        if (page.bodyLen > 0)
            LLVMFuzzerMutate(data + page.at + page.headerLen, page.bodyLen, page.bodyLen);
    } else {
        size = LLVMFuzzerMutate(data, size, maxSize);
    }
    content::SetOggChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    static bool const manual = [] {
        fuzz::FuzzDevice::Begin();
        device::SetClockMode(device::ClockMode::Manual);
        return true;
    }();
    (void)manual;
    fuzz::FuzzDevice::Begin();
    device::ResetAudio();
    device::SetAudioCapture(true);
    std::string const& path = fuzz::WriteInput(data, size);
    bool const looped = size % 2 != 0;

    long const rate = DecoderRate(path);
    bool const playable = rate >= 8000 && rate <= 192000;
    CAudioNexo audio;
    tAudioID const id = audio.StartAudio(Glib::ustring(path), 100, 0, 0, nullptr, 0,
                                         kAudioOptionsDoneMsg | (looped ? kAudioOptionsLooped : 0));
    Require((id != kNoAudioID) == playable);
    if (id == kNoAudioID) {
        Require(!audio.IsAudioPlaying() && device::ActiveAudioCount() == 0);
        // A stream that will not decode, or whose rate is refused, is named once.
        Require(device::DebugLines().size() == 1u);
        return 0;
    }

    uint32_t mixed = 0;
    uint32_t time = 0;
    while (mixed < kMaxMs && audio.IsAudioPlaying(id)) {
        device::AdvanceClock(kStepMs);
        mixed += kStepMs;
        uint32_t const now = audio.GetAudioTime(id);
        Require(now >= time || now == 0);
        Require(now <= mixed + 1);
        time = now;
    }
    bool const ended = !audio.IsAudioPlaying(id);
    audio.StopAudio(id);
    Require(device::TakeAudioCapture().size() == static_cast<size_t>(mixed) * device::kAudioFramesPerMs * 2);
    std::vector<device::AudioRecord> const records = device::AudioRecords();
    Require(Count(records, device::AudioRecord::Kind::Start, id) == 1);
    Require(Count(records, device::AudioRecord::Kind::End, id) == (ended ? 1u : 0u));
    Require(Count(records, device::AudioRecord::Kind::Stop, id) == (ended ? 0u : 1u));
    Require(device::ActiveAudioCount() == 0);
    return 0;
}
