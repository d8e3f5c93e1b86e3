// Markers of a playing animation reaching listeners: each non-zero value of a watched
// type once, in the order types and listeners were added; other types left pending;
// listeners that change the listener while it calls them.
#include "framework/app/AnimationListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/framework/AnimFixture.h"

namespace {

using Calls = std::vector<std::string>;

class AnimationListenerTest : public AnimFixtureTest {
protected:
    // A listener that writes "name:type:value" (types as S for SoundFX, A for Arrows).
    hvfw::AnimationListener::Listener Recorder(std::string name)
    {
        return [this, name](hv::TileAnimation* anim, uint32_t type, uint32_t value) {
            EXPECT_EQ(anim, m_pAnim.get());
            std::string const t = type == kSoundFX ? "S" : type == kArrows ? "A" : "?";
            m_calls.push_back(name + ":" + t + ":" + std::to_string(value));
        };
    }
    // Plays "Pop" and polls after every 100 ms update: the calls of each frame.
    std::vector<Calls> Run(hvfw::AnimationListener& listener, int frames = 3)
    {
        Anim().Play(kPop, 0);
        std::vector<Calls> perFrame;
        for (int i = 0; i < frames; ++i) {
            Anim().Update(kFrameMs);
            m_calls.clear();
            listener.Update();
            listener.Update();  // a second poll in the same frame finds nothing new
            perFrame.push_back(m_calls);
        }
        return perFrame;
    }
    static size_t Diagnostics(std::string const& part)
    {
        std::vector<std::string> const lines = device::DebugLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](std::string const& l) { return l.find(part) != std::string::npos; });
    }

    Calls m_calls;
};

// "Pop" shows SoundFX 0, 7, 0 and Arrows 0, 2, 4; the first update shows frame 1.
TEST_F(AnimationListenerTest, WatchedMarkersReachEveryListenerOnceAndOthersStayPending)
{
    struct Case {
        char const* what;
        std::vector<uint32_t> types;
        std::vector<uint32_t> removed;  // RemoveCallbackType after adding
        int listeners;
        std::vector<Calls> frames;
        uint32_t soundPending, arrowsPending;  // on the animation after the last poll
    };
    Case const cases[] = {
        {"sound effects", {kSoundFX}, {}, 2, {{"L0:S:7", "L1:S:7"}, {}, {}}, 0, 4},
        {"registered twice", {kSoundFX, kSoundFX}, {}, 1, {{"L0:S:7"}, {}, {}}, 0, 4},
        {"both, in order of types", {kArrows, kSoundFX}, {}, 2,
         {{"L0:A:2", "L1:A:2", "L0:S:7", "L1:S:7"}, {"L0:A:4", "L1:A:4"}, {}}, 0, 0},
        {"no types", {}, {}, 1, {{}, {}, {}}, 0, 4},
        {"no listeners still consume", {kArrows}, {}, 0, {{}, {}, {}}, 0, 0},
        {"removing takes the first of two", {kArrows, kSoundFX, kArrows}, {kArrows}, 1,
         {{"L0:S:7", "L0:A:2"}, {"L0:A:4"}, {}}, 0, 0},
        {"removing what was never added", {kSoundFX}, {kArrows}, 1, {{"L0:S:7"}, {}, {}}, 0, 4},
        {"removing the only type", {kSoundFX}, {kSoundFX}, 1, {{}, {}, {}}, 0, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hvfw::AnimationListener listener(&Anim());
        for (uint32_t type : c.types)
            listener.AddCallbackType(type);
        for (uint32_t type : c.removed)
            listener.RemoveCallbackType(type);
        for (int i = 0; i < c.listeners; ++i)
            listener.AddListener(Recorder("L" + std::to_string(i)));
        EXPECT_EQ(Run(listener), c.frames);
        EXPECT_EQ(Anim().GetCallback(kSoundFX), c.soundPending);
        EXPECT_EQ(Anim().GetCallback(kArrows), c.arrowsPending);
    }
}

// Frame 2 of "Pop" has no sound effect, so the 7 of frame 1 is not seen twice, and a
// pending value is delivered at the next poll even when the owner polled late.
TEST_F(AnimationListenerTest, ValueWaitsForAPollUntilTheNextFrameReplacesIt)
{
    hvfw::AnimationListener listener(&Anim());
    listener.AddCallbackType(kArrows);
    listener.AddListener(Recorder("L"));
    Anim().Play(kPop, 0);
    Anim().Update(kFrameMs);  // frame 1: Arrows 2, not polled
    Anim().Update(kFrameMs);  // frame 2: Arrows 4 replaces it
    listener.Update();
    EXPECT_EQ(m_calls, (Calls{"L:A:4"}));
}

TEST_F(AnimationListenerTest, RemovingAllListenersKeepsTheTypesConsuming)
{
    hvfw::AnimationListener listener(&Anim());
    listener.AddCallbackType(kSoundFX);
    listener.AddListener(Recorder("L"));
    listener.RemoveAllListeners();
    EXPECT_EQ(Run(listener), (std::vector<Calls>{{}, {}, {}}));
    EXPECT_EQ(listener.GetCallbackTypes(), std::vector<uint32_t>{kSoundFX});
    Anim().Play(kIdle, 0);  // pending again: 5
    EXPECT_EQ(Anim().GetCallback(kSoundFX), 5u);
    listener.Update();
    EXPECT_EQ(Anim().GetCallback(kSoundFX), 0u);
}

// A listener may drop every listener, itself included, or add types and listeners
// from inside its call; the call it is in finishes on its own copy.
TEST_F(AnimationListenerTest, ListenersMayChangeTheListenerWhileCalled)
{
    hvfw::AnimationListener listener(&Anim());
    listener.AddCallbackType(kSoundFX);
    std::string const big(200, 'x');  // a capture on the heap: freed under the call without the copy
    listener.AddListener([&, big](hv::TileAnimation*, uint32_t, uint32_t value) {
        listener.RemoveAllListeners();
        m_calls.push_back(big.substr(0, 1) + std::to_string(value));
    });
    listener.AddListener(Recorder("never"));
    Anim().Play(kPop, 0);
    Anim().Update(kFrameMs);
    listener.Update();
    EXPECT_EQ(m_calls, (Calls{"x7"}));
    EXPECT_EQ(listener.GetNumListeners(), 0u);

    m_calls.clear();
    listener.AddListener([&](hv::TileAnimation*, uint32_t type, uint32_t value) {
        m_calls.push_back(std::to_string(value));
        if (type == kSoundFX)
            listener.AddCallbackType(kArrows);  // polled in this same walk
    });
    Anim().Play(kIdle, 0);
    listener.Update();
    EXPECT_EQ(m_calls, (Calls{"5"}));  // Idle has no arrows
    Anim().Play(kPop, 0);
    Anim().Update(kFrameMs);
    m_calls.clear();
    listener.Update();
    EXPECT_EQ(m_calls, (Calls{"7", "2"}));
}

TEST_F(AnimationListenerTest, EmptyFunctionsAndAMissingAnimationAreRefused)
{
    hvfw::AnimationListener listener(&Anim());
    listener.AddCallbackType(kSoundFX);
    listener.AddListener(hvfw::AnimationListener::Listener());
    EXPECT_EQ(listener.GetNumListeners(), 0u);
    EXPECT_EQ(Diagnostics("empty function refused"), 1u);
    listener.SendCallback(hvfw::AnimationListener::Listener(), &Anim(), kSoundFX, 7);
    EXPECT_EQ(Diagnostics("empty function skipped"), 1u);

    hvfw::AnimationListener blind(nullptr);
    blind.AddCallbackType(kSoundFX);
    blind.AddListener(Recorder("L"));
    blind.Update();
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Diagnostics("no animation to watch"), 1u);
}

} // namespace
