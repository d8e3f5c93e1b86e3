/*
 * The alert state of the sneak-past enemy: it plays its own alert sequence on entry and hands over
 * to the return state once that sequence ends.
 */
#include "src/common/activity/adventure/interactables/GrumvaldEnemyAlertState.h"

#include "src/common/activity/adventure/interactables/GrumvaldEnemyReturnState.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GrumvaldEnemyAlertState, "GrumvaldEnemyAlertState", game::GrumvaldEnemyState)

namespace game {

GrumvaldEnemyAlertState::GrumvaldEnemyAlertState(SneakPastEnemy& enemy) : GrumvaldEnemyState(enemy, kId)
{
    AddTransition(GrumvaldEnemyReturnState::kId);
}

GrumvaldEnemyAlertState::~GrumvaldEnemyAlertState() {}

void GrumvaldEnemyAlertState::OnEnter()
{
    PlayOwn("_Alert");
}

void GrumvaldEnemyAlertState::OnUpdate(uint32_t)
{
    // This is checked on each update, and the state stays until the body reports an end.
    if (BodyEnded())
        m_pEnemy->SetState(GrumvaldEnemyReturnState::kId);
}

} // namespace game
