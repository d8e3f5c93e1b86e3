// The title's sound manager: its categories, rules and effects group, and the rules at
// work in the title's categories, heard in the device's mix under the manual clock.
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sound/DuckMusicForNarratorSoundRule.h"
#include "framework/sound/FrameworkSoundType.h"
#include "framework/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "framework/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "framework/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "src/common/activity/shell/GameSoundManager.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

using testsupport::kFrameMs;
const uint32_t kChunkFrames = kFrameMs * device::kAudioFramesPerMs;

class GameSoundManagerTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        // Constant levels, so a sound's volume reads straight off the mix.
        for (char const* name : {"a", "b", "c", "d", "hum"})
            WriteWav(std::string("Audio/SFX/") + name + ".wav", 10000, 1000);
        WriteWav("Audio/SFX/tick.wav", 300, 1000);
        WriteWav("Audio/SFX/chime.wav", 200, 2000);
        WriteWav("Audio/SFX/line.wav", 300, 0); // narration heard as silence
        WriteWav("Audio/SFX/long.wav", 600, 0);
        // 500 Hz at 16 kHz: 64 output frames a period.
        ASSERT_TRUE(content::WriteOgg(TitleFolder() + "/Audio/Music/theme.ogg", content::Tone(16000 * 5, 16000, 500.0),
                                      1, 16000));
        game::GameSoundManager::Create();
    }
    void TearDown() override
    {
        m_vSounds.clear();
        hv::SoundManager::Destroy();
        m_music.Stop();
        device::SetAudioCapture(false);
        SoundTestBase::TearDown();
    }
    static hv::SoundManager& Manager() { return *hv::SoundManager::sm_pInstance; }
    static std::vector<hv::Sound*> Recorded(uint32_t category)
    {
        std::vector<hv::Sound*> out;
        for (hv::SoundData const& d : Manager().GetCategory(category)->m_lSounds)
            out.push_back(d.m_pSound);
        return out;
    }

    hv::Sound* Make(std::string const& name, uint32_t volume, uint32_t type = 0, uint32_t priority = 100)
    {
        m_vSounds.emplace_back(new hv::MemorySound(name, true));
        hv::Sound* s = m_vSounds.back().get();
        s->SetVolume(volume);
        s->SetType(type);
        s->SetPriority(priority);
        return s;
    }
    void StartMusic()
    {
        Manager().SetBackgroundMusic(&m_music);
        Manager().PlayBackgroundMusic("theme", false);
        ASSERT_TRUE(m_music.IsPlaying());
    }
    // One frame as the title runs it: the manager sets this frame's volumes, the device
    // mixes the frame, the player hands over the ends that fell in it.
    static void Step()
    {
        Manager().Update(kFrameMs);
        device::AdvanceClock(kFrameMs);
        Player().Update(kFrameMs);
    }

    // Level of the constant sounds (mean) and of the music (peak) in one frame of the mix.
    struct Levels {
        double dc;
        double music;
    };
    static std::vector<Levels> Measure(std::vector<int16_t> const& mix)
    {
        std::vector<Levels> out;
        const uint32_t whole = kChunkFrames / 64 * 64; // whole periods of the tone
        for (size_t start = 0; (start + kChunkFrames) * 2 <= mix.size(); start += kChunkFrames) {
            double sum = 0;
            for (uint32_t f = 0; f < whole; ++f)
                sum += mix[(start + f) * 2];
            double dc = sum / whole;
            double peak = 0;
            for (uint32_t f = 0; f < kChunkFrames; ++f)
                peak = std::max(peak, std::fabs(mix[(start + f) * 2] - dc));
            out.push_back({dc, peak});
        }
        return out;
    }

    std::vector<std::unique_ptr<hv::MemorySound>> m_vSounds;
    hv::StreamingSound m_music;
};

TEST_F(GameSoundManagerTest, CategoriesRulesAndEffectsGroup)
{
    const uint32_t slots[13] = {1, 1, 2, 0, 2, 1, 1, 4, 1, 1, 4, 2, 1};
    ASSERT_EQ(Manager().m_mCategories.size(), 13u);
    for (uint32_t id = 0; id < 13; ++id) {
        SCOPED_TRACE(id);
        hv::SoundCategoryData* category = Manager().GetCategory(id);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->m_uSlots, slots[id]);
        EXPECT_EQ(game::GameSoundManager::s_aCategories[id].m_uId, id);
        std::vector<std::string> rules;
        for (hv::SoundRule* rule : category->m_lRules) {
            hv::SoundRule& r = *rule;
            rules.push_back(typeid(r).name());
        }
        std::vector<std::string> expected;
        if (id == 4)
            expected = {typeid(hvfw::OverrideSameWithLowestVolumeSoundRule).name(),
                        typeid(hvfw::OverrideAnyWithLowestVolumeSoundRule).name()};
        if (id == 1)
            expected = {typeid(hvfw::DuckMusicForNarratorSoundRule).name(),
                        typeid(hvfw::RestoreMusicAfterNarratorSoundRule).name()};
        EXPECT_EQ(rules, expected);
    }
    auto* manager = dynamic_cast<game::GameSoundManager*>(hv::SoundManager::sm_pInstance);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(hv::SoundGroup::GetGroup(0), &manager->GetEffectsGroup());
    EXPECT_EQ(manager->GetEffectsGroup().GetResourcePath(), "Audio/SFX/");
    EXPECT_EQ(Manager().GetBackgroundMusic(), nullptr);

    game::GameSoundManager::Create(); // a second call keeps the first
    EXPECT_EQ(hv::SoundManager::sm_pInstance, manager);

    EXPECT_FALSE(Manager().Play(Make("a", 100), 3, false)); // category 3 has no slot
    EXPECT_EQ(device::ActiveAudioCount(), 0u);
}

// Going away while narration plays: the rules are off the lists before the engine part
// stops what still plays, so no rule runs on a half-destroyed manager.
TEST_F(GameSoundManagerTest, DestroyedWhileNarrating)
{
    StartMusic();
    hv::Sound* hum = Make("hum", 60);
    ASSERT_TRUE(Manager().Play(hum, 0, false));
    ASSERT_TRUE(Manager().Play(Make("line", 100), 1, true));
    ASSERT_TRUE(m_music.GetIsDucked());
    hv::SoundManager::Destroy();
    EXPECT_FALSE(hum->IsPlaying());
    EXPECT_TRUE(m_music.GetIsDucked()); // the restore rule was no longer asked
    EXPECT_EQ(hv::SoundGroup::GetGroup(0), nullptr);
    game::GameSoundManager::Create(); // and it comes back whole
    EXPECT_EQ(Manager().GetCategory(1)->m_lRules.size(), 2u);
}

// Music at 60 and a category-0 hum at 60; a narration of 300 ms starts after the first
// frame. Both go down by "Sound Duck Step" 8 to 60 - "Sound Duck Amount" 40, stay there
// while it speaks and come back up to 60 once it has ended.
TEST_F(GameSoundManagerTest, MusicDuckedUnderNarrationThenRestoredInTheMix)
{
    StartMusic();
    hv::Sound* hum = Make("hum", 60);
    ASSERT_TRUE(Manager().Play(hum, 0, false));
    device::SetAudioCapture(true);
    std::vector<int> volumes;
    auto frame = [&] {
        Step();
        volumes.push_back(Player().Volume(m_music.GetId()));
        EXPECT_EQ(Player().Volume(hum->GetId()), volumes.back());
    };
    frame();
    ASSERT_TRUE(Manager().Play(Make("line", 100), 1, true));
    for (int i = 0; i < 16; ++i)
        frame();
    EXPECT_EQ(volumes, (std::vector<int>{60, 52, 44, 36, 28, 20, 20, 20, 20, 20, 20, 28, 36, 44, 52, 60, 60}));
    std::vector<Levels> levels = Measure(device::TakeAudioCapture());
    ASSERT_EQ(levels.size(), volumes.size());
    const double fullMusic = levels[0].music;
    ASSERT_GT(fullMusic, 8000 * 0.6 * 0.9);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(levels[i].dc, 1000 * volumes[i] / 100.0, 15);
        EXPECT_NEAR(levels[i].music / fullMusic, volumes[i] / 60.0, 0.05);
    }
}

// Category 1 has one slot: a second narration replaces the first. The first one's end
// lifts the duck and the second one's start sets it again in the same call, so the
// music never comes back up between them.
TEST_F(GameSoundManagerTest, SecondNarratorKeepsTheMusicDown)
{
    StartMusic();
    hv::Sound* first = Make("long", 100);
    hv::Sound* second = Make("line", 100);
    ASSERT_TRUE(Manager().Play(first, 1, false));
    std::vector<int> volumes;
    for (int i = 0; i < 6; ++i) {
        Step();
        volumes.push_back(Player().Volume(m_music.GetId()));
    }
    ASSERT_TRUE(Manager().Play(second, 1, false));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Recorded(1), std::vector<hv::Sound*>{second});
    EXPECT_TRUE(m_music.GetIsDucked());
    for (int i = 0; i < 13; ++i) {
        Step();
        volumes.push_back(Player().Volume(m_music.GetId()));
    }
    EXPECT_EQ(volumes, (std::vector<int>{52, 44, 36, 28, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 28, 36, 44}));
}

// Category 4 (two slots) under its two rules, with the mix's level as the sum of what
// plays. The new sounds' priorities (50, then 40) are below those recorded, so the manager's
// own replacement frees nothing and the decision is the rules'.
TEST_F(GameSoundManagerTest, FullEffectsCategory)
{
    const uint32_t action = hvfw::FrameworkSoundType::Action;
    device::SetAudioCapture(true);
    struct Case {
        char const* what;
        char const* name;
        uint32_t volume;
        uint32_t priority;
        bool plays;
        std::vector<std::string> recorded;
        int level; // sum of the volumes that play
    };
    const Case steps[] = {
        {"a quiet copy", "a", 30, 100, true, {"a30"}, 30},
        {"another sound", "b", 80, 100, true, {"a30", "b80"}, 110},
        {"a louder copy replaces the quiet one", "a", 50, 100, true, {"b80", "a50"}, 130},
        {"a louder sound replaces the quietest", "c", 70, 50, true, {"b80", "c70"}, 150},
        {"nothing is quieter than it: refused", "d", 60, 40, false, {"b80", "c70"}, 150},
        {"as loud as the quietest: refused", "d", 70, 40, false, {"b80", "c70"}, 150},
    };
    std::vector<std::string> names;
    for (Case const& s : steps) {
        SCOPED_TRACE(s.what);
        hv::Sound* sound = Make(s.name, s.volume, action, s.priority);
        EXPECT_EQ(Manager().Play(sound, 4, false), s.plays);
        names.clear();
        for (hv::Sound* r : Recorded(4))
            names.push_back(r->GetName().substr(0, 1) + std::to_string(r->GetVolume()));
        EXPECT_EQ(names, s.recorded);
        device::TakeAudioCapture();
        Step();
        std::vector<Levels> levels = Measure(device::TakeAudioCapture());
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_NEAR(levels[0].dc, 10.0 * s.level, 1);
    }
}

// The title pauses categories 1 to 10 for a scene, 1 to 11 but 8 for the reminder on
// top, and resumes 1 to 11 twice (and once more than it paused): each sound goes on
// after its last pause is matched, and plays its samples once, from one start.
TEST_F(GameSoundManagerTest, CountedPauseNeverPlaysASoundTwice)
{
    auto each = [](uint32_t from, uint32_t to, uint32_t skip, void (hv::SoundManager::*op)(uint32_t)) {
        for (uint32_t c = from; c <= to; ++c)
            if (c != skip)
                (Manager().*op)(c);
    };
    device::ClearAudioRecords();
    device::SetAudioCapture(true);
    hv::Sound* tick = Make("tick", 100);   // 300 ms at 1000
    hv::Sound* chime = Make("chime", 100); // 200 ms at 2000
    ASSERT_TRUE(Manager().Play(tick, 10, false));
    ASSERT_TRUE(Manager().Play(chime, 11, false));
    Step();
    each(1, 10, 99, &hv::SoundManager::Pause); // the scene
    each(1, 11, 8, &hv::SoundManager::Pause);  // the reminder
    Step();
    EXPECT_TRUE(tick->IsPaused());
    EXPECT_TRUE(chime->IsPaused());
    each(1, 11, 99, &hv::SoundManager::Resume);
    EXPECT_TRUE(tick->IsPaused()); // paused twice, resumed once
    EXPECT_FALSE(chime->IsPaused());
    each(1, 11, 8, &hv::SoundManager::Resume);
    EXPECT_FALSE(tick->IsPaused());
    each(1, 11, 99, &hv::SoundManager::Resume); // one more than there were pauses
    EXPECT_FALSE(tick->IsPaused());
    for (int i = 0; i < 15; ++i)
        Step();
    EXPECT_FALSE(tick->IsPlaying());
    EXPECT_FALSE(chime->IsPlaying());
    int starts = 0, ends = 0;
    for (device::AudioRecord const& r : device::AudioRecords()) {
        starts += r.kind == device::AudioRecord::Kind::Start;
        ends += r.kind == device::AudioRecord::Kind::End;
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    // Every sample of each sound mixed once: 300 ms at 1000 and 200 ms at 2000.
    std::vector<int16_t> mix = device::TakeAudioCapture();
    int64_t sum = 0;
    for (size_t i = 0; i < mix.size(); i += 2)
        sum += mix[i];
    const int64_t perMs = device::kAudioFramesPerMs;
    EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(1000 * 300 * perMs + 2000 * 200 * perMs), 3 * 3000);
}

} // namespace
