/*
 * Registers with the agent factory manager one factory for each kind of placed object the
 * adventure levels use, each created here with new. The generic character, interactable and item
 * factories sit beside the specialised ones for the bear, openers, stones and the rest.
 */
#include "src/common/activity/adventure/RegisterPlacedObjectFactories.h"

#include "engine/agents/AgentFactoryManager.h"
#include "framework/world/SpawnPointFactory.h"
#include "src/common/activity/adventure/AdventureCharacterFactory.h"
#include "src/common/activity/adventure/AdventureInteractableFactory.h"
#include "src/common/activity/adventure/AdventureItemFactory.h"
#include "src/common/activity/adventure/ArenaScalerFactory.h"
#include "src/common/activity/adventure/InteractiveVolumeFactory.h"
#include "src/common/activity/adventure/SensorBoxFactory.h"
#include "src/common/activity/adventure/TransitionFactory.h"
#include "src/common/activity/adventure/interactables/AdventureBush.h"
#include "src/common/activity/adventure/interactables/AdventureGeode.h"
#include "src/common/activity/adventure/interactables/BarrelFactory.h"
#include "src/common/activity/adventure/interactables/MeatPantryFactory.h"
#include "src/common/activity/adventure/interactables/MumBearFactory.h"
#include "src/common/activity/adventure/interactables/PredictionOpenerFactory.h"
#include "src/common/activity/adventure/interactables/RuneStoneFactory.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemyFactory.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/interactables/Wisp.h"

namespace game {

void RegisterPlacedObjectFactories(hv::AgentFactoryManager& factories)
{
    // In the level's registration order; the interactables' factories join at their places.
    factories.Register(new hvfw::SpawnPointFactory());
    factories.Register(new ArenaScalerFactory());
    factories.Register(new TransitionFactory());
    factories.Register(new AdventureCharacterFactory());
    factories.Register(new AdventureInteractableFactory());
    // Bush and geode factories come from the objects' own headers, not from separate factory
    // headers.
    factories.Register(new AdventureBushFactory());
    factories.Register(new AdventureGeodeFactory());
    factories.Register(new SneakPastEnemyFactory());
    factories.Register(new PredictionOpenerFactory());
    // The bear's factory builds from "ItemsZone2" when the entry's style names no art.
    factories.Register(new MumBearFactory());
    factories.Register(new WispFactory());
    factories.Register(new BarrelFactory());
    factories.Register(new InteractiveVolumeFactory());
    factories.Register(new MeatPantryFactory());
    factories.Register(new StepUpChairFactory());
    factories.Register(new AdventureItemFactory());
    // Rune stones are items too, yet they have a factory of their own, registered after the plain
    // item factory.
    factories.Register(new RuneStoneFactory());
    factories.Register(new SensorBoxFactory());
}

} // namespace game
