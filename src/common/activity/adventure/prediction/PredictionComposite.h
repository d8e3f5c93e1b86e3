#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONCOMPOSITE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONCOMPOSITE_H

#include "src/common/activity/adventure/prediction/PredictionComponent.h"
#include "src/common/activity/shared/Composite.h"

namespace game {

class PredictionLeaf;

// One zone of the badge tree: its questions as leaves, in the zone list's order.
class PredictionComposite : public composite::Composite, public PredictionComponent {
public:
    // Every child answered; true without children.
    bool HasPlayedOnce() override;
    // The position among the leaves of the leaf named like key; -1 when none is.
    int GetLeafIndex(PredictionLeaf* key);
};

} // namespace game

#endif
