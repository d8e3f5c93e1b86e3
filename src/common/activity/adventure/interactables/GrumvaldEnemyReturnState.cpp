/*
 * Plays the bear's "_Return" sequence once on entry. On the first update after that animation
 * reports ended, it hands the bear back to the idle state; the elapsed time passed to the update
 * is ignored.
 */
#include "src/common/activity/adventure/interactables/GrumvaldEnemyReturnState.h"

#include "src/common/activity/adventure/interactables/GrumvaldEnemyIdleState.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GrumvaldEnemyReturnState, "GrumvaldEnemyReturnState", game::GrumvaldEnemyState)

namespace game {

GrumvaldEnemyReturnState::GrumvaldEnemyReturnState(SneakPastEnemy& enemy) : GrumvaldEnemyState(enemy, kId)
{
    AddTransition(GrumvaldEnemyIdleState::kId);
}

GrumvaldEnemyReturnState::~GrumvaldEnemyReturnState() {}

void GrumvaldEnemyReturnState::OnEnter()
{
    PlayOwn("_Return");
}

void GrumvaldEnemyReturnState::OnUpdate(uint32_t)
{
    if (BodyEnded())
        m_pEnemy->SetState(GrumvaldEnemyIdleState::kId);
}

} // namespace game
