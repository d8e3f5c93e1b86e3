/*
 * Constructs and destroys the guard base state, passing owner and id straight to hv::StateBase.
 */
#include "src/common/activity/adventure/interactables/GuardEnemyState.h"

HV_DEFINE_RTTI(game::GuardEnemyState, "GuardEnemyState", hv::StateBase)

namespace game {

GuardEnemyState::GuardEnemyState(hv::RTTIBase& owner, uint32_t id) : hv::StateBase(owner, id) {}

GuardEnemyState::~GuardEnemyState() {}

} // namespace game
