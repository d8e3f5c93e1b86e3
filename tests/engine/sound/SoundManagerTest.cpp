// The sound manager: admission, priority replacement, rules, music, ducking.
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "tests/engine/sound/SoundFixture.h"

namespace {

// A rule that records its calls and does what the test asks.
class TestRule : public hv::SoundRule {
public:
    // Forwards the four selectors unchanged to the base rule. The tests pass kAny for type,
    // category or target to match anything, and a concrete id to narrow the match.
    TestRule(uint32_t type, uint32_t category, uint32_t target, uint32_t stage)
        : hv::SoundRule(type, category, target, stage)
    {
    }
    // Counts destructions so RulesAreFreedOnceAndOnlyFromTheHeap can check that the manager
    // deletes each heap rule exactly once. The counter is static, so that test resets it before
    // counting.
    ~TestRule() override { ++sm_destroyed; }
    // Records which target the stage visited (0xDEAD when no target is passed), along with the
    // sound and category. It then lets the optional action set m_bDeny or m_uSlotsFreed, and
    // always returns true.
    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override
    {
        // Each call must see a fresh result. In RuleStagesTargetsAndFilters, the `after` rule runs
        // after denyAll has set m_bDeny, and it still expects false here.
        EXPECT_EQ(result.m_uSlotsFreed, 0u);
        EXPECT_FALSE(result.m_bDeny);
        calls.push_back(target != nullptr ? target->m_uId : 0xDEAD);
        lastSound = sound;
        lastCategory = category;
        if (action)
            action(sound, target, result);
        return true;
    }
    // Target ids in call order; the tests compare this list to the order in which the manager
    // walks categories.
    std::vector<uint32_t> calls;
    hv::Sound* lastSound = nullptr;
    hv::SoundCategoryData* lastCategory = nullptr;
    // Empty by default, and then Apply only records.
    std::function<void(hv::Sound*, hv::SoundCategoryData*, hv::SoundRuleResult&)> action;
    static int sm_destroyed;
};
int TestRule::sm_destroyed = 0;

// Every test gets four categories: ids 1, 2, 5 and 9 with 3, 1, 0 and 4 slots. Category 5 can
// never admit a sound. Category 2 forces replacement on its second sound.
class SoundManagerTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        // long.wav must outlast every test's frames, while click.wav is expected to end within
        // Frame(100).
        WriteWav("Audio/SFX/long.wav", 10000);
        WriteWav("Audio/SFX/click.wav", 100);
        WriteOgg("Audio/Music/theme.ogg", 3000);
        WriteOgg("Audio/Music/other.ogg", 3000);
        // The id and slot arrays are matched by index, and the count passed to Create must equal
        // their length.
        uint32_t ids[] = {1, 2, 5, 9};
        uint32_t slots[] = {3, 1, 0, 4};
        hv::SoundManager::Create(4, ids, slots);
    }
    void TearDown() override
    {
        // The manager is destroyed before the base teardown, the reverse of SetUp.
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }
    // Dereferences the singleton, so it is valid only between Create and Destroy.
    // RulesAreFreedOnceAndOnlyFromTheHeap recreates the manager for this reason.
    static hv::SoundManager& Manager() { return *hv::SoundManager::sm_pInstance; }

    // Returns a bound sound owned by the test. Play receives only the raw pointer.
    std::unique_ptr<hv::MemorySound> Long(uint32_t priority)
    {
        std::unique_ptr<hv::MemorySound> s(new hv::MemorySound("long", true));
        s->SetPriority(priority);
        return s;
    }
    // Takes a snapshot of a category's record list in list order. GetCategory must not return
    // null, so pass only existing ids.
    static std::vector<hv::Sound*> Recorded(uint32_t category)
    {
        std::vector<hv::Sound*> out;
        for (hv::SoundData const& d : Manager().GetCategory(category)->m_lSounds)
            out.push_back(d.m_pSound);
        return out;
    }
};

// Category 1 holds three sounds of priorities 50, 80, 50 (oldest first).
TEST_F(SoundManagerTest, FullCategoryMakesRoomByPriority)
{
    struct Case {
        uint32_t priority;
        bool admitted;
        int stoppedIndex;  // which recorded sound gave way, -1 none
    };
    // Trace against priorities 50, 80, 50 in three slots. With 60, a 50 gives way, and it is index
    // 2, the newer one. With 40, the sound is below everything and is refused. With 50, it ties
    // with the lowest and is still admitted, again over index 2. With 80 or 200, index 2 gives way
    // as well.
    Case const cases[] = {{60, true, 2}, {40, false, -1}, {80, true, 2}, {50, true, 2}, {200, true, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.priority);
        // Rebuilt on every pass; Stop(1) at the end of the pass empties the category for the next
        // case.
        std::vector<std::unique_ptr<hv::MemorySound>> held;
        held.push_back(Long(50));
        held.push_back(Long(80));
        held.push_back(Long(50));
        for (auto& s : held)
            ASSERT_TRUE(Manager().Play(s.get(), 1, false));
        std::unique_ptr<hv::MemorySound> incoming = Long(c.priority);
        EXPECT_EQ(Manager().Play(incoming.get(), 1, false), c.admitted);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(held[i]->IsPlaying(), i != c.stoppedIndex) << i;
        EXPECT_EQ(incoming->IsPlaying(), c.admitted);
        // The count stays at three either way: a replacement swaps one record, and a refusal adds
        // none.
        EXPECT_EQ(Recorded(1).size(), 3u);
        Manager().Stop(1);
        EXPECT_TRUE(Recorded(1).empty());
    }
}

// Each refusal comes from a different check. Category 5 has zero slots, 77 does not exist, and a
// volume of 0 is refused even though category 1 has room. Category-wide calls on an unknown id
// must simply do nothing.
TEST_F(SoundManagerTest, RefusalsLeaveTheSoundAlone)
{
    std::unique_ptr<hv::MemorySound> s = Long(100);
    EXPECT_FALSE(Manager().Play(s.get(), 5, false));  // no slots at all
    EXPECT_FALSE(Manager().Play(s.get(), 77, false));  // no such category
    s->SetVolume(0);
    EXPECT_FALSE(Manager().Play(s.get(), 1, false));  // silent
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Manager().GetSound(77), nullptr);
    EXPECT_FALSE(Manager().IsPlaying(77));
    Manager().Stop(77);
    Manager().Pause(77);
    Manager().Resume(77);
}

// Category 2 has one slot, so the second Play has to choose the sound's own record to replace. The
// new id shows a real restart, and the list still holds just that one record.
TEST_F(SoundManagerTest, SoundAlreadyRecordedInItsFullCategoryReplacesItself)
{
    std::unique_ptr<hv::MemorySound> s = Long(100);
    ASSERT_TRUE(Manager().Play(s.get(), 2, false));
    uint32_t firstId = s->GetId();
    ASSERT_TRUE(Manager().Play(s.get(), 2, false));
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NE(s->GetId(), firstId);
    EXPECT_EQ(Recorded(2), std::vector<hv::Sound*>{s.get()});
}

// With copy set, the category records and plays a new object while the original stays idle. When
// the copy ends, its record is removed and the copy deleted.
TEST_F(SoundManagerTest, CopiesAreRecordedPlayedAndFreed)
{
    hv::MemorySound click("click", true);
    ASSERT_TRUE(Manager().Play(&click, 9, true));
    hv::Sound* copy = Manager().GetSound(9);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &click);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(click.IsPlaying());
    Frame(100);  // the copy ends and its record deletes it (the leak checker watches)
    EXPECT_EQ(Manager().GetSound(9), nullptr);
}

// PlayFromGroup finds the name in the loaded groups, and an unknown name returns false. StopAll
// frees the copy before the group leaves scope.
TEST_F(SoundManagerTest, PlayFromGroupPlaysACopyAtTheGivenVolume)
{
    hv::SoundGroup group(1, "");
    ASSERT_NE(group.Load("click"), nullptr);
    EXPECT_FALSE(Manager().PlayFromGroup("nothing", 9, 50));
    ASSERT_TRUE(Manager().PlayFromGroup("click", 9, 50));
    EXPECT_EQ(group.GetSound("click")->GetVolume(), 50u);  // the group's sound itself changes
    hv::Sound* copy = Manager().GetSound(9);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Player().Volume(copy->GetId()), 50);
    Manager().StopAll();
}

// Stages and filters in one run. denyAll (target kAny) is asked once per category, in id order,
// including category 5 with zero slots. Rules that target missing category 42 or sit on missing
// category 42 are never called.
TEST_F(SoundManagerTest, RuleStagesTargetsAndFilters)
{
    TestRule* denyAll = new TestRule(hv::SoundRule::kAny, 1, hv::SoundRule::kAny, hv::SoundRule::kPreSlotCheck);
    denyAll->action = [](hv::Sound*, hv::SoundCategoryData*, hv::SoundRuleResult& r) { r.m_bDeny = true; };
    TestRule* after = new TestRule(hv::SoundRule::kAny, 1, 9, hv::SoundRule::kPreSlotCheck);
    TestRule* typed = new TestRule(7, 1, 2, hv::SoundRule::kPrePlay);
    TestRule* missingTarget = new TestRule(hv::SoundRule::kAny, 1, 42, hv::SoundRule::kPostPlay);
    TestRule* nowhere = new TestRule(hv::SoundRule::kAny, 42, 1, hv::SoundRule::kPrePlay);
    for (TestRule* r : {denyAll, after, typed, missingTarget, nowhere})
        Manager().AddRule(r);

    std::unique_ptr<hv::MemorySound> s = Long(100);
    EXPECT_FALSE(Manager().Play(s.get(), 1, false));
    EXPECT_EQ(denyAll->calls, (std::vector<uint32_t>{1, 2, 5, 9}));  // every category in id order
    EXPECT_EQ(after->calls, std::vector<uint32_t>{9});                // asked although denied
    EXPECT_EQ(denyAll->lastCategory, Manager().GetCategory(1));

    // After RemoveRule the rule belongs to the test again, which deletes it.
    Manager().RemoveRule(denyAll);
    delete denyAll;
    ASSERT_TRUE(Manager().Play(s.get(), 1, false));
    // Type filtering: the rule for type 7 ignores the sound until SetType(7), then runs once with
    // target 2.
    EXPECT_TRUE(typed->calls.empty());  // type 0 sound, rule for type 7
    s->SetType(7);
    ASSERT_TRUE(Manager().Play(s.get(), 1, false));
    EXPECT_EQ(typed->calls, std::vector<uint32_t>{2});
    EXPECT_TRUE(missingTarget->calls.empty());
    EXPECT_TRUE(nowhere->calls.empty());
    // Category 42 does not exist, so AddRule did not take this rule and the test must free it.
    delete nowhere;  // never attached
}

// Category 2's only slot holds priority 200, so priority 10 is refused. A kReplacementCheck rule
// stops the front record and reports one freed slot, and then the play is admitted.
TEST_F(SoundManagerTest, ReplacementRuleCanMakeRoom)
{
    std::unique_ptr<hv::MemorySound> high = Long(200), low = Long(10);
    ASSERT_TRUE(Manager().Play(high.get(), 2, false));
    TestRule* evict = new TestRule(hv::SoundRule::kAny, 2, 1, hv::SoundRule::kReplacementCheck);
    // The lambda assumes the target has at least one record; category 2 has one here.
    evict->action = [](hv::Sound*, hv::SoundCategoryData* target, hv::SoundRuleResult& r) {
        target->m_lSounds.front().m_pSound->Stop();
        r.m_uSlotsFreed = 1;
    };
    EXPECT_FALSE(Manager().Play(low.get(), 2, false));  // no rule yet
    Manager().AddRule(evict);
    EXPECT_TRUE(Manager().Play(low.get(), 2, false));
    EXPECT_EQ(evict->calls, std::vector<uint32_t>{2});  // the category itself, not the target field
    EXPECT_FALSE(high->IsPlaying());
    EXPECT_EQ(Recorded(2), std::vector<hv::Sound*>{low.get()});
}

// A post-play rule hears stops, failures and ends, but not starts. Three calls arrive from one
// end, one failed start and one Stop, although two sounds also started.
TEST_F(SoundManagerTest, PostPlayRulesHearStopsFailuresAndEnds)
{
    TestRule* post = new TestRule(hv::SoundRule::kAny, hv::SoundRule::kAny, 2, hv::SoundRule::kPostPlay);
    Manager().AddRule(post);
    hv::MemorySound click("click", true), missing("nothing", true);
    ASSERT_TRUE(Manager().Play(&click, 9, false));
    Frame(100);                                     // ends: event 4
    // The manager admits the sound, so Play returns true. The start then fails, and the record is
    // removed at once.
    EXPECT_TRUE(Manager().Play(&missing, 9, false));  // admitted, cannot start: event 3
    EXPECT_EQ(Manager().GetSound(9), nullptr);        // and dropped at once
    std::unique_ptr<hv::MemorySound> s = Long(1);
    ASSERT_TRUE(Manager().Play(s.get(), 1, false));
    Manager().Stop(1);                              // event 2
    EXPECT_EQ(post->calls.size(), 3u);
}

// Replaying what a category plays: the sound passed in is a recorded copy, which its
// stop deletes.
TEST_F(SoundManagerTest, RecordedCopyCanBeCopiedAgain)
{
    hv::MemorySound click("click", true);
    ASSERT_TRUE(Manager().Play(&click, 9, true));
    hv::Sound* recorded = Manager().GetSound(9);
    ASSERT_NE(recorded, nullptr);
    // The recorded copy is copied again into category 1. The expected name "click" shows the new
    // copy is taken before the old record deletes its sound. After this line `recorded` is never
    // touched.
    ASSERT_TRUE(Manager().Play(recorded, 1, true));
    EXPECT_EQ(Manager().GetSound(9), nullptr);  // the first copy stopped and went
    hv::Sound* again = Manager().GetSound(1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsPlaying());
    EXPECT_EQ(again->GetName(), "click");
}

// Playing again a copy the manager itself holds (what GetSound hands out): its stop
// removes its record, which used to delete it half-way through the play. Category 2
// has one slot, so there it chooses itself in the replacement step; category 9 has
// room, so only the stop before the start reaches it.
TEST_F(SoundManagerTest, ManagerOwnedCopyCanBePlayedAgain)
{
    struct Case {
        uint32_t from;
        uint32_t to;
        bool copy;
    };
    // Cases: 2 to 2 replaces itself in a one-slot category; 9 to 9 restarts with room to spare; 9
    // to 1 moves across categories; the copy cases add another copy on top of these.
    Case const cases[] = {{2, 2, false}, {2, 2, true}, {9, 9, false}, {9, 1, false}, {9, 1, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.copy ? " as a copy" : ""));
        std::unique_ptr<hv::MemorySound> original = Long(100);
        ASSERT_TRUE(Manager().Play(original.get(), c.from, true));
        hv::Sound* owned = Manager().GetSound(c.from);
        ASSERT_NE(owned, nullptr);
        ASSERT_TRUE(Manager().Play(owned, c.to, c.copy));
        std::vector<hv::Sound*> recorded = Recorded(c.to);
        ASSERT_EQ(recorded.size(), 1u);
        if (!c.copy) {
            EXPECT_EQ(recorded[0], owned);  // the same object, still the manager's
        }
        EXPECT_TRUE(recorded[0]->IsPlaying());
        EXPECT_EQ(recorded[0]->GetName(), "long");
        // The record stays owned even without a new copy, since the played object already belonged
        // to the manager.
        EXPECT_EQ(Manager().GetCategory(c.to)->m_lSounds.front().m_bOwned, true);
        if (c.from != c.to) {
            EXPECT_TRUE(Recorded(c.from).empty());
        }
        // StopAll must delete each owned copy once, and no device audio may be left running.
        Manager().StopAll();  // every copy freed once (the leak checker watches)
        EXPECT_EQ(device::ActiveAudioCount(), 0u);
    }
}

// A copy whose start fails is deleted by its record while its Play is still running.
TEST_F(SoundManagerTest, CopyThatCannotStartIsDroppedSafely)
{
    ASSERT_TRUE(content::WriteFile(TitleFolder() + "/Audio/SFX/broken.wav", content::Bytes(40, 'x')));
    hv::StreamingSound nowhere("nothing", true);
    hv::MemorySound broken("broken", true);  // a buffer without samples
    ASSERT_NE(broken.GetBuffer(), nullptr);
    // Both sounds are admitted, so Play returns true. The copy fails to start and its record
    // deletes it, while the original is never started.
    for (hv::Sound* sound : {static_cast<hv::Sound*>(&nowhere), static_cast<hv::Sound*>(&broken)}) {
        SCOPED_TRACE(sound->GetName());
        EXPECT_TRUE(Manager().Play(sound, 9, true));
        EXPECT_EQ(Manager().GetSound(9), nullptr);
        EXPECT_FALSE(sound->IsPlaying());
    }
}

TEST_F(SoundManagerTest, StopAlwaysEmptiesTheCategory)
{
    // A missing file in a category, and a record whose sound never plays.
    hv::MemorySound missing("nothing", false);
    // An unbound sound with a missing file is still admitted and recorded.
    EXPECT_TRUE(Manager().Play(&missing, 1, false));
    hv::MemorySound idle("click", true);
    hv::SoundData record = {&idle, false};
    // A record added straight through Add, never started. StopAll must remove it and leave no
    // listener on the sound.
    Manager().GetCategory(1)->Add(record);
    std::unique_ptr<hv::MemorySound> s = Long(100);
    ASSERT_TRUE(Manager().Play(s.get(), 1, false));
    Manager().StopAll();
    EXPECT_TRUE(Recorded(1).empty());
    EXPECT_TRUE(idle.GetEventListeners().empty());
    EXPECT_FALSE(s->IsPlaying());
}

// Pausing is counted. b pauses itself, so after the category pause a has a count of 1 and b a
// count of 2. The first Resume frees a and brings b to 1; the second frees b; the third changes
// nothing.
TEST_F(SoundManagerTest, PauseAndResumeByCategory)
{
    std::unique_ptr<hv::MemorySound> a = Long(1), b = Long(1);
    Manager().Play(a.get(), 9, false);
    Manager().Play(b.get(), 9, false);
    b->Pause();
    Manager().Pause(9);
    EXPECT_EQ(a->GetPauseCount(), 1u);
    EXPECT_EQ(b->GetPauseCount(), 2u);
    Manager().Resume(9);
    Manager().Resume(9);
    Manager().Resume(9);  // more resumes than pauses: nothing more happens
    EXPECT_FALSE(a->IsPaused());
    EXPECT_FALSE(b->IsPaused());
    EXPECT_EQ(b->GetPauseCount(), 0u);
    EXPECT_TRUE(Manager().IsPlaying(9));
}

// Nothing happens until SetBackgroundMusic supplies a stream. `starts` counts device start records
// since the last clear, which separates real restarts from no-ops.
TEST_F(SoundManagerTest, BackgroundMusic)
{
    hv::StreamingSound music;
    Manager().PlayBackgroundMusic("theme", false);  // no stream set: nothing
    Manager().SetBackgroundMusic(&music);
    auto starts = [] {
        int n = 0;
        for (device::AudioRecord const& r : device::AudioRecords())
            n += r.kind == device::AudioRecord::Kind::Start;
        return n;
    };
    device::ClearAudioRecords();
    Manager().PlayBackgroundMusic("theme", false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.GetVolume(), 60u);  // "Background Music Level"
    uint32_t id = music.GetId();
    music.SetIsDucked(true);
    // Even without a restart, this call clears the duck flag.
    Manager().PlayBackgroundMusic("theme", false);  // same name, playing: no restart
    EXPECT_EQ(music.GetId(), id);
    EXPECT_FALSE(music.GetIsDucked());
    EXPECT_EQ(starts(), 1);
    Manager().PlayBackgroundMusic("theme", true);  // restart
    EXPECT_NE(music.GetId(), id);
    EXPECT_EQ(starts(), 2);
    Manager().PlayBackgroundMusic("other", false);
    EXPECT_EQ(music.GetName(), "other");
    EXPECT_EQ(starts(), 3);
    // An empty name stops the music, and a second empty name starts nothing.
    Manager().PlayBackgroundMusic("", false);
    EXPECT_FALSE(music.IsPlaying());
    Manager().PlayBackgroundMusic("", false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(starts(), 3);
    Manager().PlayBackgroundMusic("theme", false);
    Manager().StopBackgroundMusic();
    EXPECT_FALSE(music.IsPlaying());
}

// Ducking runs in Update. The music at 60 falls by 8 per frame to 20, which is 60 minus 40.
// `twice` is recorded in categories 9 and 1, so it steps twice per frame: 100, then 84 and 68,
// then it stops at 60, which is 100 minus 40.
TEST_F(SoundManagerTest, UpdateDucksTheMusicAndRecordedSoundsEachFrame)
{
    hv::StreamingSound music;
    Manager().SetBackgroundMusic(&music);
    Manager().PlayBackgroundMusic("theme", false);
    std::unique_ptr<hv::MemorySound> twice = Long(1);
    twice->SetVolume(100);
    ASSERT_TRUE(Manager().Play(twice.get(), 9, false));
    // Marked as not owned, the same as the record Play made for this sound.
    hv::SoundData second = {twice.get(), false};
    Manager().GetCategory(1)->Add(second);  // recorded in two categories
    music.SetIsDucked(true);
    twice->SetIsDucked(true);
    std::vector<int> musicVolumes, twiceVolumes;
    for (int frame = 0; frame < 6; ++frame) {
        Manager().Update(33);
        musicVolumes.push_back(Player().Volume(music.GetId()));
        twiceVolumes.push_back(Player().Volume(twice->GetId()));
    }
    EXPECT_EQ(musicVolumes, (std::vector<int>{52, 44, 36, 28, 20, 20}));
    EXPECT_EQ(twiceVolumes, (std::vector<int>{84, 68, 60, 60, 60, 60}));  // two steps a frame
    music.SetIsDucked(false);
    musicVolumes.clear();
    for (int frame = 0; frame < 6; ++frame) {
        Manager().Update(33);
        musicVolumes.push_back(Player().Volume(music.GetId()));
    }
    // Coming back, the music climbs by 8 per frame from 20 and stops at the music level of 60.
    EXPECT_EQ(musicVolumes, (std::vector<int>{28, 36, 44, 52, 60, 60}));
    Manager().StopAll();
}

// Every category a play runs through stays consistent while the audio thread ends
// sounds in real time: each sound hears start, then exactly one stop or end.
TEST_F(SoundManagerTest, EndsFromTheAudioThreadWhileTheGameThreadPlays)
{
    // With the real clock, the audio thread ends sounds on its own. The fixed seed repeats the
    // play sequence, but the thread timing still varies.
    device::SetClockMode(device::ClockMode::Real);
    WriteWav("Audio/SFX/blip.wav", 4);
    const int kSounds = 24;
    std::vector<std::unique_ptr<hv::MemorySound>> sounds;
    std::vector<SoundEvents> events(kSounds);
    for (int i = 0; i < kSounds; ++i) {
        // One sound in three plays click; the rest play the very short blip.
        sounds.emplace_back(new hv::MemorySound(i % 3 ? "blip" : "click", true));
        sounds.back()->AddEventListener(&events[i]);
    }
    std::mt19937 random(7);
    for (int frame = 0; frame < 400; ++frame) {
        int pick = static_cast<int>(random() % kSounds);
        uint32_t category = (random() % 2) ? 1 : 9;
        // Replaying a sound that is already playing stops it first, which produces a stop event
        // followed by a start.
        Manager().Play(sounds[pick].get(), category, false);
        if (frame % 37 == 0)
            Manager().Stop(category);
        Player().Update(1);
        Manager().Update(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Delivers ends for up to ten seconds until both categories are empty.
    while ((Manager().GetSound(1) || Manager().GetSound(9)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Player().Update(2);
    }
    EXPECT_EQ(Manager().GetSound(1), nullptr);
    EXPECT_EQ(Manager().GetSound(9), nullptr);
    for (int i = 0; i < kSounds; ++i) {
        SCOPED_TRACE(i);
        std::vector<uint32_t> const& e = events[i].ids;
        // Even positions must be starts (0) and odd ones a stop (2) or an end (4). An even length
        // means every start was closed, and a failure (3) is not allowed here.
        for (size_t k = 0; k < e.size(); ++k) {
            if (k % 2 == 0)
                ASSERT_EQ(e[k], 0u) << k;
            else
                ASSERT_TRUE(e[k] == 2u || e[k] == 4u) << k << ": " << e[k];
        }
        EXPECT_EQ(e.size() % 2, 0u);
    }
}

// Heap rules are deleted by Destroy; the stack rule is skipped because IsOnHeap reports false for
// it.
TEST_F(SoundManagerTest, RulesAreFreedOnceAndOnlyFromTheHeap)
{
    TestRule::sm_destroyed = 0;
    Manager().AddRule(new TestRule(hv::SoundRule::kAny, hv::SoundRule::kAny, 1, hv::SoundRule::kPrePlay));
    Manager().AddRule(new TestRule(hv::SoundRule::kAny, 2, 1, hv::SoundRule::kPrePlay));
    TestRule member(hv::SoundRule::kAny, hv::SoundRule::kAny, 1, hv::SoundRule::kPrePlay);
    Manager().AddRule(&member);
    EXPECT_FALSE(hv::SoundRule::IsOnHeap(&member));
    hv::SoundManager::Destroy();
    // The first rule sits in all four categories and the second in one, yet each is destroyed only
    // once. The member's destructor runs later, at the end of the test's scope.
    EXPECT_EQ(TestRule::sm_destroyed, 2);  // attached to four categories, freed once
    uint32_t ids[] = {1};
    uint32_t slots[] = {1};
    // A one-category manager, so that TearDown's Destroy has an instance to destroy.
    hv::SoundManager::Create(1, ids, slots);  // for TearDown
}

} // namespace
