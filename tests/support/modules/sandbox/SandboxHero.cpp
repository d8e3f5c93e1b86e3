/*
 * The player character turns pad and touch input into a per-frame Intent, which its HeroState
 * objects read to drive four states. A small probe hull kept at its feet feeds the ladder
 * detector, and the body hull feeds the surface detector. Each frame Update reads input before the
 * base update, and PrePhysics saves the pre-step position and moves the probe onto the feet. Both
 * hulls enter and leave their pools together, and the destructor takes them out while this class's
 * overrides still run. Hits counted by TakeDamage switch to the Hurt state unless the hero is
 * climbing.
 */
#include "tests/support/modules/sandbox/SandboxHero.h"

#include "framework/extras/VirtualGamepadOverlay.h"

#include "engine/animation/TileAnimation.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionPool.h"
#include "engine/platform/Debug_pf.h"
#include "tests/support/modules/sandbox/HeroState.h"

namespace sandbox {

const hv::TypeInfo SandboxHero::typeInfo("SandboxHero", &hvfw::PlatformerCharacter::typeInfo);

namespace {

typedef hv::Controller Pad;
// Index 0, Walk, is the starting state. The order of this table sets the order in which the states
// are added.
const uint32_t kHeroStateIds[4] = {SandboxHero::kWalk, SandboxHero::kJump, SandboxHero::kClimb, SandboxHero::kHurt};
// A tap this far above the head jumps; a held touch further aside walks.
const int32_t kTapSlack = 6;
// The ladder probe: a small box standing on the feet.
const int32_t kProbeSize = 8;
// Enough for a long stay in the guards' view.
const int32_t kHeroHealth = 30;

} // namespace

SandboxHero::SandboxHero(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body,
                         hv::CollisionPool* probes, hv::CollisionPool* ladders)
    : hvfw::PlatformerCharacter(pool, data),
      m_pBodyPool(body),
      m_pProbePool(probes),
      m_pLadderPool(ladders),
      m_ProbeParticle(),
      m_ProbeHull(),
      m_Surface(nullptr, nullptr),
      m_Ladder(),
      m_Pacing(this),
      m_Intent(),
      m_bWasJumpHeld(false),
      m_bWasTouching(false),
      m_uPlaying(0),
      m_pCamera(nullptr),
      m_uHits(0),
      m_uLastHeld(0)
{
    m_uHeadPointName = hv::HashString("Head");
    // 30 health points.
    SetHealth(kHeroHealth);
    // Ready before Init puts it into its pool.
    m_ProbeHull.Initialize(&m_ProbeParticle, hv::Fixed(kProbeSize), hv::Fixed(kProbeSize), hv::Fixed(0), hv::Fixed(0),
                           nullptr, this, hv::Fixed(1000));
}

SandboxHero::~SandboxHero()
{
    // The pool still holds the hull: leave while this class can take it out.
    Enable(false);
}

hv::TypeInfo const* SandboxHero::GetTypeInfo() const
{
    return &typeInfo;
}

void SandboxHero::Init()
{
    // The base Init runs first, and the collision hull is used only after it.
    hvfw::PlatformerCharacter::Init();
    // Lands without bouncing.
    GetCollisionHull()->m_rElasticity = hv::Fixed(0);
    GetCollisionHull()->SetResolveHandler(GetPassthroughHandler());
    // The body has no edge probe, unlike the mover; the ladder detector works through the probe
    // hull and the ladder pool.
    m_Surface.Initialize(GetCollisionHull(), nullptr);
    m_Ladder.Initialise(&m_ProbeHull, m_pLadderPool);
    // The probe starts on the feet before the first step.
    PlaceProbe();
}

void SandboxHero::PlaceProbe()
{
    hv::RectangleHull const* body = GetCollisionHull();
    hv::Vector3 const centre = GetParticle().m_vPosition;
    // The probe's centre sits half its size (4) from the body's bottom edge, so the 8-unit box
    // ends at the feet, centred on the body in x.
    m_ProbeParticle.m_vPosition =
        hv::Vector3(centre.x, body->GetBottom() - hv::Fixed(kProbeSize / 2), centre.z);
    // The old position is set equal to the new one, so the move is a jump rather than a motion.
    m_ProbeParticle.m_vOldPosition = m_ProbeParticle.m_vPosition;
    m_ProbeHull.m_bDirty = true;
}

void SandboxHero::PrePhysics()
{
    hvfw::PlatformerCharacter::PrePhysics();
    // The one-way platforms judge by where the feet were before the step: from
    // below (or beside) the hero passes, from above it lands.
    GetParticle().m_vSpare = GetParticle().m_vPosition;
    // The probe follows the body every step, after the base PrePhysics has run.
    PlaceProbe();
}

void SandboxHero::AddToPhysicsEngine()
{
    if (m_pBodyPool != nullptr)
        m_pBodyPool->addHull(GetCollisionHull());
    // The probe hull enters its own pool alongside the body, with each null pool skipped, and
    // leaves it the same way in RemoveFromPhysicsEngine.
    if (m_pProbePool != nullptr)
        m_pProbePool->addHull(&m_ProbeHull);
    hvfw::PlatformerCharacter::AddToPhysicsEngine();
}

void SandboxHero::RemoveFromPhysicsEngine()
{
    if (m_pBodyPool != nullptr)
        m_pBodyPool->removeHull(GetCollisionHull());
    if (m_pProbePool != nullptr)
        m_pProbePool->removeHull(&m_ProbeHull);
    hvfw::PlatformerCharacter::RemoveFromPhysicsEngine();
}

void SandboxHero::SetStateMachineStates()
{
    for (int i = 0; i < 4; ++i) {
        // Four states, one for each id in kHeroStateIds, all built on HeroState.
        m_apStates[i].reset(new HeroState(*this, kHeroStateIds[i]));
        m_StateMachine.AddState(m_apStates[i].get());
    }
}

void SandboxHero::InitStateMachine()
{
    m_StateMachine.InitStateMachine(m_apStates[0].get());
}

bool SandboxHero::TakeDamage(int amount, hv::RTTIBase* source, unsigned int hitId)
{
    // When the base refuses the hit, nothing is counted and the state does not change.
    if (!hvfw::PlatformerCharacter::TakeDamage(amount, source, hitId))
        return false;
    ++m_uHits;
    hv::AutomationPrintf("SandboxHero: hit %u counted, health %d\n", hitId, GetHealth());
    // On the ladder it only flashes; elsewhere it hops.
    hv::StateBase const* state = m_StateMachine.GetCurrentState();
    // With no current state the hero also switches to Hurt.
    if (state == nullptr || state->GetId() != kClimb)
        SwitchToState(kHurt);
    return true;
}

void SandboxHero::ClearSensors()
{
    m_Surface.ClearData();
    m_Ladder.ClearData();
}

void SandboxHero::ReadInput()
{
    // The intent is rebuilt from nothing each frame, so nothing carries over.
    m_Intent = Intent();
    uint32_t held = 0;
    if (hv::Input::s_pInput != nullptr) {
        if (hv::Controller const* pad = hv::Input::s_pInput->GetController(0))
            held = pad->m_uHeld;
    }
    if (held & Pad::kLeft)
        m_Intent.walk = -1;
    // With both directions held, right wins over left, and below down wins over up.
    if (held & Pad::kRight)
        m_Intent.walk = 1;
    if (held & Pad::kUp)
        m_Intent.climb = -1;
    if (held & Pad::kDown)
        m_Intent.climb = 1;
    // Logs only when the held buttons change.
    if (held != m_uLastHeld)
        hv::AutomationPrintf("SandboxHero: pad 0x%x\n", held);
    m_uLastHeld = held;
    bool const jumpHeld = (held & Pad::kFaceA) != 0;
    // A jump is asked for only on the frame the button goes down: with A held over three frames
    // the values are false, true, true, and the jump is requested only on the second.
    m_Intent.jump = jumpHeld && !m_bWasJumpHeld;
    m_bWasJumpHeld = jumpHeld;

    hv::Screen const* screen = hv::ScreenManager::Get();
    // Without a screen, a touch or a camera, only the pad intent stands.
    if (screen == nullptr || screen->m_TouchStates.empty() || m_pCamera == nullptr)
        return;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    if (touch.m_bDown == 0)
        return;
    uint32_t button = 0;
    // A touch on a gamepad button is left to the gamepad.
    if (m_pPad != nullptr && m_pPad->GetButtonForPoint(touch.m_vCurrent, button))
        return;
    // The view's top-left corner in the world: the camera's centre less half the view.
    hv::Vector3 const centre = m_pCamera->GetAbsolutePosition();
    // Halving the raw value halves the fixed-point width. For example, a camera centre of (160,
    // 120) with a 256x192 view puts the top-left corner at (32, 24), so a touch at (100, 50) lands
    // at (132, 74).
    hv::Fixed const x = centre.x - hv::Fixed::FromRaw(m_pCamera->GetViewWidth().GetRaw() / 2) + touch.m_vCurrent.x;
    hv::Fixed const y = centre.y - hv::Fixed::FromRaw(m_pCamera->GetViewHeight().GetRaw() / 2) + touch.m_vCurrent.y;
    hv::Vector3 const p = GetParticle().m_vPosition;
    hv::Fixed const slack(kTapSlack);
    // A jump needs a fresh press more than 6 units above the head, while walking follows any held
    // touch more than 6 units to either side. The touch then overrides the pad's walk.
    if (touch.m_bPressed != 0 && y < GetHeadPosition().y - slack)
        m_Intent.jump = true;
    if (x > p.x + slack)
        m_Intent.walk = 1;
    else if (x < p.x - slack)
        m_Intent.walk = -1;
}

void SandboxHero::Update(uint32_t dt)
{
    // Input comes first, so the states in the base update read this frame's intent.
    ReadInput();
    hvfw::PlatformerCharacter::Update(dt);
}

void SandboxHero::Play(uint32_t sequence)
{
    hv::TileAnimation* anim = GetTileAnimation();
    if (anim == nullptr)
        return;
    // The speed is reset on every call, even when the sequence is already playing.
    anim->SetPlaybackSpeed(hv::Fixed(1));
    // A sequence already playing is not restarted. m_uPlaying starts at 0, so the first call
    // always plays.
    if (sequence == m_uPlaying)
        return;
    m_uPlaying = sequence;
    anim->SetLoop(true);
    anim->Play(sequence, 0);
    anim->SetHFlip(GetFacing() == hvfw::Facing::eFacingLeft);
}

// Only x is replaced; the vertical speed is kept, and SetVertical below does the same for y.
void SandboxHero::SetHorizontal(hv::Fixed vx)
{
    hv::Vector3 v = GetVelocity();
    v.x = vx;
    SetVelocity(v);
}

void SandboxHero::SetVertical(hv::Fixed vy)
{
    hv::Vector3 v = GetVelocity();
    v.y = vy;
    SetVelocity(v);
}

} // namespace sandbox
