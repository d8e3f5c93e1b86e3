// The device's audio module: timing of ends under the manual clock, the mix, the sink.
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Vesk/CAudioNexo.h"
#include "Vesk/CEventNexo.h"
#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

using namespace Tarvex::Vesk;

namespace {

// Records every audio event with the thread it came on.
class RecordingListener : public IEventListener {
public:
    // The listener subscribes to one event type or group mask, all audio events by default. Notify
    // can run on a device thread, so each vector is read and written under the mutex, and the
    // accessors return copies.
    explicit RecordingListener(tEventType type = kAllAudioEvents) : IEventListener(&type, 1) {}
    tEventStatus Notify(const IEventMessage& message) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // This cast relies on the listener only being notified for audio event types.
        const CAudioEventMessage& m = static_cast<const CAudioEventMessage&>(message);
        m_ids.push_back(m.GetAudioID());
        m_payloads.push_back(m.GetPayload());
        m_threads.push_back(std::this_thread::get_id());
        return kEventStatusOK;
    }
    std::vector<tAudioID> Ids() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ids;
    }
    std::vector<tAudioPayload> Payloads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_payloads;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::vector<tAudioID> m_ids;
    std::vector<tAudioPayload> m_payloads;
    std::vector<std::thread::id> m_threads;
};

class AudioTest : public DeviceTest {
protected:
    // Audio is reset on both sides of each test, so no playing sound or capture carries into the
    // next test.
    void SetUp() override {
        DeviceTest::SetUp();
        device::ResetAudio();
    }
    void TearDown() override {
        device::ResetAudio();
        DeviceTest::TearDown();
    }

    // Mono 16 kHz PCM of ms milliseconds, every sample = value.
    static std::vector<int16_t> Constant(uint32_t ms, int16_t value) {
        return std::vector<int16_t>(ms * 16, value);
    }
    static tAudioHeader Header(const std::vector<int16_t>& s) {
        // The fields are offset 0, flags 0 (mono), rate 16000, and data size in bytes, which is
        // two bytes per sample.
        return tAudioHeader{0, 0, 16000, static_cast<uint32_t>(s.size() * 2)};
    }
};

TEST_F(AudioTest, MemorySoundEndsExactlyOnceOnTimeFromADeviceThread) {
    RecordingListener listener;
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(100, 1000);
    // The arguments are volume 100, priority 100 and pan 0, then the listener and payload 7, which
    // the end event carries back.
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &listener, 7, kAudioOptionsDoneMsg);
    ASSERT_NE(id, kNoAudioID);
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    EXPECT_TRUE(audio.IsAudioPlaying());

    // A 100 ms sound is still playing at 99 ms and has time 99. The next millisecond must deliver
    // exactly one end before AdvanceClock returns, on a thread other than the test's.
    device::AdvanceClock(99);
    EXPECT_TRUE(listener.Ids().empty());
    EXPECT_EQ(audio.GetAudioTime(id), 99u);
    device::AdvanceClock(1);
    ASSERT_EQ(listener.Ids(), std::vector<tAudioID>{id});
    EXPECT_EQ(listener.Payloads(), std::vector<tAudioPayload>{7});
    EXPECT_NE(listener.Threads()[0], std::this_thread::get_id());
    EXPECT_FALSE(audio.IsAudioPlaying(id));
    EXPECT_FALSE(audio.IsAudioPlaying());

    // Further clock steps and a SyncAudio must not produce a second end.
    device::AdvanceClock(1000);
    device::SyncAudio();
    EXPECT_EQ(listener.Ids().size(), 1u);
}

TEST_F(AudioTest, StoppedSoundsNeverReportAnEnd) {
    RecordingListener listener;
    // A listener given to the constructor is used for sounds started without one.
    CAudioNexo audio(&listener);
    std::vector<int16_t> pcm = Constant(50, 1000);
    tAudioID a = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    tAudioID b = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    tAudioID c = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    device::AdvanceClock(10);
    // Sound a is stopped at 10 ms and never reports. Sounds b and c end at 50 ms and report in the
    // order they were started.
    audio.StopAudio(a);
    device::AdvanceClock(100);
    // b ended through the default listener; a never reports.
    EXPECT_EQ(listener.Ids(), (std::vector<tAudioID>{b, c}));
    audio.StopAudio(b);  // already ended: harmless
    tAudioID d = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    // StopAllAudio silences d without any end event, so the count stays at 2.
    audio.StopAllAudio();
    device::AdvanceClock(100);
    EXPECT_EQ(listener.Ids().size(), 2u);
    EXPECT_FALSE(audio.IsAudioPlaying(d));
}

TEST_F(AudioTest, LoopingSoundRunsUntilStopped) {
    RecordingListener listener;
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(20, 1000);
    // With option flags 3, the 20 ms sound is still playing at 500 ms. Its time counts all the
    // milliseconds played, not the position within the sound.
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &listener, 0x40000000, 3);
    device::AdvanceClock(500);
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    EXPECT_EQ(audio.GetAudioTime(id), 500u);
    // After this stop, no end is reported.
    audio.StopAudio(id, false);
    device::AdvanceClock(100);
    EXPECT_TRUE(listener.Ids().empty());
}

TEST_F(AudioTest, PausedSoundAndPausedSystemHoldTheirPlace) {
    RecordingListener listener;
    CAudioNexo audio(&listener);
    std::vector<int16_t> pcm = Constant(100, 1000);
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    device::AdvanceClock(40);
    // A paused sound keeps its time at 40 ms and still counts as playing.
    audio.PauseAudio(id);
    device::AdvanceClock(1000);
    EXPECT_EQ(audio.GetAudioTime(id), 40u);
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    audio.ResumeAudio(id);
    device::AdvanceClock(30);
    // After 30 more ms the time is 70, and pausing the whole system freezes it there as well.
    // After resuming, 29 ms reach 99 with no end, and 1 more ms ends the sound at 100 ms of play.
    audio.PauseAudioSystem();
    device::AdvanceClock(1000);
    EXPECT_EQ(audio.GetAudioTime(id), 70u);
    audio.ResumeAudioSystem();
    device::AdvanceClock(29);
    EXPECT_TRUE(listener.Ids().empty());
    device::AdvanceClock(1);
    EXPECT_EQ(listener.Ids(), std::vector<tAudioID>{id});
}

TEST_F(AudioTest, ParametersReadBackAndIdZeroIsHarmless) {
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(100, 1000);
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 80, 90, -5);
    EXPECT_EQ(audio.GetAudioVolume(id), 80);
    EXPECT_EQ(audio.GetAudioPriority(id), 90);
    EXPECT_EQ(audio.GetAudioPan(id), -5);
    audio.SetAudioVolume(id, 255);
    audio.SetAudioPriority(id, 200);
    audio.SetAudioPan(id, -128);
    EXPECT_EQ(audio.GetAudioVolume(id), 255);
    EXPECT_EQ(audio.GetAudioPriority(id), 200);
    EXPECT_EQ(audio.GetAudioPan(id), -128);

    // The ids 0, 0xFFFFFFFF and one never issued are ignored by every setter. They read back as
    // volume 0, time 0 and not playing, and the real sound is left untouched.
    for (tAudioID none : {tAudioID(0), tAudioID(0xFFFFFFFF), id + 1000}) {
        audio.SetAudioVolume(none, 50);
        audio.SetAudioPan(none, 50);
        audio.PauseAudio(none);
        audio.ResumeAudio(none);
        audio.StopAudio(none);
        EXPECT_EQ(audio.GetAudioVolume(none), 0);
        EXPECT_EQ(audio.GetAudioTime(none), 0u);
        EXPECT_FALSE(audio.IsAudioPlaying(none));
    }
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    // The master volume is clamped to 100, so 150 reads back as 100.
    audio.SetMasterVolume(150);
    EXPECT_EQ(audio.GetMasterVolume(), 100);
    audio.SetMasterVolume(30);
    EXPECT_EQ(audio.GetMasterVolume(), 30);
}

TEST_F(AudioTest, RefusesWhatItCannotPlay) {
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(10, 1);
    // Each of these is refused: a zero data size, a rate of 0, a rate below 8000, null data, a
    // missing file, a file that is not Vorbis, and an empty path. Afterwards no sound may be
    // active.
    tAudioHeader empty{0, 0, 16000, 0};
    tAudioHeader noRate{0, 0, 0, 20};
    tAudioHeader slowRate{0, 0, 7999, 20};
    EXPECT_EQ(audio.StartAudio(empty, pcm.data(), nullptr, 100, 100, 0), kNoAudioID);
    EXPECT_EQ(audio.StartAudio(noRate, pcm.data(), nullptr, 100, 100, 0), kNoAudioID);
    EXPECT_EQ(audio.StartAudio(slowRate, pcm.data(), nullptr, 100, 100, 0), kNoAudioID);
    EXPECT_EQ(audio.StartAudio(Header(pcm), nullptr, nullptr, 100, 100, 0), kNoAudioID);
    EXPECT_EQ(audio.StartAudio(Glib::ustring(Root() + "/missing.ogg"), 100, 100, 0), kNoAudioID);
    std::string notOgg = WriteFile("Audio/bad.ogg", "this is not a vorbis stream");
    EXPECT_EQ(audio.StartAudio(Glib::ustring(notOgg), 100, 100, 0), kNoAudioID);
    EXPECT_EQ(audio.StartAudio(Glib::ustring(""), 100, 100, 0), kNoAudioID);
    EXPECT_EQ(device::ActiveAudioCount(), 0u);
}

// Each case: sound volume, pan, master volume -> expected left and right output
// for a constant input of 10000.
struct MixCase {
    uint8_t volume;
    int8_t pan;
    uint8_t master;
    int16_t left;
    int16_t right;
};

TEST_F(AudioTest, MixAppliesVolumePanAndMaster) {
    // Worked cases for the mix. Volume scales the input linearly and is clamped at 100, so 200
    // behaves like 100. Pan 100 silences the left, pan 50 halves it (10000 to 5000), and 127 acts
    // like 100. Master volume 50 halves both sides.
    const MixCase cases[] = {
        {100, 0, 100, 10000, 10000}, {50, 0, 100, 5000, 5000},  {100, 100, 100, 0, 10000},
        {100, -100, 100, 10000, 0},  {100, 50, 100, 5000, 10000}, {100, 0, 50, 5000, 5000},
        {200, 0, 100, 10000, 10000}, {0, 0, 100, 0, 0},          {100, 127, 100, 0, 10000},
    };
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(100, 10000);
    for (const MixCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << int(c.volume) << " pan " << int(c.pan) << " master "
                                        << int(c.master));
        audio.SetMasterVolume(c.master);
        // Capture is on only around this one sound. Ten milliseconds give 10 * kAudioFramesPerMs
        // stereo frames, and indices 100 and 101 are frame 50, left and right.
        device::SetAudioCapture(true);
        tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, c.volume, 100, c.pan);
        device::AdvanceClock(10);
        std::vector<int16_t> mix = device::TakeAudioCapture();
        device::SetAudioCapture(false);
        audio.StopAudio(id);
        ASSERT_EQ(mix.size(), 10u * device::kAudioFramesPerMs * 2);
        EXPECT_EQ(mix[100], c.left);
        EXPECT_EQ(mix[101], c.right);
    }
}

// A module may hand over a whole file image whose samples start at an odd offset; they
// play as written (read at any address, never as misaligned 16-bit words).
TEST_F(AudioTest, SamplesAtAnOddOffsetPlayAsWritten) {
    struct Case {
        uint32_t offset;
        bool stereo;
    } const cases[] = {{1, false}, {3, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << (c.stereo ? " stereo" : " mono"));
        // At the output rate, one source frame is one output frame: no interpolation.
        const uint32_t frames = 64;
        const uint32_t channels = c.stereo ? 2 : 1;
        std::vector<int16_t> words(frames * channels);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<int16_t>((i % 2 ? -1 : 1) * static_cast<int>(300 * i + 7));
        // Word storage keeps the block itself aligned; the samples sit offset bytes in.
        std::vector<int16_t> storage(words.size() + 4);
        uint8_t* image = reinterpret_cast<uint8_t*>(storage.data());
        std::memcpy(image + c.offset, words.data(), words.size() * 2);
        // The header's offset field points at the shifted samples, and the flags mark the data as
        // stereo or mono.
        const tAudioHeader header{c.offset, static_cast<uint16_t>(c.stereo ? kAudioHeaderStereo : 0),
                                  device::kAudioOutputRate, static_cast<uint32_t>(words.size() * 2)};

        CAudioNexo audio;
        device::SetAudioCapture(true);
        ASSERT_NE(audio.StartAudio(header, storage.data(), nullptr, 100, 100, 0), kNoAudioID);
        device::AdvanceClock(2);
        std::vector<int16_t> mix = device::TakeAudioCapture();
        device::SetAudioCapture(false);
        ASSERT_EQ(mix.size(), 2u * frames);
        for (uint32_t f = 0; f < frames; ++f) {
            // A mono source feeds the same word to both channels. A stereo source feeds word 2f to
            // the left and word 2f+1 to the right.
            EXPECT_EQ(mix[2 * f], words[f * channels]) << "frame " << f;
            EXPECT_EQ(mix[2 * f + 1], words[f * channels + channels - 1]) << "frame " << f;
        }
    }
}

// The two 20000 signals add to 40000, which is clipped to 32767. The 10 ms sound has ended by 15
// ms, where index 15*32*2 lands, so only 20000 remains.
TEST_F(AudioTest, TwoSoundsAddAndClip) {
    CAudioNexo audio;
    std::vector<int16_t> a = Constant(20, 20000), b = Constant(10, 20000);
    device::SetAudioCapture(true);
    audio.StartAudio(Header(a), a.data(), nullptr, 100, 100, 0);
    audio.StartAudio(Header(b), b.data(), nullptr, 100, 100, 0);
    device::AdvanceClock(20);
    std::vector<int16_t> mix = device::TakeAudioCapture();
    ASSERT_EQ(mix.size(), 20u * 32 * 2);
    EXPECT_EQ(mix[0], 32767);              // 40000 clipped
    EXPECT_EQ(mix[15 * 32 * 2], 20000);    // after the short one ended
}

// 11025 samples at 22050 Hz make 500 ms, and each sample is doubled into both channels.
TEST_F(AudioTest, StreamedOggPlaysToItsEnd) {
    // Half a second at 22050 Hz, stereo.
    std::vector<int16_t> tone = content::Tone(11025, 22050, 440.0);
    std::vector<int16_t> stereo;
    for (int16_t s : tone) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    std::string path = Root() + "/Title/Audio/tone.ogg";
    ASSERT_TRUE(content::WriteOgg(path, stereo, 2, 22050));

    RecordingListener listener;
    CAudioNexo audio;
    // Relative stream names are looked up under the resource path, which reads back exactly as it
    // was set.
    audio.SetAudioResourcePath(Glib::ustring(Root() + "/Title/Audio/"));
    EXPECT_EQ(audio.GetAudioResourcePath().raw(), Root() + "/Title/Audio/");
    device::SetAudioCapture(true);
    tAudioID id = audio.StartAudio(Glib::ustring("tone.ogg"), 100, 100, 0, &listener);
    ASSERT_NE(id, kNoAudioID);
    device::AdvanceClock(499);
    EXPECT_TRUE(listener.Ids().empty());
    EXPECT_EQ(audio.GetAudioTime(id), 498u);  // 22050 Hz frames, truncated to ms
    // The end must arrive within two more milliseconds, no later than 501 ms.
    device::AdvanceClock(2);
    EXPECT_EQ(listener.Ids(), std::vector<tAudioID>{id});
    std::vector<int16_t> mix = device::TakeAudioCapture();
    int peak = 0;
    for (int16_t s : mix) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 6000);  // the tone was decoded and mixed, not silence

    // The record log holds a Start carrying the resolved full path, then an End.
    std::vector<device::AudioRecord> records = device::AudioRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, device::AudioRecord::Kind::Start);
    EXPECT_EQ(records[0].source, path);
    EXPECT_EQ(records[1].kind, device::AudioRecord::Kind::End);
}

// A stream whose header claims a rate outside what the mixer plays is refused with a
// line naming the file; the edges of the range play.
TEST_F(AudioTest, StreamRatesOutsideTheRangeAreRefused) {
    struct Case {
        uint32_t rate;
        bool plays;
    };
    // The rates 8000 and 192000 are the inclusive edges and play; anything outside is refused with
    // one debug line. Each pass rewrites the file and then patches its header rate.
    const Case cases[] = {{7999, false}, {8000, true}, {192000, true}, {192001, false}, {0x7FFFFFFF, false}};
    const std::string path = Root() + "/rate.ogg";
    CAudioNexo audio;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(content::WriteOgg(path, content::Tone(1600, 16000, 440.0), 1, 16000));
        ASSERT_TRUE(content::RewriteOggRate(path, c.rate));
        device::ClearDebugLines();
        // The stream is looped, so an accepted one is still playing at 50 ms.
        tAudioID id = audio.StartAudio(Glib::ustring(path), 100, 100, 0, nullptr, 0,
                                       kAudioOptionsDoneMsg | kAudioOptionsLooped);
        std::vector<std::string> lines = device::DebugLines();
        if (c.plays) {
            EXPECT_NE(id, kNoAudioID);
            EXPECT_TRUE(lines.empty());
            device::AdvanceClock(50);
            EXPECT_TRUE(audio.IsAudioPlaying(id));
            audio.StopAudio(id);
        } else {
            EXPECT_EQ(id, kNoAudioID);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "Audio " + path + ": sample rate " + std::to_string(c.rate) +
                                    " Hz is outside 8000..192000 Hz\n");
        }
    }
}

// A looped stream of a few frames at the top rate would rewind thousands of times a
// chunk under the mixer's lock: it is stopped with a line, and the rest of the mix
// goes on. A short loop of ordinary length keeps looping.
TEST_F(AudioTest, LoopTooShortToDecodeInTimeIsStopped) {
    const std::string tiny = Root() + "/tiny.ogg";
    const std::string shortLoop = Root() + "/short.ogg";
    // The tiny stream is 4 samples whose header claims 192000 Hz. The short stream is 320 samples
    // at 16 kHz, which is 20 ms.
    ASSERT_TRUE(content::WriteOgg(tiny, std::vector<int16_t>(4, 1000), 1, 16000));
    ASSERT_TRUE(content::RewriteOggRate(tiny, 192000));
    ASSERT_TRUE(content::WriteOgg(shortLoop, content::Tone(320, 16000, 440.0), 1, 16000));  // 20 ms
    RecordingListener listener;
    CAudioNexo audio;
    const tAudioOptionsFlags looped = kAudioOptionsDoneMsg | kAudioOptionsLooped;
    tAudioID tinyId = audio.StartAudio(Glib::ustring(tiny), 100, 100, 0, &listener, 0, looped);
    tAudioID shortId = audio.StartAudio(Glib::ustring(shortLoop), 100, 100, 0, &listener, 0, looped);
    ASSERT_NE(tinyId, kNoAudioID);
    ASSERT_NE(shortId, kNoAudioID);
    device::ClearDebugLines();
    device::AdvanceClock(500);
    // Only the tiny loop is stopped and reports an end, with one line starting "Audio <path>: ".
    // The 20 ms loop keeps counting to 500 ms.
    EXPECT_EQ(listener.Ids(), std::vector<tAudioID>{tinyId});
    EXPECT_TRUE(audio.IsAudioPlaying(shortId));
    EXPECT_EQ(audio.GetAudioTime(shortId), 500u);
    std::vector<std::string> lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Audio " + tiny + ": ", 0), 0u) << lines[0];
    audio.StopAllAudio();
}

// A pipe named like a stream is not opened: the decoder would wait on it forever.
TEST_F(AudioTest, StreamThatIsNoPlainFileIsRefused) {
    const std::string fifo = Root() + "/pipe.ogg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CAudioNexo audio;
    EXPECT_EQ(audio.StartAudio(Glib::ustring(fifo), 100, 100, 0), kNoAudioID);
    // A directory is refused in the same way as the pipe.
    EXPECT_EQ(audio.StartAudio(Glib::ustring(Root()), 100, 100, 0), kNoAudioID);
}

// A relative name is tried first under the resource path and then from the working folder. "b.ogg"
// is found in neither place, so nothing starts.
TEST_F(AudioTest, RelativeStreamPathsTryTheResourcePathThenTheWorkingFolder) {
    std::vector<int16_t> tone = content::Tone(1600, 16000, 440.0);
    std::string underResource = Root() + "/Title/Audio/a.ogg";
    std::string elsewhere = Root() + "/Elsewhere/b.ogg";
    ASSERT_TRUE(content::WriteOgg(underResource, tone, 1, 16000));
    ASSERT_TRUE(content::WriteOgg(elsewhere, tone, 1, 16000));
    CAudioNexo audio;
    audio.SetAudioResourcePath(Glib::ustring(Root() + "/Title/Audio/"));
    struct Case {
        std::string path;
        std::string source;  // "": nothing starts
    };
    const Case cases[] = {
        {"a.ogg", underResource},
        {std::filesystem::relative(elsewhere).string(), elsewhere},
        {"b.ogg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        device::ClearAudioRecords();
        tAudioID id = audio.StartAudio(Glib::ustring(c.path), 100, 100, 0);
        if (c.source.empty()) {
            EXPECT_EQ(id, kNoAudioID);
            continue;
        }
        ASSERT_NE(id, kNoAudioID);
        std::vector<device::AudioRecord> records = device::AudioRecords();
        ASSERT_EQ(records.size(), 1u);
        // Both sides are canonicalised because the recorded path may spell the same file
        // differently.
        EXPECT_EQ(std::filesystem::weakly_canonical(records[0].source), std::filesystem::weakly_canonical(c.source));
        audio.StopAudio(id);
    }
}

// Destroying the module neither stops its sounds nor lets their ends reach its listeners. Both
// sounds still finish by 50 ms.
TEST_F(AudioTest, ListenersOfADestroyedModuleAreNeverCalled) {
    RecordingListener listener;
    std::vector<int16_t> pcm = Constant(10, 1000);
    {
        CAudioNexo audio(&listener);
        audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &listener);
        audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    }
    EXPECT_EQ(device::ActiveAudioCount(), 2u);  // the sounds go on
    device::AdvanceClock(50);
    EXPECT_TRUE(listener.Ids().empty());
    EXPECT_EQ(device::ActiveAudioCount(), 0u);
}

// A listener registered for touch events gets no audio end.
TEST_F(AudioTest, ListenerThatDoesNotTakeAudioEventsIsSkipped) {
    RecordingListener touchOnly(kAllTouchEvents);
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(10, 1000);
    audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &touchOnly);
    device::AdvanceClock(20);
    EXPECT_TRUE(touchOnly.Ids().empty());
}

// Across 2000 starts, with every other sound stopped, each id must be nonzero and never seen
// before.
TEST_F(AudioTest, IdsAreNeverZeroAndNotReused) {
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(10, 1000);
    std::set<tAudioID> seen;
    for (int i = 0; i < 2000; ++i) {
        tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
        ASSERT_NE(id, kNoAudioID);
        ASSERT_TRUE(seen.insert(id).second);
        if (i % 2) audio.StopAudio(id);
    }
    audio.StopAllAudio();
}

TEST_F(AudioTest, WavSinkRecordsTheMixTimeline) {
    std::string path = Root() + "/mix.wav";
    // A failed open is reported as false, as the last check shows for a missing folder.
    ASSERT_TRUE(device::SetAudioOutputWav(path));
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(100, 1234);
    audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0);
    device::AdvanceClock(250);
    device::CloseAudioOutput();

    std::string bytes = ReadFile(path);
    // The file is a 44-byte header followed by 250 ms at 32 stereo 16-bit frames per ms, which is
    // 250*32*4 bytes.
    ASSERT_EQ(bytes.size(), 44u + 250u * 32 * 4);
    // u32 reads four bytes as a little-endian value.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 32000u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 250u * 32 * 4);
    EXPECT_EQ(int16_t(u32(44) & 0xFFFF), 1234);            // first frame, left
    // The 100 ms sound has ended by 150 ms, so the sink keeps writing silence and the timeline
    // stays continuous.
    EXPECT_EQ(int16_t(u32(44 + 150 * 32 * 4) & 0xFFFF), 0);  // after the end: silence
    EXPECT_FALSE(device::SetAudioOutputWav(Root() + "/no/such/folder/x.wav"));
}

TEST_F(AudioTest, RealClockEndsArriveByThemselves) {
    device::SetClockMode(device::ClockMode::Real);
    RecordingListener listener;
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(30, 1000);
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &listener);
    // With the real clock the end arrives without AdvanceClock. The loop polls every 5 ms for up
    // to 2000 times, about 10 s.
    for (int i = 0; i < 2000 && listener.Ids().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(listener.Ids(), std::vector<tAudioID>{id});
}

TEST_F(AudioTest, ClockJumpsAreNotPlayedThrough) {
    RecordingListener listener;
    CAudioNexo audio;
    std::vector<int16_t> pcm = Constant(100, 1000);
    tAudioID id = audio.StartAudio(Header(pcm), pcm.data(), nullptr, 100, 100, 0, &listener);
    device::SetManualClock(0xFFFFFF00u);  // a set clock, not time that passed
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    // The 512 ms step crosses 2^32 and must end the 100 ms sound exactly once.
    device::AdvanceClock(0x200);  // across the 32-bit wrap: 512 ms
    EXPECT_EQ(listener.Ids(), std::vector<tAudioID>{id});
}

// Event module.
class CountingListener : public IEventListener {
public:
    // The listener counts notifications. Given the event module, it unregisters itself during its
    // first Notify.
    CountingListener(tEventType type, CEventNexo* unregisterOnNotify = nullptr)
        : IEventListener(&type, 1), m_pEvents(unregisterOnNotify) {}
    tEventStatus Notify(const IEventMessage&) override {
        ++count;
        if (m_pEvents) m_pEvents->UnregisterEventListener(this);
        return kEventStatusOK;
    }
    int count = 0;

private:
    CEventNexo* m_pEvents;
};

TEST(EventNexoTest, DeliversByTypeAndAllowsUnregisteringDuringNotify) {
    CEventNexo events;
    CountingListener touch(kAllTouchEvents), accel(kAccelerometerDataChanged), once(kAllEvents, &events);
    events.RegisterEventListener(&touch, 0);
    // Registering the same listener twice keeps one entry. PostEvent returns the number notified:
    // 2 for a touch (touch and once), then 1 for the accelerometer once "once" has left, then 0
    // for an audio event.
    events.RegisterEventListener(&touch, 0);  // kept once
    events.RegisterEventListener(&accel, 0);
    events.RegisterEventListener(&once, 0);
    EXPECT_EQ(events.PostEvent(IEventMessage(kTouchStateChanged)), 2u);
    EXPECT_EQ(events.PostEvent(IEventMessage(kAccelerometerDataChanged)), 1u);  // "once" has left
    EXPECT_EQ(events.PostEvent(IEventMessage(kAudioCompletedEvent)), 0u);
    EXPECT_EQ(touch.count, 1);
    EXPECT_EQ(accel.count, 1);
    EXPECT_EQ(once.count, 1);
    events.UnregisterEventListener(&touch);
    events.UnregisterEventListener(&accel);
    EXPECT_EQ(events.PostEvent(IEventMessage(kTouchStateChanged)), 0u);
}

TEST(EventNexoTest, GroupMasksMatchTheirGroupOnly) {
    // EventTypeMatches(mask, type) matches a group mask against the types in its group. An exact
    // type does not match a different type, and kAllEvents matches any type.
    EXPECT_TRUE(EventTypeMatches(kAllAudioEvents, kAudioCompletedEvent));
    EXPECT_TRUE(EventTypeMatches(0x100057FFu, 0x10005401u));
    EXPECT_FALSE(EventTypeMatches(kAllAudioEvents, kAccelerometerDataChanged));
    EXPECT_FALSE(EventTypeMatches(kAccelerometerDataChanged, 0x10005402u));
    EXPECT_TRUE(EventTypeMatches(kAllEvents, 0x12345678u));
}

}  // namespace
