/*
 * Declares a badge-tree leaf that is also a prediction component, holding one question's name,
 * zone and whether it has been played. Two leaves compare equal by name alone, so zone and played
 * flag play no part in that test. The played flag starts as given to the constructor and changes
 * only through SetPlayed, and HasPlayedOnce reports it as it stands.
 */
#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONLEAF_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONLEAF_H

#include <string>

#include "src/common/activity/adventure/prediction/PredictionComponent.h"
#include "src/common/activity/shared/Leaf.h"

namespace game {

// One question of a zone in the badge tree.
class PredictionLeaf : public composite::Leaf, public PredictionComponent {
public:
    PredictionLeaf(std::string const& name, bool played, int zone);

    bool HasPlayedOnce() override { return m_bPlayed; }
    using composite::Leaf::operator==;
    // Same question name.
    bool operator==(PredictionLeaf const& other) const { return m_name == other.m_name; }

    void SetPlayed(bool played) { m_bPlayed = played; }
    std::string const& GetName() const { return m_name; }
    int GetZone() const { return m_iZone; }

private:
    std::string m_name;
    bool m_bPlayed;
    int m_iZone;
};

} // namespace game

#endif
