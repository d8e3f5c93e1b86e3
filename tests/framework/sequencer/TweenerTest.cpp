// Running tweens: timing, delays, repeats, events, and removal of the right tween.
#include "framework/sequencer/Tweener.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/framework/sequencer/PrintFixed.h"

namespace {

using hv::Fixed;
using hvfw::Tweener;
using hvfw::TweenerParam;

// One event as a listener saw it: 's'tart, step ('.') or 'c'omplete, and whose.
struct Seen {
    char kind;
    Fixed* target;
    bool operator==(Seen const& o) const { return kind == o.kind && target == o.target; }
};

class Recorder : public hvfw::TweenerListener {
public:
    void onStart(TweenerParam& p) override { Note('s', p); }
    void onStep(TweenerParam& p) override { Note('.', p); }
    void onComplete(TweenerParam& p) override
    {
        Note('c', p);
        m_iLastSecondCount = p.m_iSecondCount;
    }

    // The kinds seen so far, as text ("s.." ...), and forgets them.
    std::string Take()
    {
        std::string s;
        for (Seen const& e : m_Seen)
            s += e.kind;
        m_Seen.clear();
        return s;
    }
    std::vector<Seen> m_Seen;
    int32_t m_iLastSecondCount = 0;

private:
    void Note(char kind, TweenerParam& p)
    {
        m_Seen.push_back(Seen{kind, p.m_Properties.empty() ? nullptr : p.m_Properties[0].m_pTarget});
    }
};

// A linear tween of one value; frame-based when timeBased is false.
TweenerParam Tween(Fixed* target, int end, int duration, bool timeBased = false)
{
    TweenerParam p;
    p.AddProperty(target, Fixed(end));
    p.m_rDuration = Fixed(duration);
    p.m_bTimeBased = timeBased;
    return p;
}

void AddAll(Tweener& tweener, std::initializer_list<TweenerParam*> params)
{
    for (TweenerParam* p : params)
        tweener.addTween(*p);
}

int s_iSteps = 0;
int s_iCompletions = 0;
void CountStep() { ++s_iSteps; }
void CountCompletion() { ++s_iCompletions; }

TEST(Tweener, TimeBasedRunStartsStillEasesAndStopsShortOfTheEnd)
{
    Tweener tweener;
    Recorder a, b;
    tweener.addListener(&a);
    tweener.addListener(&b);
    Fixed x(0);
    TweenerParam p = Tween(&x, 100, 500, true);
    s_iSteps = s_iCompletions = 0;
    p.m_pfnOnStep = CountStep;
    p.m_pfnOnComplete = CountCompletion;
    tweener.addTween(p);
    EXPECT_EQ(tweener.GetRunningCount(), 1);

    // The first update only starts it: no time has passed yet.
    tweener.Update(33);
    EXPECT_EQ(a.Take(), "s.");
    EXPECT_EQ(x, Fixed(0));
    // Then 33 ms a frame along the line, up to t = 495.
    for (int t = 33; t < 500; t += 33) {
        tweener.Update(33);
        EXPECT_NEAR(x.ToDouble(), 100.0 * t / 500, 0.01) << "t=" << t;
        EXPECT_EQ(a.Take(), ".");
    }
    EXPECT_LT(x, Fixed(99));
    EXPECT_GT(x, Fixed(98.99));
    Fixed const last = x;
    // t = 528 ends it without another step: the target keeps its last eased value.
    tweener.Update(33);
    EXPECT_EQ(a.Take(), ".c");
    EXPECT_EQ(x, last);
    EXPECT_EQ(tweener.GetRunningCount(), 0);
    EXPECT_EQ(s_iSteps, 17);
    EXPECT_EQ(s_iCompletions, 1);
    EXPECT_EQ(b.m_Seen.size(), 19u) << "every listener hears every event once";

    // With nothing left the clock starts again: a new tween's first update moves nothing.
    TweenerParam q = Tween(&x, 0, 500, true);
    tweener.addTween(q);
    tweener.Update(33);
    EXPECT_EQ(x, last);
    tweener.Update(33);
    EXPECT_LT(x, last);
}

TEST(Tweener, FrameBasedRunEasesOnCountedUpdatesOnly)
{
    Tweener tweener;
    Recorder r;
    tweener.addListener(&r);
    Fixed x(0);
    TweenerParam p = Tween(&x, 100, 10);
    tweener.addTween(p);
    for (int k = 1; k <= 9; ++k) {
        tweener.Update(k * 7); // the frame time plays no part
        EXPECT_NEAR(x.ToDouble(), 10.0 * k, 0.002) << "update " << k;
    }
    Fixed const last = x;
    tweener.Update(16);
    EXPECT_EQ(x, last);
    EXPECT_EQ(r.Take(), "s..........c");
}

TEST(Tweener, ADelayHoldsTheTargetAndRestartsTheClockOfTheTween)
{
    Tweener tweener;
    Recorder r;
    tweener.addListener(&r);
    Fixed x(7);
    TweenerParam p = Tween(&x, 107, 500, true);
    p.m_rDelay = Fixed(200);
    tweener.addTween(p);
    EXPECT_FALSE(p.m_bDelayDone);
    // Elapsed 0, 50, ... 200 wait; 250 passes the delay and starts the tween at 0.
    for (int k = 0; k < 6; ++k) {
        tweener.Update(50);
        EXPECT_EQ(x, Fixed(7)) << "update " << k;
    }
    EXPECT_EQ(r.Take(), "s......");
    tweener.Update(50);
    EXPECT_NEAR(x.ToDouble(), 17.0, 0.01);
}

TEST(Tweener, RepeatsRunAgainFromTheStartOrBackWhenYoyo)
{
    struct Row {
        bool yoyo;
        std::vector<int> values; // after each update
    } const rows[] = {
        {false, {25, 50, 75, 0, 25, 50, 75, 0}},
        {true, {25, 50, 75, 100, 75, 50, 25, 0}},
    };
    for (Row const& row : rows) {
        Tweener tweener;
        Recorder r;
        tweener.addListener(&r);
        Fixed x(0);
        TweenerParam p = Tween(&x, 100, 4);
        p.m_iRepeatCount = 1;
        p.m_bYoyo = row.yoyo;
        tweener.addTween(p);
        for (size_t k = 0; k < row.values.size(); ++k) {
            tweener.Update(16);
            EXPECT_EQ(x, Fixed(row.values[k])) << "yoyo " << row.yoyo << ", update " << k;
        }
        EXPECT_EQ(r.Take(), "s....s....c") << "yoyo " << row.yoyo;
        EXPECT_EQ(tweener.GetRunningCount(), 0);
    }
}

TEST(Tweener, ASecondCounterAloneResetsTheTargetsAndCompletes)
{
    Tweener tweener;
    Recorder r;
    tweener.addListener(&r);
    Fixed x(5);
    TweenerParam p = Tween(&x, 105, 2);
    p.m_iSecondCount = 3;
    tweener.addTween(p);
    tweener.Update(16);
    EXPECT_EQ(x, Fixed(55));
    tweener.Update(16);
    EXPECT_EQ(x, Fixed(5));
    EXPECT_EQ(r.Take(), "s..c");
    EXPECT_EQ(r.m_iLastSecondCount, 2);
    EXPECT_EQ(tweener.GetRunningCount(), 0);
}

TEST(Tweener, TweensAfterACompletedOneAdvanceInTheSameUpdate)
{
    Tweener tweener;
    Fixed x(0), y(0), z(0);
    TweenerParam a = Tween(&x, 10, 1);
    TweenerParam b = Tween(&y, 100, 10);
    TweenerParam c = Tween(&z, 1000, 10);
    AddAll(tweener, {&a, &b, &c});
    tweener.Update(16);
    EXPECT_EQ(tweener.GetRunningCount(), 2);
    EXPECT_NEAR(y.ToDouble(), 10.0, 0.001);
    EXPECT_NEAR(z.ToDouble(), 100.0, 0.01);
}

TEST(Tweener, AFinishedTweenIsRemovedItselfNotAnEqualOne)
{
    // Both tweens have the same duration, curve, start and end; only their targets and
    // delays differ. The one without a delay finishes first, and the other must go on.
    Tweener tweener;
    Recorder r;
    tweener.addListener(&r);
    Fixed x(0), y(0);
    TweenerParam waiting = Tween(&x, 100, 4);
    waiting.m_rDelay = Fixed(3);
    TweenerParam going = Tween(&y, 100, 4);
    AddAll(tweener, {&waiting, &going});
    for (int k = 0; k < 4; ++k)
        tweener.Update(16);
    EXPECT_EQ(tweener.GetRunningCount(), 1);
    tweener.Update(16);
    EXPECT_EQ(x, Fixed(25));
    for (int k = 0; k < 3; ++k)
        tweener.Update(16);
    EXPECT_EQ(x, Fixed(75));
    EXPECT_EQ(tweener.GetRunningCount(), 0);
    std::vector<Seen> completions;
    for (Seen const& e : r.m_Seen)
        if (e.kind == 'c')
            completions.push_back(e);
    EXPECT_EQ(completions, (std::vector<Seen>{{'c', &y}, {'c', &x}}));
}

TEST(Tweener, RemoveTweenStopsTheFirstEqualTweenOnly)
{
    Tweener tweener;
    Fixed x(0), y(0), z(0);
    TweenerParam a = Tween(&x, 100, 4);
    TweenerParam b = Tween(&y, 100, 4);
    TweenerParam other = Tween(&z, 50, 4);
    AddAll(tweener, {&a, &b, &other});

    // Targets do not count: a description of y's tween stops x's, the first in line.
    tweener.removeTween(&b);
    EXPECT_EQ(tweener.GetRunningCount(), 2);
    tweener.Update(16);
    EXPECT_EQ(x, Fixed(0));
    EXPECT_EQ(y, Fixed(25));

    // Another duration, curve or end value is another tween.
    TweenerParam longer = Tween(&y, 100, 5), quad = Tween(&y, 100, 4), further = Tween(&y, 101, 4);
    quad.m_uFamily = Tweener::kQuad;
    for (TweenerParam* p : {&longer, &quad, &further}) {
        p->m_Properties[0].m_rStart = Fixed(0);
        tweener.removeTween(p);
    }
    EXPECT_EQ(tweener.GetRunningCount(), 2);

    // Without properties a description matches on duration, curve and ease alone.
    TweenerParam bare;
    bare.m_rDuration = Fixed(4);
    tweener.addTween(bare);
    tweener.removeTween(&bare);
    EXPECT_EQ(tweener.GetRunningCount(), 2);
}

// Removes, from inside its events, what it is told to: the tween it hears of, itself,
// or another listener.
class Remover : public hvfw::TweenerListener {
public:
    Remover(Tweener& t, char when) : m_rTweener(t), m_cWhen(when) {}
    void onStep(TweenerParam& p) override { Act('.', p); }
    void onComplete(TweenerParam& p) override { Act('c', p); }

    hvfw::TweenerListener* m_pOther = nullptr;
    bool m_bSelf = false;

private:
    void Act(char kind, TweenerParam& p)
    {
        if (kind != m_cWhen)
            return;
        if (m_pOther != nullptr)
            m_rTweener.removeListener(m_pOther);
        else if (m_bSelf)
            m_rTweener.removeListener(this);
        else
            m_rTweener.removeTween(&p);
    }
    Tweener& m_rTweener;
    char m_cWhen;
};

TEST(Tweener, ListenersMayRemoveTweensAndListenersFromInsideAnEvent)
{
    ::testing::internal::CaptureStdout();
    {
        // A tween removed by its own step event: later listeners still hear that event,
        // then it is gone without moving its target.
        Tweener tweener;
        Remover remover(tweener, '.');
        Recorder after;
        tweener.addListener(&remover);
        tweener.addListener(&after);
        Fixed x(0);
        TweenerParam p = Tween(&x, 100, 4);
        tweener.addTween(p);
        tweener.Update(16);
        EXPECT_EQ(after.Take(), "s.");
        EXPECT_EQ(x, Fixed(0));
        EXPECT_EQ(tweener.GetRunningCount(), 0);
    }
    {
        // Removing the completing tween from its complete event costs no equal tween.
        Tweener tweener;
        Remover remover(tweener, 'c');
        tweener.addListener(&remover);
        Fixed x(0), y(0);
        TweenerParam first = Tween(&x, 100, 1);
        TweenerParam second = Tween(&y, 100, 1);
        second.m_rDelay = Fixed(1);
        AddAll(tweener, {&first, &second});
        tweener.Update(16);
        EXPECT_EQ(tweener.GetRunningCount(), 1);
    }
    {
        // A listener leaving during an event, and one removing the next listener: the
        // removed one hears nothing more, the rest hear everything.
        Tweener tweener;
        Remover leaver(tweener, '.');
        leaver.m_bSelf = true;
        Remover remover(tweener, '.');
        Recorder removed, kept;
        remover.m_pOther = &removed;
        tweener.addListener(&leaver);
        tweener.addListener(&remover);
        tweener.addListener(&removed);
        tweener.addListener(&kept);
        Fixed x(0);
        TweenerParam p = Tween(&x, 100, 2);
        tweener.addTween(p);
        tweener.Update(16);
        tweener.Update(16);
        EXPECT_EQ(removed.Take(), "s");
        EXPECT_EQ(kept.Take(), "s..c");
    }
    ::testing::internal::GetCapturedStdout();
}

TEST(Tweener, HousekeepingCallsTellTheConsoleOnlyWhatTheyDid)
{
    Tweener tweener;
    tweener.setFunction(Tweener::kExpo);
    tweener.setFunction(12);
    tweener.setFunction(-1);
    EXPECT_EQ(tweener.getFunction(), Tweener::kExpo);
    tweener.setFunction(11);
    EXPECT_EQ(tweener.getFunction(), 11);

    Recorder a, b, stranger;
    tweener.addListener(&a);
    tweener.addListener(&b);
    TweenerParam p;
    ::testing::internal::CaptureStdout();
    tweener.removeListener(&stranger);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    tweener.dispatchEvent(&p, 3);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Event not found!!Event not found!!");
    ::testing::internal::CaptureStdout();
    tweener.removeListener(&a);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n-Listener removed");
    tweener.dispatchEvent(&p, Tweener::kEventComplete);
    EXPECT_EQ(a.Take(), "");
    EXPECT_EQ(b.Take(), "c");
}

TEST(Tweener, DescriptionsItCannotRunAreRefusedOrTrimmed)
{
    Tweener tweener;
    Fixed x(0);
    TweenerParam unknown = Tween(&x, 100, 4);
    unknown.m_uFamily = 11;
    tweener.addTween(unknown);
    EXPECT_EQ(tweener.GetRunningCount(), 0);

    // More properties counted than given, and one without a target: the rest still move.
    TweenerParam p = Tween(&x, 100, 4);
    p.m_Properties.push_back(TweenerParam::Property{nullptr, Fixed(9), Fixed(0)});
    p.m_iPropertyCount = 5;
    tweener.addTween(p);
    tweener.Update(16);
    EXPECT_EQ(x, Fixed(25));
}

} // namespace
