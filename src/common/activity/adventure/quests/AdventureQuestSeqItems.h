#ifndef GAME_ADVENTURE_QUESTS_ADVENTUREQUESTSEQITEMS_H
#define GAME_ADVENTURE_QUESTS_ADVENTUREQUESTSEQITEMS_H

#include <cstdint>

#include "framework/sequencer/SequencerItem.h"

namespace game {

class AbstractAdventureInventory;

// Opens the satchel (unless it is fully open already) and runs until it is in the
// target state.
class ShowInventorySeqItem : public hvfw::SequencerItem {
public:
    ShowInventorySeqItem(uint32_t targetState, AbstractAdventureInventory* satchel, uint32_t id = 0);

    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    uint32_t m_uTargetState;
    AbstractAdventureInventory* m_pSatchel;
};

} // namespace game

#endif
