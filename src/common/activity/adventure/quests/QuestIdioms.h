#ifndef GAME_ADVENTURE_QUESTS_QUESTIDIOMS_H
#define GAME_ADVENTURE_QUESTS_QUESTIDIOMS_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/shell/AnimNames.h"

// What every quest class does the same way: bit families, numbered agent names, the
// not-yet answer and the shot at a zone's target; and the values every quest passes the
// same way, named once: the walk below, a launch's AdventureQuest::kNoDiagramObject and
// the art's origin point anim::kOrigin.
namespace game {

class AdventureCharacter;

// The id of a walk (GoWalkTo, SetWalkTarget) whose arrival answers no question: the
// heroine just goes there.
constexpr uint32_t kWalkAnywhere = AdventureScene::kNoId;

// The mask of member index of a family of bits: base shifted by the index in 32-bit
// arithmetic and widened with its sign, so a member that lands on bit 31 covers bits 31
// to 63 together (saved games have it so). An index outside 0..count-1 forms no mask:
// false, one diagnostic naming the family, mask untouched. A refused mask must not be
// used: a mask of 0 tests true for any condition set.
bool FamilyMask(uint32_t base, int index, int count, char const* family, unsigned long long& mask);
// The same for a family of a quest's named bits whose member 0 is first.
template <class Q>
bool FamilyMember(QuestBit<Q> first, int index, int count, char const* family, QuestBit<Q>& member)
{
    unsigned long long mask = 0;
    if (!FamilyMask(static_cast<uint32_t>(first.Mask()), index, count, family, mask))
        return false;
    member = QuestBit<Q>::FromMask(mask);
    return true;
}

// "Wardrobe" + 3 -> "Wardrobe3"; the hash is the agent name the level gives it.
std::string NumberedName(char const* stem, int n);
uint32_t NumberedHash(char const* stem, int n);

// The quest of that id as the class the caller knows it to have; null when the table
// has no quest there or another class.
template <class T>
T* QuestAs(AdventureQuestManager* manager, uint32_t id)
{
    return manager != nullptr ? dynamic_cast<T*>(manager->GetAdventureQuest(id)) : nullptr;
}

// The narrator's not-yet answer, drawn from the heroine's list.
void SeqNotYetLine(AdventureQuest& quest);

// The heroine shoots the target from where its art lets her stand, says a bow line and
// the target's bit goes into its zone's target byte at once; the zone's target badge
// follows when every bit is set. zoneIndex counts from 0 (zone 1). False, with only the
// lock and unlock appended, when no pose reaches the target.
bool SeqShootTarget(AdventureQuest& quest, AdventureCharacter& target, int zoneIndex);

// The target byte and badge of a shot, without the script: the bit (0 to 7) ORed into
// zone zoneIndex's byte, the badge at 0xFF. A bit outside 0..7 or a zone outside 0..4
// records nothing, with a diagnostic. False when nothing was recorded.
bool RecordTargetHit(int zoneIndex, int bit);

} // namespace game

#endif
