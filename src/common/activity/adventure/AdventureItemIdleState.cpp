#include "src/common/activity/adventure/AdventureItemIdleState.h"

#include "engine/animation/TileAnimation.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

const hv::TypeInfo AdventureItemIdleState::typeInfo("AdventureItemIdleState", &AdventureItemState::typeInfo);

AdventureItemIdleState::AdventureItemIdleState(AdventureItem& item) : AdventureItemState(item, AdventureItem::kIdle) {}

AdventureItemIdleState::~AdventureItemIdleState() = default;

hv::TypeInfo const* AdventureItemIdleState::GetTypeInfo() const
{
    return &typeInfo;
}

void AdventureItemIdleState::OnEnter()
{
    if (hv::TileAnimation* body = Item().GetTileAnimation())
        body->SetVisible(true);
    Item().SetCollidable(true);
}

void AdventureItemIdleState::OnTouch(hv::Vector2)
{
    Item().GoWalkTo(AdventureScene::kNoId);
}

void AdventureItemIdleState::OnReached()
{
    Item().PickUp(false);
    // The take pose runs on her own script; the satchel gets the item in the scene's.
    if (AdventureScene* scene = Item().GetScene()) {
        scene->GetSceneSequencer().AppendItem(new hvfw::ClassFuncSeqItemWithParam<uint32_t>(
            &hvfw::ClassFuncWithParam<AdventureItem, uint32_t, &AdventureItem::SetState>, &Item(),
            AdventureItem::kPickup));
    }
}

} // namespace game
