/*
 * The base item state keeps a reference to the item, which is also its StateBase owner, and gives
 * OnReached and OnTouch empty bodies so each subclass overrides only what it needs.
 */
#include "src/common/activity/adventure/AdventureItemState.h"

#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

const hv::TypeInfo AdventureItemState::typeInfo("AdventureItemState", &hv::StateBase::typeInfo);

AdventureItemState::AdventureItemState(AdventureItem& item, uint32_t id) : hv::StateBase(item, id), m_rItem(item) {}

AdventureItemState::~AdventureItemState() = default;

hv::TypeInfo const* AdventureItemState::GetTypeInfo() const
{
    return &typeInfo;
}

void AdventureItemState::OnReached() {}

void AdventureItemState::OnTouch(hv::Vector2) {}

} // namespace game
