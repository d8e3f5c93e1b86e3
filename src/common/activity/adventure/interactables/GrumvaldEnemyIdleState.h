#ifndef GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYIDLESTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GRUMVALDENEMYIDLESTATE_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "engine/core/StopWatch.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyState.h"

namespace game {

// The bear idles, looping its idle animation: a timed bear until its idle time has
// passed and the pass in progress has ended (then it tells), a reactive one until the
// heroine's "Collision" box meets its "HitBox" (then it alerts).
class GrumvaldEnemyIdleState : public GrumvaldEnemyState {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kId = hv::HashString("Idle");

    explicit GrumvaldEnemyIdleState(SneakPastEnemy& enemy);
    ~GrumvaldEnemyIdleState() override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;

    uint32_t GetIdleElapsed() const { return m_IdleWatch.GetElapsedMs(); }

private:
    hv::StopWatch m_IdleWatch;
};

} // namespace game

#endif
