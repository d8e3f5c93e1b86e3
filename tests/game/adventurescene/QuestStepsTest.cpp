// The quests' own script steps, each run on a script of the test's own inside zone 1 of
// the placeholder title: the scene's frame drives the satchel, sounds and animations;
// the test's script is advanced right after it.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace {

using game::AbstractAdventureInventory;
using game::AdventureInventoryItem;

// Draws the witch's mouth shapes from a list (then 0).
std::deque<uint32_t>& StepDraws()
{
    // A function-local static, so tests can queue draws before a step runs and TearDown can clear
    // them between tests.
    static std::deque<uint32_t> s_draws;
    return s_draws;
}
// Installed through GameHost::SetRandomSource, it hands out the queued values in order, each
// reduced modulo the caller's bound, and 0 once the queue is empty. With bound 11, a queued 13
// comes back as 2.
uint32_t ScriptedStepDraw(uint32_t bound)
{
    if (StepDraws().empty())
        return 0;
    uint32_t const v = StepDraws().front();
    StepDraws().pop_front();
    return v % bound;
}

// A bare character to speak as the witch; nothing moves it but the step.
class StepWitchCharacter : public hv::Character {
public:
    using hv::Character::Character;
    // A no-op Update, so only the step under test changes the witch's animation.
    void Update(uint32_t) override {}
};

// Drives quest steps on a sequencer separate from the scene's own. Each test appends steps and
// advances them with Step or RunScript.
class QuestStepsTest : public advtest::AdventureSceneTest {
protected:
    // Writes the placeholder animations once for the whole suite. When the base fixture leaves
    // Title empty, nothing is written, and the animation loads in the witch and sound tests will
    // fail.
    static void SetUpTestSuite()
    {
        advtest::AdventureSceneTest::SetUpTestSuite();
        if (Title().empty())
            return;
        // The witch: a mouth shape per index and her idle, two frames each.
        std::vector<content::PlaceholderSequence> witch = {{"Idle", 2}};
        // Adds sequences LipFlap0 to LipFlap10, the names the witch step switches between.
        for (int i = 0; i < 11; ++i)
            witch.push_back({"LipFlap" + std::to_string(i), 2});
        content::PlaceholderAnim::Write(Title() + "/AnimData", {"StepWitch", witch, 40, 40, {}, {}, {}, {}});
        // Four frames; the second names the placement sound, the fourth the sparkle.
        content::TileAnimDesc sfx =
            content::PlaceholderAnim::Describe({"StepSfx", {{"Play", 4}}, 40, 40, {}, {}, {}, {}});
        // Attaches a "SoundFX" marker to the single Play sequence, with one entry per frame in
        // frame order.
        sfx.sequences[0].markers.push_back(
            {hv::HashString("SoundFX"), {0, hv::HashString("SFX_Placement"), 0, hv::HashString("SFX_InventorySparkle")}});
        content::TileAnimWriter::Write(Title() + "/AnimData", "StepSfx", sfx);
    }

    void SetUp() override
    {
        advtest::AdventureSceneTest::SetUp();
        // Each test starts with a freshly entered scene; the ASSERT stops a test that would
        // otherwise dereference a null scene.
        EnterZone(0);
        ASSERT_NE(Scene(), nullptr);
    }
    void TearDown() override
    {
        // Empties the script before the base teardown so that no step built against this scene is
        // left queued. It also restores the engine's random source and drops leftover draws so the
        // next test starts clean.
        m_Script.Empty();
        hv::GameHost::SetRandomSource(nullptr);
        StepDraws().clear();
        advtest::AdventureSceneTest::TearDown();
    }

    // A new scene (and satchel) for the next case of a table.
    void Fresh()
    {
        // Empties the script before re-entering the zone, so a leftover step never runs against
        // the new satchel.
        m_Script.Empty();
        EnterZone(0);
    }

    AbstractAdventureInventory& Satchel() { return Scene()->GetInventory(); }
    AdventureInventoryItem* Add(char const* name)
    {
        hv::TileAnimData* data = Scene()->GetAnimDataMap().GetAnimData("InventoryItems");
        unsigned short const slot = Satchel().AddItem(name, data, 0);
        // AddItem returns a slot index. Anything from 5 up means the item was not placed, because
        // the satchel holds five, as the full-satchel test shows.
        return slot < 5 ? static_cast<AdventureInventoryItem*>(Satchel().at(slot)) : nullptr;
    }
    std::vector<std::string> Held()
    {
        std::vector<std::string> out;
        // Walks slots in order and skips empty ones, so the names come out in slot order.
        for (unsigned short i = 0; i < Satchel().GetListSize(); ++i)
            if (game::InventoryItem* item = Satchel().at(i))
                out.push_back(item->GetName());
        return out;
    }
    // One frame of the scene, then the test's script.
    void Step()
    {
        // The scene frame runs first, so the script sees the satchel, sounds and animations as
        // they stand after that frame.
        Frame();
        m_Script.Update(kFrameMs);
    }
    // Frames until the script is empty; how many it took (limit + 1: never).
    int RunScript(int limit = 300)
    {
        // Returns 1 when the script is already empty after the first step. A result of limit + 1
        // means it never emptied.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (m_Script.IsEmpty())
                return i;
        }
        return limit + 1;
    }
    static size_t Count(std::vector<std::string> const& v, std::string const& s)
    {
        return static_cast<size_t>(std::count(v.begin(), v.end(), s));
    }

    // The test's script; only Step, RunScript or a direct Update advances it.
    hvfw::Sequencer m_Script;
};

// The step removes the item it was built for, found by its serial number, never
// another item that took its place.
TEST_F(QuestStepsTest, RemoveStepRemovesOnlyItsOwnItem)
{
    // The state the satchel is put into between building the remove step and running it.
    enum Before { kNothing, kErased, kErasedAndAnotherAdded, kSameNameHeldTwice };
    struct Case {
        char const* what;
        Before before;
        std::vector<std::string> expected;
    } const cases[] = {
        {"held: removed", kNothing, {"Seed"}},
        {"erased: nothing", kErased, {"Seed"}},
        {"erased, another added in its slot: nothing", kErasedAndAnotherAdded, {"Crown", "Seed"}},
        {"same name twice: only this one", kSameNameHeldTwice, {"Ring", "Seed"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // An extra Ring goes in first, so the step's ring sits in slot 1 behind a same-named ring
        // in slot 0; only one Ring may remain afterwards.
        if (c.before == kSameNameHeldTwice)
            Add("Ring");
        AdventureInventoryItem* ring = Add("Ring");
        ASSERT_NE(ring, nullptr);
        Add("Seed");
        // The step is built while the ring is held, so it captures that ring before any erase or
        // replacement happens below.
        m_Script.AppendItem(new game::RemoveItemFromInventorySeqItem(&Satchel(), *ring));
        if (c.before == kErased || c.before == kErasedAndAnotherAdded) {
            // Erasing frees slot 0. In the replacement case, Crown takes that slot, which is why
            // the expected order is Crown, then Seed.
            Satchel().Erase(Satchel().Find(ring));
            if (c.before == kErasedAndAnotherAdded) {
                AdventureInventoryItem* crown = Add("Crown");
                ASSERT_NE(crown, nullptr);
                EXPECT_EQ(Satchel().Find(crown), 0u) << "the new item takes the freed slot";
            }
        }
        // Whether or not it finds its item, the remove step finishes on the first frame.
        EXPECT_EQ(RunScript(), 1);
        EXPECT_EQ(Held(), c.expected);
    }
}

TEST_F(QuestStepsTest, EveryItemGetsItsOwnSerial)
{
    AdventureInventoryItem* a = Add("Ring");
    AdventureInventoryItem* b = Add("Ring");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    uint32_t const first = a->GetSerial();
    // Zero is never handed out as a serial, so an item always has one that is distinguishable from
    // none.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, b->GetSerial());
    Satchel().Erase(Satchel().Find(a));
    // c may reuse a's freed slot, but it must still get a new serial.
    AdventureInventoryItem* c = Add("Ring");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetSerial(), first) << "a serial is never given again";
    EXPECT_NE(c->GetSerial(), b->GetSerial());
}

TEST_F(QuestStepsTest, AddStepTagsTheNewItemAndAFullSatchelTakesNothing)
{
    Add("Seed");
    // The tag 42 must land on the new item only; the earlier Seed keeps tag 0.
    m_Script.AppendItem(new game::AddItemToInventorySeqItem(&Satchel(), "Ring", "InventoryItems", 42));
    EXPECT_EQ(RunScript(), 1);
    ASSERT_EQ(Held(), (std::vector<std::string>{"Seed", "Ring"}));
    EXPECT_EQ(Satchel().at(1)->GetTag(), 42u);
    EXPECT_EQ(Satchel().at(0)->GetTag(), 0u);

    for (char const* name : {"Crown", "Orb", "Gate1Key"})
        Add(name);
    ASSERT_EQ(Held().size(), 5u);
    // Clears earlier debug output, so the diagnostics count below covers only the add into the
    // full satchel.
    device::ClearDebugLines();
    m_Script.AppendItem(new game::AddItemToInventorySeqItem(&Satchel(), "Acorn", "InventoryItems", 7));
    EXPECT_EQ(RunScript(), 1);
    EXPECT_EQ(Held().size(), 5u);
    EXPECT_EQ(Count(Held(), "Acorn"), 0u);
    // A full satchel yields exactly one out-of-bounds diagnostic. The add is dropped, and no held
    // item picks up its tag.
    EXPECT_EQ(Diagnostics("Inventory::at index out of bounds"), 1u);
    for (unsigned short i = 0; i < 5; ++i)
        EXPECT_NE(Satchel().at(i)->GetTag(), 7u) << i;
}

// Whatever the satchel does when the step is reached, the step ends with it open.
TEST_F(QuestStepsTest, ShowStepOpensTheSatchelAndWaitsUntilItIsOpen)
{
    struct Case {
        char const* what;
        uint32_t start;
        bool endsAtOnce;
    } const cases[] = {
        {"hidden", AbstractAdventureInventory::kHidden, false},
        {"rolling up", AbstractAdventureInventory::kVisibleToHidden, false},
        {"unrolling", AbstractAdventureInventory::kHiddenToVisible, false},
        {"open", AbstractAdventureInventory::kVisible, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The two transition states are reached by opening the satchel first and then switching,
        // so each case starts from a real state change.
        if (c.start != AbstractAdventureInventory::kHidden) {
            Satchel().SwitchToState(AbstractAdventureInventory::kVisible);
            Satchel().SwitchToState(c.start);
        }
        ASSERT_EQ(Satchel().GetState(), c.start);
        m_Script.AppendItem(
            new game::ShowInventorySeqItem(AbstractAdventureInventory::kVisible, &Satchel()));
        // A zero-time update with no scene frame runs the step once. Only an already open satchel
        // lets it end here; every other case must begin unrolling.
        m_Script.Update(0);
        if (c.endsAtOnce) {
            EXPECT_TRUE(m_Script.IsEmpty());
        } else {
            EXPECT_FALSE(m_Script.IsEmpty());
            EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kHiddenToVisible);
            int const frames = RunScript();
            EXPECT_LE(frames, 300);
            // Unrolling takes more than one frame, so the step has to actually wait.
            EXPECT_GT(frames, 1);
        }
        EXPECT_EQ(Satchel().GetState(), AbstractAdventureInventory::kVisible);
    }
}

TEST_F(QuestStepsTest, WitchChangesHerMouthNeverToTheSameShapeAndIdlesWhenTheLineEnds)
{
    hv::TileAnimData data("StepWitch", false, false);
    ASSERT_TRUE(data.IsLoaded());
    StepWitchCharacter witch(*Scene()->GetContextPool(), &data);
    hv::TileAnimation* mouth = witch.GetTileAnimation();
    // Looping is turned on so the test can see the step turn it off while speaking and back on at
    // idle.
    mouth->SetLoop(true);
    hv::GameHost::SetRandomSource(&ScriptedStepDraw);
    // Draws 4,4,4,7,7,2: the first shape is 4. Each repeat of the shape already showing is
    // consumed and skipped, so the next shapes are 7 and then 2.
    StepDraws() = {4, 4, 4, 7, 7, 2};
    device::ClearAudioRecords();
    auto* step = new game::WitchLipFlappedVOSeqItem("KVNAVS0003", &witch, true);
    m_Script.AppendItem(step);
    Step();
    EXPECT_EQ(Started(), (std::vector<std::string>{"KVNAVS0003"}));
    EXPECT_FALSE(mouth->GetLoop());
    EXPECT_EQ(mouth->GetCurrentSequenceHash(), hv::HashString("LipFlap4"));

    // A shape that stands still is replaced by another one, never by itself.
    mouth->SetPlaybackSpeed(hv::Fixed());
    Step();
    EXPECT_EQ(mouth->GetCurrentSequenceHash(), hv::HashString("LipFlap7"));
    EXPECT_EQ(step->GetMouthIndex(), 7u);
    mouth->SetPlaybackSpeed(hv::Fixed());
    Step();
    EXPECT_EQ(mouth->GetCurrentSequenceHash(), hv::HashString("LipFlap2"));

    // The line must end within 60 frames, and the step then restores the looping idle.
    EXPECT_LE(RunScript(), 60) << "the 0.9 s line ends the step";
    EXPECT_TRUE(mouth->GetLoop());
    EXPECT_EQ(mouth->GetCurrentSequenceHash(), hv::HashString("Idle"));
}

TEST_F(QuestStepsTest, WitchStepCutOffOrWithoutALine)
{
    hv::TileAnimData data("StepWitch", false, false);
    StepWitchCharacter witch(*Scene()->GetContextPool(), &data);
    hv::TileAnimation* mouth = witch.GetTileAnimation();
    hv::GameHost::SetRandomSource(&ScriptedStepDraw);
    StepDraws() = {3};
    m_Script.AppendItem(new game::WitchLipFlappedVOSeqItem("KVNAVS0003", &witch, true));
    Step();
    Step();
    // Emptying the script mid-line cuts the step off before it can reset the witch's animation.
    m_Script.Empty();
    EXPECT_EQ(mouth->GetCurrentSequenceHash(), hv::HashString("LipFlap3")) << "cut off mid-line: left as she was";

    // The completion line of a zone's base quest is empty: nothing to wait for.
    m_Script.AppendItem(new game::WitchLipFlappedVOSeqItem("", &witch, true));
    // An empty line name finishes in a single frame.
    EXPECT_EQ(RunScript(), 1);
    // No witch in the area: the line still plays and is waited for.
    device::ClearAudioRecords();
    m_Script.AppendItem(new game::WitchLipFlappedVOSeqItem("KVNAVS0002", nullptr, true));
    int const frames = RunScript();
    // Without a witch the line is still waited for: more than 10 frames but no more than 60.
    EXPECT_GT(frames, 10);
    EXPECT_LE(frames, 60);
    EXPECT_EQ(Started(), (std::vector<std::string>{"KVNAVS0002"}));
}

// Each "SoundFX" marker plays every listed sound it names; the step lasts as long as
// the sequence whatever it plays.
TEST_F(QuestStepsTest, AnimationStepPlaysTheSoundsItsMarkersName)
{
    struct Case {
        char const* what;
        std::vector<std::string> sounds;
        std::vector<std::string> expected;
    } const cases[] = {
        {"both named", {"SFX_Placement", "SFX_InventorySparkle"}, {"SFX_Placement", "SFX_InventorySparkle"}},
        {"listed twice plays twice", {"SFX_Placement", "SFX_Placement"}, {"SFX_Placement", "SFX_Placement"}},
        {"a marker naming no listed sound", {"SFX_Snapback"}, {}},
        {"empty list: silent", {}, {}},
    };
    hv::TileAnimData data("StepSfx", false, false);
    ASSERT_TRUE(data.IsLoaded());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new animation for each case, so every case starts from the first frame.
        hv::TileAnimation anim(&data);
        anim.SetLoop(false);
        device::ClearAudioRecords();
        m_Script.AppendItem(
            new game::PlayAnimSequenceWithSoundCallbacksSeqItem(c.sounds, &anim, hv::HashString("Play"), 0, 0));
        int frames = 0;
        // Drives the scene, the animation and the script by hand, capped at 120 frames, because
        // this animation belongs to no character.
        for (; frames < 120 && !m_Script.IsEmpty(); ++frames) {
            Frame();
            anim.Update(kFrameMs);
            m_Script.Update(kFrameMs);
        }
        EXPECT_EQ(Started(), c.expected);
        EXPECT_TRUE(anim.IsAnimEnded());
        // Four frames at 12 per second: about ten of the title's frames.
        EXPECT_GE(frames, 8);
        EXPECT_LT(frames, 120);
    }
}

TEST_F(QuestStepsTest, BadgeStepAwardsWhenReached)
{
    // Any badge index works, provided it starts unearned; the ASSERT checks that.
    auto const badge = static_cast<game::GameBadge::eGameBadge>(5);
    ASSERT_FALSE(game::GameBadge::IsEarned(badge));
    // A do-nothing function step goes ahead of the badge step, so the badge step is reached only
    // on the second update.
    m_Script.AppendItem(new hvfw::FunctionSeqItem([] {}, 0));
    m_Script.AppendItem(new game::AwardBadgeSeqItem(badge, 12));
    // The badge step carries sequence ID 12, and exactly one queued step has it.
    EXPECT_EQ(m_Script.HasSeqID(12), 1u);
    Step();
    // The first step ran only the function item, so the badge is not yet earned.
    EXPECT_FALSE(game::GameBadge::IsEarned(badge));
    EXPECT_EQ(RunScript(), 1);
    EXPECT_TRUE(game::GameBadge::IsEarned(badge));
}

TEST_F(QuestStepsTest, MiniGameStepLeavesForTheActivityWithItsRecord)
{
    m_Script.AppendItem(new game::TransitionToMiniGameSeqItem(Scene(), hv::HashString("LevelEnd"),
                                                              game::eMiniGameRiding, 36, 9));
    EXPECT_EQ(RunScript(), 1);
    // One frame starts the transition and writes the launch hash, object 36 and extra 9 into the
    // save.
    EXPECT_TRUE(Scene()->IsTransitionUnderway());
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchHash), int64_t{hv::HashString("LevelEnd")});
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchObject), 36);
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchExtra), 9);
}

} // namespace
