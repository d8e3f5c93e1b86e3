/*
 * Checks hv::Timer and hv::Tokenize. The timer tests pass elapsed milliseconds to Update and read
 * the Fired recorder, whose static Callback gets back the context pointer and id given to the
 * constructor. In the constructor the second argument makes the timer repeat and the last one
 * starts it running.
 */
#include "engine/core/Timer.h"
#include "engine/core/Tokenize.h"

#include <gtest/gtest.h>

namespace {

using hv::Fixed;
using hv::Timer;

// Counts calls and keeps the last context and id, so a test can check how often the callback ran
// and what it received.
struct Fired
{
    int count = 0;
    void* context = nullptr;
    uint32_t id = 0;
    static void Callback(void* context, uint32_t id)
    {
        Fired* f = static_cast<Fired*>(context);
        ++f->count;
        f->context = context;
        f->id = id;
    }
};

TEST(Timer, RepeatingTimerDropsOvershoot)
{
    Fired fired;
    // A 1 s repeating timer: three updates of 400 ms reach 1200 ms, so it fires once, on the third
    // update.
    Timer t(Fixed(1), true, &Fired::Callback, &fired, 42, true);
    t.Update(400);
    t.Update(400);
    EXPECT_EQ(fired.count, 0);
    t.Update(400);
    EXPECT_EQ(fired.count, 1);
    EXPECT_EQ(fired.context, &fired);
    EXPECT_EQ(fired.id, 42u);
    EXPECT_EQ(t.m_rRemaining, Fixed(1));  // the 0.2 s overshoot is not carried over
    EXPECT_TRUE(t.IsRunning());
}

TEST(Timer, OneShotStopsAndStoppedTimerIgnoresUpdates)
{
    Fired fired;
    // Built stopped, so Update(1000) changes nothing until Start.
    Timer t(Fixed(0.5), false, &Fired::Callback, &fired, 0, false);
    t.Update(1000);
    EXPECT_EQ(fired.count, 0);
    EXPECT_EQ(t.m_rRemaining, Fixed(0.5));

    t.Start();
    t.Update(33);
    EXPECT_EQ(t.m_rRemaining.GetRaw(), Fixed(0.5).GetRaw() - 2162);  // 33 ms is raw 2162
    t.Update(600);
    EXPECT_EQ(fired.count, 1);
    EXPECT_FALSE(t.IsRunning());
    t.Update(600);
    EXPECT_EQ(fired.count, 1);

    // Rewind puts the full 0.5 s back, and exactly 500 ms then fires, so reaching zero is enough
    // to fire.
    t.Rewind();
    t.Start();
    t.Update(500);
    EXPECT_EQ(fired.count, 2);
}

TEST(Timer, ZeroPeriodRepeatFiresEveryUpdateAndNullCallbackIsSafe)
{
    Fired fired;
    // With a zero period, each Update fires once, even one of 0 ms.
    Timer t(Fixed(0), true, &Fired::Callback, &fired, 1, true);
    t.Update(0);
    t.Update(0);
    EXPECT_EQ(fired.count, 2);

    // Has no callback and no context, yet the one-shot still runs out and stops.
    Timer quiet(Fixed(0.1), false, nullptr, nullptr, 0, true);
    quiet.Update(200);
    EXPECT_FALSE(quiet.IsRunning());
}

TEST(Tokenize, Pieces)
{
    typedef std::vector<std::string> V;
    struct Case { const char* text; const char* delimiter; V pieces; };
    // Empty pieces are kept at either end and between adjacent delimiters, and empty text gives
    // one empty piece.
    const Case cases[] = {
        {"a/b/c", "/", V{"a", "b", "c"}},
        {"a//b", "/", V{"a", "", "b"}},
        {"a/", "/", V{"a", ""}},
        {"/a", "/", V{"", "a"}},
        {"abc", "/", V{"abc"}},
        {"", "/", V{""}},
        {"x::y::z", "::", V{"x", "y", "z"}},
        {"abc", "", V{"abc"}},  // an empty delimiter does not loop forever
    };
    for (const Case& c : cases)
        EXPECT_EQ(hv::Tokenize(c.text, c.delimiter), c.pieces) << c.text;
}

} // namespace
