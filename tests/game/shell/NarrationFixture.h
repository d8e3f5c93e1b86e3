#ifndef TESTS_GAME_SHELL_NARRATIONFIXTURE_H
#define TESTS_GAME_SHELL_NARRATIONFIXTURE_H

// A sequencer over a live sound player and a manager with the narration category, so
// queued voice-over steps can be read back and played.
#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shared/NarrationSeqItem.h"
#include "tests/engine/sound/SoundFixture.h"

class NarrationTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        uint32_t ids[] = {0, 1};
        uint32_t slots[] = {1, 1};
        hv::SoundManager::Create(2, ids, slots);
    }
    void TearDown() override
    {
        m_seq.Empty();
        hv::SoundManager::Destroy();
        SoundTestBase::TearDown();
    }

    // The clip of every queued step, in order; "?" for a step that is not narration.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> clips;
        for (hvfw::SequencerItem* item : m_seq) {
            auto* step = dynamic_cast<game::NarrationSeqItem*>(item);
            clips.push_back(step != nullptr ? step->GetSound().GetName() : "?");
        }
        return clips;
    }

    hvfw::Sequencer m_seq;
};

#endif
