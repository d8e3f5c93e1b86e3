// The script builders that put world items into the current area.
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/CreateFreeFloatingItemSeqItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

// Queues the item's creation on the global script rather than creating it now; with no scene,
// nothing is queued.
void AdventureQuest::SeqCreateItem(std::string const& animData, std::string const& name, hv::Vector2 const& position,
                                   uint32_t tag)
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    GetGlobalSeq().AppendItem(new CreateFreeFloatingItemSeqItem(*scene, animData, name, position, tag));
}

// Forwards to SeqCreateItem with name and animData in swapped order, so the item appears only when
// the script reaches it.
void AdventureQuest::CreateItem(std::string const& name, std::string const& animData, hv::Vector2 const& position,
                                uint32_t tag)
{
    SeqCreateItem(animData, name, position, tag);
}

} // namespace game
