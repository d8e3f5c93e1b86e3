#ifndef GAME_ADVENTURE_QUESTIDIOMS_H
#define GAME_ADVENTURE_QUESTIDIOMS_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"

namespace game {

class AdventureCharacter;

// A family's mask: (base << index) in 32-bit arithmetic, widened with its sign. An index
// outside 0..count-1 forms no mask: false, one diagnostic naming the family, mask untouched.
bool FamilyMask(uint32_t base, int index, int count, char const* family, unsigned long long& mask);
std::string NumberedName(char const* stem, int n);
uint32_t NumberedHash(char const* stem, int n);
// The quest of that id as the class the caller knows it to be (null when absent or another class).
template <class T>
T* QuestAs(AdventureQuestManager* manager, uint32_t id)
{
    return manager != nullptr ? dynamic_cast<T*>(manager->GetAdventureQuest(id)) : nullptr;
}
void SeqNotYetLine(AdventureQuest& quest);
// A shot at a "Shootable" target of zones 2 to 5 (zoneIndex 1..4); whether a pose was found.
bool SeqShootTarget(AdventureQuest& quest, AdventureCharacter& target, int zoneIndex);

} // namespace game

#endif
