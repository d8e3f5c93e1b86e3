#ifndef GAME_ADVENTURE_QUESTCLASSCONSTRUCTOR_H
#define GAME_ADVENTURE_QUESTCLASSCONSTRUCTOR_H

#include <cstdint>

namespace game {

class AdventureQuest;
class AdventureQuestManager;

typedef AdventureQuest* (*QuestConstructor)(uint32_t id, AdventureQuestManager* manager);

// The class quest id is built from; null past the last id. The quests stand above the
// manager (they use it), so it knows them only through this, defined by their table
// (quests/QuestTable.cpp), which no quest includes.
QuestConstructor QuestClassConstructor(uint32_t id);

} // namespace game

#endif
