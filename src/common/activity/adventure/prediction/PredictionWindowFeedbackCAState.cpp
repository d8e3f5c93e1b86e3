/*
 * Plays the correct-answer feedback. On entry it queues an effect clip, a spoken confirmation and
 * then each of the question's own feedback clips, all at one priority. Each update advances the
 * queue, and once it runs dry the window moves to kClosing. Taps are swallowed throughout, and
 * leaving always writes an exit record.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowFeedbackCAState.h"

#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/prediction/PredictionWindowStatesVO.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::PredictionWindowFeedbackCAState, "PredictionWindowFeedbackCAState", game::PredictionWindowState)

namespace game {

namespace {

const uint32_t kPwCaPriority = 100;

} // namespace

void PredictionWindowFeedbackCAState::OnEnter()
{
    PredictionWindow* window = GetWindow();
    m_sequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(PredictionWindowStatesVO::CASfx, eEffectCategory, 0, false, kPwCaPriority));
    m_sequencer.AppendItem(
        new hvfw::PlayStreamingSoundSeqItem(PredictionWindowStatesVO::ThatsRight, eVoiceCategory, 0, false, kPwCaPriority));
    // The two fixed clips are queued before this check, so with no window they still play, but no
    // question clips follow and OnUpdate never changes state.
    if (window == nullptr)
        return;
    for (std::string const& clip : window->m_question.m_feedbackVOs)
        m_sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, kPwCaPriority));
}

void PredictionWindowFeedbackCAState::OnUpdate(uint32_t dt)
{
    m_sequencer.Update(dt);
    if (m_sequencer.IsEmpty()) {
        if (PredictionWindow* window = GetWindow())
            window->SetState(PredictionWindow::kClosing);
    }
}

void PredictionWindowFeedbackCAState::LogLeaveIfNecessary()
{
    LogLeave();
}

// Returning true without calling the base keeps taps on the pictures from being judged while the
// feedback plays.
bool PredictionWindowFeedbackCAState::HandleInput()
{
    return true;
}

} // namespace game
