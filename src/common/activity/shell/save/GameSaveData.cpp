/*
 * Maps a quest's QuestData to and from its two save flags, in progress and complete; any nonzero
 * member is stored as set.
 */
#include "src/common/activity/shell/save/GameSaveData.h"

namespace game {

QuestData GameSaveData::GetQuest(uint32_t quest) const
{
    return QuestData(IsSet(kQuestInProgress, quest), IsSet(kQuestComplete, quest));
}

void GameSaveData::SetQuest(uint32_t quest, QuestData const& data)
{
    Set(kQuestInProgress, quest, data.inProgress != 0);
    Set(kQuestComplete, quest, data.complete != 0);
}

} // namespace game
