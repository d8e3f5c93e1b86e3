/*
 * Supplies the common behaviour of adventure inventories: erasing items by pointer or name, and
 * hit-testing named rectangles in a tile animation. It also fans inventory events out to
 * registered listeners. Each Emit method hands Deliver a short label and a lambda that calls the
 * matching listener method. AsAdventureListener casts a listener to the adventure kind, and
 * ReportForeignListener prints such a label for a listener that is not one.
 */
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryEventListener.h"

namespace game {

HV_DEFINE_RTTI(game::AbstractAdventureInventory, "AbstractAdventureInventory", game::Inventory)

char const* const AbstractAdventureInventory::WhenYouWantTamsraToUseAnItem = "KVNAVS0009";
char const* const AbstractAdventureInventory::AndReleasedItOnTheSpotWhereYouWantToUseIt = "KVNAVS0010";

AbstractAdventureInventory::AbstractAdventureInventory(hv::ContextPool& pool) : Inventory(pool)
{
}

AbstractAdventureInventory::~AbstractAdventureInventory() = default;

// Does nothing at this level.
void AbstractAdventureInventory::HighlightAll(bool /*on*/)
{
}

void AbstractAdventureInventory::EraseItem(InventoryItem& item)
{
    // Find locates the item by its address. The name overload below goes through FindByName
    // instead.
    Erase(Find(&item));
}

void AbstractAdventureInventory::EraseItem(std::string const& name)
{
    Erase(FindByName(name));
}

void AbstractAdventureInventory::EmitItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    // The lambda captures item and at by reference, so it is only valid while Deliver runs.
    Deliver("a drop", [&](AdventureInventoryEventListener& l) { l.OnItemDropped(item, at, word); });
}

void AbstractAdventureInventory::EmitItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    Deliver("a pick-up", [&](AdventureInventoryEventListener& l) { l.OnItemPickedUp(item, word); });
}

void AbstractAdventureInventory::EmitItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word)
{
    Deliver("a slot press", [&](AdventureInventoryEventListener& l) { l.OnItemSlotClicked(slot, at, word); });
}

void AbstractAdventureInventory::EmitItemAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    Deliver("a new item", [&](AdventureInventoryEventListener& l) { l.OnItemAddedToInventory(item, slot, word); });
}

void AbstractAdventureInventory::EmitJournalClicked()
{
    Deliver("a journal press", [&](AdventureInventoryEventListener& l) { l.OnJournalClicked(); });
}

bool AbstractAdventureInventory::IsPointInRect(hv::TileAnimation const& anim, uint32_t name, hv::Vector2 const& p)
{
    // Checked first so GetRect is only asked for a rectangle that the current sequence has. A
    // missing rectangle counts as a miss.
    if (!anim.HasRect(name, -1, hv::TileAnimation::CurrentSequence))
        return false;
    hv::Rectangle const r = anim.GetRect(name, -1, hv::TileAnimation::CurrentSequence);
    // All four edges count as inside.
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

AdventureInventoryEventListener* AbstractAdventureInventory::AsAdventureListener(hv::EventListener<Inventory>* listener)
{
    // Returns null for any listener that is not an AdventureInventoryEventListener.
    return dynamic_cast<AdventureInventoryEventListener*>(listener);
}

void AbstractAdventureInventory::ReportForeignListener(char const* event)
{
    hv::AutomationPrintf("AbstractAdventureInventory: a listener that is no adventure inventory listener misses %s\n",
                         event);
}

} // namespace game
