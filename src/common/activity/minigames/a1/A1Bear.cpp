/*
 * Drives the runner of the A1 activity: a Character whose speed and animation changes are mostly
 * queued on its own sequencer and run by Update. StartRunning and Recover ramp m_rSpeed toward the
 * default speed in tenths, Stumble drains it in thirds, and SetState sends each state to the
 * method that queues its steps. Ground contact settles a landing; obstacle contact starts a
 * stumble, pausing the scene's timer outside the demonstration, and Recover resumes it. A jump is
 * refused until a ramp's final step has allowed it.
 */
#include "src/common/activity/minigames/a1/A1Bear.h"

#include <boost/bind/bind.hpp>

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::A1Bear, "A1Bear", hv::Entity)

namespace game {

// The fraction added on each speed-up: IncreaseSpeed scales it by the default speed,
// CalcMidairSpeedIncrease by the current speed, and both multiply playback speed by one plus it.
hv::Fixed const PercentSpeedIncrease = hv::Fixed::FromRaw(3276);

namespace {

// Pool ids that OnCollision compares by pool pointer; the bear's own hull lives in the Bear pool.
constexpr uint32_t kBearOwnPool = hv::HashString("Bear");
constexpr uint32_t kBearGroundPool = hv::HashString("Ground");
constexpr uint32_t kBearObstaclePool = hv::HashString("Obstacle");
constexpr uint32_t kBearOrigin = hv::HashString("Origin");
constexpr uint32_t kBearCollision = hv::HashString("Collision");
constexpr uint32_t kBearIdle = hv::HashString("Idle");
constexpr uint32_t kBearStartRunning = hv::HashString("StartRunning");
constexpr uint32_t kBearRunning = hv::HashString("Running");
constexpr uint32_t kBearJump = hv::HashString("Jump");
constexpr uint32_t kBearStumble = hv::HashString("Stumble");
constexpr uint32_t kBearRecover = hv::HashString("Recover");
// 1.1 as the ramp has it: each step from a standstill speeds the animation up.
hv::Fixed const kBearRampFrameRate = hv::Fixed::FromRaw(72089);
// The horizontal speed set by Leave; the vertical part of the velocity is kept.
hv::Fixed const kBearLeaveSpeed(18);
// The demonstration's question-manager state.
constexpr uint32_t kBearDemonstration = 2;

// Steps that call a member with one stored argument when the sequencer reaches them, not when they
// are queued.
typedef hvfw::ClassFuncSeqItemWithParam<hv::Fixed> BearSpeedStep;
typedef hvfw::ClassFuncSeqItemWithParam<bool> BearFlagStep;
typedef hvfw::ClassFuncSeqItemWithParam<A1Bear::State> BearStateStep;

// Null when the context has no physics or no pool map, which callers treat as no pool: nothing is
// added or removed, and no collision matches.
hv::CollisionPool* BearPoolOf(hv::ContextPool const& context, uint32_t id)
{
    hv::PhysicsContext const* physics = context.m_pPhysicsContext;
    if (physics == nullptr || physics->m_pCollisionPoolMap == nullptr)
        return nullptr;
    return physics->m_pCollisionPoolMap->GetPool(id);
}

} // namespace

// Speed starts at 0 in eIdle; the default speed arrives as an integer and becomes a whole-number
// Fixed.
A1Bear::A1Bear(hv::ContextPool& pool, hv::TileAnimData* data, A1Scene* scene, uint32_t defaultSpeed)
    : hv::Character(pool, data), m_pScene(scene), m_rSpeed(0), m_eState(eIdle), m_bOnGround(0),
      m_bHasStartedRunning(0), m_bCanJump(0), m_bIdle(1), m_uMidairWispCount(0), m_rSpeedFactor(1),
      m_rBearDefaultSpeed(static_cast<int32_t>(defaultSpeed))
{
    hv::TileAnimation* anim = Anim();
    if (anim == nullptr) {
        // Without an animation the start position and idle hold are skipped too; later methods
        // check Anim() for null.
        hv::AutomationPrintf("A1Bear: no animation; the runner is not shown");
        return;
    }
    anim->SetAnchor(kBearOrigin);
    anim->SetAnchorEnabled(true);
    hv::Character::SetPosition(hv::Vector2(hv::Fixed(105), hv::Fixed(185)));
    anim->Hold(kBearIdle, 0, anim->GetHFlip(), anim->GetVFlip());
    anim->SetVisible(true);
    anim->SetLoop(true);
}

A1Bear::~A1Bear()
{
    // The hull leaves the pool while this class can still reach it.
    Enable(false);
    // Pending steps point at this bear and its animation, so they are dropped before it goes.
    m_Sequencer.Empty();
}

void A1Bear::Init()
{
    SetCollider(kBearCollision);
    SetDepth(hv::Fixed(700));
    SetCollidable(true);
    hv::Character::Init();
    if (hv::TileAnimation* anim = Anim())
        anim->Play(kBearIdle, 0);
}

void A1Bear::Update(uint32_t dt)
{
    // Queued steps run here, in order, as time passes; nothing queued happens without Update.
    m_Sequencer.Update(dt);
}

void A1Bear::PrePhysics()
{
    hv::Character::PrePhysics();
}

void A1Bear::PostPhysics()
{
    hv::Character::PostPhysics();
}

void A1Bear::AddToPhysicsEngine()
{
    // The hull joins the Bear pool as well as whatever the base registers, and
    // RemoveFromPhysicsEngine takes it out the same way.
    if (hv::CollisionPool* pool = BearPoolOf(GetContextPool(), kBearOwnPool))
        pool->addHull(GetCollisionHull());
    hv::Character::AddToPhysicsEngine();
}

void A1Bear::RemoveFromPhysicsEngine()
{
    if (hv::CollisionPool* pool = BearPoolOf(GetContextPool(), kBearOwnPool))
        pool->removeHull(GetCollisionHull());
    hv::Character::RemoveFromPhysicsEngine();
}

hv::Vector3 A1Bear::GetPosition()
{
    return hv::Character::GetPosition();
}

void A1Bear::SetPosition(hv::Vector2 position)
{
    hv::Character::SetPosition(position);
}

void A1Bear::InitializePhysics()
{
    hv::Character::InitializePhysics();
}

void A1Bear::AddToAnimationEngine()
{
    hv::Character::AddToAnimationEngine();
}

void A1Bear::RemoveFromAnimationEngine()
{
    hv::Character::RemoveFromAnimationEngine();
}

uint32_t A1Bear::RoundState() const
{
    // Gives 0 without a scene, which never equals the demonstration state.
    return m_pScene != nullptr ? static_cast<uint32_t>(m_pScene->GetQuestionManager().GetState()) : 0;
}

void A1Bear::QueueLoop(bool loop)
{
    if (hv::TileAnimation* anim = Anim())
        m_Sequencer.AppendItem(new BearFlagStep(&hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>,
                                            anim, loop));
}

void A1Bear::QueueState(State s)
{
    // SetState runs later from the queue; m_eState changes only then.
    m_Sequencer.AppendItem(new BearStateStep(&hvfw::ClassFuncWithParam<A1Bear, State, &A1Bear::SetState>, this, s));
}

void A1Bear::QueueWaitForAnimation()
{
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(Anim()));
}

void A1Bear::SetState(State s)
{
    switch (s) {
    case eIdle:
        EnterIdle();
        break;
    case eJump:
        Jump();
        break;
    case eFall:
        Fall();
        break;
    case eLand:
        Land();
        break;
    case eStumble:
        Stumble();
        break;
    case eRecover:
        Recover();
        break;
    case eLeave:
        Leave();
        break;
    default:
        break;
    }
    // The state is stored after its handler, so handlers still see the previous state: from eJump,
    // Stumble sets eFall in passing and the call ends with eStumble.
    m_eState = s;
}

void A1Bear::EnterIdle()
{
    hv::AutomationPrintf("***********A1Bear::SetState***********");
    hv::AutomationPrintf("Idle state\n");
    m_bIdle = 1;
    hv::TileAnimation* anim = Anim();
    if (anim != nullptr)
        anim->SetFramesPerSecond(hv::TileAnimation::GetDefaultFramesPerSecond() * hv::Fixed(2));
    hv::AutomationPrintf("m_bHasStartedRunning = %i", static_cast<int>(m_bHasStartedRunning));
    // Once a run has started, idle keeps playing Running; before that, whatever sequence plays
    // stays.
    if (m_bHasStartedRunning != 0) {
        hv::AutomationPrintf("Running animation in idle state\n");
        if (anim != nullptr)
            anim->Play(kBearRunning, 0);
    }
}

void A1Bear::StartRunning(bool runningFromStopped)
{
    hv::AutomationPrintf("***********A1Bear::StartRunning***********");
    hv::AutomationPrintf("m_bHasStartedRunning = %i\n", static_cast<int>(m_bHasStartedRunning));
    // Later calls do nothing until OnCollision clears the flag on an obstacle.
    if (m_bHasStartedRunning != 0)
        return;
    m_bHasStartedRunning = 1;
    hv::AutomationPrintf("runningFromStopped = %i\n", runningFromStopped ? 1 : 0);
    hv::TileAnimation* anim = Anim();
    // From a standstill the non-looping StartRunning sequence plays out before Running is queued;
    // with false the sequence is left as it is.
    if (runningFromStopped && anim != nullptr) {
        anim->SetLoop(false);
        anim->SetFramesPerSecond(hv::TileAnimation::GetDefaultFramesPerSecond());
        anim->Play(kBearStartRunning, 0);
        hv::AutomationPrintf("StartRunning Anim Play\n");
        QueueWaitForAnimation();
        m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, kBearRunning, 0, true));
        hv::AutomationPrintf("Running Anim Play\n");
    }
    hv::AutomationPrintf("Bear::StartRunning m_rBearDefaultSpeed = %i\n", static_cast<int>(m_rBearDefaultSpeed.GetRaw()));
    hv::Fixed r = m_rSpeed;
    // Example: a default of 40 gives step 4; from speed 0 ten AddToSpeed(4) steps are queued, r
    // going 4, 8 up to 40. From speed 38 one step is queued, ending at 42.
    hv::Fixed const step = m_rBearDefaultSpeed / hv::Fixed(10);
    // A step of nothing would never reach the speed.
    while (step > hv::Fixed(0) && m_rBearDefaultSpeed > r) {
        m_Sequencer.AppendItem(new BearSpeedStep(&hvfw::ClassFuncWithParam<A1Bear, hv::Fixed, &A1Bear::AddToSpeed>, this, step));
        if (runningFromStopped && anim != nullptr)
            anim->SetFramesPerSecond(anim->GetFramesPerSecond() * kBearRampFrameRate);
        r += step;
        hv::AutomationPrintf("AddingSpeed = %i\n", static_cast<int>(step.GetRaw()));
        if (runningFromStopped)
            hv::AutomationPrintf("m_rSpeed = %i\n", static_cast<int>(m_rSpeed.GetRaw()));
    }
    QueueLoop(true);
    // Jumping is allowed only after every speed step and the loop step have run.
    m_Sequencer.AppendItem(new BearFlagStep(&hvfw::ClassFuncWithParam<A1Bear, bool, &A1Bear::SetCanJump>, this, true));
}

void A1Bear::Jump()
{
    if (m_bCanJump == 0)
        return;
    // Dropping pending steps leaves the speed where it is when the jump starts.
    m_Sequencer.Empty();
    hv::TileAnimation* anim = Anim();
    if (anim != nullptr) {
        anim->SetLoop(false);
        anim->Play(kBearJump, 0);
        anim->SetFramesPerSecond(hv::TileAnimation::GetDefaultFramesPerSecond());
    }
    hv::AutomationPrintf("Jump at speed %2f", m_rSpeed.ToDouble());
    m_bOnGround = 0;
    // Land is the only step queued, so it runs on the next update; its sound plays then, and its
    // wait holds the return to idle until the jump sequence ends.
    QueueState(eLand);
}

void A1Bear::Fall()
{
    hv::AutomationPrintf("Fall");
}

void A1Bear::Land()
{
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound landing(m_Sfx.m_sBearLanding, true);
        sounds->Play(&landing, eEffectCategory, true);
    }
    QueueWaitForAnimation();
    QueueLoop(true);
    QueueState(eIdle);
}

void A1Bear::Stumble()
{
    // Pending ramp or landing steps are dropped so none of them runs during the stumble.
    m_Sequencer.Empty();
    hv::TileAnimation* anim = Anim();
    if (anim != nullptr)
        anim->SetLoop(false);
    // A stumble in mid-jump first stops the bear's motion.
    if (m_eState == eJump) {
        KillVelocity();
        SetState(eFall);
    }
    if (anim != nullptr)
        anim->SetPlaybackSpeed(hv::Fixed(1));
    if (m_pScene != nullptr)
        m_pScene->ResetSpeed();

    hv::Fixed r = m_rSpeed;
    // Example: default 30 at speed 30 gives third 10 and twoThirds 20, so three SubFromSpeed(10)
    // steps are queued, with a wait of 5 after the first only (r 30 exceeds 20; r 20 and 10 do
    // not).
    hv::Fixed const third = m_rBearDefaultSpeed / hv::Fixed(3);
    hv::Fixed const twoThirds = (m_rBearDefaultSpeed * hv::Fixed(2)) / hv::Fixed(3);
    while (third > hv::Fixed(0) && r > hv::Fixed(0)) {
        m_Sequencer.AppendItem(
            new BearSpeedStep(&hvfw::ClassFuncWithParam<A1Bear, hv::Fixed, &A1Bear::SubFromSpeed>, this, third));
        if (r > twoThirds)
            m_Sequencer.AppendItem(new hvfw::WaitSeqItem(5));
        r -= third;
    }
    // The Stumble sequence starts now while the speed drains through the queue; the obstacle
    // sound, the wait on the animation and eRecover come after the drain.
    if (anim != nullptr)
        anim->Play(kBearStumble, 0);
    m_Sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(m_Sfx.m_sMumObstacle.c_str(), eEffectCategory, 1, false, 100));
    QueueWaitForAnimation();
    QueueState(eRecover);
}

void A1Bear::Recover()
{
    if (hv::TileAnimation* anim = Anim())
        anim->Play(kBearRecover, 0);
    // Recover ramps from zero, not from the current speed, in the same tenths: ten steps for a
    // default of 40.
    hv::Fixed r(0);
    hv::Fixed const step = m_rBearDefaultSpeed / hv::Fixed(10);
    while (step > hv::Fixed(0) && m_rBearDefaultSpeed > r) {
        m_Sequencer.AppendItem(new BearSpeedStep(&hvfw::ClassFuncWithParam<A1Bear, hv::Fixed, &A1Bear::AddToSpeed>, this, step));
        r += step;
    }
    QueueWaitForAnimation();
    // After the recover sequence, the run restarts without the start-up sequence; OnCollision has
    // cleared m_bHasStartedRunning, so this call queues a fresh ramp.
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&A1Bear::StartRunning, this, false), 0));
    // Resumes the timer that OnCollision paused, using the same demonstration test.
    if (m_pScene != nullptr && RoundState() != kBearDemonstration)
        m_Sequencer.AppendItem(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A1Scene, &A1Scene::ResumeGameTimer>, m_pScene));
    QueueState(eIdle);
}

void A1Bear::Leave()
{
    hv::Vector3 const v = GetVelocity();
    SetVelocity(hv::Vector2(kBearLeaveSpeed, v.y));
}

void A1Bear::ExtendJump()
{
    SetVelocity(GetVelocity());
}

void A1Bear::IncreaseSpeed()
{
    // Example: with default 40, each call adds the fraction times 40, the same amount however fast
    // the bear already is, and m_rSpeedFactor becomes m_rSpeed over 40.
    m_rSpeed += PercentSpeedIncrease * m_rBearDefaultSpeed;
    m_rSpeedFactor = m_rSpeed / m_rBearDefaultSpeed;
    if (hv::TileAnimation* anim = Anim())
        anim->SetPlaybackSpeed(anim->GetPlaybackSpeed() * (hv::Fixed(1) + PercentSpeedIncrease));
}

void A1Bear::CalcMidairSpeedIncrease()
{
    hv::TileAnimation* anim = Anim();
    // Each midair wisp compounds on the current speed, so n wisps multiply the speed by one plus
    // the fraction, n times over; the count is not reset here.
    for (uint32_t i = 0; i < m_uMidairWispCount; ++i) {
        m_rSpeed += PercentSpeedIncrease * m_rSpeed;
        if (anim != nullptr)
            anim->SetPlaybackSpeed(anim->GetPlaybackSpeed() * (hv::Fixed(1) + PercentSpeedIncrease));
    }
    m_rSpeedFactor = m_rSpeed / m_rBearDefaultSpeed;
}

hv::Fixed A1Bear::GetTotalSpeedIncreasePercent() const
{
    return (m_rSpeed + m_rBearDefaultSpeed) / m_rBearDefaultSpeed;
}

hv::Rectangle A1Bear::GetHotspot() const
{
    hv::PhysicsAnimation const* anim = GetPhysicsAnimation();
    if (anim == nullptr)
        return hv::Rectangle();
    // Empty rectangle without a physics animation; otherwise the Collision rectangle of the
    // current sequence.
    return anim->GetRect(kBearCollision, -1, hv::PhysicsAnimation::kCurrentSequence);
}

void A1Bear::playIdle()
{
    if (hv::TileAnimation* anim = Anim())
        anim->Play(kBearIdle, 0);
}

void A1Bear::OnCollision(hv::CollisionInfo const& info)
{
    hv::CollisionPool const* other = info.m_pFirstPool;
    // Only m_pFirstPool is compared; with no pool the contact is ignored.
    if (other == nullptr)
        return;
    if (other == BearPoolOf(GetContextPool(), kBearGroundPool)) {
        // A ground contact settles the bear once per landing and never while in eJump; Jump clears
        // the flag again.
        if (m_eState != eJump && m_bOnGround == 0) {
            m_bOnGround = 1;
            KillVelocity();
        }
    }
    if (other == BearPoolOf(GetContextPool(), kBearObstaclePool)) {
        // Further obstacles are ignored from the stumble until Recover's final step returns the
        // bear to eIdle.
        if (m_eState == eStumble || m_eState == eRecover)
            return;
        if (m_pScene != nullptr) {
            if (RoundState() != kBearDemonstration)
                m_pScene->PauseGameTimer();
            m_pScene->BearStumbled();
        }
        // Clearing the flag lets the StartRunning that Recover queues ramp up again.
        m_bHasStartedRunning = 0;
        SetState(eStumble);
    }
}

} // namespace game
