// The manager's table of the quest classes by id.
#include "src/common/activity/adventure/QuestClassConstructor.h"

#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/Level2Quest.h"
#include "src/common/activity/adventure/quests/Level3Quest.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/quests/Level5Quest.h"
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"

namespace game {

namespace {

// The quest classes by id: each zone's base quest, then its three story quests.
QuestConstructor const kQuestClasses[AdventureQuestManager::kQuestCount] = {
    &AdventureQuestManager::Construct<Level1Quest>, // 0
    &AdventureQuestManager::Construct<MumsPrideQuest>, // 1
    &AdventureQuestManager::Construct<BackHallQuest>, // 2
    &AdventureQuestManager::Construct<GetRidOfTheGuardsQuest>, // 3
    &AdventureQuestManager::Construct<Level2Quest>, // 4
    &AdventureQuestManager::Construct<WispHuntQuest>, // 5
    &AdventureQuestManager::Construct<FindTheRingQuest>, // 6
    &AdventureQuestManager::Construct<TheMagicGardenQuest>, // 7
    &AdventureQuestManager::Construct<Level3Quest>, // 8
    &AdventureQuestManager::Construct<FeedMumQuest>, // 9
    &AdventureQuestManager::Construct<GetThatKitBackQuest>, // 10
    &AdventureQuestManager::Construct<TheWitchesWishesQuest>, // 11
    &AdventureQuestManager::Construct<Level4Quest>, // 12
    &AdventureQuestManager::Construct<GetTheGate1KeyQuest>, // 13
    &AdventureQuestManager::Construct<PlaceTheRegaliaQuest>, // 14
    &AdventureQuestManager::Construct<GetTheGate2KeyQuest>, // 15
    &AdventureQuestManager::Construct<Level5Quest>, // 16
    &AdventureQuestManager::Construct<GetToTheTripletsQuest>, // 17
    &AdventureQuestManager::Construct<OpenTheTrophyRoomQuest>, // 18
    &AdventureQuestManager::Construct<GetToTheTapestryRoomQuest>, // 19
};

} // namespace

QuestConstructor QuestClassConstructor(uint32_t id)
{
    return id < AdventureQuestManager::kQuestCount ? kQuestClasses[id] : nullptr;
}

} // namespace game
