#ifndef GAME_ADVENTURE_PREDICTION_HIGHLIGHTANSWERSEQITEM_H
#define GAME_ADVENTURE_PREDICTION_HIGHLIGHTANSWERSEQITEM_H

#include <cstdint>

#include "framework/sequencer/SequencerItem.h"

namespace game {

class PredictionWindow;

// Lights or dims one answer's picture; lasts one sequencer call.
class HighlightAnswerSeqItem : public hvfw::SequencerItem {
public:
    HighlightAnswerSeqItem(PredictionWindow* window, uint32_t index, bool on)
        : hvfw::SequencerItem(0), m_pWindow(window), m_index(index), m_bOn(on)
    {
    }
    void Initialize() override;

    PredictionWindow* m_pWindow;
    uint32_t m_index;
    bool m_bOn;
};

} // namespace game

#endif
