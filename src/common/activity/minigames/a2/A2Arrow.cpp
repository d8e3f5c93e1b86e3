/*
 * Drives the archery arrow through a shot and its flight. Ready stores where the pull starts; Aim
 * turns the arrow toward the stylus, slides it back along its own direction by the capped pull
 * and, with the Guide setting on, lays the guide dots along the predicted path; Fire turns the
 * pull into a capped velocity. In flight PostPhysics moves the animation one velocity step, turns
 * it along its path, caps its speed and adds gravity as a force on the particle.
 */
#include "src/common/activity/minigames/a2/A2Arrow.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::A2Arrow, "A2Arrow", hv::Entity)

namespace game {

namespace {

constexpr uint32_t kArrowPool = hv::HashString("Arrow");
constexpr uint32_t kArrowGroundPool = hv::HashString("Ground");
constexpr uint32_t kArrowOrigin = hv::HashString("Origin");
constexpr uint32_t kArrowTip = hv::HashString("Tip");
constexpr uint32_t kArrowIdle = hv::HashString("Idle");
constexpr uint32_t kArrowCollision = hv::HashString("Collision");
// Radians to degrees as the aim has always turned them.
hv::Fixed const kArrowDegrees = hv::Fixed::FromRaw(0x394BBB);
hv::Fixed const kArrowQuarterTurn(90);
hv::Fixed const kArrowAimLimit(70);
hv::Fixed const kArrowHalf = hv::Fixed::FromRaw(0x8000);
hv::Fixed const kArrowGuideStep(4);
// The guide plots every fourth frame: four frames of per-frame gravity g change each gap by 4 x 4
// = 16 g, which this squared step supplies.
hv::Fixed const kArrowGuideStepSquared(16);
// Dots wait here until the first Aim places them.
hv::Vector2 const kArrowOutOfSight(hv::Fixed(-99), hv::Fixed(-99));

// Null when the context, its physics context or its pool map is missing, so callers can skip the
// pool.
hv::CollisionPool* ArrowPoolOf(hv::ContextPool const* context, uint32_t id)
{
    if (context == nullptr || context->m_pPhysicsContext == nullptr ||
        context->m_pPhysicsContext->m_pCollisionPoolMap == nullptr)
        return nullptr;
    return context->m_pPhysicsContext->m_pCollisionPoolMap->GetPool(id);
}

bool ArrowSetting(char const* name)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(name);
}

// -1 for a negative value, +1 for zero or above.
int ArrowSign(hv::Fixed v)
{
    return v < hv::Fixed(0) ? -1 : 1;
}

hv::Vector2 ArrowUnit(hv::Vector2 v)
{
    hv::Vector2 u;
    v.safeNormalize(u);
    return u;
}

} // namespace

// m_ReleaseSound takes its name from m_Sfx, which the header declares first and so is built first.
A2Arrow::A2Arrow(hv::ContextPool& pool, hv::TileAnimData* data)
    : hv::Character(pool, data), m_pContext(&pool), m_pGuideDots(),
      m_vGravity(hv::Fixed(0), hv::Fixed::FromRaw(0x4CCC), hv::Fixed(0)), m_rMaxSpeed(15), m_rVelocityScale(1),
      m_rMaxPull(15), m_rPullDivisor(4), m_bHitTarget(false), m_bHitGround(false), m_bShowGuide(false),
      m_rPullStrength(0), m_ReleaseSound(m_Sfx.ArrowReleased, true)
{
    if (hv::TileAnimation* anim = Anim()) {
        anim->SetAnchor(kArrowOrigin);
        anim->SetAnchorEnabled(true);
        anim->Hold(kArrowIdle, 0, anim->GetHFlip(), anim->GetVFlip());
        anim->SetVisible(true);
    } else {
        hv::AutomationPrintf("A2Arrow: no animation; the arrow is not shown");
    }

    hv::AnimationContext* animation = pool.m_pAnimationContext;
    hv::TileAnimData* guide = nullptr;
    if (animation != nullptr && animation->m_pAnimDataMap != nullptr)
        guide = animation->m_pAnimDataMap->GetAnimData("A2_Guide");
    // Without the guide data every dot stays null, and each later loop over the dots skips null
    // entries.
    if (guide == nullptr) {
        hv::AutomationPrintf("A2Arrow: no \"A2_Guide\"; the guide is not shown");
    } else {
        for (hv::TileAnimation*& dot : m_pGuideDots) {
            dot = new hv::TileAnimation(guide);
            if (animation->m_pAnimationEngine != nullptr)
                animation->m_pAnimationEngine->AddAnimation(dot);
            dot->SetDepth(hv::Fixed(675));
            dot->SetAnchor(kArrowOrigin);
            dot->SetPosition(kArrowOutOfSight);
            dot->Hold(kArrowIdle, 0, dot->GetHFlip(), dot->GetVFlip());
            dot->SetVisible(true);
        }
    }
    // Read once here; changing the setting later does not affect this arrow.
    m_bShowGuide = ArrowSetting("Guide");
}

A2Arrow::~A2Arrow()
{
    // The hull leaves the pool while this class can still reach it.
    Enable(false);
    hv::AnimationContext* animation = m_pContext->m_pAnimationContext;
    for (hv::TileAnimation*& dot : m_pGuideDots) {
        if (dot == nullptr)
            continue;
        if (animation != nullptr && animation->m_pAnimationEngine != nullptr)
            animation->m_pAnimationEngine->RemoveAnimation(dot);
        delete dot;
        dot = nullptr;
    }
}

void A2Arrow::Init()
{
    SetCollider(kArrowCollision);
    SetDepth(hv::Fixed(400));
    SetCollidable(true);
    hv::Character::Init();
}

void A2Arrow::Update(uint32_t /*dt*/) {}

void A2Arrow::PrePhysics()
{
    hv::Character::PrePhysics();
}

// A missing pool is logged and the base class still adds the particle.
void A2Arrow::AddToPhysicsEngine()
{
    if (hv::CollisionPool* pool = ArrowPoolOf(m_pContext, kArrowPool))
        pool->addHull(GetCollisionHull());
    else
        hv::AutomationPrintf("A2Arrow: no collision pool \"Arrow\"; the arrow's hull is not added");
    hv::Character::AddToPhysicsEngine();
}

void A2Arrow::RemoveFromPhysicsEngine()
{
    if (hv::CollisionPool* pool = ArrowPoolOf(m_pContext, kArrowPool))
        pool->removeHull(GetCollisionHull());
    hv::Character::RemoveFromPhysicsEngine();
}

hv::Vector3 A2Arrow::GetPosition()
{
    return hv::Character::GetPosition();
}

hv::Vector3 A2Arrow::GetVelocity()
{
    return hv::Character::GetVelocity();
}

void A2Arrow::SetVelocity(hv::Vector2 velocity)
{
    hv::Character::SetVelocity(velocity);
}

void A2Arrow::InitializePhysics()
{
    hv::Character::InitializePhysics();
}

void A2Arrow::AddToAnimationEngine()
{
    hv::Character::AddToAnimationEngine();
}

void A2Arrow::RemoveFromAnimationEngine()
{
    hv::Character::RemoveFromAnimationEngine();
}

void A2Arrow::SetPosition(hv::Vector2 position)
{
    hv::Character::SetPosition(position);
}

void A2Arrow::SetAnchor(uint32_t pointSeries)
{
    if (hv::TileAnimation* anim = Anim())
        anim->SetAnchor(pointSeries);
}

void A2Arrow::SetRotation(hv::Fixed degrees)
{
    if (hv::TileAnimation* anim = Anim())
        anim->SetZRotation(degrees);
}

hv::Fixed A2Arrow::GetRotation()
{
    hv::TileAnimation* anim = Anim();
    return anim != nullptr ? anim->GetZRotation() : hv::Fixed(0);
}

hv::Vector3 A2Arrow::GetPoint(uint32_t pointSeries)
{
    hv::TileAnimation* anim = Anim();
    if (anim == nullptr)
        return hv::Vector3();
    return anim->GetPoint(pointSeries, -1, hv::TileAnimation::CurrentSequence);
}

hv::Vector2 A2Arrow::GetTip()
{
    hv::Vector3 const tip = GetPoint(kArrowTip);
    return hv::Vector2(tip.x, tip.y);
}

hv::Rectangle A2Arrow::GetHotSpot()
{
    hv::TileAnimation* anim = Anim();
    if (anim == nullptr)
        return hv::Rectangle();
    return anim->GetRect(kArrowCollision, -1, hv::TileAnimation::CurrentSequence);
}

hv::Vector2 A2Arrow::Where()
{
    hv::Vector3 const p = GetPosition();
    return hv::Vector2(p.x, p.y);
}

// The velocity is negated so it feeds the same formula as Aim, whose stylus-minus-origin vector
// points back from the head; a flying arrow gets the rotation Aim would give for the same line.
void A2Arrow::TurnAlong(hv::Vector2 v)
{
    SetRotation(hv::atan2(-v.x, -v.y) * kArrowDegrees + kArrowQuarterTurn);
}

// Aim measures the pull from this start and PostPhysics tests against it; the current spot becomes
// the drawn position Fire shoots from.
void A2Arrow::Ready(hv::Vector2 pullStart)
{
    hv::AutomationPrintf("A2Arrow::Ready aiming from (%d, %d)", static_cast<int>(pullStart.x.GetRaw() >> 16),
                         static_cast<int>(pullStart.y.GetRaw() >> 16));
    m_vAimStart = pullStart;
    m_vDrawnPosition = Where();
    hv::StreamingSound pullBack(m_Sfx.BowPullBack, true);
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Play(&pullBack, eActivityClickCategory, true);
}

void A2Arrow::Aim(hv::Vector2 stylus)
{
    hv::Vector2 const d = stylus - m_vOrigin;
    hv::Fixed angle = hv::atan2(d.x, d.y) * kArrowDegrees + kArrowQuarterTurn;
    if (ArrowSetting("Invert Aim"))
        angle = angle * hv::Fixed(-1);
    // Inversion flips the sign before this check; an angle outside the window keeps the previous
    // rotation rather than clamping to the edge.
    if (angle >= -kArrowAimLimit && angle <= kArrowAimLimit)
        SetRotation(angle);

    // Worked example: with divisor 4, a stylus 40 pixels from the pull start gives a pull of 10
    // and the arrow sits 10 back from the origin; 80 pixels gives 20, which the cap below cuts to
    // 15.
    hv::Vector2 pull = (m_vAimStart - stylus) / m_rPullDivisor;
    // Read after the turn: the arrow moves back along where it now points.
    hv::Vector2 const u = ArrowUnit(GetTip() - Where());
    hv::Vector2 place = m_vOrigin - u * pull.magnitude();
    if (pull.magnitude() >= m_rMaxPull) {
        // The capped pull points along the arrow, not along the stylus drag.
        pull = u * m_rMaxPull;
        place = m_vOrigin - u * m_rMaxPull;
    }
    // Fire uses this length plus a half as the shot's speed before scaling.
    m_rPullStrength = pull.magnitude() + kArrowHalf;
    SetPosition(place);
    m_vDrawnPosition = Where();

    if (!m_bShowGuide)
        return;
    // The path sampled every four steps, from the pull itself.
    hv::Vector2 v = pull * m_rVelocityScale;
    if (v.magnitude() > m_rMaxSpeed)
        v = ArrowUnit(v) * m_rMaxSpeed;
    v *= kArrowGuideStep;
    hv::Vector2 const g(m_vGravity.x, m_vGravity.y);
    hv::Vector2 prev = GetTip();
    hv::Vector2 cur = prev + v;
    for (hv::TileAnimation* dot : m_pGuideDots) {
        if (dot == nullptr)
            continue;
        dot->SetVisible(true);
        dot->SetPosition(cur);
        dot->Hold(kArrowIdle, 0, dot->GetHFlip(), dot->GetVFlip());
        // Each gap equals the previous one plus 16 g, giving the parabola without keeping a
        // velocity.
        hv::Vector2 const next = cur * hv::Fixed(2) - prev + g * kArrowGuideStepSquared;
        prev = cur;
        cur = next;
    }
}

// The parameter is unused: the direction runs from the drawn position toward the origin.
void A2Arrow::Fire(hv::Vector2 /*ignored*/)
{
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Play(&m_ReleaseSound, eEffectCategory, false);
    hv::Vector2 dir;
    // With no pull the two points coincide, safeNormalize fails and Fire returns after the release
    // sound, leaving velocity, guide dots and pull strength as they were.
    if (!(m_vOrigin - m_vDrawnPosition).safeNormalize(dir))
        return;
    dir *= m_rPullStrength;
    SetVelocity(dir * m_rVelocityScale);
    hv::Vector3 const v3 = GetVelocity();
    hv::Vector2 v(v3.x, v3.y);
    if (v.magnitude() >= m_rMaxSpeed) {
        SetVelocity(ArrowUnit(v) * m_rMaxSpeed);
        hv::Vector3 const capped = GetVelocity();
        v = hv::Vector2(capped.x, capped.y);
    }
    hv::AutomationPrintf("A2Arrow::Fire Releasing arrow at velocity (%d, %d) in direction (%d, %d)",
                         static_cast<int>(v.x.GetRaw() >> 16), static_cast<int>(v.y.GetRaw() >> 16),
                         static_cast<int>(dir.x.GetRaw() >> 16), static_cast<int>(dir.y.GetRaw() >> 16));
    TurnAlong(v);
    for (hv::TileAnimation* dot : m_pGuideDots)
        if (dot != nullptr)
            dot->SetVisible(false);
    // Cleared so a Fire without a fresh Aim gives zero speed.
    m_rPullStrength = hv::Fixed(0);
}

void A2Arrow::PostPhysics()
{
    hv::Character::PostPhysics();
    // Once the target is hit only the base step runs; the arrow no longer moves itself.
    if (m_bHitTarget)
        return;
    hv::Vector2 const a = Where();
    hv::Vector3 const v3 = GetVelocity();
    hv::Vector2 const v(v3.x, v3.y);
    hv::Vector2 const n = a + v;
    // The arrow turns once its next place has passed the pull start on either axis.
    if (ArrowSign(m_vAimStart.x - n.x) != ArrowSign(v.x) || ArrowSign(m_vAimStart.y - n.y) != ArrowSign(v.y))
        TurnAlong(v);
    // The position below still uses this frame's uncapped v; only later frames get the capped
    // speed.
    if (v.magnitude() >= m_rMaxSpeed)
        SetVelocity(ArrowUnit(v) * m_rMaxSpeed);
    SetPosition(n);
    GetParticle().m_vForce += m_vGravity;
}

void A2Arrow::OnCollision(hv::CollisionInfo const& info)
{
    hv::CollisionPool const* ground = ArrowPoolOf(m_pContext, kArrowGroundPool);
    // Only a hit whose first pool is Ground counts, and the flag stays set after the first.
    if (ground != nullptr && info.m_pFirstPool == ground && !m_bHitGround)
        m_bHitGround = true;
}

void A2Arrow::StopSFX()
{
    if (m_ReleaseSound.IsPlaying())
        m_ReleaseSound.Stop();
}

} // namespace game
