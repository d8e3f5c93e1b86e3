/*
 * Plays the wrong-answer feedback: an effect clip, the spoken word of the picked wrong answer and
 * a request to try again, queued in that order. When the queue empties, the window returns to
 * kAskQuestion for another try. Taps are swallowed while it plays, and leaving always writes an
 * exit record.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowFeedbackWAState.h"

#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/prediction/PredictionWindowStatesVO.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::PredictionWindowFeedbackWAState, "PredictionWindowFeedbackWAState", game::PredictionWindowState)

namespace game {

namespace {

const uint32_t kPwWaPriority = 100;

} // namespace

void PredictionWindowFeedbackWAState::OnEnter()
{
    PredictionWindow* window = GetWindow();
    m_sequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(PredictionWindowStatesVO::WASfx, eEffectCategory, 0, false, kPwWaPriority));
    if (window != nullptr) {
        // WordToVO turns the word stored by the base's tap handling into a clip name; with no
        // window this is skipped, leaving only the two fixed clips.
        std::string const clip = PredictionWindow::WordToVO(window->m_strWrongAnswer);
        m_sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, kPwWaPriority));
    }
    m_sequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(PredictionWindowStatesVO::TryAgain, eVoiceCategory, 0, false, kPwWaPriority));
}

void PredictionWindowFeedbackWAState::OnUpdate(uint32_t dt)
{
    m_sequencer.Update(dt);
    if (m_sequencer.IsEmpty()) {
        if (PredictionWindow* window = GetWindow())
            window->SetState(PredictionWindow::kAskQuestion);
    }
}

void PredictionWindowFeedbackWAState::LogLeaveIfNecessary()
{
    LogLeave();
}

bool PredictionWindowFeedbackWAState::HandleInput()
{
    return true;
}

} // namespace game
