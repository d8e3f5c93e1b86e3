// The zone's input-lock counter: which frame locks, which unlocks, whose counter counts.
#include <string>
#include <vector>

#include "framework/sequencer/FunctionSeqItem.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

// Each character of steps is one call issued before any frame runs, and locked holds one letter
// per frame, so the two strings have the same length.
struct LockRow {
    char const* name;
    // One step a frame: 'P' push by the base quest, 'p' its pop; 'S' push by the story
    // quest, 's' its pop.
    char const* steps;
    // After each frame: 'L' input locked, 'U' open.
    char const* locked;
    int countAfter;
};

// Each pushed or popped step takes effect one frame at a time. For example, "pP": the pop finds
// the counter at 0 and leaves it there, so frame 1 is open; the push then locks frame 2 and leaves
// the counter at 1, which the row's cleanup pops.
LockRow const kLockRows[] = {
    {"push then pop", "Pp", "LU", 0},
    {"nested pair keeps the lock", "PPpp", "LLLU", 0},
    {"two bracketed builders leave one open frame", "PpPp", "LULU", 0},
    {"a story quest's push counts on the base quest", "Ss", "LU", 0},
    {"mixed quests nest", "SPsp", "LLLU", 0},
    {"a pop at 0 stays at 0 and the next push locks", "pP", "UL", 1},
    {"a pop without its push, then a pair", "sSs", "ULU", 0},
};

class InputLockTest : public QuestTest {};

TEST_F(InputLockTest, CounterOverPushAndPopSequences)
{
    // This makes quest 5 a second active quest next to 4, so story pushes can be told apart from
    // base ones.
    UseLogQuest(5);
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    game::AdventureQuest* story = Quest(5);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(ActiveIds(), (std::vector<uint32_t>{4, 5}));
    for (LockRow const& row : kLockRows) {
        SCOPED_TRACE(row.name);
        // Holds only because the previous row's cleanup drained its leftover pushes.
        ASSERT_TRUE(base->GetSequencer().IsEmpty());
        ASSERT_EQ(base->GetInputLockStackSize(), 0);
        // These calls only queue steps; nothing locks until the frames below run them.
        for (char const* c = row.steps; *c != '\0'; ++c) {
            switch (*c) {
            case 'P': base->PushInputLock(false); break;
            case 'p': base->PopInputLock(); break;
            case 'S': story->PushInputLock(false); break;
            case 's': story->PopInputLock(); break;
            }
        }
        // Everything goes onto the one script of the zone.
        EXPECT_TRUE(story->GetSequencer().IsEmpty());
        std::string seen;
        for (size_t i = 0; row.steps[i] != '\0'; ++i) {
            Frame();
            seen += Scene()->IsInputLocked() ? 'L' : 'U';
            // The walker's input-disabled flag follows the scene's lock in every frame, not just
            // at the end.
            EXPECT_EQ(Walker().IsInputDisabled(), Scene()->IsInputLocked()) << "frame " << i;
            // The story quest's pushes count on the base quest's counter, so its own counter stays
            // 0 throughout.
            EXPECT_EQ(story->GetInputLockStackSize(), 0);
        }
        EXPECT_EQ(seen, row.locked);
        EXPECT_EQ(base->GetInputLockStackSize(), row.countAfter);
        // The quest-level lock is read from the base counter alone.
        EXPECT_EQ(Scene()->IsQuestInputLocked(), row.countAfter != 0);
        // Back to open for the next row.
        for (int i = 0; i < row.countAfter; ++i)
            base->PopInputLock();
        // Each queued pop takes one frame, so countAfter frames bring the counter back to 0.
        Frames(row.countAfter);
        ASSERT_FALSE(Scene()->IsInputLocked());
    }
}

// Six steps in order: the scope's push, P, p, P, p, then the scope's pop at destruction. The
// counter runs 1, 2, 1, 2, 1, 0, so five frames stay locked and the sixth is open.
TEST_F(InputLockTest, ScopeLockKeepsInputLockedAcrossTwoBracketedGroups)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    {
        game::ScopeInputLock lock(*base);
        base->PushInputLock(false);
        base->PopInputLock();
        base->PushInputLock(false);
        base->PopInputLock();
    }
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen += Scene()->IsInputLocked() ? 'L' : 'U';
    }
    EXPECT_EQ(seen, "LLLLLU");
}

TEST_F(InputLockTest, PushWithStopWalkerStopsHerAndForgetsTheWalkTarget)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    hv::Vector3 const start = Walker().GetPosition();
    Walker().WalkTo(hv::Vector2(start.x + hv::Fixed(150), start.y), false);
    // The walk may take a few frames to begin; up to 30 frames are given before asserting that it
    // did.
    for (int i = 0; i < 30 && !Walker().IsWalking(); ++i)
        Frame();
    ASSERT_TRUE(Walker().IsWalking());
    // Passing true stops the walker as part of the push; the later frames let her come to rest
    // before her position is sampled.
    base->PushInputLock(true);
    Frame();
    Frames(3);
    hv::Vector3 const stopped = Walker().GetPosition();
    Frames(10);
    EXPECT_EQ(Walker().GetPosition(), stopped);
    // Besides stopping her, the push clears the scene's walk target, so she does not resume once
    // the lock is popped.
    EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
    EXPECT_TRUE(Scene()->IsInputLocked());
    base->PopInputLock();
    Frame();
    EXPECT_FALSE(Scene()->IsInputLocked());
    EXPECT_FALSE(Walker().IsInputDisabled());
}

TEST_F(InputLockTest, PrependedPushGoesBehindARunningStepAndInsertionsKeepTheirOrder)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    hvfw::Sequencer& script = base->GetGlobalSeq();
    std::vector<std::string> order;
    // A step already waiting in the script, which the prepended push must go in front of.
    script.AppendItem(new hvfw::FunctionSeqItem([&] { order.push_back("waiting"); }, 0));
    // The returned iterator points at the queued push, so the next insert lands right after it.
    game::AdventureQuest::iterator at = base->PrependPushInputLockSeq(false);
    at = script.InsertAfter(at, new hvfw::FunctionSeqItem([&] {
        order.push_back(Scene()->IsInputLocked() ? "inside locked" : "inside open");
    }, 0));
    // Given the inserted step's iterator, the pop follows it. The run order is push, inside, pop,
    // waiting, so four frames run all of them and leave input open.
    base->InsertPopInputLockSeq(at);
    Frames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"inside locked", "waiting"}));
    EXPECT_FALSE(Scene()->IsInputLocked());
}

} // namespace
} // namespace questtest
