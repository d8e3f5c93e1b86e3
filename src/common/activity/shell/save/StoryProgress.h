#ifndef GAME_SAVE_STORYPROGRESS_H
#define GAME_SAVE_STORYPROGRESS_H

#include <cstdint>

#include "src/common/activity/shell/save/GameSaveData.h"

namespace game {

class GameSaveGame;

// The story's bookkeeping over the save record: zones started, unlocked and left,
// quests cleared and picked, where the heroine stands. The routing and the quests
// share these. Zones are 0 to 4; zone z owns quests 4z (its own) to 4z + 3.
namespace StoryProgress {

// The zone's quest slot (0 its own quest, 1 to 3 its story quests).
uint32_t QuestOf(int zone, uint32_t slot);
// Quests 4z to 4z + 3 belong to zone z; anything above the last zone's to zone 4.
int ZoneOfQuest(uint32_t quest);

// The zone's four quests back to not started, their condition bits cleared. False,
// with a diagnostic, for a zone that does not exist.
bool ClearQuestsInZone(GameSaveData& data, int zone);
// A fresh start of the zone: quests cleared, the zone current, its first area, the
// heroine at its spawn point.
void RestartZone(GameSaveData& data, int zone);
// Unlocks and restarts the zone; false, changing nothing, when it was unlocked already.
bool UnlockZone(GameSaveData& data, int zone);
// After zone 1's closing ride: true when that ride was the one played, and then, when
// it was won, the heroine is back at the ride's end.
bool ReturnFromClosingRide(GameSaveData& data, bool rideWon);
// The area and heroine position the quest starts from, in the quest's zone.
void SetTamsraPositionByQuest(GameSaveData& data, uint32_t quest);
// The developer jump to a quest: a new game with the quests before it done.
void PickQuest(GameSaveGame& save, uint32_t quest);
// Diagram k finished in the story; the journal shows new content the first time.
// False for a diagram past the last one.
bool RecordFinishedDiagram(GameSaveData& data, uint32_t diagram);
// Takes the zone's complete mark; whether it was set.
bool TakeZoneComplete(GameSaveData& data, int zone);

} // namespace StoryProgress

} // namespace game

#endif
