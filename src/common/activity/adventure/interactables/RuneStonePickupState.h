#ifndef GAME_ADVENTURE_INTERACTABLES_RUNESTONEPICKUPSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_RUNESTONEPICKUPSTATE_H

#include <cstdint>

#include "src/common/activity/adventure/AdventureItemState.h"

namespace game {

// Found: the pick-up plays with its sound, the find is counted and saved, the counter
// shows the zone's finds, and the milestones speak and award their badges.
class RuneStonePickupState : public AdventureItemState {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr char kPickUpSequence[] = "PickUp";
    static constexpr char kCollectedSound[] = "SFX_Collected";

    explicit RuneStonePickupState(AdventureItem& stone);
    ~RuneStonePickupState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
};

} // namespace game

#endif
