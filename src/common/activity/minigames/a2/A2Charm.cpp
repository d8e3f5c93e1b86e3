/*
 * Runs the sprite behind the archery charm and wisps. The constructor creates and registers its
 * animation and queues it; Queue places it at a random x at y 300 with a random look and sway
 * side, Float sets a fixed destination, and Update, while Floating, lifts it by m_rSpeed each
 * frame with a sideways wobble until it reaches the destination and requeues itself. Every method
 * checks for a missing animation, which happens when no data was given.
 */
#include "src/common/activity/minigames/a2/A2Charm.h"

#include <cstdio>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"

namespace game {

namespace {

constexpr uint32_t kA2CharmOrigin = hv::HashString("Origin");
constexpr uint32_t kA2CharmVanish = hv::HashString("Charm_Vanish");
constexpr uint32_t kCharmHotspot = hv::HashString("Hotspot0");

hv::AnimationEngine* CharmEngineOf(hv::ContextPool const* pool)
{
    if (pool == nullptr || pool->m_pAnimationContext == nullptr)
        return nullptr;
    return pool->m_pAnimationContext->m_pAnimationEngine;
}

} // namespace

A2Charm::A2Charm(hv::ContextPool& pool, hv::TileAnimData* data)
    : m_pContext(&pool), m_rSpeed(1), m_vDestination(), m_pAnimation(nullptr), m_eState(Queued), m_nSway(0)
{
    if (data == nullptr) {
        hv::AutomationPrintf("A2Charm: no animation data; the charm is not shown");
        return;
    }
    m_pAnimation = new hv::TileAnimation(data);
    if (hv::AnimationEngine* engine = CharmEngineOf(m_pContext))
        engine->AddAnimation(m_pAnimation);
    m_pAnimation->SetDepth(hv::Fixed(650));
    m_pAnimation->SetAnchor(kA2CharmOrigin);
    // This spot is replaced at once by Queue through the SetState call below.
    m_pAnimation->SetPosition(hv::Vector2(hv::Fixed(500), hv::Fixed(-99)));
    m_pAnimation->SetVisible(true);
    m_pAnimation->SetLoop(true);
    SetState(Queued);
}

A2Charm::~A2Charm()
{
    if (m_pAnimation == nullptr)
        return;
    if (hv::AnimationEngine* engine = CharmEngineOf(m_pContext))
        engine->RemoveAnimation(m_pAnimation);
    delete m_pAnimation;
}

// Queued and Floating run their step before the state is stored; Vanishing switches the animation
// to play once; Placed only records the state.
void A2Charm::SetState(State s)
{
    switch (s) {
    case Queued:
        Queue();
        m_eState = Queued;
        break;
    case Floating:
        Float();
        m_eState = Floating;
        break;
    case Vanishing:
        m_eState = Vanishing;
        if (m_pAnimation != nullptr) {
            m_pAnimation->SetLoop(false);
            m_pAnimation->Play(kA2CharmVanish, 0);
        }
        break;
    case Placed:
        m_eState = Placed;
        break;
    default:
        break;
    }
}

void A2Charm::Update(uint32_t /*dt*/)
{
    if (m_eState == Floating)
        MoveToDestination();
}

hv::Vector3 A2Charm::GetPosition() const
{
    return m_pAnimation != nullptr ? m_pAnimation->GetPosition() : hv::Vector3();
}

void A2Charm::SetPosition(hv::Vector2 position)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetPosition(position);
}

void A2Charm::PlayAnim(uint32_t sequence)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(sequence, 0);
}

void A2Charm::Queue()
{
    // Drawn in this order, so a seeded run places and dresses the charm alike.
    hv::Fixed const x = hv::Fixed(220) + hv::Fixed(static_cast<int32_t>(hv::GameHost::GetRandomU32(80)));
    // Looks are named Charm plus the number drawn, so the data needs a sequence for each value
    // this draw can return.
    uint32_t const look = hv::GameHost::GetRandomU32(5);
    char name[32];
    std::snprintf(name, sizeof name, "Charm%d", static_cast<int>(look));
    if (m_pAnimation != nullptr) {
        m_pAnimation->SetPosition(hv::Vector2(x, hv::Fixed(300)));
        m_pAnimation->Play(hv::HashString(name), 0);
        m_pAnimation->SetLoop(true);
    }
    m_nSway = hv::GameHost::GetRandomU32(2);
}

void A2Charm::Float()
{
    SetDestination(hv::Vector2(hv::Fixed(220), hv::Fixed(-20)));
}

void A2Charm::MoveToDestination()
{
    hv::Vector3 const p = GetPosition();
    if (m_vDestination.y >= p.y) {
        SetState(Queued);
        return;
    }
    // Worked example: at y 300 with speed 1 the charm moves to 299 and its x shifts by sin(299)
    // times a fixed factor, negated for the other sway; the rise ends once y has come down to the
    // destination's -20 or less.
    hv::Fixed const y = p.y - m_rSpeed;
    hv::Fixed s = hv::sin(y);
    if (m_nSway != 0)
        s = -s;
    hv::Fixed const x = p.x + s * hv::Fixed::FromRaw(0x8000);
    SetPosition(hv::Vector2(x, y));
}

void A2Charm::Fall()
{
    hv::Vector3 const p = GetPosition();
    // Worked example: from y 275 a call moves it to 285; the next call finds 285 not below 281 and
    // requeues, so the last drop can pass 281.
    if (p.y < hv::Fixed(281))
        SetPosition(hv::Vector2(p.x, p.y + hv::Fixed(10)));
    else
        SetState(Queued);
}

hv::Rectangle A2Charm::GetHotspot() const
{
    if (m_pAnimation == nullptr)
        return hv::Rectangle();
    return m_pAnimation->GetRect(kCharmHotspot, -1, hv::TileAnimation::CurrentSequence);
}

} // namespace game
