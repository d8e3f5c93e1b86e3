#ifndef GAME_ADVENTURE_JOURNALFACTTOUCH_H
#define GAME_ADVENTURE_JOURNALFACTTOUCH_H

#include <cstdint>
#include <string>

#include "src/common/activity/journal/JournalFactId.h"

namespace hvfw {
class Sequencer;
} // namespace hvfw

namespace game {

class AbstractAdventureInventory;

// The journal's side of a tap on a fact object in the adventure: the fact's next clip
// on the quest's script (cutting off a fact line still waiting there), and on the
// first find the fact unlocked in the journal with the satchel's journal button lit
// and sparkling; the fact badges. The quest's input lock around it is the caller's.
class JournalFactTouch {
public:
    // Item id of the fact line on the quest's script.
    static const uint32_t kFactLineId = 77;
    static constexpr char const* kSparkleSfx = "SFX_InventorySparkle";

    // The clip queued; "" (nothing done but a diagnostic) for an id outside 0 to 39.
    // Without a satchel the steps that light it are left out.
    static std::string Touch(JournalFactId::FactId fact, hvfw::Sequencer& script, AbstractAdventureInventory* satchel);
};

} // namespace game

#endif
