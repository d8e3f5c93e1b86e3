/*
 * Plays the bear's next warning on entry, keeping across entries a count of tells played and the
 * number of the next tell. When the count reaches the record's limit, it resets the count and
 * alerts instead. The update returns to idle once the tell ends.
 */
#include "src/common/activity/adventure/interactables/GrumvaldEnemyTellState.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyAlertState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyIdleState.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GrumvaldEnemyTellState, "GrumvaldEnemyTellState", game::GrumvaldEnemyState)

namespace game {

GrumvaldEnemyTellState::GrumvaldEnemyTellState(SneakPastEnemy& enemy)
    : GrumvaldEnemyState(enemy, kId), m_uTellsPlayed(0), m_uTellNumber(0)
{
    AddTransition(GrumvaldEnemyIdleState::kId);
    AddTransition(GrumvaldEnemyAlertState::kId);
}

GrumvaldEnemyTellState::~GrumvaldEnemyTellState() {}

void GrumvaldEnemyTellState::OnEnter()
{
    hv::TileAnimation* body = Body();
    if (body != nullptr)
        body->SetLoop(false);
    // With a limit of 2 the first two entries tell and the third alerts; with a limit of 0 the
    // first entry alerts.
    if (m_uTellsPlayed >= m_Behaviour.m_uTellsBeforeAlert) {
        m_uTellsPlayed = 0;
        m_pEnemy->SetState(GrumvaldEnemyAlertState::kId);
        return;
    }
    std::string name = SequenceName("_Tell") + std::to_string(m_uTellNumber);
    // Wrapping example: with only _Tell0 and _Tell1, number 2 falls back to _Tell0 and the number
    // then becomes 1.
    if (body != nullptr && !body->HasSequence(hv::HashString(name.c_str()))) {
        m_uTellNumber = 0;
        name = SequenceName("_Tell0");
        if (!body->HasSequence(hv::HashString(name.c_str())))
            name = SequenceName("_Tell");
    }
    ++m_uTellsPlayed;
    ++m_uTellNumber;
    if (body != nullptr)
        body->Play(hv::HashString(name.c_str()), 0);
}

void GrumvaldEnemyTellState::OnUpdate(uint32_t)
{
    if (BodyEnded())
        m_pEnemy->SetState(GrumvaldEnemyIdleState::kId);
}

} // namespace game
