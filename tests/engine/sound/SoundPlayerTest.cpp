// The sound player: name rules, end notices once and only in Update, the lock.
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "Vesk/CAudioNexo.h"
#include "Vesk/IEventListener.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

// Counts the end notices the player gives it.
class EndCounter : public hv::EventListener<hv::SoundPlayer> {
public:
    void OnEventOccurred(hv::SoundPlayer*, hv::EventData const* data) override
    {
        ++count;
        lastEventId = data->m_uEventId;
        if (onEnd)
            onEnd();
    }
    int count = 0;
    uint32_t lastEventId = 99;
    std::function<void()> onEnd;
};

class SoundPlayerTest : public SoundTestBase {
protected:
    uint32_t PlayPcm(std::vector<int16_t>& pcm, hv::SoundPlayer::Listener* listener, bool loop = false)
    {
        return Player().PlayMemory(pcm.data(), static_cast<uint32_t>(pcm.size() * 2), listener, 100, 100, 0, loop);
    }
    static std::string LastStartSource()
    {
        std::string source;
        for (device::AudioRecord const& r : device::AudioRecords())
            if (r.kind == device::AudioRecord::Kind::Start)
                source = r.source;
        return source;
    }
    // An end notice as the audio module sends it, to the listener the player gave it.
    static void Notify(uint32_t id)
    {
        Tarvex::Vesk::CAudioNexo module;
        Tarvex::Vesk::IEventListener* listener = module.GetDefaultAudioEventListener();
        ASSERT_NE(listener, nullptr);
        Tarvex::Vesk::tAudioMsgData data = {id, 0, 0};
        listener->Notify(Tarvex::Vesk::CAudioEventMessage(Tarvex::Vesk::kAudioCompletedEvent, data));
    }
};

TEST_F(SoundPlayerTest, StreamNamesGetOneSuffixAndFallBackToSharedSounds)
{
    std::string boom = WriteOgg("Audio/SFX/boom.ogg", 50);
    std::string theme = WriteOgg("Audio/Music/theme.ogg.v2", 50);
    std::string chime = WriteOggAt(Root() + "/SharedAudio/chime.ogg", 50);
    struct Case {
        char const* name;
        std::string expected;  // "" : nothing starts
    };
    Case const cases[] = {
        {"boom", boom},
        {"boom.ogg", boom},          // no second suffix
        {"theme.ogg.v2", theme},     // ".ogg" in the middle counts
        {"chime", chime},            // only among the device's shared sounds
        {"chime.ogg", chime},
        {"silence", ""},
        {"boom.OGG", ""},            // case matters: "boom.OGG.ogg" is not there
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        device::ClearAudioRecords();
        uint32_t id = Player().PlayStreaming(c.name, nullptr, 100, 100, 0, false);
        if (c.expected.empty()) {
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(device::AudioRecords().empty());
        } else {
            EXPECT_NE(id, 0u);
            EXPECT_EQ(LastStartSource(), c.expected);
            Player().Stop(id);
        }
    }
}

TEST_F(SoundPlayerTest, SharedSoundEndReachesItsListener)
{
    WriteOggAt(Root() + "/SharedAudio/chime.ogg", 100);
    EndCounter listener;
    uint32_t id = Player().PlayStreaming("chime", &listener, 100, 100, 0, false);
    ASSERT_NE(id, 0u);
    Frame(99);
    EXPECT_EQ(listener.count, 0);
    Frame(2);
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(listener.lastEventId, 0u);
    Frame(100);
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(Player().GetListenerCount(), 0u);
}

TEST_F(SoundPlayerTest, EndsAreToldOnlyInUpdateAndOnlyOnce)
{
    std::vector<int16_t> pcm(1600, 500);  // 100 ms
    EndCounter listener;
    uint32_t id = PlayPcm(pcm, &listener);
    ASSERT_NE(id, 0u);
    device::AdvanceClock(150);  // the audio thread has queued the end by now
    EXPECT_EQ(listener.count, 0);
    Notify(id);  // a second notice for the same id in the same frame
    Player().Update(16);
    EXPECT_EQ(listener.count, 1);
    Notify(id);
    Player().Update(16);
    EXPECT_EQ(listener.count, 1);
}

TEST_F(SoundPlayerTest, NoticeBetweenStopAndUpdateIsDropped)
{
    std::vector<int16_t> pcm(1600, 500);
    EndCounter listener;
    uint32_t id = PlayPcm(pcm, &listener);
    device::AdvanceClock(100);  // ended and queued
    Player().Stop(id);
    Player().Update(16);
    EXPECT_EQ(listener.count, 0);
}

TEST_F(SoundPlayerTest, LoopingMemorySoundNeverEnds)
{
    std::vector<int16_t> pcm(160, 500);  // 10 ms
    EndCounter once, looping;
    PlayPcm(pcm, &once);
    uint32_t loopId = PlayPcm(pcm, &looping, true);
    Frame(1000);
    EXPECT_EQ(once.count, 1);
    EXPECT_EQ(looping.count, 0);
    EXPECT_TRUE(Player().IsPlaying(loopId));
    EXPECT_EQ(Player().GetTime(loopId), 1000u);
}

TEST_F(SoundPlayerTest, SettersReturnWhatTheModuleReadsBack)
{
    std::vector<int16_t> pcm(16000, 500);
    uint32_t id = PlayPcm(pcm, nullptr);
    EXPECT_EQ(Player().Volume(id, 300 & 0xFF), 44);
    EXPECT_EQ(Player().Volume(id), 44);
    EXPECT_EQ(Player().Priority(id, -1), 255);
    EXPECT_EQ(Player().Pan(id, -20), -20);
    EXPECT_EQ(Player().Volume(0u, uint8_t(50)), 0);  // id 0: nothing to set
    EXPECT_EQ(Player().Volume(uint8_t(70)), 70);     // master
    EXPECT_TRUE(Player().IsPlaying());
    Player().StopAll();
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(SoundPlayerTest, EmptySamplesDoNotStart)
{
    EndCounter listener;
    EXPECT_EQ(Player().PlayMemory(nullptr, 0, &listener, 100, 100, 0, false), 0u);
    EXPECT_EQ(Player().GetListenerCount(), 0u);
}

TEST_F(SoundPlayerTest, ListenerRemovedByAnEarlierListenerIsNotCalled)
{
    std::vector<int16_t> pcm(1600, 500);
    EndCounter first, second;
    uint32_t a = PlayPcm(pcm, &first);
    uint32_t b = PlayPcm(pcm, &second);
    ASSERT_LT(a, b);
    // The first listener deletes the second sound (which stops it through the player).
    first.onEnd = [&] { Player().Stop(b); };
    Frame(200);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 0);
}

TEST_F(SoundPlayerTest, ListenerMayStartSoundsWhileBeingTold)
{
    std::vector<int16_t> pcm(1600, 500);
    EndCounter chained, next;
    chained.onEnd = [&] { PlayPcm(pcm, &next); };
    PlayPcm(pcm, &chained);
    Frame(100);
    EXPECT_EQ(chained.count, 1);
    EXPECT_EQ(next.count, 0);
    Frame(100);
    EXPECT_EQ(next.count, 1);
}

TEST_F(SoundPlayerTest, ShutdownDeliversWhatIsQueuedAndStopsTheRest)
{
    std::vector<int16_t> shortPcm(160, 500), longPcm(16000, 500);
    EndCounter ended, stopped;
    PlayPcm(shortPcm, &ended);
    PlayPcm(longPcm, &stopped);
    device::AdvanceClock(20);
    Player().Shutdown();
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(stopped.count, 0);
    device::AdvanceClock(2000);
    Player().Update(16);
    EXPECT_EQ(stopped.count, 0);
    EXPECT_EQ(device::ActiveAudioCount(), 0u);
}

// The audio thread ends sounds in real time while this thread starts, stops and
// updates: every sound not stopped is told once, a stopped one never.
TEST_F(SoundPlayerTest, EndsFromTheAudioThreadWhileTheGameThreadPlays)
{
    device::SetClockMode(device::ClockMode::Real);
    std::vector<int16_t> pcm(80, 500);  // 5 ms
    const int kSounds = 300;
    std::vector<EndCounter> listeners(kSounds);
    std::vector<uint32_t> ids(kSounds, 0);
    std::vector<bool> stopped(kSounds, false);
    for (int i = 0; i < kSounds; ++i) {
        ids[i] = PlayPcm(pcm, &listeners[i]);
        ASSERT_NE(ids[i], 0u);
        if (i % 7 == 3) {
            Player().Stop(ids[i]);
            stopped[i] = true;
        }
        Player().Update(1);
        if (i % 10 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Player().GetListenerCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Player().Update(2);
    }
    for (int i = 0; i < kSounds; ++i)
        ASSERT_EQ(listeners[i].count, stopped[i] ? 0 : 1) << "sound " << i;
}

// The audio thread tells of ends while the player goes away without a Shutdown: the
// module is let go first, so no notice reaches a player half torn down (the thread
// sanitizer build watches for it).
TEST_F(SoundPlayerTest, DestroyedWhileEndsArrive)
{
    device::SetClockMode(device::ClockMode::Real);
    std::vector<int16_t> pcm(16, 500);  // 1 ms
    for (int round = 0; round < 40; ++round) {
        EndCounter listener;
        for (int i = 0; i < 8; ++i)
            PlayPcm(pcm, &listener);
        std::this_thread::sleep_for(std::chrono::microseconds(700 * (round % 12)));
        hv::SoundPlayer::Destroy();
        EXPECT_EQ(listener.count, 0);  // ends are told in Update only
        device::ResetAudio();
        hv::SoundPlayer::Create(16, false);
        Player().Initialize("Audio/");
    }
}

} // namespace
