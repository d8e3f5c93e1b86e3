// Tile-animation playback: which frame shows after each update at a rate, speed and
// direction, looping and holding, start frames (negative ones too), markers seen once
// per showing of their frame, colour fades and layer switches.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using hv::Fixed;
using hv::TileAnimation;
using hv::Vector3;

constexpr uint32_t kWalk = hv::HashString("Walk");     // 5 frames
constexpr uint32_t kTrio = hv::HashString("Trio");     // 3 frames
constexpr uint32_t kEmpty = hv::HashString("Empty");   // no frames
constexpr uint32_t kIdle = hv::HashString("Idle");     // 1 frame, one marker series
constexpr uint32_t kStep = hv::HashString("Step");     // marker type on Walk's frame 2
constexpr uint32_t kFirst = hv::HashString("First");   // marker type on Walk's frame 0
constexpr uint32_t kBlink = hv::HashString("Blink");   // Idle's marker type
using animtest::kShadow; // a second layer

class TileAnimationPlaybackTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        content::AnimSequence walk = animtest::PlainSequence(kWalk, 5);
        walk.markers.push_back({kStep, {0, 0, 5, 0, 0}});
        walk.markers.push_back({kFirst, {9, 0, 0, 0, 0}});
        content::AnimSequence idle = animtest::PlainSequence(kIdle, 1);
        idle.markers.push_back({kBlink, {3}});
        content::TileAnimDesc d = animtest::PlainAnim(
            {walk, animtest::PlainSequence(kTrio, 3), animtest::PlainSequence(kEmpty, 0), idle});
        d.layers.push_back({kShadow, Fixed(2.5).GetRaw()});
        Write("Walker", d);
        m_pData.reset(new hv::TileAnimData("Walker", false, false));
        ASSERT_TRUE(m_pData->IsLoaded());
        device::ClearDebugLines();
    }

    void TearDown() override
    {
        TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
        m_pData.reset();
        AnimTest::TearDown();
    }

    std::unique_ptr<TileAnimation> Make() { return m_pData->CreateCellAnimation(); }

    std::unique_ptr<hv::TileAnimData> m_pData;
};

// Frames after each update, written as digits, against hand-worked frame clocks
// (12 frames a second is a frame of 83.333 ms, raw 5,461,333).
TEST_F(TileAnimationPlaybackTest, FrameTimingTable)
{
    struct Case {
        char const* what;
        double fps;
        double speed;
        uint32_t sequence;
        bool loop;
        int32_t start;
        std::vector<uint32_t> updates;
        int initial;         // frame shown right after Play
        bool forward;
        char const* frames;  // after each update
        int endedAt;         // 1-based update that sets ended; 0: never
    };
    std::vector<uint32_t> const ms33(13, 33), s1(6, 1000);
    Case const cases[] = {
        // The remainder carries: steps on the 3rd, 6th, 8th and 11th update.
        {"33ms", 12, 1, kWalk, false, 0, ms33, 0, true, "0011122333444", 13},
        {"speed2", 12, 2, kWalk, false, 0, {33, 33, 33, 33, 33, 33, 33}, 0, true, "0123344", 7},
        {"speedHalf", 12, 0.5, kWalk, false, 0, {100, 100, 100, 100, 100, 100}, 0, true, "011233", 0},
        {"fps24", 24, 1, kWalk, false, 0, {33, 33, 33, 33, 33, 33}, 0, true, "012334", 0},
        // At most one frame per update however long it is.
        {"longUpdates", 12, 1, kWalk, false, 0, s1, 0, true, "123444", 5},
        {"loop", 12, 1, kTrio, true, 0, {1000, 1000, 1000, 1000, 1000}, 0, true, "12012", 0},
        // 200 ms keeps 200 mod 83.333 = 33.333 ms: 50 more steps again, 49 does not.
        {"remainder50", 12, 1, kWalk, false, 0, {200, 50}, 0, true, "12", 0},
        {"remainder49", 12, 1, kWalk, false, 0, {200, 49}, 0, true, "11", 0},
        {"startPastEnd", 12, 1, kWalk, false, 7, {1000, 1000, 1000}, 2, true, "344", 3},
        {"minus1", 12, 1, kWalk, false, -1, s1, 4, false, "321000", 5},
        {"minus1Loop", 12, 1, kWalk, true, -1, s1, 4, false, "321043", 0},
        {"minus2", 12, 1, kWalk, false, -2, {1000}, 3, false, "2", 0},
        {"minus6", 12, 1, kWalk, false, -6, {1000}, 4, false, "3", 0},
        // A negative multiple of F starts on frame 0, not one past the last.
        {"minus5", 12, 1, kWalk, false, -5, {1000, 1000}, 0, false, "00", 1},
        {"minus10Loop", 12, 1, kWalk, true, -10, {1000, 1000}, 0, false, "43", 0},
        {"fps0", 0, 1, kWalk, false, 0, {30000, 30000, 30000}, 0, true, "000", 0},
        {"fpsNegative", -3, 1, kWalk, false, 0, {30000, 30000}, 0, true, "00", 0},
        // 1000 / (1 / 65536) overflows 16.16: as slow as never.
        {"fpsTiny", 1.0 / 65536, 1, kWalk, false, 0, {30000, 30000}, 0, true, "00", 0},
        {"speed0", 12, 0, kWalk, false, 0, {1000, 1000}, 0, true, "00", 0},
        // An empty sequence holds its one empty frame; without loop it ends.
        {"empty", 12, 1, kEmpty, false, 0, {1000, 1000}, 0, true, "00", 1},
        {"emptyLoop", 12, 1, kEmpty, true, 0, {1000, 1000}, 0, true, "00", 0},
        {"emptyBackLoop", 12, 1, kEmpty, true, -3, {1000, 1000}, 0, false, "00", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = Make();
        a->SetFramesPerSecond(Fixed(c.fps));
        a->SetPlaybackSpeed(Fixed(c.speed));
        a->SetLoop(c.loop);
        a->Play(c.sequence, c.start);
        EXPECT_EQ(a->GetCurrentFrame(), c.initial);
        EXPECT_EQ(a->IsPlaybackForward(), c.forward);
        std::string shown;
        int endedAt = 0;
        for (size_t i = 0; i < c.updates.size(); ++i) {
            a->Update(c.updates[i]);
            shown += static_cast<char>('0' + a->GetCurrentFrame());
            if (endedAt == 0 && a->IsAnimEnded())
                endedAt = static_cast<int>(i + 1);
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(endedAt, c.endedAt);
    }
    EXPECT_EQ(Logged("Couldn't find sequence"), 0);
}

TEST_F(TileAnimationPlaybackTest, RateSpeedAndDefaults)
{
    std::unique_ptr<TileAnimation> before = Make();
    EXPECT_EQ(before->GetFramesPerSecond(), Fixed(12));
    EXPECT_EQ(before->GetFrameDuration().GetRaw(), 5461333);
    TileAnimation::SetDefaultFramesPerSecond(Fixed(24));
    std::unique_ptr<TileAnimation> after = Make();
    EXPECT_EQ(after->GetFrameDuration().GetRaw(), 2730666);
    EXPECT_EQ(before->GetFrameDuration().GetRaw(), 5461333) << "only later instances take the default";
    before->SetFramesPerSecond(Fixed(0));
    EXPECT_EQ(before->GetFrameDuration().GetRaw(), 0x7FFFFFFF);
}

TEST_F(TileAnimationPlaybackTest, HoldPlayAndTheEndedFlag)
{
    std::unique_ptr<TileAnimation> a = Make();
    // Before any Play: sequence 0, frame 0, not ended.
    EXPECT_EQ(a->GetCurrentSequenceIndex(), 0);
    EXPECT_EQ(a->GetTotalFrames(), 5);
    EXPECT_FALSE(a->IsAnimEnded());

    a->Play(kTrio, 0, true, false);
    EXPECT_EQ(a->GetCurrentSequenceIndex(), 1);
    EXPECT_EQ(a->GetCurrentSequenceHash(), kTrio);
    EXPECT_TRUE(a->GetHFlip());
    for (int i = 0; i < 3; ++i)
        a->Update(1000);
    EXPECT_TRUE(a->IsAnimEnded());
    EXPECT_EQ(a->GetCurrentFrame(), 2) << "ended keeps the last frame";
    a->RestartAnimation();
    EXPECT_FALSE(a->IsAnimEnded());
    EXPECT_EQ(a->GetCurrentFrame(), 0);

    // Hold(hash) shows frame 0 with the flips as they are; updates leave it there.
    a->Update(1000);
    a->Hold(kWalk);
    EXPECT_EQ(a->GetCurrentFrame(), 0);
    EXPECT_TRUE(a->GetHFlip());
    EXPECT_EQ(a->GetPlaybackSpeed(), Fixed(0));
    a->Update(1000);
    EXPECT_EQ(a->GetCurrentFrame(), 0);

    // Play(flips) resumes the current sequence from the frame shown, at the base speed.
    a->SetCurrentFrame(3);
    a->Play(false, false);
    EXPECT_EQ(a->GetCurrentFrame(), 3);
    EXPECT_FALSE(a->GetHFlip());
    EXPECT_EQ(a->GetPlaybackSpeed(), Fixed(1));
    a->Update(1000);
    EXPECT_EQ(a->GetCurrentFrame(), 4);

    // Hold(flips) freezes the frame shown.
    a->Hold(false, true);
    EXPECT_EQ(a->GetCurrentFrame(), 4);
    EXPECT_TRUE(a->GetVFlip());
    a->Update(1000);
    EXPECT_FALSE(a->IsAnimEnded());

    // A base speed of 0 makes later Play calls hold too.
    a->SetPlaybackSpeed(Fixed(0));
    a->Play(kWalk, 0);
    a->Update(1000);
    EXPECT_EQ(a->GetCurrentFrame(), 0);

    // SetCurrentFrame keeps the frame clock: 60 ms gathered, 30 more step.
    a->SetPlaybackSpeed(Fixed(1));
    a->Play(kWalk, 0);
    a->Update(60);
    a->SetCurrentFrame(2);
    a->Update(30);
    EXPECT_EQ(a->GetCurrentFrame(), 3);
}

TEST_F(TileAnimationPlaybackTest, UnknownSequencePlaysTheFirstWithOneMessage)
{
    std::unique_ptr<TileAnimation> a = Make();
    a->Play(kTrio, 0);
    a->Play(hv::HashString("Nope"), 0);
    EXPECT_EQ(a->GetCurrentSequenceIndex(), 0);
    EXPECT_EQ(a->GetTotalFrames(), 5);
    EXPECT_EQ(Logged("Couldn't find sequence index by name: " + std::to_string(hv::HashString("Nope"))), 1);
    EXPECT_TRUE(a->HasSequence(kIdle));
    EXPECT_FALSE(a->HasSequence(hv::HashString("Nope")));
}

// A consumer that polls and consumes every update sees a marker once per showing of
// its frame, whatever the update length.
TEST_F(TileAnimationPlaybackTest, MarkerSeenOncePerShowing)
{
    struct Case {
        char const* what;
        uint32_t dt;
        bool loop;
        int32_t start;
        int updates;
        std::vector<int> seenAt; // 1-based updates that deliver the marker
    };
    Case const cases[] = {
        // Frame 2 shows over updates 6-7 and, after the wrap, 18-20.
        {"33msLoop", 33, true, 0, 26, {6, 18}},
        // One frame per update: frame 2 at the second update, then never again.
        {"longFrames", 5000, false, 0, 6, {2}},
        {"backwards", 1000, false, -1, 6, {2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TileAnimation> a = Make();
        a->SetLoop(c.loop);
        a->Play(kWalk, c.start);
        std::vector<int> seen;
        for (int u = 1; u <= c.updates; ++u) {
            a->Update(c.dt);
            uint32_t const v = a->GetCallback(kStep);
            if (v != 0) {
                EXPECT_EQ(v, 5u);
                seen.push_back(u);
                a->ClearPendingCallback(kStep);
            }
        }
        EXPECT_EQ(seen, c.seenAt);
    }
}

TEST_F(TileAnimationPlaybackTest, MarkerSlotsFollowTheFrameAndTheSpeed)
{
    std::unique_ptr<TileAnimation> a = Make();
    a->Play(kWalk, 0);
    EXPECT_EQ(a->GetCallback(kFirst), 9u) << "Play fills the slots from the start frame";
    EXPECT_EQ(a->GetCallback(kStep), 0u);
    EXPECT_EQ(a->GetCallback(0), 0u);

    // Unconsumed, a marker reads on every update while its frame shows.
    a->SetCurrentFrame(2);
    a->Update(33);
    a->Update(33);
    EXPECT_EQ(a->GetCallback(kStep), 5u);
    a->ClearPendingCallback(kStep);
    EXPECT_EQ(a->GetCallback(kStep), 0u);
    EXPECT_EQ(a->GetCallback(kFirst), 0u) << "frame 2 carries no First marker";

    // Held on the marked frame: nothing reads, though the slot is full.
    a->Hold(kWalk, 2, false, false);
    EXPECT_EQ(a->GetCallback(kStep), 0u);
    a->Play(false, false);
    EXPECT_EQ(a->GetCallback(kStep), 5u);

    // A sequence with fewer marker series clears the slots it does not use.
    a->Play(kIdle, 0);
    EXPECT_EQ(a->GetCallback(kBlink), 3u);
    EXPECT_EQ(a->GetCallback(kStep), 0u);
    EXPECT_EQ(a->GetCallback(kFirst), 0u);
}

TEST_F(TileAnimationPlaybackTest, ColourFade)
{
    std::unique_ptr<TileAnimation> a = Make();
    EXPECT_EQ(a->GetModulationColor(), Vector3(Fixed(1), Fixed(1), Fixed(1)));
    Vector3 const black, white(Fixed(1), Fixed(1), Fixed(1));
    a->ModulateColor(black, white, 1000);
    EXPECT_EQ(a->GetModulationColor(), white) << "the fade starts at the next update";
    double const expected[] = {0, 0.25, 0.5, 0.75, 1, 1};
    for (double e : expected) {
        a->Update(250);
        EXPECT_EQ(a->GetModulationColor(), Vector3(Fixed(e), Fixed(e), Fixed(e))) << e;
    }
    // Over: a colour set now stays.
    a->SetModulationColor(Vector3(Fixed(0.5), Fixed(0), Fixed(0)));
    a->Update(250);
    EXPECT_EQ(a->GetModulationColor(), Vector3(Fixed(0.5), Fixed(0), Fixed(0)));

    // A colour set during a fade is overwritten by the next update; one component only.
    a->ModulateColor(Vector3(Fixed(0), Fixed(1), Fixed(0)), Vector3(Fixed(1), Fixed(1), Fixed(0)), 400);
    a->Update(100);
    a->SetModulationColor(white);
    a->Update(100);
    EXPECT_EQ(a->GetModulationColor(), Vector3(Fixed(0.25), Fixed(1), Fixed(0)));
}

TEST_F(TileAnimationPlaybackTest, LayerStates)
{
    std::unique_ptr<TileAnimation> a = Make();
    uint32_t const missing = hv::HashString("Missing");
    EXPECT_TRUE(a->AnimationHasLayer(kShadow));
    EXPECT_FALSE(a->AnimationHasLayer(missing));
    EXPECT_TRUE(a->GetLayerEnabled(kShadow));
    EXPECT_EQ(a->GetLayerDepth(kShadow), Fixed(2.5)) << "the record's default depth";
    EXPECT_EQ(a->GetLayerAlpha(kShadow), Fixed(1));

    a->SetLayerEnabled(kShadow, false);
    a->SetLayerDepth(kShadow, Fixed(-4));
    a->SetLayerAlpha(kShadow, Fixed(0.5));
    EXPECT_FALSE(a->GetLayerEnabled(kShadow));
    EXPECT_EQ(a->GetLayerDepth(kShadow), Fixed(-4));
    EXPECT_EQ(a->GetLayerAlpha(kShadow), Fixed(0.5));
    EXPECT_TRUE(a->GetLayerEnabled(animtest::kLayer)) << "other layers untouched";

    a->SetLayerEnabled(missing, true);
    a->SetLayerDepth(missing, Fixed(1));
    EXPECT_FALSE(a->GetLayerEnabled(missing));
    EXPECT_EQ(a->GetLayerDepth(missing).GetRaw(), 0x7FFFFFFF);
    EXPECT_EQ(a->GetLayerAlpha(missing).GetRaw(), 0x7FFFFFFF);

    // Through the query interface, the same object.
    hv::AnimInfo* info = a->GetAnimInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetLayerDepth(kShadow), Fixed(-4));
    EXPECT_EQ(info->GetTileAnimData(), m_pData.get());
    info->EnableZFlip(kShadow, true);
    EXPECT_FALSE(info->IsZFlipEnabled(kShadow));
}

// An animation without data files plays nothing, safely.
TEST_F(TileAnimationPlaybackTest, EmptyDataIsSafe)
{
    hv::TileAnimData empty("Absent", false, false);
    ASSERT_FALSE(empty.IsLoaded());
    std::unique_ptr<TileAnimation> a = empty.CreateCellAnimation();
    a->SetLoop(true);
    a->Play(kWalk, -1);
    for (int i = 0; i < 3; ++i)
        a->Update(1000);
    EXPECT_EQ(a->GetCurrentFrame(), 0);
    EXPECT_EQ(a->GetCallback(kStep), 0u);
    EXPECT_FALSE(a->HitTest(hv::Vector2()));
    hv::RenderBuffer2D buffer;
    a->DrawBuffered(buffer);
    a->Draw();
    EXPECT_EQ(buffer.GetVertexCount(), 0u);
    EXPECT_TRUE(GLCalls().drawArrays.empty());
}

} // namespace
