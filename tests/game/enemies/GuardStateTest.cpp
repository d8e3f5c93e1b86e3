/*
 * Checks the guard enemy, built by EnemyTest::MakeEnemy from the "TestGuard" art with the name
 * "GuardTall". GuardShows turns a list of turns into the sequences the body should show, each turn
 * followed by the facing it ends in, and the run tests compare that list with what Record and Step
 * see. One suite drives automatic guards through each pattern's direction table, while others call
 * GuardEnemyIdleState directly for its table index and its direction words. The last tests cover
 * manual control, where turns queued with SeqSwitchDirection chain from the direction current when
 * each one starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/Device.h"
#include "src/common/activity/adventure/interactables/GuardEnemyIdleState.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using game::GuardEnemyIdleState;
using Dir = GuardEnemyIdleState::Direction;

// Adds nothing to the enemy fixture.
class GuardTest : public enemytest::EnemyTest {};

// What the body shows for a start facing Down followed by these turns.
std::vector<std::string> GuardShows(std::vector<std::string> const& turns, std::string first = "Down")
{
    // For example, the turns {"DownToLeft"} give {"FacingDown", "DownToLeft", "FacingLeft"},
    // because each facing is named after the text following "To".
    std::vector<std::string> shows = {"Facing" + first};
    for (std::string const& t : turns) {
        shows.push_back(t);
        shows.push_back("Facing" + t.substr(t.find("To") + 2));
    }
    return shows;
}

// One pattern attribute and the turns its guard must make.
struct GuardCycle {
    uint32_t pattern;
    std::vector<std::string> turns; // a whole table and the first turn after the wrap
};

class GuardPatternTest : public enemytest::EnemyTest, public ::testing::WithParamInterface<GuardCycle> {};

TEST_P(GuardPatternTest, AnAutomaticGuardFacesDownThenTurnsThroughItsTableAndWraps)
{
    EnterZone(5);
    GuardCycle const& c = GetParam();
    game::SneakPastEnemy* guard = MakeEnemy("TestGuard", "GuardTall", c.pattern);
    std::vector<std::string> const expected = GuardShows(c.turns);
    std::vector<std::string> shown;
    Record(*guard, shown, GuardSequences());
    // Steps, at most 2000 times, until as many sequences have been seen as expected; no trimming
    // is needed since the loop stops at that size.
    for (int i = 0; i < 2000 && shown.size() < expected.size(); ++i)
        Step(*guard, 1, shown, GuardSequences());
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(guard->IsNotBusy()); // an automatic guard always has its next step queued
}

// Pattern 6 has no table and zigzags, so only its first three turns are checked.
INSTANTIATE_TEST_SUITE_P(
    Patterns, GuardPatternTest,
    ::testing::Values(
        GuardCycle{0,
                   {"DownToLeft", "LeftToUp", "UpToLeft", "LeftToUp", "UpToRight", "RightToDown", "DownToRight",
                    "RightToDown", "DownToLeft"}},
        GuardCycle{1, {"DownToLeft", "LeftToUp", "UpToRight", "RightToDown", "DownToLeft"}},
        GuardCycle{2, {"DownToRight", "RightToUp", "UpToLeft", "LeftToDown", "DownToRight"}},
        GuardCycle{3,
                   {"DownToLeft", "LeftToUp", "UpToRight", "RightToDown", "DownToRight", "RightToUp", "UpToLeft",
                    "LeftToDown", "DownToLeft"}},
        GuardCycle{4, {"DownToLeft", "LeftToDown", "DownToRight", "RightToDown", "DownToLeft"}},
        GuardCycle{5, {"DownToRight", "RightToUp", "UpToRight", "RightToDown", "DownToRight"}},
        // No table: the guard zigzags.
        GuardCycle{6, {"DownToLeft", "LeftToUp", "UpToLeft"}}));

TEST_F(GuardTest, APatternWithoutATableZigzagsWithADiagnostic)
{
    EnterZone(5);
    device::ClearDebugLines();
    game::SneakPastEnemy* guard = MakeEnemy("TestGuard", "GuardTall", 6);
    ASSERT_NE(guard->GetGuardState(), nullptr);
    // Pattern 6 falls back to ZigZag and writes a debug line naming "pattern 6".
    EXPECT_EQ(guard->GetGuardState()->GetPattern(), GuardEnemyIdleState::ZigZag);
    bool said = false;
    for (std::string const& line : device::DebugLines())
        said = said || line.find("pattern 6") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(GuardTest, SetPatternRestartsTheTableAndTheIndexWrapsAtItsEnd)
{
    EnterZone(5);
    game::SneakPastEnemy* guard = MakeEnemy("TestGuard", "GuardTall", 0);
    GuardEnemyIdleState& state = *guard->GetGuardState();
    EXPECT_EQ(state.GetCurrentDirection(), GuardEnemyIdleState::Down); // taken on entry
    EXPECT_EQ(state.GetNextDirection(), GuardEnemyIdleState::Left);
    // GetNextDirection advances the table index and returns that entry. SetPattern restarts the
    // table, so Clockwise yields Down, Left, Up and Right, then wraps to Down.
    state.SetPattern(GuardEnemyIdleState::Clockwise);
    std::vector<Dir> taken;
    for (int i = 0; i < 6; ++i)
        taken.push_back(state.GetNextDirection());
    EXPECT_EQ(taken, (std::vector<Dir>{GuardEnemyIdleState::Down, GuardEnemyIdleState::Left, GuardEnemyIdleState::Up,
                                       GuardEnemyIdleState::Right, GuardEnemyIdleState::Down,
                                       GuardEnemyIdleState::Left}));
    // The current direction follows the last one taken, which is Left after six calls.
    EXPECT_EQ(state.GetCurrentDirection(), GuardEnemyIdleState::Left);
    state.SetPattern(GuardEnemyIdleState::RightHalfCircle);
    // SetPattern resets the index to -1, so the next call returns the table's first entry, Down,
    // and the one after returns Right.
    EXPECT_EQ(state.GetPatternIndex(), -1);
    EXPECT_EQ(state.GetNextDirection(), GuardEnemyIdleState::Down);
    EXPECT_EQ(state.GetNextDirection(), GuardEnemyIdleState::Right);
}

TEST(GuardDirections, WordsAndAnimationNames)
{
    struct Row {
        uint32_t value;
        char const* word;
    };
    // Directions 0 to 3 are Up, Down, Left and Right. Any other value gives an empty word, and
    // only those four words round-trip.
    for (Row const& r : {Row{0, "Up"}, Row{1, "Down"}, Row{2, "Left"}, Row{3, "Right"}, Row{4, ""}, Row{99, ""}}) {
        Dir const d = static_cast<Dir>(r.value);
        EXPECT_EQ(GuardEnemyIdleState::DirectionToString(d), r.word) << r.value;
        if (r.value < 4) {
            EXPECT_EQ(GuardEnemyIdleState::StringToDirection(r.word), d);
        }
    }
    // StringToDirection matches whole words exactly, case included; anything else reads as Down.
    for (char const* other : {"", "up", "Facing", "UpToDown"})
        EXPECT_EQ(GuardEnemyIdleState::StringToDirection(other), GuardEnemyIdleState::Down) << other;
    EXPECT_EQ(GuardEnemyIdleState::GetAnimFromDirection(GuardEnemyIdleState::Left), hv::HashString("FacingLeft"));
    EXPECT_EQ(GuardEnemyIdleState::GetDirectionTransitionAnim(GuardEnemyIdleState::Right, GuardEnemyIdleState::Up),
              hv::HashString("RightToUp"));
    // Incrementing follows the order Up, Down, Left, Right, so Left goes to Right and Right wraps
    // to Up.
    Dir d = GuardEnemyIdleState::Left;
    EXPECT_EQ(++d, GuardEnemyIdleState::Right);
    EXPECT_EQ(++d, GuardEnemyIdleState::Up); // wraps
}

TEST_F(GuardTest, ManualControlSetBeforeAQueuedTurnSkipsItButKeepsItsTarget)
{
    EnterZone(5);
    game::SneakPastEnemy* guard = MakeEnemy("TestGuard", "GuardTall", 1);
    GuardEnemyIdleState& state = *guard->GetGuardState();
    std::vector<std::string> shown;
    Record(*guard, shown, GuardSequences());
    // The first facing ends and the automatic turn to Left is queued (and taken).
    for (int i = 0; i < 50 && state.GetCurrentDirection() != GuardEnemyIdleState::Left; ++i)
        Step(*guard, 1, shown, GuardSequences());
    ASSERT_EQ(state.GetCurrentDirection(), GuardEnemyIdleState::Left);
    // The turn to Left is already the current direction while the body still shows FacingDown.
    ASSERT_EQ(shown, std::vector<std::string>{"FacingDown"});

    // Manual control is enabled with that turn still queued, and a scripted turn to Up follows; 60
    // steps let it finish.
    guard->EnableManualControls();
    guard->SeqSwitchDirection("Up");
    Step(*guard, 60, shown, GuardSequences());
    // The queued turn never plays; the scripted one turns from its target.
    EXPECT_EQ(shown, (std::vector<std::string>{"FacingDown", "LeftToUp", "FacingUp"}));
    EXPECT_TRUE(guard->IsNotBusy());
    EXPECT_EQ(state.GetCurrentDirection(), GuardEnemyIdleState::Up);

    // Handed back: the table goes on after Left (Up), turning from where he faces.
    guard->SeqManualControl(false);
    // After control is handed back, SeqGuardStartFacing restarts the automatic steps. Pattern 1's
    // table goes Down, Left, Up, Right, so after Left comes Up, shown as UpToUp because he already
    // faces Up.
    guard->SeqGuardStartFacing(true);
    Step(*guard, 60, shown, GuardSequences());
    EXPECT_FALSE(guard->IsManuallyControlled());
    // The size is asserted first so that the slice of entries 3 to 6 stays inside the vector.
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.begin() + 7),
              (std::vector<std::string>{"UpToUp", "FacingUp", "UpToRight", "FacingRight"}));
}

struct ScriptedTurns {
    std::vector<std::string> to;
    std::vector<std::string> shows; // after the first "FacingDown"
};

class GuardScriptTest : public enemytest::EnemyTest, public ::testing::WithParamInterface<ScriptedTurns> {};

TEST_P(GuardScriptTest, ScriptedTurnsChainFromTheDirectionCurrentWhenEachStarts)
{
    EnterZone(5);
    game::SneakPastEnemy* guard = MakeEnemy("TestGuard", "GuardTall", 0);
    // Manual control is set before queuing, so the automatic table adds no turns between the
    // scripted ones.
    guard->SetManualControl(true);
    for (std::string const& d : GetParam().to)
        guard->SeqSwitchDirection(d);
    std::vector<std::string> shown;
    Record(*guard, shown, GuardSequences());
    // Steps until the guard reports not busy, at most 400 times.
    for (int i = 0; i < 400 && !guard->IsNotBusy(); ++i)
        Step(*guard, 1, shown, GuardSequences());
    std::vector<std::string> expected = {"FacingDown"};
    expected.insert(expected.end(), GetParam().shows.begin(), GetParam().shows.end());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(guard->IsNotBusy()); // under manual control nothing more is queued
    // The final direction is the last word read through StringToDirection, so "North" ends facing
    // Down.
    EXPECT_EQ(guard->GetGuardState()->GetCurrentDirection(),
              GuardEnemyIdleState::StringToDirection(GetParam().to.back()));
}

// Each case gives the scripted targets and the shows expected after the first FacingDown.
INSTANTIATE_TEST_SUITE_P(
    Turns, GuardScriptTest,
    ::testing::Values(ScriptedTurns{{"Left", "Up"}, {"DownToLeft", "FacingLeft", "LeftToUp", "FacingUp"}},
                      // A turn to the direction he faces plays that direction to itself.
                      ScriptedTurns{{"Down"}, {"DownToDown", "FacingDown"}},
                      ScriptedTurns{{"Right", "Right", "Up"},
                                    {"DownToRight", "FacingRight", "RightToRight", "FacingRight", "RightToUp",
                                     "FacingUp"}},
                      // Not a word: Down.
                      ScriptedTurns{{"Left", "North"}, {"DownToLeft", "FacingLeft", "LeftToDown", "FacingDown"}}));

} // namespace
