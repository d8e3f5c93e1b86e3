/*
 * Flips the journal on one spread: on entry the shared page counter rises by two, then the journal
 * returns at once to the mode it was working in.
 */
#include "src/common/activity/journal/JournalFlippingRightState.h"

#include "src/common/activity/journal/Journal.h"

namespace game {

HV_DEFINE_RTTI(game::JournalFlippingRightState, "JournalFlippingRightState", game::JournalState)

JournalFlippingRightState::JournalFlippingRightState(Journal& journal) : JournalState(journal, kFlippingRight) {}

JournalFlippingRightState::~JournalFlippingRightState() = default;

void JournalFlippingRightState::OnEnter()
{
    uint8_t& page = GetCurrentPage();
    page = static_cast<uint8_t>(page + 2);
    TheJournal().ReturnToLastWorkingMode();
}

} // namespace game
