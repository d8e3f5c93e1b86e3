/*
 * Makes the body animation of each prepared agent visible, when the agent has one.
 */
#include "src/common/activity/adventure/InteractiveVolumeFactory.h"

#include "engine/animation/TileAnimation.h"

namespace game {

void InteractiveVolumeFactory::Prepare(AdventureCharacter& agent)
{
    if (hv::TileAnimation* body = agent.GetTileAnimation())
        body->SetVisible(true);
}

} // namespace game
