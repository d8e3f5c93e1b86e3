#ifndef GAME_ADVENTURE_INTERACTABLES_GUARDENEMYSTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GUARDENEMYSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"

namespace game {

// Base of a guard's states; it does nothing of its own.
class GuardEnemyState : public hv::StateBase {
    HV_DECLARE_RTTI

public:
    GuardEnemyState(hv::RTTIBase& owner, uint32_t id);
    ~GuardEnemyState() override;

    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate(uint32_t) override {}
};

} // namespace game

#endif
