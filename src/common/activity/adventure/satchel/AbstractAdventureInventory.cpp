#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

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

void AbstractAdventureInventory::HighlightAll(bool /*on*/)
{
}

AdventureInventoryEventListener* AbstractAdventureInventory::AsAdventureListener(hv::EventListener<Inventory>* listener)
{
    return dynamic_cast<AdventureInventoryEventListener*>(listener);
}

void AbstractAdventureInventory::ReportForeignListener(char const* event)
{
    hv::AutomationPrintf("AbstractAdventureInventory: a listener that is no adventure inventory listener misses %s\n",
                         event);
}

} // namespace game
