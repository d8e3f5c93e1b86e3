#ifndef TESTS_SUPPORT_QUESTBITSNOW_H
#define TESTS_SUPPORT_QUESTBITSNOW_H

// A quest's condition bits on the current adventure scene, read and set by the names its
// class gives them; the quest is the one of the names' class, found by its id:
//   EXPECT_TRUE(QuestHas(FeedMumQuest::kFrogDone));
//   QuestSet(GetTheGate1KeyQuest::kChairPlaced | GetTheGate1KeyQuest::kRock5Taken);
// Without an adventure scene nothing reads as set and nothing is set.
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace testsupport {

inline game::AdventureQuestManager* CurrentQuests()
{
    hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
    game::AdventureScene* scene =
        scenes != nullptr ? hv::dynamic_downcast<game::AdventureScene>(scenes->GetScene()) : nullptr;
    return scene != nullptr ? &scene->GetQuestManager() : nullptr;
}

template <class Q>
game::QuestBits<Q> QuestBitsNow()
{
    return game::QuestBits<Q>(CurrentQuests());
}

// Every bit of bits set.
template <class Q>
bool QuestHas(game::QuestBit<Q> bits)
{
    return QuestBitsNow<Q>().Has(bits);
}

template <class Q>
void QuestSet(game::QuestBit<Q> bits, bool on = true)
{
    QuestBitsNow<Q>().Set(bits, on);
}

} // namespace testsupport

#endif
