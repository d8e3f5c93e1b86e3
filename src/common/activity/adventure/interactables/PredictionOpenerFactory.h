#ifndef GAME_ADVENTURE_INTERACTABLES_PREDICTIONOPENERFACTORY_H
#define GAME_ADVENTURE_INTERACTABLES_PREDICTIONOPENERFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/interactables/PredictionOpener.h"

namespace game {

// Builds prediction openers from level entries of the element "PredictionOpener".
class PredictionOpenerFactory : public AdventureAgentFactory::Of<PredictionOpener> {};

} // namespace game

#endif
