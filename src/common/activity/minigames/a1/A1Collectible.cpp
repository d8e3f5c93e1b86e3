/*
 * Moves one ride pickup through its states and owns its tile animation, which the constructor
 * creates and registers with the pool's animation engine and the destructor unregisters and
 * deletes. SetState runs an entry operation and then stores the state. Queue parks the pickup at x
 * 600 at a random height, Float picks a destination at x -20 at another random height, and Lock
 * keeps the current spot. Update moves a floating pickup along the line to its destination and a
 * locked one straight left, and either kind goes back to Queue at its left end.
 */
#include "src/common/activity/minigames/a1/A1Collectible.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"

namespace game {

namespace {

constexpr uint32_t kPickupOrigin = hv::HashString("Origin");
constexpr uint32_t kPickupHotspot = hv::HashString("Hotspot0");
hv::Fixed const kPickupLeftEdge(-20);

// Null when the pool has no animation context, so the constructor and destructor then skip the
// engine and only own the animation.
hv::AnimationEngine* PickupEngine(hv::ContextPool* pool)
{
    if (pool == nullptr || pool->m_pAnimationContext == nullptr)
        return nullptr;
    return pool->m_pAnimationContext->m_pAnimationEngine;
}

// 80 plus a fresh GetRandomU32(45) draw at each call, so Queue and Float each pick their own
// height.
hv::Fixed PickupHeight()
{
    return hv::Fixed(80 + static_cast<int32_t>(hv::GameHost::GetRandomU32(45)));
}

} // namespace

A1Collectible::A1Collectible(hv::ContextPool& pool, hv::TileAnimData* data)
    : m_pContextPool(&pool), m_rSpeed(0), m_Destination(), m_pAnim(nullptr), m_eState(State::Queue)
{
    m_pAnim = new hv::TileAnimation(data);
    if (hv::AnimationEngine* engine = PickupEngine(m_pContextPool))
        engine->AddAnimation(m_pAnim);
    m_pAnim->SetDepth(hv::Fixed(600));
    m_pAnim->SetAnchor(kPickupOrigin);
    m_pAnim->SetPosition(hv::Vector2(hv::Fixed(500), hv::Fixed(-99)));
    m_pAnim->SetVisible(true);
    m_pAnim->SetLoop(true);
    // Replaces the start position (500, -99) set above with the parked spot at x 600 and a random
    // height.
    SetState(State::Queue);
}

A1Collectible::~A1Collectible()
{
    if (hv::AnimationEngine* engine = PickupEngine(m_pContextPool))
        engine->RemoveAnimation(m_pAnim);
    delete m_pAnim;
}

void A1Collectible::SetState(State s)
{
    switch (s) {
    case State::Queue:
        Queue();
        m_eState = State::Queue;
        break;
    case State::Float:
        Float();
        m_eState = State::Float;
        break;
    // Collect stores no state of its own: it goes through SetState(Queue), which stores Queue.
    case State::Collect:
        Collect();
        break;
    case State::Lock:
        Lock();
        m_eState = State::Lock;
        break;
    default:
        break;
    }
}

void A1Collectible::Queue()
{
    m_pAnim->SetPosition(hv::Vector2(hv::Fixed(600), PickupHeight()));
}

void A1Collectible::Float()
{
    m_Destination = hv::Vector2(kPickupLeftEdge, PickupHeight());
}

void A1Collectible::Collect()
{
    SetState(State::Queue);
}

void A1Collectible::Lock()
{
}

// A Float pickup follows its line, and MoveToDestination may switch it to Queue. A Lock pickup
// slides left by m_rSpeed: at x 10 with speed 30 it reaches -20 and is parked, while at x 60 it
// moves to 30. A Queue pickup does not move.
void A1Collectible::Update(unsigned long)
{
    if (m_eState == State::Float)
        MoveToDestination();
    if (m_eState != State::Lock)
        return;
    hv::Vector3 const p = m_pAnim->GetPosition();
    hv::Fixed const x = p.x - m_rSpeed;
    if (x <= kPickupLeftEdge)
        SetState(State::Queue);
    else
        m_pAnim->SetPosition(hv::Vector3(x, p.y, p.z));
}

// Steps x left by m_rSpeed and y along the straight line to m_Destination. For example, from (600,
// 100) toward (-20, 90) at speed 5, dx is -620, x becomes 595 and y becomes about 99.92.
void A1Collectible::MoveToDestination()
{
    hv::Vector3 const p = m_pAnim->GetPosition();
    hv::Fixed const dx = m_Destination.x - p.x;
    hv::Fixed const dy = m_Destination.y - p.y;
    if (dx >= hv::Fixed(0)) {
        m_pAnim->SetPosition(p);
        return;
    }
    // Only while the destination lies more than one full step to the left. Otherwise the pickup is
    // parked again rather than placed exactly on its destination.
    if (m_Destination.x < p.x - m_rSpeed) {
        hv::Fixed const x = p.x - m_rSpeed;
        // The slope from where the pickup is now keeps it on the line to the end point.
        hv::Fixed const slope = dy / dx;
        hv::Fixed const y = p.y + (x - p.x) * slope;
        m_pAnim->SetPosition(hv::Vector3(x, y, p.z));
        return;
    }
    SetState(State::Queue);
}

void A1Collectible::SetSpeed(hv::Fixed v)
{
    if (m_eState == State::Lock) {
        m_rSpeed = v;
        return;
    }
    // Off the ground each pickup gets a small random extra in tenths. For example, v 3 with a draw
    // of 4 gives 3.4, and a new draw is made at every call.
    hv::Fixed const k(static_cast<int32_t>(hv::GameHost::GetRandomU32(10)));
    m_rSpeed = v + k / hv::Fixed(10);
}

void A1Collectible::SetPosition(hv::Vector2 p)
{
    m_pAnim->SetPosition(p);
}

hv::Vector3 A1Collectible::GetPosition() const
{
    return m_pAnim->GetPosition();
}

void A1Collectible::ShiftXPos(hv::Fixed dx)
{
    hv::Vector3 p = m_pAnim->GetPosition();
    p.x += dx;
    m_pAnim->SetPosition(p);
}

void A1Collectible::ShiftYPos(hv::Fixed dy)
{
    hv::Vector3 p = m_pAnim->GetPosition();
    p.y += dy;
    m_pAnim->SetPosition(p);
}

hv::Rectangle A1Collectible::GetHotspot() const
{
    return m_pAnim->GetRect(kPickupHotspot, -1, hv::TileAnimation::CurrentSequence);
}

void A1Collectible::PlayAnim(unsigned long seq)
{
    m_pAnim->Play(static_cast<uint32_t>(seq), 0);
}

} // namespace game
