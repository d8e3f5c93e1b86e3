// The animation steps against a three-frame animation: how long a play step lasts by
// start frame, direction, looping and no-wait; waiting on an animation; a hold's still
// frame; showing and hiding; the alpha fade's value in every frame; steps without an
// animation, or whose animation went before them or while they waited.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/sequencer/HoldAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SetTileAnimLoopSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/TweenTileAnimAlphaSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "tests/framework/AnimFixture.h"
#include "tests/framework/sequencer/ProbeItem.h"

namespace {

using hv::Fixed;

class AnimItemsTest : public AnimFixtureTest {
protected:
    static constexpr uint32_t kFade = 7;

    // One frame as a scene runs it: the script, then the animation.
    void Frame(uint32_t dt = kFrameMs)
    {
        m_Script.Update(dt);
        Anim().Update(dt);
    }
    // Frames until the probe queued behind the step under test starts; the step's
    // last frame is the one before.
    int FramesUntilNext(int limit = 50)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (std::find(m_log.begin(), m_log.end(), "next:init") != m_log.end())
                return frame - 1;
        }
        return 0;
    }
    static size_t Diagnostics(std::string const& part)
    {
        std::vector<std::string> const lines = device::DebugLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](std::string const& l) { return l.find(part) != std::string::npos; });
    }

    hvfw::Sequencer m_Script;
    ProbeItem::Log m_log;
};

// The animation advances one frame per 100 ms update after the script has looked at
// it, so a waiting step ends in the frame after the animation's last frame ran out.
TEST_F(AnimItemsTest, PlayStepLastsUntilTheSequenceEnds)
{
    struct Case {
        char const* what;
        int32_t start;
        bool noWait;
        bool loop;
        uint16_t shownAtStart;
        std::vector<uint16_t> shownAfter;  // frame shown after each of the first updates
        int nextStartsAt;                  // frame in which the step behind starts; 0: not by 20
    };
    Case const cases[] = {
        {"from the start", 0, false, false, 0, {1, 2, 2}, 4},
        {"from the middle", 1, false, false, 1, {2, 2}, 3},
        {"backwards from the end", -1, false, false, 2, {1, 0, 0}, 4},
        {"backwards from the middle", -2, false, false, 1, {0, 0}, 3},
        {"without waiting", 0, true, false, 0, {1, 2, 2}, 1},
        {"looping never ends", 0, false, true, 0, {1, 2, 0, 1}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Anim().Hold(kIdle);
        Anim().SetLoop(c.loop);
        m_log.clear();
        m_Script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(&Anim(), kPop, c.start, c.noWait));
        m_Script.AppendItem(new ProbeItem("next", m_log));
        m_Script.Update(0);  // starts the step; the animation has not moved yet
        EXPECT_EQ(Anim().GetCurrentSequenceHash(), kPop);
        EXPECT_EQ(Anim().GetCurrentFrame(), c.shownAtStart);
        std::vector<uint16_t> shown;
        int last = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            Anim().Update(kFrameMs);
            if (shown.size() < c.shownAfter.size())
                shown.push_back(Anim().GetCurrentFrame());
            m_Script.Update(kFrameMs);
            if (last == 0 && std::find(m_log.begin(), m_log.end(), "next:init") != m_log.end())
                last = frame;
        }
        EXPECT_EQ(shown, c.shownAfter);
        EXPECT_EQ(last, c.nextStartsAt);
        m_Script.Empty();
    }
}

TEST_F(AnimItemsTest, PlayStepInTheSceneOrderEndsTheFrameAfterTheLastFrameRanOut)
{
    m_Script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(&Anim(), kPop, 0, false));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    EXPECT_EQ(FramesUntilNext(), 4);
    EXPECT_TRUE(Anim().IsAnimEnded());
}

// Waiting on an animation something else started: it ends with the animation, and a
// wait on one already ended is done at once.
TEST_F(AnimItemsTest, WaitOnAnimationEndsWithTheAnimationItWatches)
{
    Anim().Play(kPop, 1);
    m_Script.AppendItem(new hvfw::WaitOnAnimSeqItem(&Anim()));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    EXPECT_EQ(FramesUntilNext(), 3);  // frame 2 shown, ran out, seen

    m_log.clear();
    m_Script.AppendItem(new hvfw::WaitOnAnimSeqItem(&Anim()));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    EXPECT_EQ(FramesUntilNext(), 1);
}

TEST_F(AnimItemsTest, VisibilityStepShowsAndHidesInItsFirstFrame)
{
    m_Script.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(&Anim(), false));
    m_Script.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(&Anim(), true));
    m_Script.Update(kFrameMs);
    EXPECT_FALSE(Anim().m_bVisible);
    m_Script.Update(kFrameMs);
    EXPECT_TRUE(Anim().m_bVisible);
    EXPECT_TRUE(m_Script.IsEmpty());
}

TEST_F(AnimItemsTest, HoldShowsOneFrameStillWithoutFlipsOrMarkers)
{
    Anim().Play(kIdle, 0, true, true);
    m_Script.AppendItem(new hvfw::HoldAnimSequenceSeqItem(&Anim(), kPop, 1));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    EXPECT_EQ(FramesUntilNext(), 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Anim().GetCurrentSequenceHash(), kPop);
    EXPECT_EQ(Anim().GetCurrentFrame(), 1);
    EXPECT_FALSE(Anim().GetHFlip());
    EXPECT_FALSE(Anim().GetVFlip());
    EXPECT_FALSE(Anim().IsAnimEnded());
    EXPECT_EQ(Anim().GetCallback(kSoundFX), 0u);  // frame 1 carries 7, but a held frame says nothing
}

// Each frame's alpha: the start value as the step starts, then the linear value of
// the tween's elapsed time (0 in the first frame). The end value itself is never set:
// the step is done in the frame the tween completes, and the last eased value stays.
TEST_F(AnimItemsTest, AlphaFadeSetsEachFramesEasedValueAndStopsShortOfTheEnd)
{
    struct Case {
        char const* what;
        double start, end;
        double durationMs;
        uint32_t dt;
        std::vector<double> alphas;  // after each frame; the step is done in the frame after the last
    };
    Case const cases[] = {
        {"in over 100 ms", 0.0, 1.0, 100, 25, {0.0, 0.25, 0.5, 0.75}},
        {"out over 100 ms", 1.0, 0.0, 100, 25, {1.0, 0.75, 0.5, 0.25}},
        {"frames that overshoot the end", 0.0, 1.0, 100, 40, {0.0, 0.4, 0.8}},
        {"part of the way", 0.25, 0.75, 60, 20, {0.25, 0.25 + 0.5 / 3, 0.25 + 1.0 / 3}},
        {"a fade of 0 ms", 0.5, 1.0, 0, 33, {}},
        {"a frame longer than the fade", 0.0, 1.0, 50, 100, {0.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Anim().SetAlpha(Fixed(0.125));
        m_Script.AppendItem(
            new hvfw::TweenTileAnimAlphaSeqItem(&Anim(), Fixed(c.start), Fixed(c.end), Fixed(c.durationMs), kFade));
        std::vector<double> alphas;
        for (int frame = 1; frame <= 20; ++frame) {
            m_Script.Update(c.dt);
            if (m_Script.HasSeqID(kFade) == 0)
                break;
            alphas.push_back(Anim().GetAlpha().ToDouble());
        }
        EXPECT_TRUE(m_Script.IsEmpty());
        ASSERT_EQ(alphas.size(), c.alphas.size());
        for (size_t i = 0; i < alphas.size(); ++i)
            EXPECT_NEAR(alphas[i], c.alphas[i], 2.0 / 65536) << "frame " << i + 1;
        // The frame that ends the step leaves the last value (the start for 0 ms).
        double const last = c.alphas.empty() ? c.start : c.alphas.back();
        EXPECT_NEAR(Anim().GetAlpha().ToDouble(), last, 2.0 / 65536);
    }
}

// The one fade of the title: a wisp from clear to opaque over 3000 ms at 33 ms a frame.
TEST_F(AnimItemsTest, WispFadeRisesEveryFrameAndEndsAtTheLastStepBelowOpaque)
{
    m_Script.AppendItem(new hvfw::TweenTileAnimAlphaSeqItem(&Anim(), Fixed(0), Fixed(1), Fixed(3000), kFade));
    Fixed previous = Fixed(-1);
    int frames = 0;
    while (frames < 200) {
        m_Script.Update(33);
        ++frames;
        if (m_Script.HasSeqID(kFade) == 0)
            break;
        EXPECT_GT(Anim().GetAlpha(), previous) << "frame " << frames;
        previous = Anim().GetAlpha();
    }
    // Elapsed 90 x 33 = 2970 ms is the last step; 91 x 33 passes 3000 ms.
    EXPECT_EQ(frames, 92);
    EXPECT_NEAR(Anim().GetAlpha().ToDouble(), 0.99, 2.0 / 65536);
}

TEST_F(AnimItemsTest, StepsWithoutAnAnimationAreDroppedWithADiagnostic)
{
    m_Script.AppendItem(new hvfw::PlayAnimSequenceSeqItem(nullptr, kPop, 0, false));
    m_Script.AppendItem(new hvfw::HoldAnimSequenceSeqItem(nullptr, kPop, 0));
    m_Script.AppendItem(new hvfw::TweenTileAnimAlphaSeqItem(nullptr, Fixed(0), Fixed(1), Fixed(100)));
    m_Script.AppendItem(new hvfw::WaitOnAnimSeqItem(nullptr));
    m_Script.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(nullptr, true));
    m_Script.AppendItem(new hvfw::SetTileAnimLoopSeqItem(nullptr, true));
    m_Script.AppendItem(new ProbeItem("next", m_log));
    EXPECT_EQ(FramesUntilNext(), 6);
    EXPECT_EQ(Diagnostics("no animation"), 6u);
}

// Each step kind on an animation, labelled as a builder would.
struct GoneCase {
    char const* what;
    std::function<hvfw::SequencerItem*(hv::TileAnimation*, std::string const&)> make;
};

std::vector<GoneCase> GoneCases(uint32_t sequence)
{
    return {
        {"play", [=](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::PlayAnimSequenceSeqItem(a, sequence, 0, false);
             step->SetLabel(label);
             return step;
         }},
        {"wait", [](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::WaitOnAnimSeqItem(a);
             step->SetLabel(label);
             return step;
         }},
        {"hold", [=](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::HoldAnimSequenceSeqItem(a, sequence, 1);
             step->SetLabel(label);
             return step;
         }},
        {"hide", [](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::SetTileAnimVisibleSeqItem(a, false);
             step->SetLabel(label);
             return step;
         }},
        {"loop", [](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::SetTileAnimLoopSeqItem(a, true);
             step->SetLabel(label);
             return step;
         }},
        {"fade", [](hv::TileAnimation* a, std::string const& label) {
             auto* step = new hvfw::TweenTileAnimAlphaSeqItem(a, Fixed(0), Fixed(1), Fixed(300));
             step->SetLabel(label);
             return step;
         }},
    };
}

// A step outlives its animation when the animation's owner goes while the script waits.
// The step is then skipped with a line, and an animation built since in the very same
// storage (where a pointer would still lead) is left as it was.
TEST_F(AnimItemsTest, StepsWhoseAnimationHasGoneLeaveOneBuiltInItsPlaceAlone)
{
    for (GoneCase const& c : GoneCases(kPop)) {
        SCOPED_TRACE(c.what);
        alignas(hv::TileAnimation) unsigned char storage[sizeof(hv::TileAnimation)];
        hv::TileAnimation* first = new (storage) hv::TileAnimation(m_pData.get());
        std::string const label = std::string("Quest 9 ") + c.what;
        m_Script.AppendItem(c.make(first, label));
        m_Script.AppendItem(new ProbeItem("next", m_log));
        first->~TileAnimation();
        hv::TileAnimation* second = new (storage) hv::TileAnimation(m_pData.get());
        second->Hold(kIdle);
        second->SetLoop(false);
        second->SetAlpha(Fixed(0.5));
        device::ClearDebugLines();
        m_log.clear();
        for (int i = 0; i < 3; ++i)
            m_Script.Update(kFrameMs);
        EXPECT_NE(std::find(m_log.begin(), m_log.end(), "next:init"), m_log.end());
        EXPECT_EQ(Diagnostics(label + ": its animation has gone; the step is skipped"), 1u);
        EXPECT_EQ(second->GetCurrentSequenceHash(), kIdle);
        EXPECT_FALSE(second->GetLoop());
        EXPECT_TRUE(second->m_bVisible);
        EXPECT_EQ(second->GetAlpha(), Fixed(0.5));
        m_Script.Empty();
        second->~TileAnimation();
    }
}

// Gone while the step waits on it (a play, a wait, a fade): the step ends, with a line,
// and the script goes on.
TEST_F(AnimItemsTest, StepsWhoseAnimationGoesWhileTheyWaitEnd)
{
    for (GoneCase const& c : GoneCases(kPop)) {
        std::string const what = c.what;
        if (what != "play" && what != "wait" && what != "fade")
            continue;
        SCOPED_TRACE(c.what);
        std::unique_ptr<hv::TileAnimation> anim = m_pData->CreateCellAnimation();
        anim->SetFramesPerSecond(Fixed(10));
        anim->SetLoop(false);
        anim->Play(kPop, 0);
        m_Script.AppendItem(c.make(anim.get(), "Quest 9 " + what));
        m_Script.AppendItem(new ProbeItem("next", m_log));
        m_log.clear();
        m_Script.Update(kFrameMs);
        m_Script.Update(kFrameMs);
        ASSERT_EQ(m_log, ProbeItem::Log{}) << "the step did not wait";
        anim.reset();
        device::ClearDebugLines();
        m_Script.Update(kFrameMs);
        m_Script.Update(kFrameMs);
        EXPECT_NE(std::find(m_log.begin(), m_log.end(), "next:init"), m_log.end());
        EXPECT_EQ(Diagnostics("Quest 9 " + what + ": its animation went while the step waited; the step ends"), 1u);
        m_Script.Empty();
    }
}

// A fade emptied away in the middle leaves the animation where it was.
TEST_F(AnimItemsTest, AlphaFadeEmptiedMidwayKeepsItsLastValue)
{
    m_Script.AppendItem(new hvfw::TweenTileAnimAlphaSeqItem(&Anim(), Fixed(0), Fixed(1), Fixed(100)));
    m_Script.Update(25);
    m_Script.Update(25);
    m_Script.Empty();
    EXPECT_EQ(Anim().GetAlpha(), Fixed(0.25));
}

} // namespace
