// The framework's sound rules: their set-up, and each against a small scene of sounds
// recorded in a live sound manager.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sound/DuckMusicForNarratorSoundRule.h"
#include "framework/sound/FrameworkSoundType.h"
#include "framework/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "framework/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "framework/sound/PlayerDeathSoundRule.h"
#include "framework/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "framework/sound/VaryEnemySoundsSoundRule.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

using hvfw::FrameworkSoundType;

const uint32_t kAny = hv::SoundRule::kAny;

// Each rule is built with its default constructor and compared against the table row by row; the
// reference member lets one table hold rules of different classes through their common base, and
// SCOPED_TRACE names the row on failure.
TEST(SoundRuleSetUpTest, FieldsOfEveryRule)
{
    hvfw::OverrideSameWithLowestVolumeSoundRule overrideSame;
    hvfw::OverrideAnyWithLowestVolumeSoundRule overrideAny;
    hvfw::DuckMusicForNarratorSoundRule duck;
    hvfw::RestoreMusicAfterNarratorSoundRule restore;
    hvfw::VaryEnemySoundsSoundRule vary;
    hvfw::PlayerDeathSoundRule death;
    struct Case {
        char const* name;
        hv::SoundRule const& rule;
        // Read in this order: sound type, the category the rule is registered for, the category it
        // acts on, and its stage. Override-any, duck and restore sit at stages 1, 2 and 3; the
        // rest use stage 0.
        uint32_t type, category, target, stage;
    };
    const Case cases[] = {
        {"override same", overrideSame, 4, 4, 4, 0},
        {"override any", overrideAny, kAny, 4, 4, 1},
        {"duck", duck, kAny, 1, 0, 2},
        {"restore", restore, kAny, 1, 0, 3},
        {"vary", vary, 4, 4, 4, 0},
        {"death", death, 2, 2, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.m_uSoundType, c.type);
        EXPECT_EQ(c.rule.m_uCategory, c.category);
        EXPECT_EQ(c.rule.m_uTargetCategory, c.target);
        EXPECT_EQ(c.rule.m_uStage, c.stage);
    }
    EXPECT_EQ(FrameworkSoundType::Action, 4u);
    EXPECT_EQ(FrameworkSoundType::Death, 2u);
    // Last equals the highest id, Ambient, so a loop over every type has to include Last itself.
    EXPECT_EQ(FrameworkSoundType::Last, FrameworkSoundType::Ambient); // the last id, not a count
    EXPECT_EQ(FrameworkSoundType::Last, 10u);
}

// Categories: 0 (2 slots) ducked by narration in 1 (3 slots); 2 (2) the death
// category; 4 (3) and 9 (4) for effects.
class SoundRulesTest : public SoundTestBase {
protected:
    // The four 10000 ms clips outlast every test, the 100 ms "short" clip ends within one
    // Frame(150), and "theme" is the music.
    void SetUp() override
    {
        SoundTestBase::SetUp();
        for (char const* name : {"a", "b", "c", "d"})
            WriteWav(std::string("Audio/SFX/") + name + ".wav", 10000);
        WriteWav("Audio/SFX/short.wav", 100);
        WriteOgg("Audio/Music/theme.ogg", 5000);
        // Ids and slot counts pair by index. Category 4 gets 3 slots, so three records fill it;
        // category 1 takes three voices.
        uint32_t ids[] = {0, 1, 2, 4, 9};
        uint32_t slots[] = {2, 3, 2, 3, 4};
        hv::SoundManager::Create(5, ids, slots);
    }
    void TearDown() override
    {
        // Rules are unregistered before Destroy, because Manager() dereferences the instance
        // pointer without a check.
        for (hv::SoundRule* rule : m_vAdded)
            Manager().RemoveRule(rule);
        m_vSounds.clear();
        hv::SoundManager::Destroy();
        m_music.Stop();
        SoundTestBase::TearDown();
    }
    // Only valid between Create in SetUp and Destroy in TearDown.
    static hv::SoundManager& Manager() { return *hv::SoundManager::sm_pInstance; }
    static hv::SoundCategoryData* Category(uint32_t id) { return Manager().GetCategory(id); }

    // The manager keeps only the pointer. m_vAdded remembers it so TearDown can remove it again.
    void Add(hv::SoundRule& rule)
    {
        Manager().AddRule(&rule);
        m_vAdded.push_back(&rule);
    }
    // The sound belongs to m_vSounds and lives until TearDown. The pointer stays valid when the
    // vector grows, since only the unique_ptr moves.
    hv::Sound* Make(std::string const& name, uint32_t type, uint32_t volume, uint32_t priority = 100)
    {
        m_vSounds.emplace_back(new hv::MemorySound(name, true));
        hv::Sound* s = m_vSounds.back().get();
        s->SetType(type);
        s->SetVolume(volume);
        s->SetPriority(priority);
        return s;
    }
    // Passing false records this very sound rather than a copy, so the tests can compare pointers
    // with Recorded. A refused play fails the test under the clip's name.
    hv::Sound* Record(std::string const& name, uint32_t type, uint32_t volume, uint32_t category)
    {
        hv::Sound* s = Make(name, type, volume);
        EXPECT_TRUE(Manager().Play(s, category, false)) << name;
        return s;
    }
    static std::vector<hv::Sound*> Recorded(uint32_t category)
    {
        std::vector<hv::Sound*> out;
        for (hv::SoundData const& d : Category(category)->m_lSounds)
            out.push_back(d.m_pSound);
        return out;
    }
    void AddDuckRules()
    {
        // Duck runs at stage 2 and restore at stage 3, and the narration tests need both.
        Add(m_duck);
        Add(m_restore);
    }
    void UseMusic()
    {
        Manager().SetBackgroundMusic(&m_music);
        Manager().PlayBackgroundMusic("theme", false);
        // ASSERT_TRUE only returns from this helper, so the calling test carries on after a
        // failure.
        ASSERT_TRUE(m_music.IsPlaying());
    }

    std::vector<std::unique_ptr<hv::MemorySound>> m_vSounds;
    std::vector<hv::SoundRule*> m_vAdded;
    // The fixture owns the music, and TearDown stops it after the manager is gone.
    hv::StreamingSound m_music;
    hvfw::DuckMusicForNarratorSoundRule m_duck;
    hvfw::RestoreMusicAfterNarratorSoundRule m_restore;
};

// One sound of a scene: clip name, type and volume.
struct Recording {
    char const* name;
    uint32_t type;
    uint32_t volume;
};

// Both override rules asked directly about a new sound against category 9.
TEST_F(SoundRulesTest, OverrideRulesStopTheQuietestQuieterSound)
{
    // Neither rule is registered; each case calls Apply directly with category 9 as both source
    // and target.
    hvfw::OverrideSameWithLowestVolumeSoundRule overrideSame;
    hvfw::OverrideAnyWithLowestVolumeSoundRule overrideAny;
    struct Case {
        char const* what;
        hv::SoundRule& rule;
        std::vector<Recording> recorded;
        Recording incoming;
        int stopped; // index into recorded, -1: none
    };
    // A rule stops something only when it is strictly quieter than the incoming sound. Of several
    // such sounds the quietest goes, and the first in record order wins a tie. Override-same also
    // needs the same name and type; override-any does not.
    const Case cases[] = {
        {"same: no copy recorded", overrideSame, {{"b", 4, 10}}, {"a", 4, 50}, -1},
        {"same: only a copy of another type", overrideSame, {{"a", 5, 10}}, {"a", 4, 50}, -1},
        {"same: a copy exactly as loud", overrideSame, {{"a", 4, 50}}, {"a", 4, 50}, -1},
        {"same: a louder copy", overrideSame, {{"a", 4, 60}}, {"a", 4, 50}, -1},
        {"same: the quieter of 40 and 30", overrideSame, {{"a", 4, 40}, {"a", 4, 30}}, {"a", 4, 50}, 1},
        {"same: the first of two at 30", overrideSame, {{"a", 4, 30}, {"a", 4, 30}}, {"a", 4, 50}, 0},
        {"same: a quieter other sound is ignored", overrideSame, {{"b", 4, 10}, {"a", 4, 30}}, {"a", 4, 50}, 1},
        {"any: nothing quieter", overrideAny, {{"a", 4, 60}, {"b", 5, 50}}, {"c", 0, 50}, -1},
        {"any: quietest of any name and type",
         overrideAny,
         {{"a", 4, 40}, {"b", 5, 20}, {"c", 0, 30}},
         {"d", 9, 50},
         1},
        {"any: the first of two at 20", overrideAny, {{"b", 5, 20}, {"c", 0, 20}}, {"d", 9, 50}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's records so each scene starts empty in the 4-slot category.
        Manager().Stop(9);
        std::vector<hv::Sound*> recorded;
        for (Recording const& r : c.recorded)
            recorded.push_back(Record(r.name, r.type, r.volume, 9));
        hv::Sound* incoming = Make(c.incoming.name, c.incoming.type, c.incoming.volume);
        // Deny starts true so the check below shows that Apply clears it whether or not it acts.
        hv::SoundRuleResult result = {0, 0, true};
        bool acted = c.rule.Apply(incoming, Category(9), Category(9), result);
        EXPECT_EQ(acted, c.stopped >= 0);
        EXPECT_EQ(result.m_uSlotsFreed, c.stopped >= 0 ? 1u : 0u);
        EXPECT_FALSE(result.m_bDeny);
        std::vector<hv::Sound*> left;
        for (size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(recorded[i]->IsPlaying(), static_cast<int>(i) != c.stopped) << i;
            if (static_cast<int>(i) != c.stopped)
                left.push_back(recorded[i]);
        }
        EXPECT_EQ(Recorded(9), left); // the stop dropped the record at once
    }
}

// Registered at stage 1: a full category lets a louder sound in by stopping its
// quietest one, and refuses a sound nothing is quieter than.
TEST_F(SoundRulesTest, OverrideAnyDecidesAFullCategory)
{
    hvfw::OverrideAnyWithLowestVolumeSoundRule overrideAny;
    Add(overrideAny);
    hv::Sound* a = Record("a", 0, 40, 4);
    hv::Sound* b = Record("b", 0, 20, 4);
    hv::Sound* c = Record("c", 0, 60, 4);
    // Priority 50 is below every recorded sound's, so the manager's own replacement frees nothing.
    hv::Sound* quiet = Make("d", 0, 20, 50);
    EXPECT_FALSE(Manager().Play(quiet, 4, false));
    EXPECT_EQ(Recorded(4), (std::vector<hv::Sound*>{a, b, c}));
    // At volume 50 it is louder than b, the quietest at 20. b is stopped and the new sound takes
    // the freed slot at the end of the list.
    hv::Sound* loud = Make("d", 0, 50, 50);
    EXPECT_TRUE(Manager().Play(loud, 4, false));
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(Recorded(4), (std::vector<hv::Sound*>{a, c, loud}));
}

TEST_F(SoundRulesTest, NarrationDucksWhatIsRecordedWhenItStarts)
{
    AddDuckRules();
    UseMusic();
    hv::Sound* early = Record("a", 0, 60, 0);
    hv::Sound* effect = Record("b", 0, 60, 9);
    // The 100 ms narration in category 1 ducks what category 0 and the music hold at this moment.
    Record("short", 0, 100, 1);
    EXPECT_TRUE(early->GetIsDucked());
    EXPECT_TRUE(m_music.GetIsDucked());
    EXPECT_FALSE(effect->GetIsDucked()); // only category 0 is the target
    // Recorded after the narration began, so the duck passes it by.
    hv::Sound* late = Record("c", 0, 60, 0);
    EXPECT_FALSE(late->GetIsDucked());
    Frame(150); // the narration ends
    EXPECT_FALSE(early->GetIsDucked());
    EXPECT_FALSE(m_music.GetIsDucked());
    // Lifting the duck does not stop the sound; the 10000 ms clip plays on.
    EXPECT_TRUE(early->IsPlaying());
}

// Ducking is a flag: the first narration to end lifts it, whatever else still speaks.
TEST_F(SoundRulesTest, FirstNarrationToEndLiftsTheDuck)
{
    AddDuckRules();
    UseMusic();
    hv::Sound* hum = Record("a", 0, 60, 0);
    // Two narrations: the 100 ms one ends in the next frame, while the 10000 ms one keeps
    // speaking.
    hv::Sound* first = Record("short", 0, 100, 1);
    hv::Sound* second = Record("b", 0, 100, 1);
    EXPECT_TRUE(hum->GetIsDucked());
    Frame(150);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FALSE(hum->GetIsDucked());
    EXPECT_FALSE(m_music.GetIsDucked());
    second->Stop(); // a stop ends a narration too
    EXPECT_FALSE(hum->GetIsDucked());
}

// Music that does not play is neither ducked when narration starts nor touched when it
// ends; paused music still plays and is ducked.
TEST_F(SoundRulesTest, OnlyPlayingMusicIsDucked)
{
    AddDuckRules();
    enum State { None, NeverStarted, Stopped, Paused, Playing };
    struct Case {
        char const* what;
        State state;
        bool duckedAtStart;
    };
    const Case cases[] = {
        {"no music", None, false},   {"never started", NeverStarted, false},
        {"stopped", Stopped, false}, {"paused", Paused, true},
        {"playing", Playing, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hv::StreamingSound music;
        Manager().SetBackgroundMusic(c.state == None ? nullptr : &music);
        // The enum order matters: Stopped, Paused and Playing all start the theme first, while
        // NeverStarted registers music that never plays.
        if (c.state >= Stopped)
            Manager().PlayBackgroundMusic("theme", false);
        if (c.state == Stopped)
            Manager().StopBackgroundMusic();
        if (c.state == Paused)
            music.Pause();
        hv::Sound* narration = Record("short", 0, 100, 1);
        EXPECT_EQ(music.GetIsDucked(), c.duckedAtStart);
        // With the music not playing, restore leaves the flag set; with it playing, the
        // narration's end clears it, which gives the expectation below.
        music.SetIsDucked(true); // left alone at the end unless the music plays
        narration->Stop();
        EXPECT_EQ(music.GetIsDucked(), !c.duckedAtStart);
        // The music is unregistered before this local goes out of scope.
        Manager().SetBackgroundMusic(nullptr);
        music.Stop();
    }
}

TEST_F(SoundRulesTest, VaryEnemySoundsRefusesTheSameSoundWhileItIsRecorded)
{
    hvfw::VaryEnemySoundsSoundRule vary;
    Add(vary);
    const uint32_t action = FrameworkSoundType::Action;
    // The first "short" of type Action is recorded. While that record lasts, another "short" of
    // that type is refused.
    Record("short", action, 100, 4);
    EXPECT_FALSE(Manager().Play(Make("short", action, 100), 4, false));
    EXPECT_TRUE(Manager().Play(Make("a", action, 100), 4, false)); // another sound
    EXPECT_TRUE(Manager().Play(Make("short", 0, 100), 4, false));  // another type: not filtered
    hv::SoundRuleResult result = {0, 0, false};
    // Called directly, the rule reports that it acted and sets deny.
    EXPECT_TRUE(vary.Apply(Make("short", action, 100), Category(4), Category(4), result));
    EXPECT_TRUE(result.m_bDeny);
    // Both 100 ms "short" records end, which frees their slots and drops the refusal.
    Frame(150); // both short sounds end
    EXPECT_TRUE(Manager().Play(Make("short", action, 100), 4, false));
}

TEST_F(SoundRulesTest, PlayerDeathSilencesItsTarget)
{
    hvfw::PlayerDeathSoundRule death;
    hv::Sound* dying = Make("d", FrameworkSoundType::Death, 100);
    hv::SoundRuleResult result = {0, 0, true};
    // With category 1 empty, Apply still returns true, frees nothing and clears deny.
    EXPECT_TRUE(death.Apply(dying, Category(2), Category(1), result)); // nothing to stop
    EXPECT_EQ(result.m_uSlotsFreed, 0u);
    EXPECT_FALSE(result.m_bDeny);

    // Three voices fill category 1's three slots. The direct Apply frees each of them.
    std::vector<hv::Sound*> voices = {Record("a", 0, 100, 1), Record("b", 0, 100, 1), Record("c", 0, 100, 1)};
    result = {0, 0, false};
    EXPECT_TRUE(death.Apply(dying, Category(2), Category(1), result));
    EXPECT_EQ(result.m_uSlotsFreed, 3u);
    EXPECT_TRUE(Recorded(1).empty());

    Add(death);
    voices = {Record("a", 0, 100, 1), Record("b", 0, 100, 1)};
    // This sound has type 0, so the registered death rule leaves category 1 alone. It takes one of
    // category 2's two slots, and dying takes the other.
    EXPECT_TRUE(Manager().Play(Make("c", 0, 100), 2, false)); // not a death sound
    EXPECT_EQ(Recorded(1), voices);
    EXPECT_TRUE(Manager().Play(dying, 2, false));
    EXPECT_TRUE(Recorded(1).empty());
    EXPECT_TRUE(dying->IsPlaying());
}

// A stop that ends other records of the target (here a post-play rule that stops the
// next sound) must not leave the death rule holding sounds that are gone: the copies
// the category owned are deleted with their records.
TEST_F(SoundRulesTest, PlayerDeathSurvivesStopsThatEndOtherRecords)
{
    struct StopNext : hv::SoundRule {
        // Arguments in the set-up table's order: any type, registered for category 1 and acting on
        // category 1, run after a play.
        StopNext() : hv::SoundRule(kAny, 1, 1, kPostPlay) {}
        bool Apply(hv::Sound* sound, hv::SoundCategoryData*, hv::SoundCategoryData* target,
                   hv::SoundRuleResult&) override
        {
            for (hv::SoundData const& d : target->m_lSounds)
                if (d.m_pSound != sound) {
                    d.m_pSound->Stop();
                    // Only one sound is stopped per call, since a stop removes its record from the
                    // list being walked.
                    break;
                }
            return false;
        }
    } stopNext;
    Add(stopNext);
    for (char const* name : {"a", "b", "c"})
        ASSERT_TRUE(Manager().Play(Make(name, 0, 100), 1, true)); // copies, owned by the category
    hvfw::PlayerDeathSoundRule death;
    hv::SoundRuleResult result = {0, 0, false};
    // The death rule is applied directly, with the dying sound created on the spot.
    EXPECT_TRUE(death.Apply(Make("d", FrameworkSoundType::Death, 100), Category(2), Category(1), result));
    EXPECT_EQ(result.m_uSlotsFreed, 2u); // a (which took b with it) and c
    EXPECT_TRUE(Recorded(1).empty());
}

} // namespace
