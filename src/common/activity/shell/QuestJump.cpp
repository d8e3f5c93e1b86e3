/*
 * Reads the developer jump settings and reworks the current save's story through StoryProgress.
 * When there is no settings object or no save, each step quietly does nothing.
 */
#include "src/common/activity/shell/QuestJump.h"

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/save/StoryProgress.h"

namespace game {

namespace {

char const kQuestCheats[] = "Activate Quest Cheats";
char const kZoneIndex[] = "Zone Index";
char const kQuestIndex[] = "Quest Index";

uint32_t JumpNumber(char const* setting)
{
    // Without a settings object every jump number reads 0.
    return hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(setting) : 0;
}

} // namespace

bool QuestJump::IsAsked()
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(kQuestCheats);
}

uint32_t QuestJump::AskedQuest()
{
    // Four quests per zone: zone index 2 and quest index 3 give 4 × 1 + 3 = 7.
    return 4u * (JumpNumber(kZoneIndex) - 1u) + JumpNumber(kQuestIndex);
}

void QuestJump::Jump(uint32_t quest)
{
    PickQuest(quest);
    // The story is marked begun only after the quest is picked, and only when a save exists.
    if (GameSaveData* data = Current::SaveData())
        data->Set(GameSaveData::kStoryNotBegun, 0);
}

void QuestJump::PickQuest(uint32_t quest)
{
    if (GameSaveGame* save = Current::SaveGame())
        StoryProgress::PickQuest(*save, quest);
}

void QuestJump::ClearQuestsInZone(int zone)
{
    GameSaveData* data = Current::SaveData();
    // With no save, the call only logs a line and clears nothing.
    if (data == nullptr) {
        hv::AutomationPrintf("GameSceneManager::ClearQuestsInZone(%d): no save\n", zone);
        return;
    }
    StoryProgress::ClearQuestsInZone(*data, zone);
}

void QuestJump::SetTamsraPositionByQuest(uint32_t quest)
{
    if (GameSaveData* data = Current::SaveData())
        StoryProgress::SetTamsraPositionByQuest(*data, quest);
}

} // namespace game
