// The back-hall quest's handlers: the key's lines, the hints, the doors held while the
// key lies on the floor, the satchel put back at the start and the archery's return.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/Transition.h"
#include "tests/game/guards/GuardsFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace guardstest {
namespace {

using game::BackHallQuest;

// What the hall's story has set by the time the bow is mended.
constexpr unsigned long long kMended = (BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken |
                                       BackHallQuest::eBowMended | BackHallQuest::eBrokenBowUsed).Mask();
// Adds the archery win and the shot-down key to kMended; the door rows and the last hint rows
// build on it.
constexpr unsigned long long kShotDown = kMended | (BackHallQuest::eArcheryWon | BackHallQuest::eKeyShotDown).Mask();

// Each row sets the quest bits and the key's line state, taps or holds the key, then checks the
// queued clips and the new state. With only eKeyOutOfReach, the state flips from 0 to 1 and back
// with 0048 and 0049, and states 3 and 4 are left alone. Once the broken bow is taken, states 0, 1
// and 3 say 0050 and move to 4, state 4 says 0051 and moves to 3, and state 2 stays silent.
TEST_F(GuardsTest, KeyTapsAlternateTheirLinesByTheBowAndTheState)
{
    // One table row: the starting bits, whether the touch is a hold, the state before, the
    // expected clips in order and the state after.
    struct Row {
        unsigned long long bits;
        bool held;
        uint32_t stateIn;
        Clips clips;
        uint32_t stateOut;
    } const rows[] = {
        {0, false, 0, {"KVHRVS0047", "KVNA0895b"}, 0},
        {0, true, 0, {}, 0},
        {BackHallQuest::eKeyOutOfReach.Mask(), false, 0, {"KVHRVS0048"}, 1},
        {BackHallQuest::eKeyOutOfReach.Mask(), false, 1, {"KVHRVS0049"}, 0},
        {BackHallQuest::eKeyOutOfReach.Mask(), false, 3, {}, 3},
        {BackHallQuest::eKeyOutOfReach.Mask(), false, 4, {}, 4},
        {(BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken).Mask(), false, 0, {"KVHRVS0050"}, 4},
        {(BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken).Mask(), false, 1, {"KVHRVS0050"}, 4},
        {(BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken).Mask(), false, 3, {"KVHRVS0050"}, 4},
        {(BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken).Mask(), false, 4, {"KVHRVS0051"}, 3},
        {(BackHallQuest::eKeyOutOfReach | BackHallQuest::eBrokenBowTaken).Mask(), false, 2, {}, 2},
    };
    EnterZoneOne();
    BackHallQuest* q = Hall();
    ASSERT_NE(q, nullptr);
    // Agent looks in the current arena first and then in the global one, where the fixture level
    // places the key.
    game::AdventureCharacter* key = Agent("BackHallKey");
    ASSERT_NE(key, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "bits " << row.bits << " state " << row.stateIn << " held " << row.held);
        // ClearScript empties the zone script, pops every input lock and unclaims the touch, so no
        // row inherits the previous row's queue.
        ClearScript();
        SetBits(*q, row.bits);
        // The state is forced per row, so no row depends on the state the previous tap left
        // behind.
        q->SetKeyTapLineState(row.stateIn);
        // (300, 300) is where the fixture places the key.
        q->OnTouch(*key, P(300, 300), row.held);
        EXPECT_EQ(ScriptClips(), row.clips);
        EXPECT_EQ(q->GetKeyTapLineState(), row.stateOut);
        // The first tap of all marks the key out of reach; a hold marks nothing.
        EXPECT_EQ(QuestHas(BackHallQuest::eKeyOutOfReach), row.bits != 0 || !row.held);
    }
    // A tap while a script runs says nothing.
    ClearScript();
    SetBits(*q, BackHallQuest::eKeyOutOfReach.Mask());
    q->SetKeyTapLineState(0);
    // A bare item keeps the zone script non-empty. With these bits and state 0, a tap would
    // otherwise say 0048 and move the state to 1.
    Script().AppendItem(new hvfw::SequencerItem());
    q->OnTouch(*key, P(300, 300), false);
    EXPECT_EQ(ScriptClips(), Clips());
    EXPECT_EQ(q->GetKeyTapLineState(), 0u);
    ClearScript();
}

// Runs the whole table twice, first in the starting area and then after moving to area number 4.
// Each time it checks which hint clips OnPressedHintButton queues for each set of bits.
TEST_F(GuardsTest, HintRulesFollowTheBitsAndTheArea)
{
    using Q = BackHallQuest;
    struct Row {
        unsigned long long bits;
        Clips elsewhere;  // in area 0
        Clips inArea3;
    } const rows[] = {
        {0, {"KVNA0895"}, {"KVNA0895"}},
        // Before the key is tried the first rule holds whatever else is set.
        {(Q::eBowWardrobeOpened | Q::eWorkbenchSeen).Mask(), {"KVNA0895"}, {"KVNA0895"}},
        {Q::eKeyOutOfReach.Mask(), {"KVNA0896", "KVNA0896b"}, {"KVNA0896"}},
        {(Q::eKeyOutOfReach | Q::eWardrobeTapTutorialShown).Mask(), {}, {"KVNAVS0074"}},
        {(Q::eKeyOutOfReach | Q::eBowWardrobeOpened).Mask(), {"KVNA0898"}, {"KVNA0898"}},
        {Q::eBrokenBowTaken.Mask(), {"KVNA0897"}, {"KVNA0897"}},
        {(Q::eBrokenBowTaken | Q::eWorkbenchSeen).Mask(), {"KVNAVS0075"}, {"KVNAVS0075"}},
        {(Q::eBrokenBowTaken | Q::eBowMended).Mask(), {"KVNAVS0078"}, {"KVNAVS0078"}},
        {kMended | Q::eArcheryWon.Mask(), {"KVNA0900"}, {"KVNA0900"}},
        {kMended | (Q::eArcheryWon | Q::eKeyShotDown).Mask(), {"KVNA0901"}, {"KVNA0901"}},
        {kMended | (Q::eArcheryWon | Q::eKeyShotDown | Q::eKeyTaken).Mask(), {"KVNAVS0080b"}, {"KVNAVS0080b"}},
        {kShotDown | (Q::eKeyTaken | Q::eBackDoorUnlocked).Mask(), {"KVNAVS0080b"}, {"KVNAVS0080b"}},
    };
    EnterZoneOne();
    BackHallQuest* q = Hall();
    ASSERT_NE(q, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        // GoToArea counts from 1, so number 4 is area 3 counted from 0, the area the inArea3
        // column names; pass 0 stays in number 1, which is area 0.
        if (pass == 1)
            GoToArea(4);
        // Makes sure the pass runs in the area its expected column belongs to; the scene starts in
        // area number 1.
        ASSERT_EQ(Scene()->GetCurrentArea(), pass == 0 ? 1u : 4u);
        for (Row const& row : rows) {
            SCOPED_TRACE(testing::Message() << "bits " << row.bits << " pass " << pass);
            ClearScript();
            SetBits(*q, row.bits);
            q->OnPressedHintButton();
            // The columns differ only while the key is out of reach and the bow not yet taken.
            // Elsewhere the first hint adds 0896b, and after the wardrobe tutorial nothing is
            // queued elsewhere, but KVNAVS0074 is queued in area 3.
            EXPECT_EQ(ScriptClips(), pass == 0 ? row.elsewhere : row.inArea3);
        }
    }
    ClearScript();
}

// Touches the first door of the current area with the hall's bits set. It checks the lines,
// whether the touch was claimed and whether the walker was sent. Only in area number 2, with the
// key shot down and not yet taken, is the door held: a tap says KVNA0901 and a hold says nothing.
TEST_F(GuardsTest, DoorsOfTheHallWaitWhileTheShotDownKeyLies)
{
    using Q = BackHallQuest;
    struct Row {
        uint32_t area;  // counted from 1
        unsigned long long bits;
        bool held;
        bool claimed;
        Clips clips;
    } const rows[] = {
        {2, kShotDown, false, true, {"KVNA0901"}},
        {2, kShotDown, true, true, {}},
        {2, kShotDown | Q::eKeyTaken.Mask(), false, true, {}},  // the door's own touch claims it
        {2, 0, false, true, {}},
        {3, kShotDown, false, true, {}},
    };
    EnterZoneOne();
    BackHallQuest* q = Hall();
    ASSERT_NE(q, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "area " << row.area << " bits " << row.bits << " held " << row.held);
        // Rows are ordered by area, so a transition happens only when the area changes.
        if (Scene()->GetCurrentArea() != row.area)
            GoToArea(row.area);
        ASSERT_EQ(Scene()->GetCurrentArea(), row.area);
        std::vector<game::Transition*> doors;
        // GetAgentsByType fills the list with the area's Transition agents; the fixture gives the
        // areas numbered 2 and 3 one door each.
        Scene()->GetCurrentArena()->GetAgentsByType(doors);
        game::AdventureCharacter* door = doors.empty() ? nullptr : doors.front();
        ASSERT_NE(door, nullptr);
        ClearScript();
        SetBits(*q, row.bits);
        // Emptying the walker's sequencer first lets IsEmpty afterwards show whether this touch
        // queued a walk.
        Walker().GetSequencer().Empty();
        // (600, 300) is where the fixture places the door of area number 2.
        q->OnTouch(*door, P(600, 300), row.held);
        EXPECT_EQ(ScriptClips(), row.clips);
        // Every row expects the touch to be claimed, whether the quest holds the door or the
        // door's own touch takes it.
        EXPECT_EQ(Manager().HasHandledBaseCase(), row.claimed);
        // True only for the first two rows: area 2, with the key shot down and not yet picked up.
        bool const held = row.area == 2 && (row.bits & Q::eKeyShotDown.Mask()) != 0 && (row.bits & Q::eKeyTaken.Mask()) == 0;
        // The door's own touch sends her to it; a held door does not.
        EXPECT_EQ(Walker().GetSequencer().IsEmpty(), held) << "the door's own touch";
    }
    ClearScript();
}

// Loads each row's bits from the save slot of quest 2 and runs OnStart on an emptied satchel. The
// broken bow comes back only while it is taken and not yet used. The key comes back only while it
// is taken and the back door is still locked.
TEST_F(GuardsTest, TheStartPutsBackTheBowAndTheKeyStillHeld)
{
    using Q = BackHallQuest;
    struct Row {
        unsigned long long bits;
        bool bow;
        bool key;
    } const rows[] = {
        {0, false, false},
        {Q::eBrokenBowTaken.Mask(), true, false},
        {(Q::eBrokenBowTaken | Q::eBrokenBowUsed).Mask(), false, false},
        {(Q::eBrokenBowTaken | Q::eBrokenBowUsed | Q::eKeyTaken).Mask(), false, true},
        {(Q::eBrokenBowTaken | Q::eKeyTaken).Mask(), true, true},
        {(Q::eKeyTaken | Q::eBackDoorUnlocked).Mask(), false, false},
    };
    EnterZoneOne();
    BackHallQuest* q = Hall();
    ASSERT_NE(q, nullptr);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        Scene()->GetInventory().Clear();
        // Index 2 of kQuestConditions is the slot of quest 2, the quest Hall returns.
        Save().Set(game::GameSaveData::kQuestConditions, 2, static_cast<int64_t>(row.bits));
        q->OnStart(false);
        EXPECT_EQ(Holds("BrokenBowAndArrow"), row.bow);
        EXPECT_EQ(Holds("BackHallKey"), row.key);
        // OnStart keeps the saved bits and adds eBackHallStarted to them.
        EXPECT_TRUE(q->hasCondition(Q::eBackHallStarted.Mask() | row.bits));
        ClearScript();
    }
}

// Only a successful archery game, returned from before eArcheryWon is set, counts as a win. A win
// queues KVHRVS0060 and KVNA0900b, gives the heroine the bow and switches her body layer from
// Body0 to Body1. A failure, another mini-game or a second win changes nothing.
TEST_F(GuardsTest, ArcheryWonOnceGivesTheBowAndItsLines)
{
    struct Row {
        game::MiniGameID game;
        bool success;
        unsigned long long bits;
        bool wins;
    } const rows[] = {
        {game::eMiniGameArchery, true, 0, true},
        {game::eMiniGameArchery, false, 0, false},
        {game::eMiniGamePathBuilding, true, 0, false},
        {game::eMiniGameArchery, true, BackHallQuest::eArcheryWon.Mask(), false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "game " << row.game << " success " << row.success << " bits " << row.bits);
        // Each row enters the zone afresh, so the save starts with the row's bits and with
        // kBowUnlocked at 0.
        EnterZoneOne([&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 2, static_cast<int64_t>(row.bits));
            s.Set(game::GameSaveData::kBowUnlocked, 0);
        });
        BackHallQuest* q = Hall();
        ASSERT_NE(q, nullptr);
        // Load reads the quest's bits from that save.
        q->Load();
        ClearScript();
        hv::TileAnimation* body = Walker().GetTileAnimation();
        ASSERT_NE(body, nullptr);
        q->OnReturnedFromMinigame(hv::HashString("Target"), row.game, row.success, 36, 0, false);
        EXPECT_EQ(ScriptClips(), row.wins ? Clips({"KVHRVS0060", "KVNA0900b"}) : Clips());
        EXPECT_TRUE(QuestHas(BackHallQuest::eArcheryWon) == (row.wins || row.bits != 0));
        EXPECT_EQ(Scene()->HeroineHasBow(), row.wins);
        if (row.wins) {
            EXPECT_TRUE(body->GetLayerEnabled(hv::HashString("Body1")));
            EXPECT_FALSE(body->GetLayerEnabled(hv::HashString("Body0")));
        }
        // Runs up to 600 frames until the queued script drains; the save's bow flag is checked
        // only after that.
        for (int i = 0; i < 600 && !Script().IsEmpty(); ++i)
            Frame();
        EXPECT_EQ(Save().Get(game::GameSaveData::kBowUnlocked), row.wins ? 1 : 0);
        // Leaves the zone so the next row can enter it again with its own save.
        Leave();
    }
}

} // namespace
} // namespace guardstest
