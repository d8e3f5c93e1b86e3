// The mix, sample for sample: pinned for in-memory sounds of every rate and setting, and
// a stream mixes exactly as its own decoded samples handed over in memory.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "Vesk/CAudioNexo.h"
#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/OggWriter.h"

using namespace Tarvex::Vesk;

namespace {

// A signal from integer steps alone (the same words on every architecture): a saw with
// a little noise, so interpolation between neighbours shows.
std::vector<int16_t> Signal(uint32_t samples, uint32_t seed)
{
    std::vector<int16_t> out(samples);
    // The seed is mixed into the starting state so that each seed gives a different noise
    // sequence; unsigned arithmetic wraps modulo 2^32, so every platform steps through the same
    // values.
    uint32_t noise = seed * 2654435761u + 1;
    for (uint32_t i = 0; i < samples; ++i) {
        noise = noise * 1664525u + 1013904223u;
        // The saw lies in -12000..11999 and the noise term (noise >> 22) - 512 in -512..511, so
        // the sum stays inside int16. For example, at i = 0 with seed 1 the saw is 97 - 12000 =
        // -11903.
        int saw = static_cast<int>((i * 517u + seed * 97u) % 24000u) - 12000;
        out[i] = static_cast<int16_t>(saw + static_cast<int>(noise >> 22) - 512);
    }
    return out;
}

uint64_t Fnv(const std::vector<int16_t>& words)
{
    // This is a 64-bit FNV-1a hash: XOR in one byte, then multiply. Each word is fed low byte
    // first, so the hash does not depend on the host's byte order.
    uint64_t h = 1469598103934665603ull;
    for (int16_t w : words) {
        for (int b = 0; b < 2; ++b) {
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(w) >> (8 * b));
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct Voice {
    uint32_t rate;
    bool stereo;
    uint32_t frames;
    uint8_t volume;
    int8_t pan;
    bool looped;
};

struct PinnedCase {
    const char* name;
    std::vector<Voice> voices;
    uint8_t master;
    // Each voice in a case is described by its rate, whether it is stereo, its frame count,
    // volume, pan and whether it loops.
    uint32_t steps; // clock steps of a 30 Hz frame
    uint64_t hash;
    const char* ends; // milliseconds after the start at which each voice's end was reported
};

class MixExactnessTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Audio state is reset on both sides of each test, so capture buffers and end records
        // never leak from one test into the next.
        device::ResetAudio();
    }
    void TearDown() override {
        device::ResetAudio();
        DeviceTest::TearDown();
    }
};

TEST_F(MixExactnessTest, InMemorySoundsMixToThePinnedSamples) {
    const PinnedCase cases[] = {
        {"mono 16 kHz", {{16000, false, 4000, 100, 0, false}}, 100, 10, 0xf79a2d52d783cb2bull, "264 "},
        {"stereo 44.1 kHz, quieter, panned left, master 80", {{44100, true, 9000, 70, -30, false}}, 80, 10,
         0x1ef57a2b9a8c651aull, "231 "},
        {"mono 22.05 kHz looped, panned right", {{22050, false, 1500, 100, 45, true}}, 100, 12,
         0x40dc5cc37eb7fda7ull, ""},
        {"stereo at the output rate", {{32000, true, 5000, 100, 0, false}}, 100, 8, 0x683d0587a88d422ull, "165 "},
        {"the lowest rate and twice the output rate",
         {{8000, false, 900, 90, 10, false}, {64000, true, 9000, 60, -5, false}}, 100, 6, 0xa6bfb5731810de55ull,
         "132 165 "},
        {"three that clip, one looped at 11.025 kHz",
         {{16000, false, 3000, 100, 0, false}, {24000, true, 7000, 100, 20, false}, {11025, false, 800, 100, -60, true}},
         100, 9, 0x93c57e956034f43dull, "198 297 "},
    };
    for (const PinnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh device audio state. Otherwise the capture and the end
        // records of earlier cases would mix into this one.
        device::ResetAudio();
        CAudioNexo audio;
        audio.SetMasterVolume(c.master);
        std::vector<std::vector<int16_t>> pcm;
        device::SetAudioCapture(true);
        const uint32_t start = device::NowMs();
        uint32_t seed = 1;
        for (const Voice& v : c.voices) {
            // The sample count is frames times channels, and seed++ gives each voice in a case its
            // own signal.
            pcm.push_back(Signal(v.frames * (v.stereo ? 2 : 1), seed++));
            // The last field is the data size in bytes, two per sample. The rate must fit in 16
            // bits, and 64000 still does.
            const tAudioHeader header{0, static_cast<uint16_t>(v.stereo ? kAudioHeaderStereo : 0),
                                      static_cast<uint16_t>(v.rate),
                                      static_cast<uint32_t>(pcm.back().size() * 2)};
            // Every voice asks for a done message so that its end shows up in the records. The
            // looped voices never end, which is why the looped case expects an empty string and
            // the three-voice case lists only two ends.
            ASSERT_NE(audio.StartAudio(header, pcm.back().data(), nullptr, v.volume, 100, v.pan, nullptr, 0,
                                       v.looped ? kAudioOptionsDoneMsg | kAudioOptionsLooped : kAudioOptionsDoneMsg),
                      kNoAudioID);
        }
        for (uint32_t s = 0; s < c.steps; ++s)
            device::AdvanceClock(testsupport::kFrameMs);
        std::vector<int16_t> mix = device::TakeAudioCapture();
        audio.StopAllAudio();
        // The capture holds interleaved stereo output, two words per output frame, for every
        // millisecond the clock was advanced.
        ASSERT_EQ(mix.size(), c.steps * testsupport::kFrameMs * device::kAudioFramesPerMs * 2);
        // On a mismatch the actual hash is printed in hex, so the pinned value can be read
        // straight off the failure.
        EXPECT_EQ(Fnv(mix), c.hash) << std::hex << "0x" << Fnv(mix);
        std::vector<device::AudioRecord> records = device::AudioRecords();
        std::string ends;
        // Each End record becomes its time in milliseconds since the voices started, followed by a
        // space. One ending voice at 264 ms gives "264 ".
        for (const device::AudioRecord& r : records)
            if (r.kind == device::AudioRecord::Kind::End)
                ends += std::to_string(r.clockMs - start) + " ";
        EXPECT_EQ(ends, c.ends);
    }
}

// The samples a decoder gives for a stream, as stereo frames.
std::vector<int16_t> Decode(const std::string& path, long& rate)
{
    OggVorbis_File vf;
    std::vector<int16_t> out;
    // On a failed open the result is empty and rate is left as the caller set it. The caller
    // treats an empty result as failure.
    if (ov_fopen(path.c_str(), &vf) != 0)
        return out;
    vorbis_info* info = ov_info(&vf, -1);
    rate = info->rate;
    const int channels = info->channels;
    int16_t buf[4096];
    for (;;) {
        int link = 0;
        // ov_read is asked for little-endian, 16-bit, signed samples. It returns a byte count: 0
        // at the end of the stream and negative on an error, and either one stops the loop.
        long got = ov_read(&vf, reinterpret_cast<char*>(buf), sizeof buf, 0, 2, 1, &link);
        if (got <= 0)
            break;
        // The byte count is turned into frames: 2 bytes per sample times the channel count.
        long frames = got / (2 * channels);
        for (long f = 0; f < frames; ++f) {
            out.push_back(buf[f * channels]);
            // A mono frame's single sample is written to both sides. With two or more channels,
            // only the first two are kept.
            out.push_back(buf[f * channels + (channels > 1 ? 1 : 0)]);
        }
    }
    ov_clear(&vf);
    return out;
}

TEST_F(MixExactnessTest, AStreamMixesExactlyAsItsDecodedSamplesInMemory) {
    struct Case {
        const char* name;
        uint32_t frames;
        int channels;
        long rate;
        bool looped;
        uint8_t volume;
        int8_t pan;
    } const cases[] = {
        {"stereo 22.05 kHz to its end", 11000, 2, 22050, false, 100, 0},
        {"mono 48 kHz looped 40 ms", 1920, 1, 48000, true, 80, 25},
        {"mono 11.025 kHz quieter", 6000, 1, 11025, false, 55, -40},
        {"stereo at the output rate, long", 40000, 2, 32000, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Root() + "/stream.ogg";
        // Every case writes the same seed-7 signal to the same path, overwriting the previous
        // case's file.
        ASSERT_TRUE(content::WriteOgg(path, Signal(c.frames * c.channels, 7), c.channels, c.rate));
        long rate = 0;
        std::vector<int16_t> decoded = Decode(path, rate);
        ASSERT_FALSE(decoded.empty());
        const tAudioOptionsFlags flags = c.looped ? kAudioOptionsDoneMsg | kAudioOptionsLooped : kAudioOptionsDoneMsg;
        const uint32_t steps = 60;

        std::vector<int16_t> mixes[2];
        std::vector<uint32_t> ends[2];
        // Pass 0 plays the file as a stream and pass 1 plays the decoded samples from memory, both
        // under the same volume, pan and flags.
        for (int memory = 0; memory < 2; ++memory) {
            device::ResetAudio();
            CAudioNexo audio;
            device::SetAudioCapture(true);
            tAudioID id;
            if (memory) {
                // The decoded samples are always stereo, so the header is stereo even for a mono
                // source.
                const tAudioHeader header{0, kAudioHeaderStereo, static_cast<uint16_t>(rate),
                                          static_cast<uint32_t>(decoded.size() * 2)};
                id = audio.StartAudio(header, decoded.data(), nullptr, c.volume, 100, c.pan, nullptr, 0, flags);
            } else {
                id = audio.StartAudio(Glib::ustring(path), c.volume, 100, c.pan, nullptr, 0, flags);
            }
            ASSERT_NE(id, kNoAudioID);
            for (uint32_t s = 0; s < steps; ++s) {
                device::AdvanceClock(testsupport::kFrameMs);
                // After every step the playing time is recorded, or 0xFFFFFFFF once the sound has
                // stopped. This lets the comparison check the whole timeline, including the step
                // at which each pass ended.
                ends[memory].push_back(audio.IsAudioPlaying(id) ? audio.GetAudioTime(id) : 0xFFFFFFFFu);
            }
            mixes[memory] = device::TakeAudioCapture();
            audio.StopAllAudio();
        }
        EXPECT_EQ(ends[0], ends[1]);
        ASSERT_EQ(mixes[0].size(), mixes[1].size());
        EXPECT_TRUE(mixes[0] == mixes[1]);
    }
}

} // namespace
