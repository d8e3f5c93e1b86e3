#ifndef GAME_ADVENTURE_INTERACTIVEVOLUMEFACTORY_H
#define GAME_ADVENTURE_INTERACTIVEVOLUMEFACTORY_H

#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/InteractiveVolume.h"

namespace game {

// Builds touchable rectangles from level entries of the element "InteractiveVolume";
// their (usually empty) art is shown.
class InteractiveVolumeFactory : public AdventureAgentFactory::Of<InteractiveVolume> {
protected:
    void Prepare(AdventureCharacter& agent) override;
};

} // namespace game

#endif
