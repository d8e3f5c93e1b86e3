/*
 * Keeps an obstacle's physics box and its tile animation in step. SetPosition moves both, and
 * SetType sizes the box from the animation's hotspot. Place puts it at the right with the hit
 * cleared, and OnCollision marks the hit, turns collision off and plays the hit sequence. Remove
 * parks it and turns collision off. Of these, only Arm turns collision back on.
 */
#include "src/common/activity/minigames/a1/A1Obstacle.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"

namespace game {

namespace {

constexpr uint32_t kObstaclePool = hv::HashString("Obstacle");
constexpr uint32_t kObstacleOrigin = hv::HashString("Origin");
constexpr uint32_t kObstacleHotspot = hv::HashString("Hotspot0");
constexpr uint32_t kObstacleLog = hv::HashString("Log");
constexpr uint32_t kObstacleLogHit = hv::HashString("LogHit");
constexpr uint32_t kObstacleRock = hv::HashString("Rock");
constexpr uint32_t kObstacleRockHit = hv::HashString("RockHit");
// The spot used both at construction and by Remove.
hv::Vector3 const kObstacleParked(hv::Fixed(-200), hv::Fixed(210), hv::Fixed(0));

hv::AnimationEngine* ObstacleEngine(hv::ContextPool* pool)
{
    if (pool == nullptr || pool->m_pAnimationContext == nullptr)
        return nullptr;
    return pool->m_pAnimationContext->m_pAnimationEngine;
}

} // namespace

A1Obstacle::A1Obstacle(hv::ContextPool& pool, hv::TileAnimData* data)
    : hvfw::Volume(pool, kObstaclePool), m_pContextPool(&pool), m_eType(Log), m_pAnim(nullptr), m_bPlaced(0),
      m_bHit(0), m_bActive(1)
{
    // The box joins physics while the shown frame is the log's frame 0, but its size is set only
    // when SetType runs.
    AddToPhysicsEngineManually();
    m_pAnim = new hv::TileAnimation(data);
    if (hv::AnimationEngine* engine = ObstacleEngine(m_pContextPool))
        engine->AddAnimation(m_pAnim);
    m_pAnim->SetAnchor(kObstacleOrigin);
    m_pAnim->SetAnchorEnabled(true);
    m_pAnim->SetDepth(hv::Fixed(800));
    m_pAnim->SetPosition(hv::Vector2(kObstacleParked.x, kObstacleParked.y));
    m_pAnim->Hold(kObstacleLog, 0, m_pAnim->GetHFlip(), m_pAnim->GetVFlip());
    m_pAnim->SetVisible(true);
}

A1Obstacle::~A1Obstacle()
{
    RemoveFromPhysicsEngineManually();
    if (hv::AnimationEngine* engine = ObstacleEngine(m_pContextPool))
        engine->RemoveAnimation(m_pAnim);
    delete m_pAnim;
}

void A1Obstacle::SetType(ObstacleTypes t)
{
    m_eType = t;
    if (t == Log)
        m_pAnim->Play(kObstacleLog, 0);
    else if (t == Rock)
        m_pAnim->Play(kObstacleRock, 0);
    // Read after Play, so the rectangle comes from the new type's sequence. For example, a hotspot
    // from left 4 to right 36 gives a box 32 wide.
    hv::Rectangle const r = m_pAnim->GetRect(kObstacleHotspot, -1, hv::TileAnimation::CurrentSequence);
    SetWidth(r.right - r.left);
    SetHeight(r.bottom - r.top);
}

void A1Obstacle::Place(hv::Fixed offset)
{
    m_bHit = 0;
    hv::Vector3 const p = GetPosition();
    // Offset 50 gives x 650 at the old height. Collision and the active flag are left as they were
    // for the scene to re-arm.
    SetPosition(hv::Vector3(hv::Fixed(600) + offset, p.y, hv::Fixed(0)));
    m_bPlaced = 1;
}

void A1Obstacle::SetPosition(hv::Vector3 p)
{
    // The box always sits at z 0 whatever p carries, while the animation keeps its own depth.
    hvfw::Volume::SetPosition(hv::Vector3(p.x, p.y, hv::Fixed(0)));
    m_pAnim->SetPosition(hv::Vector2(p.x, p.y));
}

hv::Vector3 A1Obstacle::GetPosition()
{
    return m_pAnim->GetPosition();
}

void A1Obstacle::OnCollision(hv::CollisionInfo const&)
{
    // Collision goes off in the same call, so a placed obstacle reports a single hit until Arm
    // turns it back on.
    m_bHit = 1;
    GetHull().SetCollidable(false);
    m_bActive = 0;
    if (m_eType == Log)
        m_pAnim->Play(kObstacleLogHit, 0);
    else if (m_eType == Rock)
        m_pAnim->Play(kObstacleRockHit, 0);
}

void A1Obstacle::Remove()
{
    // Placed and active are cleared together, so the scene does not re-arm a parked obstacle.
    SetPosition(kObstacleParked);
    m_bActive = 0;
    m_bPlaced = 0;
    GetHull().SetCollidable(false);
}

void A1Obstacle::Arm()
{
    GetHull().SetCollidable(true);
    m_bActive = 1;
}

} // namespace game
