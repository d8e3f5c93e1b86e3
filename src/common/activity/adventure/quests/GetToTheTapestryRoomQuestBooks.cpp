// The library's bookshelf: three books, three slots, the right order opens it.
#include <string>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"

namespace game {

namespace {

// Scene agents are compared by the hash of their names, so the shelf is found through this hash of
// "Bookshelf".
constexpr uint32_t kBkBookshelf = hv::HashString("Bookshelf");
char const* const kBkItemArt = "InventoryItems";

// Each book's two state bits and the slot, 1 to 3, it must sit in for the shelf to open.
// CheckBookPositions walks this table in the order Red, Blue, Green.
struct BkBookBits {
    char const* colour;
    GetToTheTapestryRoomQuest::Bit high;
    GetToTheTapestryRoomQuest::Bit low;
    BookState own;
};
constexpr BkBookBits kBkBooks[] = {
    {"Red", GetToTheTapestryRoomQuest::kRedSlotHigh, GetToTheTapestryRoomQuest::kRedSlotLow, 1},
    {"Blue", GetToTheTapestryRoomQuest::kBlueSlotHigh, GetToTheTapestryRoomQuest::kBlueSlotLow, 2},
    {"Green", GetToTheTapestryRoomQuest::kGreenSlotHigh, GetToTheTapestryRoomQuest::kGreenSlotLow, 3},
};

// Builds the scene name of slot n, so 2 gives "BookSlot2". The shelf slots are looked up and
// hash-matched by these names.
std::string BkSlotName(unsigned long n)
{
    return "BookSlot" + std::to_string(n);
}

} // namespace

// --- the bookshelf ------------------------------------------------------------------

bool GetToTheTapestryRoomQuest::BookBits(std::string const& colour, Bit& high, Bit& low)
{
    // A linear match over kBkBooks. The colour must be spelled exactly as in the table, so "red"
    // finds nothing and leaves high and low untouched.
    for (BkBookBits const& b : kBkBooks) {
        if (colour == b.colour) {
            high = b.high;
            low = b.low;
            return true;
        }
    }
    return false;
}

BookState GetToTheTapestryRoomQuest::GetBookState(std::string colour)
{
    Bit high = Bit::None();
    Bit low = Bit::None();
    if (!BookBits(colour, high, low))
        return 0;
    // The slot is the two bits read as a number, with high counting 2 and low counting 1. Green in
    // slot 3 has both bits set, and Blue in slot 2 has only its high bit. An unknown colour reads
    // as 0, off the shelf.
    return (Bits().Has(high) ? 2u : 0u) + (Bits().Has(low) ? 1u : 0u);
}

void GetToTheTapestryRoomQuest::SetBookState(std::string colour, BookState state)
{
    Bit high = Bit::None();
    Bit low = Bit::None();
    if (!BookBits(colour, high, low))
        return;
    // Both bits are written each time, so state 0 takes a book off the shelf. Only the low two
    // bits of state are kept, so 5 would be stored as 1. An unknown colour changes nothing.
    Bits().Set(high, (state & 2u) != 0);
    Bits().Set(low, (state & 1u) != 0);
}

void GetToTheTapestryRoomQuest::HoldSlot(BookState slot, std::string const& sequence)
{
    // A slot missing from the scene, or one with no art, is skipped. Otherwise the named sequence
    // is held on its first frame, keeping the slot's current flips.
    AdventureInteractable* s = GetAgentFromScene<AdventureInteractable>(BkSlotName(slot));
    hv::TileAnimation* anim = s != nullptr ? s->GetTileAnimation() : nullptr;
    if (anim != nullptr)
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

void GetToTheTapestryRoomQuest::ShowBook(BookState state, std::string colour)
{
    // State 0 means the book is off the shelf, so there is no slot art to change.
    if (state == 0)
        return;
    AdventureInteractable* s = GetAgentFromScene<AdventureInteractable>(BkSlotName(state));
    hv::TileAnimation* anim = s != nullptr ? s->GetTileAnimation() : nullptr;
    std::string const sequence = "BookSlot_" + colour;
    // Unlike HoldSlot, this leaves the slot as it is when the slot art has no sequence for the
    // colour.
    if (anim != nullptr && anim->HasSequence(hv::HashString(sequence)))
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

// This must run before the book's state is cleared, since the state is what names the slot to
// blank.
void GetToTheTapestryRoomQuest::HideBook(std::string colour)
{
    // A book off the shelf names "BookSlot0", which no slot is.
    HoldSlot(GetBookState(colour), "BookSlot_Empty");
}

void GetToTheTapestryRoomQuest::CheckBookDraggedOnSlot(unsigned long slot, std::string colour)
{
    // slot is the hash of the drop target's name, matched against each slot name from 1 to
    // m_NumBookSlots. A drop on anything else falls through to the position check.
    for (int k = 1; k <= m_NumBookSlots; ++k) {
        if (hv::HashString(BkSlotName(k)) != slot)
            continue;
        BookState const here = static_cast<BookState>(k);
        // A slot is free when none of the three books records it. For example, Blue dropped on
        // BookSlot2 while Red sits there plays the slot-taken line, and Blue stays in the satchel.
        bool const free = GetBookState("Red") != here && GetBookState("Blue") != here && GetBookState("Green") != here;
        if (free) {
            PlayItemCA();
            HoldSlot(here, "BookSlot_" + colour);
            SetBookState(colour, here);
            SeqRemoveItemFromInventory("Book" + colour);
        } else {
            SeqNarratorVO(m_VOs.slotTaken, true);
        }
        break;
    }
    // This runs after every drop, so placing the third book triggers the check.
    CheckBookPositions();
}

void GetToTheTapestryRoomQuest::CheckBookPositions()
{
    // Nothing is judged until all three books are on the shelf, and an open shelf is never judged
    // again.
    for (BkBookBits const& b : kBkBooks)
        if (GetBookState(b.colour) == 0)
            return;
    if (Bits().Has(kShelfOpen))
        return;
    bool right = true;
    // The order is right only when Red, Blue and Green sit in slots 1, 2 and 3.
    for (BkBookBits const& b : kBkBooks)
        right = right && GetBookState(b.colour) == b.own;
    PushInputLock(true);
    if (right) {
        for (BkBookBits const& b : kBkBooks)
            HideBook(b.colour);
        SeqSfx(m_SFX.SecretClick, false, true);
        SeqSfx(m_SFX.BookcaseGrind, true, true);
        if (AdventureInteractable* shelf = GetAgentFromScene<AdventureInteractable>(kBkBookshelf)) {
            if (hv::TileAnimation* anim = shelf->GetTileAnimation()) {
                anim->Hold(hv::HashString("BookShelfOpening"), 0, anim->GetHFlip(), anim->GetVFlip());
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "BookShelfOpening", false);
            }
        }
        SeqTamsraVO(m_VOs.shelfOpens, nullptr, true);
        // The bit is set at call time rather than as a queued step, so any later check returns at
        // once.
        Bits().Set(kShelfOpen);
    } else {
        SeqTamsraVO(m_VOs.wrongOrder, nullptr, true);
        // Only misplaced books come back. With Red in 2, Blue in 1 and Green in 3, Red and Blue
        // are blanked, cleared and queued back into the satchel, while Green stays put.
        for (BkBookBits const& b : kBkBooks) {
            if (GetBookState(b.colour) == b.own)
                continue;
            // HideBook reads the state to find the slot, so it has to come before SetBookState
            // clears it.
            HideBook(b.colour);
            SetBookState(b.colour, 0);
            SeqFunction(boost::bind(&AdventureQuest::PlayPlacementOnItemPickup, this, false));
            SeqFunction(boost::bind(&AdventureQuest::PlayTutorialOnItemPickup, this, false));
            SeqAddItemToInventoryWithoutGotIt(std::string("Book") + b.colour, kBkItemArt, 0);
        }
    }
    PopInputLock();
}

} // namespace game
