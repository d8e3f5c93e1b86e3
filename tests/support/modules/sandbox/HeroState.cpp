/*
 * Runs the hero's four states in one class, choosing behaviour by the id GetId returns. OnEnter
 * sets each state's starting motion and animation, OnUpdate hands over to a per-state update that
 * reads the hero's intent, surface, ladder and pacing and may call SwitchToState, and OnExit
 * undoes what climbing turned on. m_uElapsed is reset on every entry; the jump counts updates in
 * it, the hurt state milliseconds. The animation's state and sound markers play the rung and step
 * sounds.
 */
#include "tests/support/modules/sandbox/HeroState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sound/FrameworkSoundType.h"
#include "tests/support/modules/sandbox/SandboxHero.h"

namespace sandbox {

namespace {

const hv::Fixed kWalkSpeed = hv::Fixed::FromRaw(0x28000); // 2.5 a step
// Negative vertical speed rises: the jump's landing test waits for y velocity to stop being
// negative.
const hv::Fixed kJumpSpeed = hv::Fixed(-10);
const hv::Fixed kClimbSpeed = hv::Fixed(2);
// The walk's playback while the hero pushes without moving.
const hv::Fixed kIdlePace = hv::Fixed::FromRaw(0x4000);
const hv::Fixed kHurtHop = hv::Fixed(-3);
const uint32_t kHurtMs = 300;

} // namespace

HeroState::HeroState(SandboxHero& hero, uint32_t id) : hvfw::PlatformerCharacterState(hero, id), m_rHero(hero), m_uElapsed(0)
{
}

void HeroState::OnEnter()
{
    m_uElapsed = 0;
    uint32_t const id = GetId();
    // Any id other than the three named ones logs "is hurt", matching OnUpdate's fallback.
    hv::AutomationPrintf("SandboxHero: %s\n", id == SandboxHero::kWalk    ? "walks"
                                             : id == SandboxHero::kJump  ? "jumps"
                                             : id == SandboxHero::kClimb ? "climbs"
                                                                         : "is hurt");
    if (id == SandboxHero::kJump) {
        m_rHero.SetVertical(kJumpSpeed);
        m_rHero.Play(SandboxHero::kJump);
    } else if (id == SandboxHero::kClimb) {
        // Gravity and the ladder mount are undone in OnExit, so any way out of the climb restores
        // them, not only the switches in UpdateClimb.
        m_rHero.m_bGravityOff = true;
        m_rHero.GetLadder().SetMounted(true);
        m_rHero.SetHorizontal(hv::Fixed(0));
        m_rHero.SetVertical(hv::Fixed(0));
        // Onto the ladder's centre line.
        hv::Vector3 p = m_rHero.GetParticle().m_vPosition;
        p.x = m_rHero.GetLadder().GetLadderHorizontalCenter();
        m_rHero.GetParticle().MoveKeepingVelocity(p);
        m_rHero.Play(SandboxHero::kClimb);
    } else if (id == SandboxHero::kHurt) {
        // The hurt state has no animation of its own and shows idle.
        m_rHero.Play(SandboxHero::kIdle);
        // A hop on the spot.
        m_rHero.SetHorizontal(hv::Fixed(0));
        m_rHero.SetVertical(kHurtHop);
    }
}

void HeroState::OnExit()
{
    if (GetId() == SandboxHero::kClimb) {
        m_rHero.m_bGravityOff = false;
        m_rHero.GetLadder().SetMounted(false);
    }
}

void HeroState::OnUpdate(uint32_t dt)
{
    uint32_t const id = GetId();
    // Any id that is not walk, jump or climb runs the hurt update.
    if (id == SandboxHero::kWalk)
        UpdateWalk();
    else if (id == SandboxHero::kJump)
        UpdateJump();
    else if (id == SandboxHero::kClimb)
        UpdateClimb();
    else
        UpdateHurt(dt);
}

void HeroState::UpdateWalk()
{
    SandboxHero::Intent const& in = m_rHero.GetIntent();
    hvfw::LadderDetector const& ladder = m_rHero.GetLadder();
    // Up (climb below zero) mounts from any entry but the top; down (above zero) only from the
    // top. The ladder is tested before the jump, so pressing both takes the ladder.
    if (in.climb != 0 && ladder.m_bCanMount &&
        ((in.climb < 0 && ladder.m_iEntryPosition != hvfw::LadderDetector::eEntryTop) ||
         (in.climb > 0 && ladder.m_iEntryPosition == hvfw::LadderDetector::eEntryTop))) {
        m_rHero.SwitchToState(SandboxHero::kClimb);
        return;
    }
    // A jump starts only with ground below.
    if (in.jump && m_rHero.GetSurface().m_bTouchingBelow) {
        m_rHero.SwitchToState(SandboxHero::kJump);
        return;
    }
    // The last step's speed against the walking speed: pushing at a wall barely steps.
    hv::Fixed const pace = m_rHero.GetPacing().CalculateAnimSpeed(kWalkSpeed, kIdlePace, hv::Fixed(0));
    // A walk intent of 1 gives 2.5 a step to the right, -1 the same to the left, 0 stands still.
    m_rHero.SetHorizontal(kWalkSpeed * hv::Fixed(in.walk));
    if (in.walk != 0)
        m_rHero.SetDirection(in.walk > 0 ? hvfw::Facing::eFacingRight : hvfw::Facing::eFacingLeft);
    m_rHero.Play(in.walk != 0 ? SandboxHero::kWalk : SandboxHero::kIdle);
    hv::TileAnimation* anim = m_rHero.GetTileAnimation();
    if (in.walk != 0 && anim != nullptr)
        anim->SetPlaybackSpeed(pace);
}

void HeroState::UpdateJump()
{
    SandboxHero::Intent const& in = m_rHero.GetIntent();
    m_rHero.SetHorizontal(kWalkSpeed * hv::Fixed(in.walk));
    if (in.walk != 0)
        m_rHero.SetDirection(in.walk > 0 ? hvfw::Facing::eFacingRight : hvfw::Facing::eFacingLeft);
    // Landed: something below and no longer rising.
    if (m_rHero.GetSurface().m_bTouchingBelow && m_rHero.GetVelocity().y >= hv::Fixed(0) && m_uElapsed > 0)
        m_rHero.SwitchToState(SandboxHero::kWalk);
    // Counts updates, not milliseconds.
    m_uElapsed += 1;
}

void HeroState::UpdateClimb()
{
    SandboxHero::Intent const& in = m_rHero.GetIntent();
    hvfw::LadderDetector const& ladder = m_rHero.GetLadder();
    hv::Fixed const feet = m_rHero.GetCollisionHull()->GetBottom();
    // Smaller y is higher, so feet at or above the ladder's top count as at the top.
    bool const atTop = feet <= ladder.m_rLadderTop;
    // Off the ladder's ends, or stepping sideways at its top: walking again.
    if (ladder.m_bOffLadder || (in.walk != 0 && atTop) || (in.climb > 0 && m_rHero.GetSurface().m_bTouchingBelow &&
                                                            feet >= ladder.m_rLadderBottom)) {
        m_rHero.SwitchToState(SandboxHero::kWalk);
        return;
    }
    hv::Fixed vy = kClimbSpeed * hv::Fixed(in.climb);
    // Up at the top holds still instead of climbing past the ladder's end.
    if (in.climb < 0 && atTop)
        vy = hv::Fixed(0);
    m_rHero.SetHorizontal(hv::Fixed(0));
    m_rHero.SetVertical(vy);
    hv::TileAnimation* anim = m_rHero.GetTileAnimation();
    if (anim != nullptr)
        anim->SetPlaybackSpeed(in.climb != 0 ? hv::Fixed(1) : hv::Fixed(0));
}

void HeroState::UpdateHurt(uint32_t dt)
{
    m_uElapsed += dt;
    // Both are needed: after 300 ms in the air the hero stays hurt until it lands.
    if (m_uElapsed >= kHurtMs && m_rHero.GetSurface().m_bTouchingBelow)
        m_rHero.SwitchToState(SandboxHero::kWalk);
}

void HeroState::OnStateMarker(uint32_t value)
{
    hv::AutomationPrintf("SandboxHero: state marker %u\n", value);
    m_rHero.PlayAttenuatedSound("SandboxRung", hvfw::FrameworkSoundType::Action);
}

void HeroState::OnSoundCallback(uint32_t value)
{
    hv::AutomationPrintf("SandboxHero: sound marker %u\n", value);
    m_rHero.PlayAttenuatedSound("SandboxStep", hvfw::FrameworkSoundType::Action);
}

} // namespace sandbox
