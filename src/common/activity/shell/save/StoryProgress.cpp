/*
 * Edits the GameSaveData record for the story: which zones are current and unlocked, each quest's
 * two-byte progress and condition bits, where the heroine stands, and the journal flags. Zone z
 * owns quests 4z to 4z + 3 through QuestOf, and ZoneOfQuest maps a quest back, sending every quest
 * above 15 to the last zone. Positions go through PlaceHeroine, which stores them per zone as
 * fixed-point raw values. PickQuest alone works on the whole GameSaveGame, resetting it before it
 * rebuilds the progress.
 */
#include "src/common/activity/shell/save/StoryProgress.h"

#include "engine/core/FixedPoint.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {
namespace StoryProgress {

namespace {

typedef GameSaveData Save;

// The zone whose closing ride returns the heroine to a fixed place, and where.
const int kClosingRideZone = 1;
const uint32_t kClosingRideQuest = 7;
const uint32_t kClosingRideArea = 5;
const int32_t kClosingRideX = 2030;
const int32_t kClosingRideY = 870;
// The last zone starts in this area; the others in their first.
const int kLastZone = Save::kZones - 1;
const uint32_t kLastZoneStartArea = 4;
// The highest diagram index an activity launch may record.
const uint32_t kLastDiagram = 40;

void PlaceHeroine(GameSaveData& data, int zone, uint32_t area, int32_t x, int32_t y)
{
    // Area and coordinates are stored per zone, with x and y converted to fixed-point raw values
    // and Z always 0.
    data.Set(Save::kZoneAreaIndex, zone, area);
    data.Set(Save::kHeroineX, zone, hv::Fixed(x).GetRaw());
    data.Set(Save::kHeroineY, zone, hv::Fixed(y).GetRaw());
    data.Set(Save::kHeroineZ, zone, 0);
}

} // namespace

uint32_t QuestOf(int zone, uint32_t slot)
{
    // For example, zone 2 and slot 3 give quest 11.
    return 4u * static_cast<uint32_t>(zone) + slot;
}

int ZoneOfQuest(uint32_t quest)
{
    // Quest 9 gives 9 / 4 = 2; quest 16 and above give kLastZone.
    return quest <= 15 ? static_cast<int>(quest / 4) : kLastZone;
}

bool ClearQuestsInZone(GameSaveData& data, int zone)
{
    if (zone < 0 || zone >= Save::kZones) {
        hv::AutomationPrintf("StoryProgress::ClearQuestsInZone(%d): no such zone\n", zone);
        return false;
    }
    for (uint32_t slot = 0; slot < 4; ++slot) {
        data.SetQuest(QuestOf(zone, slot), QuestData());
        data.Set(Save::kQuestConditions, QuestOf(zone, slot), 0);
    }
    return true;
}

void RestartZone(GameSaveData& data, int zone)
{
    ClearQuestsInZone(data, zone);
    data.Set(Save::kCurrentZone, zone);
    data.Set(Save::kZoneAreaIndex, zone, zone == kLastZone ? kLastZoneStartArea : 0);
    data.Set(Save::kPlaceAtSpawn, zone, 1);
}

bool UnlockZone(GameSaveData& data, int zone)
{
    // An already unlocked zone returns here before the restart, so its progress is not cleared.
    if (data.IsSet(Save::kZoneUnlocked, zone))
        return false;
    RestartZone(data, zone);
    data.Set(Save::kZoneUnlocked, zone, 1);
    return true;
}

bool ReturnFromClosingRide(GameSaveData& data, bool rideWon)
{
    if (!data.GetQuest(kClosingRideQuest).inProgress || !data.IsSet(Save::kClosingRideLaunched))
        return false;
    // The launch flag is cleared whether the ride was won or lost; only a win moves the heroine.
    data.Set(Save::kClosingRideLaunched, 0);
    if (rideWon)
        PlaceHeroine(data, kClosingRideZone, kClosingRideArea, kClosingRideX, kClosingRideY);
    return true;
}

void SetTamsraPositionByQuest(GameSaveData& data, uint32_t quest)
{
    struct Start {
        uint32_t m_uArea;
        int32_t m_iX;
        int32_t m_iY;
    };
    // By quest; quests past the table (and quest 0) start at the zone's spawn point.
    static Start const kStarts[Save::kQuests] = {
        {0, 0, 0},       {0, 450, 250},  {2, 700, 200},  {4, 1170, 430}, {0, 400, 900}, {0, 400, 900},  {1, 850, 540},
        {1, 850, 540},   {0, 280, 1090}, {0, 280, 1090}, {0, 280, 1090}, {1, 830, 680}, {0, 100, 1095}, {0, 100, 1095},
        {5, 1110, 1010}, {7, 1760, 575}, {4, 1780, 640}, {4, 1780, 640}, {0, 514, 997}, {6, 845, 239},
    };
    // Quest 15 gives zone 3, area 7 at (1760, 575); quest 16 falls in kLastZone, area 4 at (1780,
    // 640).
    Start const start = quest < Save::kQuests ? kStarts[quest] : Start{0, 0, 0};
    PlaceHeroine(data, ZoneOfQuest(quest), start.m_uArea, start.m_iX, start.m_iY);
}

void PickQuest(GameSaveGame& save, uint32_t quest)
{
    // ResetData clears the record first, so the loop only marks completions and clears later
    // quests; the picked quest itself stays as reset.
    save.ResetData();
    GameSaveData& data = save.GetData();
    int const zone = ZoneOfQuest(quest);
    // The quest is compared with the zone's number, not with the zone's own quest.
    uint32_t const kept = static_cast<uint32_t>(zone);
    for (uint32_t i = 0; i < Save::kQuests; ++i) {
        // Quest 9 lies in zone 2: quests 0, 1 and 3 to 8 become complete, quests 2 and 9 stay as
        // reset, and 10 onward are cleared.
        if (i < quest && i != kept)
            data.SetQuest(i, QuestData(false, true));
        else if (i > quest)
            data.SetQuest(i, QuestData());
    }
    if (quest > 1)
        save.UnlockAdventureLog(true);
    if (quest > 2)
        save.UnlockBowAndArrow(true);
    data.Set(Save::kCurrentZone, zone);
    for (int z = 0; z <= zone; ++z)
        data.Set(Save::kZoneUnlocked, z, 1);
    SetTamsraPositionByQuest(data, quest);
}

bool RecordFinishedDiagram(GameSaveData& data, uint32_t diagram)
{
    if (diagram > kLastDiagram)
        return false;
    // The journal flags are set only the first time this diagram is recorded; a repeat just
    // rewrites the bit.
    if (!data.IsSet(Save::kDiagramDone, diagram)) {
        data.Set(Save::kJournalSparklePending, 1);
        data.Set(Save::kNewJournalContent, 1);
    }
    data.Set(Save::kDiagramDone, diagram, 1);
    return true;
}

bool TakeZoneComplete(GameSaveData& data, int zone)
{
    // Reading the mark consumes it, so a second call for the same zone returns false.
    if (!data.IsSet(Save::kZoneComplete, zone))
        return false;
    data.Set(Save::kZoneComplete, zone, 0);
    return true;
}

} // namespace StoryProgress
} // namespace game
