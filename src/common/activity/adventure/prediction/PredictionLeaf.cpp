/*
 * Builds a badge-tree leaf from its question name, played flag and zone.
 */
#include "src/common/activity/adventure/prediction/PredictionLeaf.h"

namespace game {

PredictionLeaf::PredictionLeaf(std::string const& name, bool played, int zone)
    : m_name(name), m_bPlayed(played), m_iZone(zone)
{
}

} // namespace game
