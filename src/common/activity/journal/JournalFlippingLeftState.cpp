/*
 * Flips the journal back one spread: on entry the shared page counter drops by two, then the
 * journal returns at once to the mode it was working in.
 */
#include "src/common/activity/journal/JournalFlippingLeftState.h"

#include "src/common/activity/journal/Journal.h"

namespace game {

HV_DEFINE_RTTI(game::JournalFlippingLeftState, "JournalFlippingLeftState", game::JournalState)

JournalFlippingLeftState::JournalFlippingLeftState(Journal& journal) : JournalState(journal, kFlippingLeft) {}

JournalFlippingLeftState::~JournalFlippingLeftState() = default;

void JournalFlippingLeftState::OnEnter()
{
    uint8_t& page = GetCurrentPage();
    page = static_cast<uint8_t>(page - 2);
    TheJournal().ReturnToLastWorkingMode();
}

} // namespace game
