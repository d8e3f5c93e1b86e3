#ifndef GAME_ADVENTURE_INTERACTABLES_MUMBEARRELAXSEQITEM_H
#define GAME_ADVENTURE_INTERACTABLES_MUMBEARRELAXSEQITEM_H

#include <cstdint>
#include <string>
#include <vector>

#include "framework/sequencer/SequencerItem.h"

namespace game {

class AdventureCharacter;
class AdventureQuest;

// The mother bear settles: building the item queues her content sound and two mouth
// movements back to her idle on the quest's script; the caller then appends the item
// itself behind them, where it ends at once. Any character will do as the bear.
class MumBearRelaxSeqItem : public hvfw::SequencerItem {
public:
    MumBearRelaxSeqItem(AdventureQuest* quest, AdventureCharacter* bear, uint32_t id);

    AdventureQuest* GetQuest() const { return m_pQuest; }
    AdventureCharacter* GetCharacter() const { return m_pCharacter; }

private:
    AdventureQuest* m_pQuest;
    AdventureCharacter* m_pCharacter;
};

// The mouth animations of the bear for one of her sounds (none for a sound not listed).
std::vector<char const*> MumBearMouthsFor(std::string const& sfx);
// A sound of the bear's scripts on the quest's script: category 10, priority 100,
// waited for unless noWait, left out while "Disable Most VOs" is on; the lock pair
// around it when lock is set.
void MumBearScriptSfx(AdventureQuest& quest, std::string const& sfx, bool noWait, bool lock);

} // namespace game

#endif
