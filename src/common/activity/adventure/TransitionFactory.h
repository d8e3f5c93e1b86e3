#ifndef GAME_ADVENTURE_TRANSITIONFACTORY_H
#define GAME_ADVENTURE_TRANSITIONFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/Transition.h"

namespace game {

// Builds doors from level entries of the element "Transition".
class TransitionFactory : public AdventureAgentFactory::Of<Transition> {};

} // namespace game

#endif
