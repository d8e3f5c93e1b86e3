#ifndef GAME_ADVENTURE_PREDICTIONACTIVITYSEQITEM_H
#define GAME_ADVENTURE_PREDICTIONACTIVITYSEQITEM_H

#include <cstdint>
#include <string>

#include "engine/core/EventListener.h"
#include "engine/core/Watch.h"
#include "framework/sequencer/SequencerItem.h"

namespace hv {
class TileAnimation;
}

namespace game {

class AdventureScene;
class PredictionWindow;

// A quest's script step that asks a prediction question: it opens the scene's window on
// the question (waiting first while the window is still open for another), holds the
// script until the window has closed again, and on "Completed" plays the question's
// sound and the world animation's "_CA" sequence. The animation may go with its area
// while the question waits: its sequence is then skipped, with a line.
class PredictionActivitySeqItem : public hvfw::SequencerItem, public hv::EventListener<PredictionWindow> {
public:
    PredictionActivitySeqItem(std::string const& question, AdventureScene* scene, hv::TileAnimation* animation,
                              uint32_t id = 0);
    ~PredictionActivitySeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void OnEventOccurred(PredictionWindow* window, hv::EventData const* data) override;

    std::string m_strQuestion;
    AdventureScene* m_pScene;
    hv::Watch<hv::TileAnimation> m_Animation;

private:
    // Opens the window when it is closed; false when the question was refused.
    bool TryOpen();
    void Unsubscribe();

    PredictionWindow* m_pSubscribed; // the window listened to, kept for the unsubscription
    bool m_bOpened;
    bool m_bRefused;
};

} // namespace game

#endif
