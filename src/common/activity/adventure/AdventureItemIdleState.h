#ifndef GAME_ADVENTURE_ADVENTUREITEMIDLESTATE_H
#define GAME_ADVENTURE_ADVENTUREITEMIDLESTATE_H

#include "src/common/activity/adventure/AdventureItemState.h"

namespace game {

// Lying in the world, visible and touchable: a touch sends the heroine to the item, her
// arrival has her take it and queues the switch to "Pickup" on the scene's script.
class AdventureItemIdleState : public AdventureItemState {
public:
    static const hv::TypeInfo typeInfo;

    explicit AdventureItemIdleState(AdventureItem& item);
    ~AdventureItemIdleState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    void OnEnter() override;
    void OnReached() override;
    void OnTouch(hv::Vector2 point) override;
};

} // namespace game

#endif
