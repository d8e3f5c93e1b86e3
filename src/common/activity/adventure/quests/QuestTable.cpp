// The manager's table of the quest classes by id.
#include "src/common/activity/adventure/QuestClassConstructor.h"

#include <array>
#include <cstddef>
#include <utility>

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

// The row of class Q at id: QuestBits<Q> reads the quest of id Q::kId, so a class must sit
// at its own id, or every name of it would reach another quest's word.
template <class Q, size_t id>
constexpr QuestConstructor ConstructorAt()
{
    static_assert(static_cast<size_t>(Q::kId) == id, "a quest class sits in the table at its own id");
    return &AdventureQuestManager::Construct<Q>;
}

template <class... Q, size_t... id>
constexpr std::array<QuestConstructor, sizeof...(Q)> QuestTableOf(std::index_sequence<id...>)
{
    return {{ConstructorAt<Q, id>()...}};
}

template <class... Q>
constexpr std::array<QuestConstructor, sizeof...(Q)> QuestTableOf()
{
    return QuestTableOf<Q...>(std::index_sequence_for<Q...>());
}

// The quest classes by id: each zone's base quest, then its three story quests.
constexpr std::array<QuestConstructor, AdventureQuestManager::kQuestCount> kQuestClasses =
    QuestTableOf<Level1Quest, MumsPrideQuest, BackHallQuest, GetRidOfTheGuardsQuest, // 0-3
                 Level2Quest, WispHuntQuest, FindTheRingQuest, TheMagicGardenQuest, // 4-7
                 Level3Quest, FeedMumQuest, GetThatKitBackQuest, TheWitchesWishesQuest, // 8-11
                 Level4Quest, GetTheGate1KeyQuest, PlaceTheRegaliaQuest, GetTheGate2KeyQuest, // 12-15
                 Level5Quest, GetToTheTripletsQuest, OpenTheTrophyRoomQuest, GetToTheTapestryRoomQuest>(); // 16-19

} // namespace

QuestConstructor QuestClassConstructor(uint32_t id)
{
    return id < AdventureQuestManager::kQuestCount ? kQuestClasses[id] : nullptr;
}

} // namespace game
