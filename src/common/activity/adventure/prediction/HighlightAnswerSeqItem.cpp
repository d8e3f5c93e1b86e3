/*
 * Tells the window, when there is one, to light or dim the stored answer as the item starts.
 */
#include "src/common/activity/adventure/prediction/HighlightAnswerSeqItem.h"

#include "src/common/activity/adventure/prediction/PredictionWindow.h"

namespace game {

void HighlightAnswerSeqItem::Initialize()
{
    if (m_pWindow != nullptr)
        m_pWindow->HighlightAnswer(m_index, m_bOn);
}

} // namespace game
