// Narration steps: clips said one after another in the narration category.
#include "src/common/activity/shared/NarrationSeqItem.h"

#include <gtest/gtest.h>

#include "device/DeviceAudio.h"
#include "tests/game/shell/NarrationFixture.h"

namespace {

using testsupport::kFrameMs;
// Each test clip is written this many milliseconds long, and the record check below expects every
// clip's start-to-end span to be at least this.
const uint32_t kClipMs = 100;

class NarrationSeqItemTest : public NarrationTest {};

TEST_F(NarrationSeqItemTest, ClipsAreSaidInTurnAtNarrationPriority)
{
    char const* const names[] = {"KVNA0671", "KVNAVS0104", "KVNA0670"};
    for (char const* name : names)
        WriteOgg(std::string("Audio/Dialogue/") + name + ".ogg", kClipMs);
    // AppendClips queues one step per clip name, so three names give three steps under sequence id
    // 0.
    game::NarrationSeqItem::AppendClips({names[0], names[1], names[2]}, m_seq);
    EXPECT_EQ(m_seq.HasSeqID(0), 3u);

    hv::SoundManager& manager = *hv::SoundManager::sm_pInstance;
    int heard = 0;
    // The 40-frame cap ends the loop even if a step never finishes; the loop also stops as soon as
    // the sequencer is empty.
    for (int frame = 0; frame < 40 && !m_seq.IsEmpty(); ++frame) {
        Frame(kFrameMs);
        m_seq.Update(kFrameMs);
        // The narration category is sampled once per frame, and a clip playing there must carry
        // priority 100.
        hv::Sound* sound = manager.GetSound(game::NarrationSeqItem::kCategory);
        if (sound != nullptr) {
            EXPECT_EQ(sound->GetPriority(), 100u);
            ++heard;
        }
    }
    EXPECT_TRUE(m_seq.IsEmpty());
    // heard counts frames with a clip playing, not clips, so three is only a lower bound that
    // shows narration was heard at all.
    EXPECT_GE(heard, 3);

    // Each clip plays to its end before the next one starts.
    std::vector<std::string> started;
    uint32_t startMs = 0;
    bool playing = false;
    // Device audio records come in clock order, so a Start while another clip is still playing
    // would be an overlap, and every other record must be the End of the clip before.
    for (device::AudioRecord const& record : device::AudioRecords()) {
        if (record.kind == device::AudioRecord::Kind::Start) {
            EXPECT_FALSE(playing) << record.source;
            // Only the file name after the last '/' is kept; with no '/' rfind gives npos, npos +
            // 1 wraps to 0, and the whole source is kept.
            started.push_back(record.source.substr(record.source.rfind('/') + 1));
            startMs = record.clockMs;
            playing = true;
        } else {
            EXPECT_EQ(record.kind, device::AudioRecord::Kind::End) << record.source;
            EXPECT_GE(record.clockMs - startMs, kClipMs) << record.source;
            playing = false;
        }
    }
    EXPECT_EQ(started, (std::vector<std::string>{"KVNA0671.ogg", "KVNAVS0104.ogg", "KVNA0670.ogg"}));
}

// A list with a missing clip would leave a unit or a word said without its number.
TEST_F(NarrationSeqItemTest, AListWithAGapIsNotSaid)
{
    // One empty name drops the whole list, including the valid clips on either side of it.
    game::NarrationSeqItem::AppendClips({"KVNA0671", "", "KVNA0670"}, m_seq);
    EXPECT_TRUE(m_seq.IsEmpty());
    game::NarrationSeqItem::AppendClips({}, m_seq);
    EXPECT_TRUE(m_seq.IsEmpty());
    // HasGap is true when any name is empty; an empty list has no gap, yet appending it still
    // queues nothing.
    EXPECT_TRUE(game::NarrationSeqItem::HasGap({"a", ""}));
    EXPECT_FALSE(game::NarrationSeqItem::HasGap({}));
}

} // namespace
