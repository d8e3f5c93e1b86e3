#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONCOMPONENT_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONCOMPONENT_H

namespace game {

// A node of the prediction badge tree: a zone or one of its questions.
class PredictionComponent {
public:
    virtual ~PredictionComponent() {}
    // Answered correctly at least once (for a zone: every one of its questions).
    virtual bool HasPlayedOnce() { return false; }
};

} // namespace game

#endif
