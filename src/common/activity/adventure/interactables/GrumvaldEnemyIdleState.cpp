/*
 * Runs the bear's idle state. On entry the body loops its "_Idle" sequence and a stopwatch
 * restarts. Each update then takes one of two paths. A reactive bear tests the heroine's collision
 * box against its hit box and alerts on contact. A timed bear advances the stopwatch, stops the
 * loop once the idle time has passed and tells when the animation ends.
 */
#include "src/common/activity/adventure/interactables/GrumvaldEnemyIdleState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/Rectangle.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyAlertState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyTellState.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GrumvaldEnemyIdleState, "GrumvaldEnemyIdleState", game::GrumvaldEnemyState)

namespace game {

namespace {

constexpr uint32_t kBearHitBox = hv::HashString("HitBox");
constexpr uint32_t kBearHeroineCollision = hv::HashString("Collision");

} // namespace

GrumvaldEnemyIdleState::GrumvaldEnemyIdleState(SneakPastEnemy& enemy) : GrumvaldEnemyState(enemy, kId), m_IdleWatch()
{
    AddTransition(GrumvaldEnemyTellState::kId);
}

GrumvaldEnemyIdleState::~GrumvaldEnemyIdleState() {}

void GrumvaldEnemyIdleState::OnEnter()
{
    if (hv::TileAnimation* body = Body())
        body->SetLoop(true);
    PlayOwn("_Idle");
    // From zero on every entry, whether or not it ran before.
    m_IdleWatch = hv::StopWatch();
    m_IdleWatch.Start();
}

void GrumvaldEnemyIdleState::OnUpdate(uint32_t dt)
{
    hv::TileAnimation* body = Body();
    if (m_Behaviour.m_bReactive) {
        AdventureWalker* heroine = m_pEnemy->GetHeroine();
        hv::TileAnimation* her = heroine != nullptr ? heroine->GetTileAnimation() : nullptr;
        // Without either animation there is nothing to test, and the bear stays idle this frame.
        if (her == nullptr || body == nullptr)
            return;
        hv::Rectangle const h = her->GetRect(kBearHeroineCollision, -1, hv::TileAnimation::CurrentSequence);
        hv::Rectangle const b = body->GetRect(kBearHitBox, -1, hv::TileAnimation::CurrentSequence);
        // Edges count as contact: a heroine box ending at x 20 and a hit box starting at x 20
        // overlap.
        if (h.right >= b.left && h.left <= b.right && h.bottom >= b.top && h.top <= b.bottom) {
            body->SetLoop(false);
            m_pEnemy->SetState(GrumvaldEnemyAlertState::kId);
        }
        return;
    }
    m_IdleWatch.Update(dt);
    // Only the loop is cleared here, so the pass in progress still plays out; BodyEnded becomes
    // true once that pass ends, which can be well after m_uIdleTime.
    if (m_Behaviour.m_uIdleTime <= m_IdleWatch.GetElapsedMs() && body != nullptr)
        body->SetLoop(false);
    if (BodyEnded())
        m_pEnemy->SetState(GrumvaldEnemyTellState::kId);
}

} // namespace game
