/*
 * Switches an answer's highlight in the prediction window when the step starts, if a window is
 * set.
 */
#include "src/common/activity/adventure/HighlightAnswerSeqItem.h"

#include "src/common/activity/adventure/PredictionWindow.h"

namespace game {

void HighlightAnswerSeqItem::Initialize()
{
    if (m_pWindow != nullptr)
        m_pWindow->HighlightAnswer(m_index, m_bOn);
}

} // namespace game
