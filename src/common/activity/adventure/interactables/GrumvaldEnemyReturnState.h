/*
 * Declares the bear's return state, identified by the hash of "Return", whose constructor
 * registers idle as its only transition.
 */
#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYRETURNSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYRETURNSTATE_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyState.h"

namespace game {

// The bear settles back once, then idles.
class GrumvaldEnemyReturnState : public GrumvaldEnemyState {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kId = hv::HashString("Return");

    explicit GrumvaldEnemyReturnState(SneakPastEnemy& enemy);
    ~GrumvaldEnemyReturnState() override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
};

} // namespace game

#endif
