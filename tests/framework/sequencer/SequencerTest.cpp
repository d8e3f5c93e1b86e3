// The sequencer: one step a frame, front first, and who gets Initialize, Update,
// Terminate and deletion when.
#include "framework/sequencer/Sequencer.h"

#include <gtest/gtest.h>

#include <memory>

#include "device/Device.h"
#include "tests/framework/sequencer/ProbeItem.h"
#include "tests/support/DeviceFixture.h"

namespace {

using Log = ProbeItem::Log;

// One frame of the queue: the log entries written during it.
Log Step(hvfw::Sequencer& seq, Log& log, uint32_t dt = 33)
{
    // Clearing first makes the returned log hold only the entries written during this one Update.
    log.clear();
    seq.Update(dt);
    return log;
}

// The ids of the queued items, front first.
std::vector<std::string> Names(hvfw::Sequencer& seq)
{
    std::vector<std::string> out;
    // The names are item ids and not probe names, so every probe built without an id shows as "0".
    for (hvfw::SequencerItem* item : seq)
        out.push_back(std::to_string(item->GetID()));
    return out;
}

// Items lasting 1 + extra frames each: item i starts in the frame after item i - 1
// was removed, so at most one item finishes per frame.
TEST(SequencerTest, OneStepPerFrameWhateverTheItemsLast)
{
    struct Case {
        std::vector<int> extra;
        std::vector<int> startFrame;  // expected, per item
    };
    // Worked through for {0, 1, 3, 0}: item 0 runs and is deleted in frame 0. Item 1 starts in
    // frame 1 and ends in frame 2. Item 2 starts in frame 3 and ends in frame 6. Item 3 starts in
    // frame 7.
    Case const cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{2, 0}, {0, 3}},
        {{0, 1, 3, 0}, {0, 1, 3, 7}},
    };
    for (Case const& c : cases) {
        Log log;
        hvfw::Sequencer seq;
        for (size_t i = 0; i < c.extra.size(); ++i)
            seq.AppendItem(new ProbeItem(std::to_string(i), log, c.extra[i]));
        std::vector<int> started(c.extra.size(), -1), deleted(c.extra.size(), -1);
        // The 20-frame cap stops the loop if the queue never drains.
        for (int frame = 0; frame < 20 && !seq.IsEmpty(); ++frame) {
            for (std::string const& e : Step(seq, log)) {
                // Every item is named by its index, so each entry reads "<index>:<event>".
                size_t const item = std::stoul(e.substr(0, e.find(':')));
                if (e.find(":init") != std::string::npos)
                    started[item] = frame;
                if (e.find(":del") != std::string::npos)
                    deleted[item] = frame;
            }
        }
        EXPECT_TRUE(seq.IsEmpty());
        EXPECT_EQ(started, c.startFrame);
        // An item is deleted in the frame of its last Update. With no extra frames, that is its
        // start frame.
        for (size_t i = 0; i < c.extra.size(); ++i)
            EXPECT_EQ(deleted[i], c.startFrame[i] + c.extra[i]) << i;
    }
}

TEST(SequencerTest, FinishedItemIsEndedAndDeletedInItsFrameAndTheNextWaits)
{
    Log log;
    hvfw::Sequencer seq;
    seq.AppendItem(new ProbeItem("a", log));
    seq.AppendItem(new ProbeItem("b", log, 1));
    // Item a returns false from its first Update, so it is initialized, updated, terminated and
    // deleted in one frame. Item b waits for the next frame.
    EXPECT_EQ(Step(seq, log, 40), (Log{"a:init", "a:update", "a:term", "a:del"}));
    EXPECT_EQ(Step(seq, log, 17), (Log{"b:init", "b:update"}));
    // Item b is initialized and updated in the same frame, so its first Update gets that frame's
    // dt.
    EXPECT_EQ(static_cast<ProbeItem*>(*seq.begin())->lastDt, 17u);  // the starting frame's dt
    // With one extra frame, the first Update returns true (1 > 0) and the second returns false (0
    // > 0), so b ends here.
    EXPECT_EQ(Step(seq, log), (Log{"b:update", "b:term", "b:del"}));
    EXPECT_TRUE(Step(seq, log).empty());
}

TEST(SequencerTest, ItemThatClearsItsStartInInitializeGoesUnrunAndUnterminated)
{
    Log log;
    hvfw::Sequencer seq;
    ProbeItem* a = new ProbeItem("a", log, 5);
    a->onInitialize = [](ProbeItem& self) { self.DropStart(); };
    seq.AppendItem(a);
    seq.AppendItem(new ProbeItem("b", log));
    // Once its start mark is cleared, a is deleted with no Update and no Terminate. Item b still
    // waits for the next frame.
    EXPECT_EQ(Step(seq, log), (Log{"a:init", "a:del"}));
    EXPECT_EQ(Step(seq, log), (Log{"b:init", "b:update", "b:term", "b:del"}));
}

TEST(SequencerTest, PrependNeverDisplacesARunningFront)
{
    struct Case {
        char const* what;
        int queued;          // items queued before
        bool frontRunning;   // one Update run first
        std::vector<std::string> order;
    };
    // A running front keeps first place, and the prepended item goes right behind it.
    Case const cases[] = {
        {"empty", 0, false, {"9"}},
        {"front waiting", 2, false, {"9", "1", "2"}},
        {"front running", 2, true, {"1", "9", "2"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        hvfw::Sequencer seq;
        for (int i = 1; i <= c.queued; ++i)
            seq.AppendItem(new ProbeItem("x", log, 5, i));
        if (c.frontRunning)
            seq.Update(33);
        // Prepend returns an iterator to the item it inserted.
        hvfw::Sequencer::iterator it = seq.Prepend(new ProbeItem("p", log, 0, 9));
        EXPECT_EQ((*it)->GetID(), 9u);
        EXPECT_EQ(Names(seq), c.order);
    }
}

TEST_F(DeviceTest, SequencerPositionsAndRefusedItems)
{
    Log log;
    hvfw::Sequencer seq;
    // Nothing to add: the last element, or end() on an empty queue.
    EXPECT_TRUE(seq.AppendItems(nullptr, 0) == seq.end());
    hvfw::Sequencer::iterator first = seq.AppendItem(new ProbeItem("x", log, 0, 1));
    // A negative count adds nothing and returns the current last element.
    EXPECT_TRUE(seq.AppendItems(nullptr, -3) == first);
    hvfw::SequencerItem* batch[] = {new ProbeItem("x", log, 0, 2), new ProbeItem("x", log, 0, 3)};
    // The returned iterator points at the last item of the batch.
    EXPECT_EQ((*seq.AppendItems(batch, 2))->GetID(), 3u);
    // InsertAfter with end() puts the item at the back.
    seq.InsertAfter(seq.end(), new ProbeItem("x", log, 0, 4));
    seq.InsertAfter(first, new ProbeItem("x", log, 0, 5));
    seq.InsertBefore(first, new ProbeItem("x", log, 0, 6));
    EXPECT_EQ(Names(seq), (std::vector<std::string>{"6", "1", "5", "2", "3", "4"}));

    // A null item never enters the queue, so no later step can trip on it.
    device::ClearDebugLines();
    EXPECT_TRUE(seq.AppendItem(nullptr) == seq.end());
    EXPECT_TRUE(seq.Prepend(nullptr) == seq.end());
    // No item has id 0: the two nulls were refused, and the others carry ids 1 to 6.
    EXPECT_EQ(seq.HasSeqID(0), 0u);
    EXPECT_EQ(device::DebugLines().size(), 2u);
}

// Queue: 7 (running), 8, 7, 7.
TEST(SequencerTest, TerminateByIdEndsOnlyStartedItems)
{
    struct Case {
        bool all;
        Log removedLog;
        std::vector<std::string> left;
    };
    // With all false, only the first id-7 match is removed, and that is the running item. With all
    // true, c and d are also deleted, but with no Terminate, because they never started.
    Case const cases[] = {
        {false, {"a:term", "a:del"}, {"8", "7", "7"}},
        {true, {"a:term", "a:del", "c:del", "d:del"}, {"8"}},
    };
    for (Case const& c : cases) {
        Log log;
        hvfw::Sequencer seq;
        seq.AppendItem(new ProbeItem("a", log, 5, 7));
        seq.AppendItem(new ProbeItem("b", log, 5, 8));
        seq.AppendItem(new ProbeItem("c", log, 5, 7));
        seq.AppendItem(new ProbeItem("d", log, 5, 7));
        seq.Update(33);
        EXPECT_EQ(seq.HasSeqID(7), 3u);  // the running one counts
        log.clear();
        EXPECT_TRUE(seq.TerminateItemID(7, c.all));
        EXPECT_EQ(log, c.removedLog);
        EXPECT_EQ(Names(seq), c.left);
        // An id that is not queued returns false and removes nothing.
        EXPECT_FALSE(seq.TerminateItemID(42, true));
        // The removed running item gets no further step; the next one starts.
        EXPECT_EQ(Step(seq, log)[0], "b:init");
    }
    hvfw::Sequencer empty;
    // An empty queue returns false for any id.
    EXPECT_FALSE(empty.TerminateItemID(0, true));
}

TEST(SequencerTest, EmptyEndsTheRunningItemOnceAndDeletesAll)
{
    Log log;
    {
        hvfw::Sequencer seq;
        seq.AppendItem(new ProbeItem("a", log, 5));
        seq.AppendItem(new ProbeItem("b", log));
        seq.Update(33);
        log.clear();
        seq.Empty();
        // Only the running item is terminated. Item b never started, so it is just deleted.
        EXPECT_EQ(log, (Log{"a:term", "a:del", "b:del"}));
        EXPECT_TRUE(seq.IsEmpty());
        // Popping from an empty queue is a no-op.
        seq.PopItem();  // nothing to pop
        seq.AppendItem(new ProbeItem("c", log, 5));
        seq.Update(33);
        // The log is cleared inside the scope, so afterwards it holds only what the destructor
        // wrote.
        log.clear();
    }
    // The queue's destruction ends its running item the same way.
    EXPECT_EQ(log, (Log{"c:term", "c:del"}));
}

TEST(SequencerTest, StartedItemDeletedOutsideTheQueueSkipsItsOwnTerminate)
{
    Log log;
    std::unique_ptr<ProbeItem> item(new ProbeItem("a", log));
    item->SetStarted(true);
    item.reset();
    // Only the deletion is logged, so no ProbeItem::Terminate ran even though the item was marked
    // started.
    EXPECT_EQ(log, Log{"a:del"});
}

TEST(SequencerTest, ItemsMayQueueIntoTheQueueThatRunsThem)
{
    Log log;
    hvfw::Sequencer seq;
    ProbeItem* a = new ProbeItem("a", log, 1);
    // Item a queues "tail" at the back when it starts, and queues id 5 on each Update unless one
    // is already queued.
    a->onInitialize = [&](ProbeItem&) { seq.AppendItem(new ProbeItem("tail", log)); };
    a->onUpdate = [&](ProbeItem&) {
        if (seq.HasSeqID(5) == 0)
            seq.Prepend(new ProbeItem("next", log, 0, 5));
    };
    seq.AppendItem(a);
    seq.AppendItem(new ProbeItem("b", log));
    seq.Update(33);
    // After one frame, "next" sits behind the running a and ahead of b and "tail".
    EXPECT_EQ(Names(seq), (std::vector<std::string>{"0", "5", "0", "0"}));
    // In a's second Update, id 5 is already queued, so no second copy is prepended.
    seq.Update(33);  // a finishes
    EXPECT_EQ(Step(seq, log)[0], "next:init");
}

// Scripts often call code that empties or trims the very queue it runs in; the
// item is ended once and freed after its call returns.
TEST(SequencerTest, ItemRemovedFromInsideItsOwnCallIsFreedAfterIt)
{
    enum Removal { kEmptyInUpdate, kTerminateSelfInUpdate, kEmptyInInitialize };
    for (Removal how : {kEmptyInUpdate, kTerminateSelfInUpdate, kEmptyInInitialize}) {
        SCOPED_TRACE(how);
        Log log;
        hvfw::Sequencer seq;
        ProbeItem* a = new ProbeItem("a", log, 5, 3);
        // Id 3 is a's own id, so this ends the item from inside its own call.
        auto remove = [&](ProbeItem&) {
            if (how == kTerminateSelfInUpdate)
                seq.TerminateItemID(3, false);
            else
                seq.Empty();
        };
        if (how == kEmptyInInitialize)
            a->onInitialize = remove;
        else
            a->onUpdate = remove;
        seq.AppendItem(a);
        seq.AppendItem(new ProbeItem("b", log));
        seq.Update(33);
        // Item a is deleted last, because it is freed only after its own call returns. A
        // self-terminate leaves b queued.
        Log expected = how == kEmptyInInitialize ? Log{"a:init", "a:term", "b:del", "a:del"}
                       : how == kEmptyInUpdate   ? Log{"a:init", "a:update", "a:term", "b:del", "a:del"}
                                                 : Log{"a:init", "a:update", "a:term", "a:del"};
        EXPECT_EQ(log, expected);
        log.clear();
        // A second frame starts b only when the removal left b queued.
        seq.Update(33);
        if (how == kTerminateSelfInUpdate)
            EXPECT_EQ(log, (Log{"b:init", "b:update", "b:term", "b:del"}));
        else
            EXPECT_TRUE(log.empty());
    }
}

} // namespace
