/*
 * Declares the enemy state that plays the alert once and then moves to the return state, the only
 * transition its constructor registers.
 */
#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYALERTSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYALERTSTATE_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyState.h"

namespace game {

// The bear alerts once, then returns.
class GrumvaldEnemyAlertState : public GrumvaldEnemyState {
    HV_DECLARE_RTTI

public:
    // The hashed name under which this state is registered and entered.
    static constexpr uint32_t kId = hv::HashString("Alert");

    explicit GrumvaldEnemyAlertState(SneakPastEnemy& enemy);
    ~GrumvaldEnemyAlertState() override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
};

} // namespace game

#endif
