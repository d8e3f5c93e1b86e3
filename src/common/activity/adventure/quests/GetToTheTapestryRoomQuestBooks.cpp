// The library's bookshelf: three books, three slots, the right order opens it.
#include <string>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"

namespace game {

namespace {

constexpr uint32_t kBkBookshelf = hv::HashString("Bookshelf");
char const* const kBkItemArt = "InventoryItems";

struct BkBookBits {
    char const* colour;
    unsigned long long high;
    unsigned long long low;
    BookState own;
};
constexpr BkBookBits kBkBooks[] = {
    {"Red", 0x2000000ull, 0x1000000ull, 1},
    {"Blue", 0x800000ull, 0x400000ull, 2},
    {"Green", 0x8000000ull, 0x4000000ull, 3},
};

std::string BkSlotName(unsigned long n)
{
    return "BookSlot" + std::to_string(n);
}

} // namespace

// --- the bookshelf ------------------------------------------------------------------

bool GetToTheTapestryRoomQuest::BookMasks(std::string const& colour, unsigned long long& high,
                                          unsigned long long& low)
{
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
    unsigned long long high = 0;
    unsigned long long low = 0;
    if (!BookMasks(colour, high, low))
        return 0;
    return (hasCondition(high) ? 2u : 0u) + (hasCondition(low) ? 1u : 0u);
}

void GetToTheTapestryRoomQuest::SetBookState(std::string colour, BookState state)
{
    unsigned long long high = 0;
    unsigned long long low = 0;
    if (!BookMasks(colour, high, low))
        return;
    setCondition(high, (state & 2u) != 0);
    setCondition(low, (state & 1u) != 0);
}

void GetToTheTapestryRoomQuest::HoldSlot(BookState slot, std::string const& sequence)
{
    AdventureInteractable* s = GetAgentFromScene<AdventureInteractable>(BkSlotName(slot));
    hv::TileAnimation* anim = s != nullptr ? s->GetTileAnimation() : nullptr;
    if (anim != nullptr)
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

void GetToTheTapestryRoomQuest::ShowBook(BookState state, std::string colour)
{
    if (state == 0)
        return;
    AdventureInteractable* s = GetAgentFromScene<AdventureInteractable>(BkSlotName(state));
    hv::TileAnimation* anim = s != nullptr ? s->GetTileAnimation() : nullptr;
    std::string const sequence = "BookSlot_" + colour;
    if (anim != nullptr && anim->HasSequence(hv::HashString(sequence)))
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

void GetToTheTapestryRoomQuest::HideBook(std::string colour)
{
    // A book off the shelf names "BookSlot0", which no slot is.
    HoldSlot(GetBookState(colour), "BookSlot_Empty");
}

void GetToTheTapestryRoomQuest::CheckBookDraggedOnSlot(unsigned long slot, std::string colour)
{
    for (int k = 1; k <= m_NumBookSlots; ++k) {
        if (hv::HashString(BkSlotName(k)) != slot)
            continue;
        BookState const here = static_cast<BookState>(k);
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
    CheckBookPositions();
}

void GetToTheTapestryRoomQuest::CheckBookPositions()
{
    for (BkBookBits const& b : kBkBooks)
        if (GetBookState(b.colour) == 0)
            return;
    if (hasCondition(kShelfOpen))
        return;
    bool right = true;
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
        setCondition(kShelfOpen, true);
    } else {
        SeqTamsraVO(m_VOs.wrongOrder, nullptr, true);
        for (BkBookBits const& b : kBkBooks) {
            if (GetBookState(b.colour) == b.own)
                continue;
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
