// Call, condition and wait items, each timed frame by frame in a queue.
#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/sequencer/CheckBoolFunctionSeqItem.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/ConditionalFunctionSeqItem.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "tests/framework/sequencer/ProbeItem.h"

namespace {

using Log = ProbeItem::Log;

// Runs the queue until it is empty; the number of frames it took (0 when it was
// empty, 100 when it never emptied).
int FramesToEmpty(hvfw::Sequencer& seq, std::vector<uint32_t> const& dts = {33})
{
    // Emptiness is checked before each update, so a queue already empty gives 0 and one emptied by
    // the Nth update gives N.
    for (int frame = 0; frame < 100; ++frame) {
        if (seq.IsEmpty())
            return frame;
        // The index stops at the last entry, so the last dt repeats: {0, 0, 10} runs 0, 0, 10, 10
        // and so on. The list must not be empty.
        seq.Update(dts[std::min<size_t>(frame, dts.size() - 1)]);
    }
    return 100;
}

// A scene whose calls each leave a line in its log, so a test can check which call items ran, in
// what order and with which argument.
class Cutscene {
public:
    virtual ~Cutscene() = default;
    virtual void Complete() { log.push_back("base"); }
    // Hands out the answers in order and then keeps repeating the last one. With {false, false,
    // true}, the third and every later call return true, and asked counts every call.
    bool IsReady() const { return answers[std::min(asked++, answers.size() - 1)]; }
    void SetSpeed(hv::Fixed speed) { log.push_back("speed " + std::to_string(speed.GetRaw())); }
    void MoveTo(hv::Vector2 p) { log.push_back("to " + std::to_string(p.x.GetRaw()) + "," + std::to_string(p.y.GetRaw())); }
    void Hold(uint32_t frame) { log.push_back("hold " + std::to_string(frame)); }
    void Bump(int& counter) { ++counter; }

    Log log;
    std::vector<bool> answers{true};
    // Mutable so that the const IsReady can count the calls made to it.
    mutable size_t asked = 0;
};

// Overrides Complete so a test can tell whether a call through the base class reaches the derived
// override.
class Outro : public Cutscene {
public:
    void Complete() override { log.push_back("outro"); }
};

TEST(CallItemsTest, ThunkCallsTheOverrideOnceInItsFirstFrame)
{
    Outro outro;
    hvfw::Sequencer seq;
    // The thunk names Cutscene::Complete but is handed an Outro. Its log reading "outro" shows the
    // call goes through virtual dispatch.
    seq.AppendItem(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<Cutscene, &Cutscene::Complete>, &outro));
    seq.AppendItem(new hvfw::WaitSeqItem(100));
    seq.Update(33);
    EXPECT_EQ(outro.log, Log{"outro"});
    EXPECT_EQ(seq.HasSeqID(0), 1u);  // only the wait is left
}

TEST(CallItemsTest, ParameterIsStoredWhenBuiltAndReferencesStayReferences)
{
    Cutscene scene;
    int counter = 0;
    hvfw::Sequencer seq;
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
        &hvfw::ClassFuncWithParam<Cutscene, uint32_t, &Cutscene::Hold>, &scene, 4));
    hv::Vector2 point(hv::Fixed(3), hv::Fixed(-2));
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Vector2>(
        &hvfw::ClassFuncWithParam<Cutscene, hv::Vector2, &Cutscene::MoveTo>, &scene, point));
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<hv::Fixed>(
        &hvfw::ClassFuncWithParam<Cutscene, hv::Fixed, &Cutscene::SetSpeed>, &scene, hv::Fixed(1) / hv::Fixed(2)));
    seq.AppendItem(new hvfw::ClassFuncSeqItemWithParam<int&>(
        &hvfw::ClassFuncWithParam<Cutscene, int&, &Cutscene::Bump>, &scene, counter));
    point.x = hv::Fixed(99);  // the step took its own copy
    counter = 10;             // ... but a reference sees the change
    // Each of the four one-shot calls takes a frame of its own, so the queue empties after four
    // updates.
    EXPECT_EQ(FramesToEmpty(seq), 4);
    // Raw Fixed values are scaled by 65536: 3 becomes 196608, -2 becomes -131072 and 1/2 becomes
    // 32768. Bump writes no log line, so it shows up only in the counter.
    EXPECT_EQ(scene.log, (Log{"hold 4", "to 196608,-131072", "speed 32768"}));
    EXPECT_EQ(counter, 11);
}

// A poll item is done in the frame of the answer that ends it.
TEST(CallItemsTest, ConditionPollsTimedByTheirAnswers)
{
    enum Kind { kThunk, kBound };
    struct Case {
        Kind kind;
        bool untilTrue;
        std::vector<bool> answers;  // the last one repeats
        int frames;
    };
    // With untilTrue set, a poll ends on the first true answer. Without it, a poll ends on the
    // first false one, so {true, true, false} takes three frames.
    Case const cases[] = {
        {kThunk, true, {true}, 1},
        {kThunk, true, {false, false, true}, 3},
        {kThunk, false, {false}, 1},
        {kThunk, false, {true, true, false}, 3},
        {kBound, true, {true}, 1},
        {kBound, true, {false, false, false, true}, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.untilTrue << c.frames);
        Cutscene scene;
        scene.answers = c.answers;
        hvfw::Sequencer seq;
        if (c.kind == kThunk)
            seq.AppendItem(new hvfw::ClassCheckBoolFuncSeqItem(
                &hvfw::ClassReturnFunc<Cutscene, &Cutscene::IsReady>, &scene, c.untilTrue));
        else
            seq.AppendItem(new hvfw::CheckBoolFunctionSeqItem(boost::bind(&Cutscene::IsReady, &scene), 0));
        EXPECT_EQ(FramesToEmpty(seq), c.frames);
        EXPECT_EQ(scene.asked, static_cast<size_t>(c.frames));  // asked once a frame
    }
}

TEST(CallItemsTest, FunctionAndConditionalFunctionCallOnceWhenStarted)
{
    for (bool condition : {true, false}) {
        Log log;
        hvfw::Sequencer seq;
        seq.AppendItem(new hvfw::FunctionSeqItem([&] { log.push_back("call"); }, 0));
        seq.AppendItem(new hvfw::ConditionalFunctionSeqItem(
            [&] {
                log.push_back("ask");
                return condition;
            },
            [&] { log.push_back("yes"); }, [&] { log.push_back("no"); }, 0));
        // Even with empty functions on both branches, this item still uses a frame, which makes
        // three frames in all.
        seq.AppendItem(new hvfw::ConditionalFunctionSeqItem([&] { return condition; },
                                                            &hvfw::ConditionalFunctionSeqItem::EmptyFunction,
                                                            &hvfw::ConditionalFunctionSeqItem::EmptyFunction, 0));
        EXPECT_EQ(FramesToEmpty(seq), 3);
        EXPECT_EQ(log, (Log{"call", "ask", condition ? "yes" : "no"}));
    }
}

TEST(CallItemsTest, ConditionalSequenceRunsTheChosenItemAndDropsTheOther)
{
    struct Case {
        bool condition;
        int trueExtra;   // -1: no item
        int falseExtra;  // -1: no item
        int frames;
        Log log;
    };
    Case const cases[] = {
        // The chosen one-shot finishes in the frame of the choice.
        {true, 0, 3, 1, {"f:del", "t:init", "t:update", "t:term", "t:del"}},
        {false, 3, 2, 3, {"t:del", "f:init", "f:update", "f:update", "f:update", "f:term", "f:del"}},
        // Nothing chosen: done at once; the other item goes with the step.
        {true, -1, 0, 1, {"f:del"}},
        {false, 0, -1, 1, {"t:del"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << c.trueExtra << c.falseExtra);
        Log log;
        hvfw::Sequencer seq;
        // The branch not chosen is deleted at the choice without ever starting ("t:del" or "f:del"
        // comes first in the log). In the false case, the chosen probe with 2 extra frames updates
        // three times.
        seq.AppendItem(new hvfw::ConditionallySequenceSeqItem(
            [&] { return c.condition; }, c.trueExtra < 0 ? nullptr : new ProbeItem("t", log, c.trueExtra),
            c.falseExtra < 0 ? nullptr : new ProbeItem("f", log, c.falseExtra), 0));
        EXPECT_EQ(FramesToEmpty(seq), c.frames);
        EXPECT_EQ(log, c.log);
    }
}

TEST(CallItemsTest, EmptyingDuringAConditionalSequenceEndsTheInnerItem)
{
    Log log;
    {
        hvfw::Sequencer seq;
        seq.AppendItem(new hvfw::ConditionallySequenceSeqItem([] { return true; }, new ProbeItem("t", log, 5),
                                                              new ProbeItem("f", log), 0));
        // After one frame, the true probe with 5 extra frames is still running, and the false
        // probe was already deleted at the choice.
        seq.Update(33);
        log.clear();
        seq.Empty();
        EXPECT_EQ(log, (Log{"t:term", "t:del"}));
    }
    log.clear();
    {
        // Never started: both items are deleted with the step, neither ended.
        hvfw::Sequencer seq;
        seq.AppendItem(new hvfw::ConditionallySequenceSeqItem([] { return true; }, new ProbeItem("t", log),
                                                              new ProbeItem("f", log), 0));
    }
    // Destroying the sequencer deletes the unstarted step, and with it both of its items in order,
    // true first.
    EXPECT_EQ(log, (Log{"t:del", "f:del"}));
}

TEST(CallItemsTest, WaitsCountTheirFirstFrame)
{
    struct Case {
        uint32_t duration;
        std::vector<uint32_t> dts;  // the last one repeats
        int frames;
    };
    Case const cases[] = {
        {0, {33}, 1},    {1, {33}, 1},         {33, {33}, 1},   {34, {33}, 2},
        {500, {33}, 16}, {10, {0, 0, 10}, 3},  {100, {40}, 3},  {UINT32_MAX, {UINT32_MAX / 2 + 1}, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.duration);
        hvfw::Sequencer seq;
        seq.AppendItem(new hvfw::WaitSeqItem(c.duration));
        EXPECT_EQ(FramesToEmpty(seq, c.dts), c.frames);
    }
}

} // namespace
