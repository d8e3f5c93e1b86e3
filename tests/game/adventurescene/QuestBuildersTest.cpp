// The quests' script builders: what each appends to the zone's one script (kinds, ids,
// sound categories, waiting, "Disable Most VOs"), and the lock steps around them. The
// quests are a manager of the test's own in zone 1 of the placeholder title.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/SetTileAnimLoopSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/SoundSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/PopUpSeqItem.h"
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace {

using game::AbstractAdventureInventory;
using game::AdventureQuest;

// Reads what a sound step keeps to itself.
struct BuilderSoundPeek : hvfw::SoundSeqItem {
    // Naming the field through this derived struct gives a pointer to the base's protected member,
    // and that pointer can then be applied to any SoundSeqItem, not just to a BuilderSoundPeek;
    // the value read out shows as "c" plus the number, such as c1 for voices and c10 for effects
    // in the expectations below.
    static uint32_t Category(hvfw::SoundSeqItem const& s) { return s.*(&BuilderSoundPeek::m_uCategory); }
    // Comparing with 0 turns the stored flag into a bool whatever integer type holds it.
    static bool NoWait(hvfw::SoundSeqItem const& s) { return s.*(&BuilderSoundPeek::m_bNoWait) != 0; }
};

// One word per step: its kind, then what matters of it; " #id" when the id is not 0.
std::string DescribeStep(hvfw::SequencerItem* item)
{
    std::string d;
    // The casts are tried top to bottom and the first match wins, so a step that is of two listed
    // types gets the word of the earlier branch; moving a branch can change every expectation that
    // names either word.
    if (auto* s = dynamic_cast<hvfw::PlayStreamingSoundSeqItem*>(item)) {
        // A sound reads as "sound NAME cN wait" or "... nowait", so one string checks the clip,
        // its category and whether the script waits on it.
        d = "sound " + s->GetSound().GetName() + " c" + std::to_string(BuilderSoundPeek::Category(*s)) +
            (BuilderSoundPeek::NoWait(*s) ? " nowait" : " wait");
    } else if (auto* say = dynamic_cast<game::SayLipFlappedVOSeqItem*>(item)) {
        d = "say " + say->GetClip();
    } else if (dynamic_cast<game::PopUpSeqItem*>(item)) {
        d = "popup";
    } else if (dynamic_cast<hvfw::FunctionSeqItem*>(item)) {
        d = "fn";
    } else if (dynamic_cast<game::DelayedFaceToSeqItem*>(item)) {
        d = "face";
    } else if (dynamic_cast<game::WitchLipFlappedVOSeqItem*>(item)) {
        d = "witch";
    } else if (dynamic_cast<hvfw::ConditionallySequenceSeqItem*>(item)) {
        d = "if";
    } else if (dynamic_cast<game::AddItemToInventorySeqItem*>(item)) {
        d = "add";
    } else if (dynamic_cast<game::RemoveItemFromInventorySeqItem*>(item)) {
        d = "remove";
    } else if (dynamic_cast<game::AwardBadgeSeqItem*>(item)) {
        d = "badge";
    } else if (dynamic_cast<game::StartQuestSeqItem*>(item)) {
        d = "start";
    } else if (dynamic_cast<game::EndQuestSeqItem*>(item)) {
        d = "end";
    } else if (dynamic_cast<game::TransitionToMiniGameSeqItem*>(item)) {
        d = "minigame";
    } else if (dynamic_cast<game::TransitionToArenaSeqItem*>(item)) {
        d = "arena";
    } else if (dynamic_cast<game::PlayAnimSequenceWithSoundCallbacksSeqItem*>(item)) {
        d = "animsfx";
    } else if (dynamic_cast<hvfw::PlayAnimSequenceSeqItem*>(item)) {
        d = "anim";
    } else if (dynamic_cast<hvfw::WaitOnAnimSeqItem*>(item)) {
        d = "waitanim";
    } else if (dynamic_cast<hvfw::SetTileAnimVisibleSeqItem*>(item)) {
        d = "visible";
    } else if (dynamic_cast<hvfw::SetTileAnimLoopSeqItem*>(item)) {
        d = "loop";
    } else if (dynamic_cast<hvfw::FaderSeqItem*>(item)) {
        d = "fade";
    } else if (dynamic_cast<hvfw::WaitSeqItem*>(item)) {
        d = "delay";
    } else if (dynamic_cast<hvfw::ClassFuncSeqItemWithParam<bool>*>(item)) {
        d = "call(bool)";
    } else if (dynamic_cast<hvfw::ClassFuncSeqItemWithParam<hv::StreamingSound*>*>(item)) {
        d = "call(sound)";
    } else if (dynamic_cast<hvfw::ClassFuncSeqItem*>(item)) {
        d = "call";
    } else {
        // Kinds not listed all read "other"; the timing case expects this for the step
        // SeqTamsraStop queues.
        d = "other";
    }
    // Steps with id 0 get no suffix, so only the badge case ("badge #55") shows an id.
    if (item->GetID() != 0)
        d += " #" + std::to_string(item->GetID());
    return d;
}

// A story quest of zone 1 with nothing of its own.
class PlainStoryQuest : public AdventureQuest {
public:
    // Adds nothing to AdventureQuest, so the builders tested are the base class's own.
    PlainStoryQuest(uint32_t id, game::AdventureQuestManager* manager) : AdventureQuest(0, id, manager) {}
};

// The heroine's spoken line as DescribeStep names it.
std::string Say(std::string const& vo) { return "say " + vo; }

// Each test starts in zone 0 with quest 1 running on top of its base quest, and with "Disable Most
// VOs" read from the global settings that SetDmv writes.
class QuestBuildersTest : public advtest::AdventureSceneTest {
protected:
    void SetUp() override
    {
        advtest::AdventureSceneTest::SetUp();
        // Quests 1, 2 and 17 are built as PlainStoryQuest while the test runs; the constructors
        // they replace are kept in m_Previous, indexed by quest id, so TearDown can put them back.
        for (uint32_t id : {1u, 2u, 17u})
            m_Previous[id] = game::AdventureQuestManager::SetConstructor(
                id, &game::AdventureQuestManager::Construct<PlainStoryQuest>);
        // Zone 0 starts quest 1 and leaves quest 0 as its base.
        EnterQuestZone(0);
    }
    void TearDown() override
    {
        advtest::AdventureSceneTest::TearDown();
        for (uint32_t id : {1u, 2u, 17u})
            game::AdventureQuestManager::SetConstructor(id, m_Previous[id]);
    }

    // The zone with its base quest and its first story quest running, the script empty.
    void EnterQuestZone(uint32_t zone)
    {
        // Zone z owns the quest ids 4z to 4z + 3, with 4z as its base and 4z + 1 as its first
        // story quest; zone 4, for example, gives base 16 and story 17, which is why 17 is
        // registered in SetUp.
        EnterZone(zone);
        ASSERT_NE(Scene(), nullptr);
        m_uZone = zone;
        Quests().StartQuest(4 * zone + 1, true);
        ASSERT_NE(Base(), nullptr);
        ASSERT_NE(Story(), nullptr);
        ASSERT_TRUE(Quests().IsQuestActive(4 * zone + 1));
        // Starting the quest may already have queued steps, and emptying the base script here lets
        // every expectation start from nothing.
        Base()->GetSequencer().Empty();
    }

    static game::AdventureQuestManager& Quests() { return Scene()->GetQuestManager(); }
    AdventureQuest* Base() { return Quests().GetAdventureQuest(4 * m_uZone); }
    AdventureQuest* Story() { return Quests().GetAdventureQuest(4 * m_uZone + 1); }
    // The setting is global, so each test that turns it on sets it back to false before it ends.
    static void SetDmv(bool on) { hv::Settings::s_pSettings->SetBoolValue("Disable Most VOs", on); }

    // Only the base quest's script is read, because a story quest's builders append there and not
    // to its own sequencer.
    std::vector<std::string> Script()
    {
        std::vector<std::string> out;
        for (hvfw::SequencerItem* item : Base()->GetSequencer())
            out.push_back(DescribeStep(item));
        return out;
    }
    // Frames (the scene runs the quests) until the zone's script is empty.
    int RunQuests(int limit = 600)
    {
        // Returns the first frame after which the script is empty, or limit + 1 if it never
        // empties; with the default of 600 a stuck script gives 601, which fails the
        // EXPECT_LE(..., 600) checks.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (Base()->GetSequencer().IsEmpty())
                return i;
        }
        return limit + 1;
    }

    uint32_t m_uZone = 0;
    // Eighteen slots let quest id 17 be used directly as an index.
    game::AdventureQuestManager::Constructor m_Previous[18] = {};
};

TEST_F(QuestBuildersTest, EachBuilderAppendsItsStepsToTheZonesScript)
{
    // Both lock steps read "fn"; P marks the one queued before the guarded steps and p the one
    // after, only so the expectations read as brackets.
    std::string const P = "fn", p = "fn";
    struct Case {
        char const* what;
        bool dmv;
        std::function<void(AdventureQuest&)> build;
        std::vector<std::string> expected;
    };
    // Declared outside the table because the loop-sound lambda captures it by reference and must
    // not outlive it.
    hv::StreamingSound loop("SFX_Placement", true);
    // The scene's stylus stands in as the animation that the animation builders drive.
    hv::TileAnimation& anim = *Scene()->GetStylus();
    std::vector<Case> const cases = {
        {"narrator, locked", false, [](AdventureQuest& q) { q.SeqNarratorVO("KVNAVS0003", true); },
         {P, "sound KVNAVS0003 c1 wait", p}},
        {"narrator, locked, voices off: only the locks", true,
         [](AdventureQuest& q) { q.SeqNarratorVO("KVNAVS0003", true); }, {P, p}},
        {"narrator, unlocked", false, [](AdventureQuest& q) { q.SeqNarratorVO("KVNAVS0003", false); },
         {"sound KVNAVS0003 c1 wait"}},
        {"heroine, unlocked, no one to face: one step", false,
         [](AdventureQuest& q) { q.SeqTamsraVO("KVHR0002", nullptr, false); }, {Say("KVHR0002")}},
        {"heroine facing someone, locked", false,
         [](AdventureQuest& q) { q.SeqTamsraVO("KVHR0002", &Walker(), true); }, {P, "face", Say("KVHR0002"), p}},
        {"heroine facing someone, locked, voices off", true,
         [](AdventureQuest& q) { q.SeqTamsraVO("KVHR0002", &Walker(), true); }, {P, "face", p}},
        {"voice", false, [](AdventureQuest& q) { q.SeqVO("KVNA0001"); }, {"sound KVNA0001 c1 wait"}},
        {"voice, voices off", true, [](AdventureQuest& q) { q.SeqVO("KVNA0001"); }, {}},
        {"sfx waiting, locked", false, [](AdventureQuest& q) { q.SeqSfx("SFX_Placement", false, true); },
         {P, "sound SFX_Placement c10 wait", p}},
        {"sfx not waiting", false, [](AdventureQuest& q) { q.SeqSfx("SFX_Placement", true, false); },
         {"sound SFX_Placement c10 nowait"}},
        {"sfx, voices off", true, [](AdventureQuest& q) { q.SeqSfx("SFX_Placement", true, true); }, {P, p}},
        {"witch absent: a plain voice line", false, [](AdventureQuest& q) { q.SeqWitchVO("KVNA0001", true); },
         {P, "sound KVNA0001 c1 wait", p}},
        {"witch, voices off", true, [](AdventureQuest& q) { q.SeqWitchVO("KVNA0001", false); }, {}},
        {"hint tutorial", false, [](AdventureQuest& q) { q.SeqHintTutorial(); }, {P, "sound KVNAVS0067b c1 wait", p}},
        {"rub fail, nothing running", false, [](AdventureQuest& q) { q.SeqDefaultRubFail(); },
         {P, "sound KVNAVS0003 c1 wait", p}},
        {"multi-tap fail, nothing running", false, [](AdventureQuest& q) { q.SeqDefaultMultiTapFail(); },
         {P, "sound KVNAVS0002 c1 wait", p}},
        {"rub fail while a script runs: nothing more", false,
         [](AdventureQuest& q) {
             // The delay leaves a step in the script, so the rub-fail builder that follows adds
             // nothing and only "delay" is expected.
             q.SeqDelay(100);
             q.SeqDefaultRubFail();
         },
         {"delay"}},
        {"journal sparkle, voices off", true, [](AdventureQuest& q) { q.SequenceJournalSparkle(); },
         {"sound SFX_InventorySparkle c10 nowait", "call"}},
        {"loop sound on and off", false,
         [&loop](AdventureQuest& q) {
             q.SeqLoopStreamingSound(loop, true);
             q.SeqLoopStreamingSound(loop, false);
         },
         {"call(sound)", "call(sound)"}},
        {"animation steps", false,
         [&anim](AdventureQuest& q) {
             q.SeqAnim(anim, "Idle", false);
             q.SeqAnim(anim, "Idle", true);
             q.SeqWaitAnim(anim);
             q.SeqLoopAnim(anim, true);
             q.SeqVisible(anim, false);
             q.SeqAnimWhileListeningForSFX({"SFX_Placement"}, anim, "Idle");
         },
         {"anim", "anim", "waitanim", "loop", "visible", "animsfx"}},
        {"timing", false,
         [](AdventureQuest& q) {
             q.SeqDelay(250);
             q.SeqFade(false, 500);
             q.SeqFunction([] {});
             q.SeqTamsraStop();
             q.SeqDisableAgentFromScene(hv::HashString("Witch"));
         },
         {"delay", "fade", "fn", "other", "fn"}},
        {"badge with its item id", false,
         [](AdventureQuest& q) { q.SeqAwardBadge(static_cast<game::GameBadge::eGameBadge>(4), 55); }, {"badge #55"}},
        {"flow", false,
         [](AdventureQuest& q) {
             q.SeqStartQuest(game::eQuestBackHall, true);
             q.SeqEndQuest(true, false);
             q.SeqMiniGame(hv::HashString("LevelEnd"), game::eMiniGameRiding, 36, 0);
             // SeqPTT queues a second minigame step, hence the two "minigame" entries.
             q.SeqPTT(1, 2, 3);
         },
         {"start", "end", "minigame", "minigame"}},
        {"area change, always locked", true, [](AdventureQuest& q) { q.SeqTransitionToArena(1, 0); }, {P, "arena", p}},
        {"show the satchel", false, [](AdventureQuest& q) { q.SeqShowInventory(); }, {P, "if", p}},
        {"add, and add without the pickup line", false,
         [](AdventureQuest& q) {
             q.SeqAddItemToInventory("Ring", "InventoryItems", 3);
             q.SeqAddItemToInventoryWithoutGotIt("Seed", "InventoryItems", 4);
         },
         {"add", "fn", "add"}},
        {"remove by a name the satchel lacks: nothing", false,
         [](AdventureQuest& q) { q.SeqRemoveItemFromInventory(std::string("Crown")); }, {}},
        {"placement with both pickup flags off: nothing", false,
         [](AdventureQuest& q) {
             q.PlayPlacementOnItemPickup(false);
             q.PlayVOOnItemPickup(false);
             q.SeqPlacementSFX();
         },
         {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the voice setting first and clears the base script, so no case sees steps
        // or settings left by the one before.
        SetDmv(c.dmv);
        Base()->GetSequencer().Empty();
        // A story quest builds onto the base quest's script.
        c.build(*Story());
        EXPECT_EQ(Script(), c.expected);
        // The story quest's own sequencer has to stay empty as well, or a step could run from the
        // wrong quest.
        EXPECT_TRUE(Story()->GetSequencer().IsEmpty());
        // The placement case turns both pickup flags off, and setting them back to true after
        // every case keeps the later cases at the default.
        Story()->PlayPlacementOnItemPickup(true);
        Story()->PlayVOOnItemPickup(true);
    }
    SetDmv(false);
    Base()->GetSequencer().Empty();
}

// The pickup feedback: the placement sound and then one of the heroine's pickup lines,
// each in its own lock, as each flag allows; the Insert form keeps that order.
TEST_F(QuestBuildersTest, PlacementFeedbackFollowsThePickupFlags)
{
    struct Case {
        char const* what;
        bool placement, line, insert;
        std::vector<std::string> kinds;
    } const cases[] = {
        {"both", true, true, false, {"fn", "sound SFX_Placement c10 wait", "fn", "fn", "line", "fn"}},
        {"sound only", true, false, false, {"fn", "sound SFX_Placement c10 wait", "fn"}},
        {"line only", false, true, false, {"fn", "line", "fn"}},
        {"both, inserted after the first of two waits", true, true, true,
         {"fn", "sound SFX_Placement c10 wait", "fn", "fn", "line", "fn", "delay"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Base()->GetSequencer().Empty();
        Story()->PlayPlacementOnItemPickup(c.placement);
        Story()->PlayVOOnItemPickup(c.line);
        // The insert case queues delays of 10 and 20 and inserts at the script's first step, so
        // the feedback lands between the two: delay, the feedback steps, delay.
        if (c.insert) {
            Story()->SeqDelay(10);
            Story()->SeqDelay(20);
            Story()->InsertSeqPlacementSFX(Base()->GetSequencer().begin());
        } else {
            Story()->SeqPlacementSFX();
        }
        std::vector<std::string> script = Script();
        // Which pickup line is spoken is not pinned down here, so any spoken step counts as
        // "line".
        for (std::string& step : script)
            if (step.compare(0, 4, "say ") == 0)
                step = "line";
        std::vector<std::string> expected = c.kinds;
        // Puts the first delay in front of the expectation, since the case's kinds list only the
        // feedback and the trailing delay.
        if (c.insert)
            expected.insert(expected.begin(), "delay");
        EXPECT_EQ(script, expected);
    }
    // The flags are per quest and persist, so they are set back to their default for later tests.
    Story()->PlayPlacementOnItemPickup(true);
    Story()->PlayVOOnItemPickup(true);
    Base()->GetSequencer().Empty();
}

// The line goes to the script of the quest's own zone, whatever "Disable Most VOs" says.
TEST_F(QuestBuildersTest, QuestCompleteLineByQuestIdWhateverTheVoiceSetting)
{
    struct Case {
        uint32_t id;
        char const* clip;
    } const cases[] = {
        {1, "KVNA0894b"}, {7, "KVNA0248e"}, {11, "KVNA0248e"}, {19, "KVNA0971c"}, {4, ""},
    };
    SetDmv(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        // A story quest of another zone stands alone; a base quest is the manager's own.
        AdventureQuest standalone(0, c.id, &Quests());
        // An id divisible by 4 is a base quest, and the manager's existing one is used instead of
        // the stand-alone copy.
        AdventureQuest& quest = c.id % 4 == 0 ? *Quests().GetAdventureQuest(c.id) : standalone;
        // Clearing the two low bits gives the id of the zone's base quest: 7 gives 4, 11 gives 8,
        // 19 gives 16 and 1 gives 0, and the line must land in that quest's script.
        hvfw::Sequencer& script = Quests().GetAdventureQuest(c.id & ~3u)->GetSequencer();
        script.Empty();
        quest.SeqQuestCompletePopUp();
        std::vector<std::string> steps;
        for (hvfw::SequencerItem* item : script)
            steps.push_back(DescribeStep(item));
        // Even with voices off the pop-up keeps its sound step, between a lock and an unlock.
        EXPECT_EQ(steps, (std::vector<std::string>{"fn", std::string("sound ") + c.clip + " c1 wait", "popup", "fn"}));
        script.Empty();
    }
    SetDmv(false);
    // The base quests' empty line does not hold the script up: only the pop-up's second.
    Base()->SeqQuestCompletePopUp();
    // The 90-frame bound fails if the empty line adds its own wait on top of the pop-up.
    EXPECT_LE(RunQuests(), 90);
}

// The locks around builders, counted on the base quest whichever quest queues them.
TEST_F(QuestBuildersTest, LockedBuildersInARowOpenInputForOneFrameUnlessWrapped)
{
    struct Case {
        char const* what;
        bool wrapped;
        int expectedOpenFrames;
    } const cases[] = {
        {"two locked builders: one frame open between them", false, 1},
        {"inside one outer lock: never open", true, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The outer lock is pushed before the two locked builders queue their steps and popped
        // after, so the inner unlock leaves the stack non-empty.
        if (c.wrapped)
            Story()->PushInputLock(true);
        Story()->SeqSfx("SFX_Placement", true, true);
        Story()->SeqSfx("SFX_Placement", true, true);
        if (c.wrapped)
            Story()->PopInputLock();
        int open = 0;
        bool locked = false;
        // A frame counts as open only once a lock has been seen, while the stack is empty and
        // steps still remain, which is the gap between the first builder's unlock and the second
        // one's lock.
        for (int i = 0; i < 20 && !Base()->GetSequencer().IsEmpty(); ++i) {
            Frame();
            if (Base()->GetInputLockStackSize() > 0)
                locked = true;
            else if (locked && !Base()->GetSequencer().IsEmpty())
                ++open;
        }
        EXPECT_TRUE(locked);
        EXPECT_EQ(open, c.expectedOpenFrames);
        // Both loops have to end with no lock left on either quest, or later input would stay
        // blocked.
        EXPECT_EQ(Base()->GetInputLockStackSize(), 0);
        EXPECT_EQ(Story()->GetInputLockStackSize(), 0) << "a story quest's locks count on its base quest";
    }
}

// The name form looks the item up when the builder runs and then means that very item.
TEST_F(QuestBuildersTest, RemoveByNameMeansTheItemHeldWhenBuilt)
{
    hv::TileAnimData* data = Scene()->GetAnimDataMap().GetAnimData("InventoryItems");
    AbstractAdventureInventory& satchel = Scene()->GetInventory();
    // Adding the item queues the pickup feedback, which is cleared on the next line so the remove
    // step stands alone.
    satchel.AddItem("Ring", data, 0);
    Base()->GetSequencer().Empty();  // the pickup feedback
    Story()->SeqRemoveItemFromInventory(std::string("Ring"));
    ASSERT_EQ(Script(), (std::vector<std::string>{"remove"}));
    // The ring the builder saw is erased and a new one with the same name is added before the step
    // runs.
    satchel.Erase(satchel.FindByName("Ring"));
    satchel.AddItem("Ring", data, 0);
    EXPECT_LE(RunQuests(), 600);
    // FindByName gives an index below GetListSize only when the item is found, so this proves the
    // second ring survived the remove step.
    EXPECT_LT(satchel.FindByName("Ring"), satchel.GetListSize()) << "a new ring made after the builder stays";
}

TEST_F(QuestBuildersTest, ShowInventoryAsksWhenTheStepStartsNotWhenBuilt)
{
    AbstractAdventureInventory& satchel = Scene()->GetInventory();
    ASSERT_EQ(satchel.GetState(), AbstractAdventureInventory::kHidden);
    Story()->SeqShowInventory();
    // Opened meanwhile: the step opens nothing and the script ends at once.
    satchel.SwitchToState(AbstractAdventureInventory::kVisible);
    // Four frames are enough only if the step finds the satchel already open and ends without
    // waiting.
    EXPECT_LE(RunQuests(), 4);
    EXPECT_EQ(satchel.GetState(), AbstractAdventureInventory::kVisible);

    satchel.SwitchToState(AbstractAdventureInventory::kHidden);
    Story()->SeqShowInventory();
    int const frames = RunQuests();
    // More than four frames shows the step waited for the satchel to finish opening rather than
    // ending at once.
    EXPECT_GT(frames, 4) << "it waits for the satchel to unroll";
    EXPECT_LE(frames, 600);
    EXPECT_EQ(satchel.GetState(), AbstractAdventureInventory::kVisible);
}

// A one-shot step finishes in the frame it starts; the next step starts a frame later.
TEST_F(QuestBuildersTest, StartQuestStepAndTheNextNeverShareAFrame)
{
    bool nextRan = false;
    // Queues quest 2 to start, followed by a step that marks when it runs.
    Story()->SeqStartQuest(game::eQuestBackHall, false);
    Story()->SeqFunction([&nextRan] { nextRan = true; });
    Frame();
    EXPECT_TRUE(Quests().IsQuestActive(2));
    // The function step must not have run in the frame in which the start step finished.
    EXPECT_FALSE(nextRan);
    Frame();
    EXPECT_TRUE(nextRan);
}

// The area is counted from 0 by the quests and from 1 by the scene; the entry names the
// spawn point "Tamsra_" + entry. Zone 5's fixture: area 2 has "Tamsra_2" at (700, 300).
TEST_F(QuestBuildersTest, AreaChangeStepGoesToTheNamedSpawnPointOfTheArea)
{
    EnterQuestZone(4);
    Story()->SeqTransitionToArena(1, 2);
    // The area change is wrapped in its lock steps even though it has no voice.
    EXPECT_EQ(Script(), (std::vector<std::string>{"fn", "arena", "fn"}));
    RunQuests();
    // Runs up to 120 more frames while the scene's transition or its own sequencer is still busy,
    // since the quest script can empty before the area has changed.
    for (int i = 0; i < 120 && (Scene()->IsTransitionUnderway() || !Scene()->GetSceneSequencer().IsEmpty()); ++i)
        Frame();
    EXPECT_EQ(Scene()->GetCurrentArea(), 2u);
    EXPECT_EQ(At(), P(700, 300));
    // After the area change no lock may be left on the base quest.
    EXPECT_EQ(Base()->GetInputLockStackSize(), 0);
}

} // namespace
