/*
 * On entering, queues the question's clips and then, for each answer whose picture is loaded and
 * visible, a highlight, the answer word's clip and an unhighlight. Each update advances that queue
 * and moves to WaitForAnswer once it has emptied.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowAskQuestionState.h"

#include "engine/animation/TileAnimation.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/prediction/HighlightAnswerSeqItem.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::PredictionWindowAskQuestionState, "PredictionWindowAskQuestionState", game::PredictionWindowState)

namespace game {

namespace {

const uint32_t kPwAskPriority = 100;

} // namespace

void PredictionWindowAskQuestionState::OnEnter()
{
    PredictionWindow* window = GetWindow();
    if (window == nullptr)
        return;
    PredictionData const& question = window->m_question;
    // Every clip plays in the voice category at the same priority.
    for (std::string const& clip : question.m_questionVOs)
        m_sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, kPwAskPriority));
    for (uint32_t k = 0; k < question.m_answers.size() && k < PredictionWindow::kChoices; ++k) {
        hv::TileAnimation const* picture = window->m_pChoices[k];
        // Pictures not loaded or hidden are neither highlighted nor spoken.
        if (picture == nullptr || !picture->m_bVisible)
            continue;
        m_sequencer.AppendItem(new HighlightAnswerSeqItem(window, k, true));
        // A word missing from the table gives an empty clip name here.
        std::string const clip = PredictionWindow::WordToVO(question.m_answers[k]);
        m_sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, kPwAskPriority));
        m_sequencer.AppendItem(new HighlightAnswerSeqItem(window, k, false));
    }
}

void PredictionWindowAskQuestionState::OnUpdate(uint32_t dt)
{
    m_sequencer.Update(dt);
    // With nothing queued, e.g. no question clips and no visible pictures, this switches on the
    // first update.
    if (m_sequencer.IsEmpty()) {
        if (PredictionWindow* window = GetWindow())
            window->SetState(PredictionWindow::kWaitForAnswer);
    }
}

void PredictionWindowAskQuestionState::LogLeaveIfNecessary()
{
    // Leaving while asking always writes the leave record.
    LogLeave();
}

} // namespace game
