#include "src/common/activity/adventure/AdventureItemIdleState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/Watch.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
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
        // Behind an area change the scene may have queued, the item can go first.
        hv::Watch<AdventureItem> const item(&Item());
        scene->GetSceneSequencer().AppendItem(new hvfw::FunctionSeqItem(
            [item] {
                if (AdventureItem* now = item.Get())
                    now->SetState(AdventureItem::kPickup);
                else
                    hv::AutomationPrintf(
                        "AdventureItemIdleState: the item has gone with its area; its pickup is skipped\n");
            },
            0));
    }
}

} // namespace game
