/*
 * Keeps a rune stone's visibility and touchability in line with the save: on entering idle, a
 * stone whose bit is set, or whose index lies outside its zone's twenty, is hidden and made
 * uncollidable.
 */
#include "src/common/activity/adventure/interactables/RuneStoneIdleState.h"

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"

namespace game {

const hv::TypeInfo RuneStoneIdleState::typeInfo("RuneStoneIdleState", &AdventureItemState::typeInfo);

RuneStoneIdleState::RuneStoneIdleState(AdventureItem& stone) : AdventureItemIdleState(stone) {}

RuneStoneIdleState::~RuneStoneIdleState() = default;

hv::TypeInfo const* RuneStoneIdleState::GetTypeInfo() const
{
    return &typeInfo;
}

void RuneStoneIdleState::OnEnter()
{
    // An item that is not a RuneStone counts as not found, so it stays shown and touchable.
    RuneStone* stone = hv::dynamic_downcast<RuneStone>(&Item());
    bool const found = stone != nullptr && stone->IsFound();
    if (hv::TileAnimation* body = Item().GetTileAnimation())
        body->SetVisible(!found);
    Item().SetCollidable(!found);
}

} // namespace game
