// Sounds: the counted pause, volume bytes, the duck ramp, events; sound groups.
#include <filesystem>
#include <memory>

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/StreamingSound.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

class SoundTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        WriteWav("Audio/SFX/click.wav", 100);
        WriteWav("Audio/SFX/long.wav", 10000);
        WriteOgg("Audio/Dialogue/line.ogg", 200);
    }
    static uint8_t ModuleVolume(hv::Sound& s) { return Player().Volume(s.GetId()); }
};

// Each step: the call, what it returns (for Resume), then the pause count and flag.
TEST_F(SoundTest, PauseIsCountedAndExtraResumesDoNothing)
{
    struct Step {
        char op;  // 'p' pause, 'r' resume
        bool result;
        uint32_t count;
        bool paused;
    };
    Step const steps[] = {
        {'r', false, 0, false},  // not paused: nothing, the count stays 0
        {'p', false, 1, true},  {'p', false, 2, true}, {'r', false, 1, true},
        {'r', true, 0, false},  {'r', false, 0, false}, {'r', false, 0, false},
        {'p', false, 1, true},  {'r', true, 0, false},
    };
    hv::MemorySound sound("long", true);
    ASSERT_TRUE(sound.Play());
    uint32_t id = sound.GetId();
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        SCOPED_TRACE(i);
        Step const& s = steps[i];
        if (s.op == 'p')
            sound.Pause();
        else
            EXPECT_EQ(sound.Resume(), s.result);
        EXPECT_EQ(sound.GetPauseCount(), s.count);
        EXPECT_EQ(sound.IsPaused(), s.paused);
    }
    // The audio itself follows: 100 ms of clock while paused leaves the time alone.
    sound.Pause();
    uint32_t before = Player().GetTime(id);
    Frame(100);
    EXPECT_EQ(Player().GetTime(id), before);
    sound.Resume();
    Frame(100);
    EXPECT_EQ(Player().GetTime(id), before + 100);

    hv::MemorySound idle("click", true);
    idle.Pause();
    EXPECT_EQ(idle.GetPauseCount(), 0u);
    EXPECT_FALSE(idle.IsPaused());
}

TEST_F(SoundTest, VolumeKeepsItsLowByte)
{
    hv::MemorySound sound("long", true);
    sound.Play();
    sound.SetVolume(300);
    EXPECT_EQ(sound.GetVolume(), 44u);
    EXPECT_EQ(ModuleVolume(sound), 44);
    sound.SetPan(-3);
    EXPECT_EQ(Player().Pan(sound.GetId()), -3);
    sound.SetPriority(0x1FF);
    EXPECT_EQ(sound.GetPriority(), 0x1FFu);
    EXPECT_EQ(Player().Priority(sound.GetId()), 0xFF);
}

// Volume read back from the audio module after each frame's Update.
std::vector<int> Ramp(hv::Sound& sound, int frames)
{
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        sound.Update(33);
        out.push_back(hv::SoundPlayer::m_pSoundPlayer->Volume(sound.GetId()));
    }
    return out;
}

TEST_F(SoundTest, DuckRampFallsAndClimbsByTheStep)
{
    struct Case {
        uint32_t volume;
        std::vector<int> down;
        std::vector<int> up;
    };
    Case const cases[] = {
        // The title's settings (amount 40, step 8, music level 60).
        {60, {52, 44, 36, 28, 20, 20}, {28, 36, 44, 52, 60, 60}},
        // Amount above the volume: down to 0, never below; back up by whole steps
        // while below the own volume, capped by the music level only.
        {30, {22, 14, 6, 0, 0}, {8, 16, 24, 32, 32}},
        // A sound louder than the music level comes back only to that level.
        {100, {92, 84, 76, 68, 60, 60}, {60, 60}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.volume);
        hv::StreamingSound sound("line", true);
        sound.SetVolume(c.volume);
        sound.SetLoop(true);
        ASSERT_TRUE(sound.Play());
        sound.SetIsDucked(true);
        EXPECT_EQ(Ramp(sound, static_cast<int>(c.down.size())), c.down);
        sound.SetIsDucked(false);
        EXPECT_EQ(Ramp(sound, static_cast<int>(c.up.size())), c.up);
        EXPECT_EQ(sound.GetVolume(), c.volume);  // its own volume is never changed
    }
    // An idle sound has nothing to ramp.
    hv::StreamingSound idle("line", true);
    idle.SetIsDucked(true);
    idle.Update(33);
}

TEST_F(SoundTest, EventsOfStartStopEndAndFailure)
{
    SoundEvents events;
    hv::MemorySound sound("click", true);
    sound.AddEventListener(&events);
    EXPECT_TRUE(sound.Play());
    EXPECT_TRUE(sound.Play());  // playing: stopped first, then started
    EXPECT_EQ(events.ids, (std::vector<uint32_t>{0, 2, 0}));
    Frame(100);
    EXPECT_EQ(events.ids, (std::vector<uint32_t>{0, 2, 0, 4}));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.GetId(), 0u);

    // A copy of a playing sound is idle and tells nobody.
    sound.Play();
    std::unique_ptr<hv::Sound> copy(sound.Copy());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->GetId(), 0u);
    EXPECT_TRUE(copy->GetEventListeners().empty());
    EXPECT_EQ(copy->GetName(), "click");

    // No such file: the sound cannot start and says so.
    SoundEvents missingEvents;
    hv::MemorySound missing("nothing", true);
    missing.AddEventListener(&missingEvents);
    EXPECT_FALSE(missing.Play());
    EXPECT_EQ(missingEvents.ids, std::vector<uint32_t>{3});
}

TEST_F(SoundTest, UnboundSoundStaysPlayingAfterItsEnd)
{
    SoundEvents events;
    hv::StreamingSound sound("line", false);
    sound.AddEventListener(&events);
    ASSERT_TRUE(sound.Play());
    Frame(1000);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_NE(sound.GetId(), 0u);
    sound.Stop();
    EXPECT_EQ(events.ids, (std::vector<uint32_t>{0, 2}));
}

TEST_F(SoundTest, StreamingSoundLogsLoadAndPlay)
{
    WriteOggAt(Root() + "/SharedAudio/bell.ogg", 50);
    hv::StreamingSound bell("bell", true);  // not on the audio list, but a shared sound
    EXPECT_EQ(DebugLinesWith("Failed to find audio: bell").size(), 1u);
    EXPECT_TRUE(bell.Play());
    EXPECT_EQ(DebugLinesWith("Playing audio file: bell").size(), 1u);
}

// A voice or music clip that is there but cannot be decoded does not start: the title
// names the clip once per try and the device says why, once.
TEST_F(SoundTest, AClipThatCannotBeDecodedIsNamed)
{
    std::string const whole = ReadFile(WriteOgg("Audio/Music/tune.ogg", 300));
    struct Case {
        char const* name;
        char const* relative;
        std::string bytes;
    } const cases[] = {
        {"garbage", "Audio/Dialogue/garbage.ogg", std::string(4000, '\x5A')},
        {"empty", "Audio/Dialogue/empty.ogg", std::string()},
        {"cut", "Audio/Music/cut.ogg", whole.substr(0, 40)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(TitleFolder().substr(Root().size() + 1) + "/" + c.relative, c.bytes);
        device::ClearDebugLines();
        SoundEvents events;
        hv::StreamingSound clip(c.name, true);
        clip.AddEventListener(&events);
        EXPECT_FALSE(clip.Play());
        EXPECT_FALSE(clip.IsPlaying());
        EXPECT_EQ(events.ids, std::vector<uint32_t>{3});
        EXPECT_EQ(DebugLinesWith(std::string("Failed to play audio: ") + c.name + "\n").size(), 1u);
        EXPECT_EQ(DebugLinesWith(std::string(c.relative) + ": cannot be decoded").size(), 1u);
        EXPECT_TRUE(DebugLinesWith("Failed to find audio").empty());
    }
    // A clip that is missing was named when it was looked up, and only then.
    device::ClearDebugLines();
    hv::StreamingSound missing("nowhere", true);
    EXPECT_FALSE(missing.Play());
    EXPECT_EQ(DebugLinesWith("nowhere").size(), 1u);
    // The good one still plays.
    hv::StreamingSound tune("tune", true);
    EXPECT_TRUE(tune.Play());
}

// A title folder given relative to the working folder (as the run script does): the
// stream is found there once, and the module gets that file as an absolute path, so
// it has nothing to look up under its resource path.
TEST_F(SoundTest, StreamOfATitleFolderGivenRelativeStarts)
{
    std::string relative = std::filesystem::relative(TitleFolder()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative[0], '/');
    device::SetTitleFolder(relative);
    hv::PathRegistry::Destroy();
    hv::PathRegistry::Create();
    Player().Initialize("Audio/");
    SoundEvents events;
    hv::StreamingSound line("line", true);
    EXPECT_EQ(line.GetPath(), relative + "/Audio/Dialogue/line.ogg");
    line.AddEventListener(&events);
    device::ClearAudioRecords();
    EXPECT_TRUE(line.Play());
    ASSERT_FALSE(device::AudioRecords().empty());
    EXPECT_EQ(std::filesystem::path(device::AudioRecords()[0].source),
              std::filesystem::absolute(line.GetPath()));
    Frame(201);
    EXPECT_EQ(events.ids, (std::vector<uint32_t>{0, 4}));
    device::SetTitleFolder(TitleFolder());
}

TEST_F(SoundTest, DestroyedMemorySoundsStopBeforeTheirSamplesGo)
{
    {
        hv::MemorySound unbound("long", false);
        ASSERT_TRUE(unbound.Play());
        hv::MemorySound bound("long", true);
        ASSERT_TRUE(bound.Play());
        EXPECT_EQ(device::ActiveAudioCount(), 2u);
    }
    EXPECT_EQ(device::ActiveAudioCount(), 0u);
    Frame(100);  // the mixer reads nothing freed (the sanitizer build checks)
}

// A listener that deletes another sound whose end is told in the same frame.
class DeleteOnEvent : public hv::EventListener<hv::Sound> {
public:
    void OnEventOccurred(hv::Sound*, hv::EventData const* data) override
    {
        if (data->m_uEventId == hv::Sound::kEventEnded)
            victim.reset();
    }
    std::unique_ptr<hv::Sound> victim;
};

TEST_F(SoundTest, SoundDeletedByAnEarlierEndIsNotToldItsOwn)
{
    hv::MemorySound first("click", true);
    DeleteOnEvent deleter;
    deleter.victim.reset(new hv::MemorySound("click", true));
    first.AddEventListener(&deleter);
    ASSERT_TRUE(first.Play());
    ASSERT_TRUE(deleter.victim->Play());
    device::AdvanceClock(100);  // both ends are queued for the same update
    Player().Update(100);       // the second would reach a deleted sound
    EXPECT_EQ(deleter.victim, nullptr);
    EXPECT_EQ(Player().GetListenerCount(), 0u);
}

TEST_F(SoundTest, CopiesShareTheBuffer)
{
    hv::MemorySound* original = new hv::MemorySound("click", true);
    hv::SoundBuffer* buffer = original->GetBuffer();
    ASSERT_NE(buffer, nullptr);
    std::unique_ptr<hv::Sound> copy(original->Copy());
    EXPECT_EQ(buffer->GetRefCount(), 2u);
    delete original;
    EXPECT_EQ(buffer->GetRefCount(), 1u);
    EXPECT_TRUE(copy->Play());
    Frame(100);
    EXPECT_FALSE(copy->IsPlaying());
}

// Sound groups.
class SoundGroupTest : public SoundTest {};

TEST_F(SoundGroupTest, GroupsAreFoundByIdAndNamesByAscendingGroup)
{
    hv::SoundGroup three(3, "x"), one(1, "y");
    hv::MemorySound* fromThree = three.Load("click");
    hv::MemorySound* fromOne = one.Load("click");
    ASSERT_NE(fromThree, nullptr);
    ASSERT_NE(fromOne, nullptr);
    EXPECT_EQ(hv::SoundGroup::FindSound("click"), fromOne);
    EXPECT_EQ(fromOne->GetName(), "click.wav");
    EXPECT_TRUE(one.Contains("click"));
    EXPECT_FALSE(one.Contains("click.wav"));
    EXPECT_EQ(hv::SoundGroup::FindSound("click.wav"), nullptr);
    EXPECT_EQ(one.Load("nothing"), nullptr);

    {
        hv::SoundGroup later(3, "z");
        EXPECT_EQ(hv::SoundGroup::GetGroup(3), &later);
    }
    EXPECT_EQ(hv::SoundGroup::GetGroup(3), nullptr);  // the later group took its entry away
    {
        hv::SoundGroup* earlier = new hv::SoundGroup(7, "a");
        hv::SoundGroup later(7, "b");
        delete earlier;  // not its entry any more: the later group stays registered
        EXPECT_EQ(hv::SoundGroup::GetGroup(7), &later);
    }
    EXPECT_EQ(hv::SoundGroup::GetGroup(7), nullptr);
    EXPECT_EQ(hv::SoundGroup::GetGroup(1), &one);
}

TEST_F(SoundGroupTest, SoundsLoadedByTheBareNameShareTheGroupBuffer)
{
    hv::SoundGroup group(2, "");
    hv::MemorySound* first = group.Load("click");
    hv::MemorySound* second = group.Load("click");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(group.GetSound("click"), second);
    EXPECT_NE(first->GetBuffer(), second->GetBuffer());  // the second Load read the file again

    hv::MemorySound sharing("click", true);
    EXPECT_EQ(sharing.GetBuffer(), second->GetBuffer());
    hv::MemorySound reading("click.wav", true);
    EXPECT_NE(reading.GetBuffer(), second->GetBuffer());

    ASSERT_TRUE(sharing.Play());
    group.Unload();
    EXPECT_EQ(hv::SoundGroup::FindSound("click"), nullptr);
    EXPECT_TRUE(sharing.IsPlaying());
    Frame(100);  // plays to its end from the buffer it kept
    EXPECT_FALSE(sharing.IsPlaying());
}

} // namespace
