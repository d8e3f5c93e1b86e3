// Sound steps on the device's manual clock: a waiting step lasts until the sound
// player has delivered the clip's end; a step that does not wait is gone at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/PlayMemorySoundSeqItem.h"
#include "framework/sequencer/PlayMyMemorySoundSeqItem.h"
#include "framework/sequencer/PlayMyStreamingSoundSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/framework/sequencer/ProbeItem.h"

namespace {

using testsupport::kFrameMs;
const uint32_t kLineMs = 200;   // "line", streamed
const uint32_t kClickMs = 100;  // "click", in memory

// A step started in frame 0 starts its sound after that frame's player update; the
// first frame whose player update has moved the clock ms further delivers the end.
int EndFrame(uint32_t ms) { return static_cast<int>((ms + kFrameMs - 1) / kFrameMs); }

enum Kind { kStreaming, kMemory, kMyStreaming, kMyMemory };

class SoundItemsTest : public SoundTestBase {
protected:
    using Log = ProbeItem::Log;

    void SetUp() override
    {
        SoundTestBase::SetUp();
        WriteOgg("Audio/Dialogue/line.ogg", kLineMs);
        WriteWav("Audio/SFX/click.wav", kClickMs);
        uint32_t ids[] = {1, 8};
        uint32_t slots[] = {2, 2};
        hv::SoundManager::Create(2, ids, slots);
        m_pMyStream.reset(new hv::StreamingSound());
        m_pMyMemory.reset(new hv::MemorySound("click", true));
    }
    void TearDown() override
    {
        m_seq.Empty();
        m_pMyStream.reset();
        m_pMyMemory.reset();
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }

    // The step of the kind on "line" (streamed) or "click" (in memory), category 1.
    hvfw::SequencerItem* Make(Kind kind, bool noWait)
    {
        switch (kind) {
        case kStreaming:
            return new hvfw::PlayStreamingSoundSeqItem("line", 1, 0, noWait, 100);
        case kMemory:
            return new hvfw::PlayMemorySoundSeqItem("click", 1, 0, noWait, 100);
        case kMyStreaming:
            return new hvfw::PlayMyStreamingSoundSeqItem(m_pMyStream.get(), 1, "line", noWait);
        case kMyMemory:
            return new hvfw::PlayMyMemorySoundSeqItem(m_pMyMemory.get(), 1, noWait);
        }
        return nullptr;
    }
    static uint32_t Length(Kind kind) { return kind == kStreaming || kind == kMyStreaming ? kLineMs : kClickMs; }

    void Step()
    {
        Frame(kFrameMs);
        m_seq.Update(kFrameMs);
    }
    // Steps until the probe behind the sound step starts; the frame it started in.
    int FrameNextStarts(Log& log)
    {
        for (int frame = 0; frame < 60; ++frame) {
            log.clear();
            Step();
            if (!log.empty() && log[0] == "next:init")
                return frame;
        }
        return -1;
    }

    hvfw::Sequencer m_seq;
    std::unique_ptr<hv::StreamingSound> m_pMyStream;
    std::unique_ptr<hv::MemorySound> m_pMyMemory;
};

TEST_F(SoundItemsTest, WaitingStepLastsUntilThePlayerDeliversTheEnd)
{
    for (Kind kind : {kStreaming, kMemory, kMyStreaming, kMyMemory}) {
        SCOPED_TRACE(kind);
        Log log;
        m_seq.AppendItem(Make(kind, false));
        m_seq.AppendItem(new ProbeItem("next", log));
        EXPECT_EQ(FrameNextStarts(log), EndFrame(Length(kind)) + 1);
        EXPECT_FALSE(hv::SoundManager::sm_pInstance->IsPlaying(1));
        m_seq.Empty();
    }
    // The caller's streamed sound took the file the step named.
    EXPECT_EQ(m_pMyStream->GetName(), "line");
}

TEST_F(SoundItemsTest, OwnStepSetsItsPriorityAndPlaysItsOwnSound)
{
    hvfw::PlayStreamingSoundSeqItem* step = new hvfw::PlayStreamingSoundSeqItem("line", 1, 0, false, 77);
    m_seq.AppendItem(step);
    Step();
    EXPECT_EQ(step->GetSound().GetPriority(), 77u);
    EXPECT_TRUE(step->GetSound().IsPlaying());
    EXPECT_EQ(hv::SoundManager::sm_pInstance->GetSound(1), &step->GetSound());
}

TEST_F(SoundItemsTest, StepOnAMissingClipEndsInItsFirstFrame)
{
    Log log;
    m_seq.AppendItem(new hvfw::PlayStreamingSoundSeqItem("KVHR9999", 1, 0, false, 100));
    m_seq.AppendItem(new ProbeItem("next", log));
    EXPECT_EQ(FrameNextStarts(log), 1);
    EXPECT_EQ(DebugLinesWith("Failed to find audio: KVHR9999").size(), 1u);

    // Without a sound manager nothing plays, and nothing hangs.
    hv::SoundManager::Destroy();
    m_seq.AppendItem(new hvfw::PlayMemorySoundSeqItem("click", 1, 0, false, 100));
    m_seq.AppendItem(new ProbeItem("next", log));
    EXPECT_EQ(FrameNextStarts(log), 1);
    EXPECT_EQ(DebugLinesWith("no sound manager").size(), 1u);
}

// Emptying the queue stops a clip whose step waits for it; a clip started without
// waiting plays on.
TEST_F(SoundItemsTest, EmptyingStopsOnlyWhatAStepWaitsFor)
{
    struct Case {
        Kind kind;
        bool noWait;
        bool playsOn;
    };
    Case const cases[] = {
        {kStreaming, false, false}, {kStreaming, true, true},   {kMemory, false, false},
        {kMemory, true, true},      {kMyStreaming, false, false}, {kMyStreaming, true, true},
        {kMyMemory, false, false},  {kMyMemory, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.noWait);
        m_seq.AppendItem(Make(c.kind, c.noWait));
        m_seq.AppendItem(new hvfw::WaitSeqItem(2000));
        Step();
        EXPECT_EQ(m_seq.HasSeqID(0), c.noWait ? 1u : 2u);  // a no-wait step is gone at once
        Step();
        m_seq.Empty();
        EXPECT_EQ(hv::SoundManager::sm_pInstance->IsPlaying(1), c.playsOn);
        for (int i = 0; i < 10; ++i)
            Frame(kFrameMs);  // let what plays on end
        EXPECT_FALSE(hv::SoundManager::sm_pInstance->IsPlaying(1));
    }
}

} // namespace
