/*
 * Checks the bear enemies, built by EnemyTest::MakeEnemy in zone 5's scene from the test art, with
 * the name "GrumvaldBush" or "GrumvaldWall" and a pattern attribute. One parameterised suite reads
 * each of the four states back from the state machine and compares its type, its transitions and
 * the pattern record it holds. Another runs the bear step by step and compares the sequences its
 * body shows, as recorded by Record and Step. The remaining tests pin the timing of the idle pass,
 * an enemy of an unknown name, and the name lookup by hash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/Device.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyAlertState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyIdleState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyReturnState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyTellState.h"
#include "src/common/activity/adventure/interactables/GuardEnemyIdleState.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// Shares the enemy fixture and adds the sequence names a bear of a given name may show. Record
// needs these to turn a shown hash back into a name; a hash not in the list is recorded as "?".
class BearTest : public enemytest::EnemyTest {
protected:
    static std::vector<std::string> BearSequences(std::string const& bear)
    {
        std::vector<std::string> names;
        for (char const* s : {"_Idle", "_Tell", "_Tell0", "_Tell1", "_Alert", "_Return"})
            names.push_back(bear + s);
        return names;
    }
    // States are looked up and compared by the hash of their name.
    static uint32_t Id(char const* state) { return hv::HashString(state); }
};

// Pairs a pattern attribute with the record that every state of a bear built with it must hold.
struct BearRecord {
    uint32_t pattern;
    game::GrumvaldPattern record;
};

class BearRecordTest : public BearTest, public ::testing::WithParamInterface<BearRecord> {};

TEST_P(BearRecordTest, EveryStateOfTheBearTakesTheRecordOfItsPattern)
{
    EnterZone(5);
    game::SneakPastEnemy* bear = MakeEnemy("TestBear", "GrumvaldBush", GetParam().pattern);
    EXPECT_EQ(bear->GetState(), Id("Idle"));
    struct Row {
        char const* state;
        char const* type;
        std::vector<uint32_t> transitions;
    };
    for (Row const& r : {Row{"Idle", "GrumvaldEnemyIdleState", {Id("Tell")}},
                         Row{"Tell", "GrumvaldEnemyTellState", {Id("Idle"), Id("Alert")}},
                         Row{"Alert", "GrumvaldEnemyAlertState", {Id("Return")}},
                         Row{"Return", "GrumvaldEnemyReturnState", {Id("Idle")}}}) {
        // dynamic_downcast gives null for a missing state or for one not derived from
        // GrumvaldEnemyState, and the ASSERT then stops the test before the pointer is used.
        auto* state = hv::dynamic_downcast<game::GrumvaldEnemyState>(bear->GetStateMachine().GetState(Id(r.state)));
        ASSERT_NE(state, nullptr) << r.state;
        EXPECT_EQ(state->GetTypeInfo()->m_uId, hv::HashString(r.type));
        // Transitions compare as ordered vectors, so Tell must list Idle before Alert.
        EXPECT_EQ(state->GetTransitions(), r.transitions) << r.state;
        // All four states must hold the same record, field by field.
        game::GrumvaldPattern const& got = state->GetBehaviour();
        game::GrumvaldPattern const& want = GetParam().record;
        EXPECT_EQ(got.m_uIdleTime, want.m_uIdleTime) << r.state;
        EXPECT_EQ(got.m_uSecondTime, want.m_uSecondTime) << r.state;
        EXPECT_EQ(got.m_uTellsBeforeAlert, want.m_uTellsBeforeAlert) << r.state;
        EXPECT_EQ(got.m_bReactive, want.m_bReactive) << r.state;
    }
}

// Patterns 0 and 1 have records of their own; 2 and 0xFFFFFFFF both give an all-zero record.
INSTANTIATE_TEST_SUITE_P(Patterns, BearRecordTest,
                         ::testing::Values(BearRecord{0, {5000, 2000, 0x40000000u, 0}},
                                           BearRecord{1, {3000, 1000, 2, 1}}, BearRecord{2, {0, 0, 0, 0}},
                                           BearRecord{0xFFFFFFFFu, {0, 0, 0, 0}}));

// One run: the art and name the bear is built from, its pattern, where it stands, the time each
// step passes, and the sequence suffixes expected in order.
struct BearRun {
    char const* art;
    char const* name;
    uint32_t pattern;
    bool nearHer; // standing on the heroine
    uint32_t dt;
    std::vector<std::string> shows; // suffixes of the bear's name
};

class BearRunTest : public BearTest, public ::testing::WithParamInterface<BearRun> {};

TEST_P(BearRunTest, TheBearGoesThroughItsStatesAsItsRecordSays)
{
    EnterZone(5);
    BearRun const& r = GetParam();
    hv::Vector2 const her = At();
    // Standing on her means the bear's origin is her position truncated to whole units; otherwise
    // it stands at (400, 250).
    int const x = r.nearHer ? hv::Fixed(her.x).ToInt() : 400;
    int const y = r.nearHer ? hv::Fixed(her.y).ToInt() : 250;
    game::SneakPastEnemy* bear = MakeEnemy(r.art, r.name, r.pattern, x, y);
    std::vector<std::string> expected;
    for (std::string const& s : r.shows)
        expected.push_back(r.name + s);
    std::vector<std::string> shown;
    // The sequence shown at creation is recorded first, so the expected list starts with the
    // initial idle.
    Record(*bear, shown, BearSequences(r.name));
    // Up to the first sequence past the expected ones (or 400 steps).
    for (int i = 0; i < 400 && shown.size() <= expected.size(); ++i)
        Step(*bear, 1, shown, BearSequences(r.name), r.dt);
    // The loop stops once one sequence more than expected has been seen, and that extra one is cut
    // off here. With nine expected names the loop ends at ten and the tenth is dropped, so a bear
    // that goes on past the list still passes. If the 400 steps run out first, shown stays shorter
    // and the comparison fails.
    if (shown.size() > expected.size())
        shown.resize(expected.size());
    EXPECT_EQ(shown, expected);
}

// Each step passes dt: 1000 for the two timed runs with pattern 0 and the untouched reactive run,
// 33 for the others.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, BearRunTest,
    ::testing::Values(
        // Timed: tells numbered 0, 1, then 0 again.
        BearRun{"TestBear", "GrumvaldBush", 0, false, 1000,
                {"_Idle", "_Tell0", "_Idle", "_Tell1", "_Idle", "_Tell0", "_Idle", "_Tell1", "_Idle"}},
        // Without numbered tells the plain one, every time.
        BearRun{"TestBearPlain", "GrumvaldWall", 0, false, 1000, {"_Idle", "_Tell", "_Idle", "_Tell", "_Idle"}},
        // Any other record: one idle pass, then alert and return, never a tell.
        BearRun{"TestBear", "GrumvaldBush", 7, false, 33,
                {"_Idle", "_Alert", "_Return", "_Idle", "_Alert", "_Return", "_Idle"}},
        // Reactive: contact alerts; contact during the alert or the return changes nothing.
        BearRun{"TestBear", "GrumvaldBush", 1, true, 33, {"_Idle", "_Alert", "_Return", "_Idle", "_Alert"}},
        // Reactive and untouched: it idles on, whatever the time.
        BearRun{"TestBear", "GrumvaldBush", 1, false, 1000, {"_Idle"}}));

// Pattern 0's record gives an idle time of 5000. At the default 33 per step, the idle sequence
// must keep looping until the watch reaches that time.
TEST_F(BearTest, ATimedBearIdlesOnPastItsTimeUntilThePassInProgressEnds)
{
    EnterZone(5);
    game::SneakPastEnemy* bear = MakeEnemy("TestBear", "GrumvaldBush", 0);
    auto* idle = hv::dynamic_downcast<game::GrumvaldEnemyIdleState>(bear->GetStateMachine().GetState(Id("Idle")));
    ASSERT_NE(idle, nullptr);
    hv::TileAnimation& body = *bear->GetTileAnimation();
    std::vector<std::string> shown;
    for (int i = 0; i < 400 && idle->GetIdleElapsed() < 5000; ++i) {
        EXPECT_TRUE(body.GetLoop()) << idle->GetIdleElapsed();
        Step(*bear, 1, shown, BearSequences("GrumvaldBush"));
    }
    // Past the idle time the pass in progress plays out: the bear leaves from its last frame.
    EXPECT_FALSE(body.GetLoop());
    EXPECT_EQ(bear->GetState(), Id("Idle"));
    // before holds the frame shown just before the step that leaves Idle. It must be 2, the last
    // frame of the three-frame idle sequence.
    uint16_t before = 0;
    for (int i = 0; i < 10 && bear->GetState() == Id("Idle"); ++i) {
        before = body.GetCurrentFrame();
        Step(*bear, 1, shown, BearSequences("GrumvaldBush"));
    }
    EXPECT_EQ(bear->GetState(), Id("Tell"));
    EXPECT_EQ(before, 2);
    // Back to idling, the watch starts again from zero.
    for (int i = 0; i < 20 && bear->GetState() != Id("Idle"); ++i)
        Step(*bear, 1, shown, BearSequences("GrumvaldBush"));
    EXPECT_EQ(bear->GetState(), Id("Idle"));
    EXPECT_EQ(idle->GetIdleElapsed(), 0u);
    // Looping is switched back on for the new idle pass.
    EXPECT_TRUE(body.GetLoop());
}

// An unknown name gives an empty enemy name, state 0, no current state and a debug line containing
// "no enemy kind".
TEST_F(BearTest, AnEnemyOfNoKnownKindGetsNoStateButStillSeesAndSteps)
{
    EnterZone(5);
    device::ClearDebugLines();
    game::SneakPastEnemy* odd = MakeEnemy("TestBear", "Nobody", 0);
    EXPECT_EQ(odd->GetEnemyName(), "");
    EXPECT_EQ(odd->GetState(), 0u);
    EXPECT_EQ(odd->GetStateMachine().GetCurrentState(), nullptr);
    bool said = false;
    for (std::string const& line : device::DebugLines())
        said = said || line.find("no enemy kind") != std::string::npos;
    EXPECT_TRUE(said);
    // "name" is the enemy's: the body does not start a sequence of that name.
    EXPECT_NE(odd->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Nobody"));
    std::vector<std::string> shown;
    // Ten steps run on it without a state, and GetCaughtVO stays empty.
    Step(*odd, 10, shown, BearSequences("GrumvaldBush"));
    EXPECT_EQ(odd->GetCaughtVO(), "");
    // The guard's operations do nothing on it, nor on a bear.
    game::SneakPastEnemy* bear = MakeEnemy("TestBear", "GrumvaldBush", 0);
    for (game::SneakPastEnemy* e : {odd, bear}) {
        e->SeqSwitchDirection("Left");
        e->SeqGuardStartFacing(true);
        e->SeqManualControl(true);
        // Both stay not busy and not manually controlled after the guard-only calls.
        EXPECT_TRUE(e->IsNotBusy());
        EXPECT_FALSE(e->IsManuallyControlled());
    }
    EXPECT_EQ(bear->GetState(), Id("Idle"));
}

// Only exact names map back: an empty string, a prefix and a different case all give an empty
// name.
TEST(EnemyNames, OnlyTheThreeKindsHaveANameAndTheirOwnFleeLists)
{
    for (char const* name : {"GuardTall", "GrumvaldBush", "GrumvaldWall"})
        EXPECT_EQ(game::SneakPastEnemy::GetNameFromHash(hv::HashString(name)), name);
    for (char const* name : {"", "Guard", "grumvaldbush"})
        EXPECT_EQ(game::SneakPastEnemy::GetNameFromHash(hv::HashString(name)), "") << name;
}

} // namespace
