/*
 * Gives every bear state its shared helpers, each reaching the bear through m_pEnemy. They fetch
 * its animation, build sequence names from its name, play them from frame 0 and check for the end.
 * The behaviour record stays all zeros until setBehaviour copies one in.
 */
#include "src/common/activity/adventure/interactables/GrumvaldEnemyState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GrumvaldEnemyState, "GrumvaldEnemyState", hv::StateBase)

namespace game {

GrumvaldEnemyState::GrumvaldEnemyState(SneakPastEnemy& enemy, uint32_t id)
    : hv::StateBase(enemy, id), m_pEnemy(&enemy), m_Behaviour{0, 0, 0, 0}
{
}

GrumvaldEnemyState::~GrumvaldEnemyState() {}

hv::TileAnimation* GrumvaldEnemyState::Body() const
{
    return m_pEnemy->GetTileAnimation();
}

std::string GrumvaldEnemyState::SequenceName(char const* suffix) const
{
    return m_pEnemy->GetEnemyName() + suffix;
}

void GrumvaldEnemyState::PlayOwn(char const* suffix)
{
    if (hv::TileAnimation* body = Body())
        body->Play(hv::HashString(SequenceName(suffix).c_str()), 0);
}

bool GrumvaldEnemyState::BodyEnded() const
{
    hv::TileAnimation* body = Body();
    // A bear without an animation never counts as ended, so states waiting on it stay where they
    // are.
    return body != nullptr && body->IsAnimEnded();
}

} // namespace game
