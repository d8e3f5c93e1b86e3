/*
 * Implements the platformer character base. Init registers the states and then starts one. Update
 * computes the head position, runs the state machine, hands the animation's markers and its end to
 * the current state, and then adds gravity as a force. Damage, facing, arena guarding and the
 * one-way platform test use the character's own fields. The hooks for hits, rigs and states are
 * left empty for derived characters. Every constructed character installs the same file-level
 * object as the arena's guard test.
 */
#include "framework/extras/PlatformerCharacter.h"

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/extras/PlatformerCharacterState.h"
#include "framework/world/ArenaGuard.h"

namespace hvfw {

// Chained to Character's type entry, which is what lets dynamic_downcast to PlatformerCharacter
// succeed.
const hv::TypeInfo PlatformerCharacter::typeInfo("PlatformerCharacter", &hv::Character::typeInfo);
const hv::Fixed PlatformerCharacter::s_xHeadAdjustment(8);

namespace {

// The starting last-hit id, so any other hit id counts as new; a first hit whose id is all ones is
// ignored. Die also compares GetRun against this value.
const uint32_t kNoCharacterValue = 0xFFFFFFFFu;
const uint32_t kCharacterSoundVolume = 100;
const int32_t kGravityYRaw = 0xCCCC;     // 0.8
const int32_t kFlashGreenBlueRaw = 0x3333; // 0.2

// Halving as the device does it: the raw word shifted right by one.
hv::Fixed CharacterHalf(hv::Fixed v)
{
    return hv::Fixed::FromRaw(v.GetRaw() >> 1);
}

// An arena's guards are its platformer characters that say so.
class PlatformerArenaGuard : public ArenaGuard {
public:
    bool IsGuarding(hv::Agent const& agent) const override
    {
        // Agents of other types cast to null and never count as guards.
        PlatformerCharacter const* character =
            hv::dynamic_downcast<PlatformerCharacter>(static_cast<hv::RTTIBase const*>(&agent));
        return character != nullptr && character->IsArenaGuard();
    }
};

// Has static storage, so the pointer stored in ArenaGuard::s_pInstance stays valid for the
// program's life.
PlatformerArenaGuard const s_ArenaGuard;

} // namespace

PlatformerCharacter::PlatformerCharacter(hv::ContextPool& pool, hv::PhysicsAnimData* data)
    : hv::Character(pool, data),
      m_vGravity(hv::Fixed(0), hv::Fixed::FromRaw(kGravityYRaw)),
      // No animation has a point series of id 0: the fallback head position
      // applies until a derived character names its head point.
      m_uHeadPointName(0),
      m_bGravityOff(false),
      m_bMirrorWithFacing(true),
      m_StateMachine(),
      m_iHealth(10),
      m_uLastHitId(kNoCharacterValue),
      m_bArenaGuard(false),
      m_eFacing(Facing::eFacingRight),
      m_vMoveDirection(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0)),
      m_PassthroughHandler(this, &hv::ResolveHandlerCallback<PlatformerCharacter,
                                                             &PlatformerCharacter::OnPassthroughCollision>),
      m_vHeadPosition(hv::Fixed(-1), hv::Fixed(-1)),
      m_bNoStateReported(false)
{
    // Each constructor stores the same instance, so constructing more characters leaves the
    // pointer unchanged.
    ArenaGuard::s_pInstance = &s_ArenaGuard;
}

PlatformerCharacter::~PlatformerCharacter() = default;

hv::TypeInfo const* PlatformerCharacter::GetTypeInfo() const
{
    return &typeInfo;
}

void PlatformerCharacter::Init()
{
    // The base goes first, and states must be registered before InitStateMachine can start one.
    hv::Character::Init();
    SetStateMachineStates();
    InitStateMachine();
}

void PlatformerCharacter::InitializePhysics()
{
    hv::Character::InitializePhysics();
    InitRigs();
}

void PlatformerCharacter::PrePhysics()
{
    // Rigs update before the base class's work in both the pre-physics and post-physics phases.
    UpdateRigs();
    hv::Character::PrePhysics();
}

void PlatformerCharacter::PostPhysics()
{
    UpdateRigs();
    hv::Character::PostPhysics();
}

PlatformerCharacterState* PlatformerCharacter::GetCurrentState() const
{
    return hv::dynamic_downcast<PlatformerCharacterState>(m_StateMachine.GetCurrentState());
}

PlatformerCharacterState* PlatformerCharacter::StateOrReport()
{
    PlatformerCharacterState* state = GetCurrentState();
    if (state == nullptr && !m_bNoStateReported) {
        m_bNoStateReported = true;
        hv::AutomationPrintf("PlatformerCharacter: no current state; its updates, markers and animation ends are "
                             "dropped\n");
    }
    return state;
}

void PlatformerCharacter::Update(uint32_t dt)
{
    // The head is computed before the states run, so they read this frame's head. Gravity is
    // tested last, so a state that sets m_bGravityOff during this update stops this frame's force.
    CalculateHeadPosition();
    m_StateMachine.Update(dt);
    DispatchCallbacks();
    hv::TileAnimation* anim = GetTileAnimation();
    // OnAnimEnd repeats on each update for as long as the animation stays ended.
    if (anim != nullptr && anim->IsAnimEnded()) {
        if (PlatformerCharacterState* state = StateOrReport())
            state->OnAnimEnd();
    }
    if (!m_bGravityOff)
        ApplyGravity();
}

bool PlatformerCharacter::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyDir) {
        // Any value other than 1 faces left, including 0.
        SetDirection(value == 1 ? Facing::eFacingRight : Facing::eFacingLeft);
        return true;
    }
    if (key == kKeyGuard) {
        SetArenaGuard(value != 0);
        return true;
    }
    return hv::Entity::HandleAction(key, value);
}

// Returns a reference, so callers can change the stored head, but the next Update overwrites it.
hv::Vector2& PlatformerCharacter::GetHeadPosition()
{
    return m_vHeadPosition;
}

bool PlatformerCharacter::PlayAttenuatedSound(char const* name, uint32_t category)
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    // Returns false without a sound manager or a name; the volume is always kCharacterSoundVolume,
    // with no camera attenuation.
    if (sounds == nullptr || name == nullptr)
        return false;
    return sounds->PlayFromGroup(name, category, kCharacterSoundVolume);
}

bool PlatformerCharacter::PlayAttenuatedSound(std::string const& name, uint32_t category)
{
    return PlayAttenuatedSound(name.c_str(), category);
}

void PlatformerCharacter::SetDirection(Facing::eFacing facing)
{
    // An unchanged facing returns early. When m_bMirrorWithFacing is false, the facing still
    // changes but the animation keeps its flip.
    if (facing == m_eFacing)
        return;
    m_eFacing = facing;
    if (!m_bMirrorWithFacing)
        return;
    // Animations are drawn facing right.
    if (hv::TileAnimation* anim = GetTileAnimation())
        anim->SetHFlip(facing == Facing::eFacingLeft);
}

void PlatformerCharacter::SetMoveDirection(hv::Vector3& direction)
{
    m_vMoveDirection = direction;
}

void PlatformerCharacter::SetMoveDirection(hv::Vector3 const& direction)
{
    m_vMoveDirection = direction;
}

bool PlatformerCharacter::TakeDamage(int amount, hv::RTTIBase* source, unsigned int hitId)
{
    // One hit counts once, however many frames its contact lasts.
    if (hitId == m_uLastHitId)
        return false;
    m_uLastHitId = hitId;
    if (hv::TileAnimation* anim = GetTileAnimation()) {
        hv::Fixed const low = hv::Fixed::FromRaw(kFlashGreenBlueRaw);
        // Tints the animation with full red and green and blue at 0.2, against white, for
        // kFlashMs.
        anim->ModulateColor(hv::Vector3(hv::Fixed(1), low, low), hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1)),
                            kFlashMs);
    }
    // Wraps as the device's word does; a negative amount heals.
    int32_t const health =
        static_cast<int32_t>(static_cast<uint32_t>(m_iHealth) - static_cast<uint32_t>(static_cast<int32_t>(amount)));
    m_iHealth = health < 0 ? 0 : health;
    // At health 0 already, every new hit id calls Die again.
    if (m_iHealth == 0)
        Die(source);
    return true;
}

void PlatformerCharacter::Die(hv::RTTIBase* /*source*/)
{
    // Clears the guard flag so PlatformerArenaGuard stops counting this character, except when
    // GetRun() returns kNoCharacterValue.
    if (GetRun() != kNoCharacterValue)
        SetArenaGuard(false);
}

bool PlatformerCharacter::OnPassthroughCollision(hv::CollisionInfo const& info)
{
    hv::PhysicsContext const* physics = GetContextPool().m_pPhysicsContext;
    hv::CollisionPoolMap const* map = physics != nullptr ? physics->m_pCollisionPoolMap : nullptr;
    hv::CollisionPool const* pool = map != nullptr ? map->GetPool(kPassthroughPool) : nullptr;
    // Returns true for any contact that is not a passthrough hull (first) meeting the character's
    // hull (second).
    if (pool == nullptr || info.m_pFirstPool != pool || info.m_pFirstHull == nullptr || info.m_pSecondHull == nullptr)
        return true;
    hv::AbstractHull const& platform = *info.m_pFirstHull;
    hv::AbstractHull const& own = *info.m_pSecondHull;
    // Hull positions are centres: a platform centred at y 100 and 20 high has its top at 90, and a
    // hull centred at 75 and 30 high has its bottom at 90, so it stands on the platform.
    hv::Fixed const platformTop = platform.getPosition().y - CharacterHalf(platform.GetHeight());
    hv::Fixed const ownHalfHeight = CharacterHalf(own.GetHeight());
    hv::Fixed const ownBottom = own.getPosition().y + ownHalfHeight;
    // Standing on it: the feet sink less than a pixel.
    if (ownBottom - platformTop < hv::Fixed(1))
        return true;
    if (own.m_pParticle == nullptr)
        return true;
    // m_vSpare.y serves as the reference centre: with the platform top at 90 and a half height of
    // 15, a reference of 70 puts the bottom at 85, which gives true; a reference of 80 gives 95,
    // which gives false.
    hv::Fixed const referenceBottom = own.m_pParticle->m_vSpare.y + ownHalfHeight;
    return platformTop >= referenceBottom;
}

bool PlatformerCharacter::IsArenaGuard() const
{
    return m_bArenaGuard;
}

void PlatformerCharacter::SetArenaGuard(bool guard)
{
    m_bArenaGuard = guard;
}

// Hit, state and rig hooks do nothing here; derived characters override them.
void PlatformerCharacter::OnDamageHit(int, hv::CollisionInfo const&) {}
void PlatformerCharacter::OnBodyHit(int, hv::CollisionInfo const&) {}
void PlatformerCharacter::OnFeelerHit(int, hv::CollisionInfo const&) {}
void PlatformerCharacter::InitStateMachine() {}
void PlatformerCharacter::SetStateMachineStates() {}
void PlatformerCharacter::InitRigs() {}
void PlatformerCharacter::UpdateRigs() {}

void PlatformerCharacter::SwitchToState(uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

// Ignores the camera and returns the volume unchanged.
uint32_t PlatformerCharacter::CalculateSoundVolumeAttenuation(hv::Camera const& /*camera*/, uint32_t volume)
{
    return volume;
}

void PlatformerCharacter::ApplyGravity()
{
    // Adds gravity to the particle's force once per update, with z at zero; m_vGravity may be
    // changed at any time.
    GetParticle().m_vForce += hv::Vector3(m_vGravity.x, m_vGravity.y, hv::Fixed(0));
}

void PlatformerCharacter::DispatchCallbacks()
{
    hv::TileAnimation* anim = GetTileAnimation();
    if (anim == nullptr)
        return;
    // Sound before state; each marker is taken once.
    uint32_t value = anim->GetCallback(kSoundFXSeries);
    if (value != 0) {
        anim->ClearPendingCallback(kSoundFXSeries);
        SoundCallback(value);
    }
    value = anim->GetCallback(kStateMarkersSeries);
    if (value != 0) {
        anim->ClearPendingCallback(kStateMarkersSeries);
        StateCallback(value);
    }
}

void PlatformerCharacter::CalculateHeadPosition()
{
    hv::TileAnimation* anim = GetTileAnimation();
    uint32_t const sequence = hv::TileAnimation::CurrentSequence;
    // Uses the animation's head point when it has one; otherwise, at position (100, 200) with a 20
    // × 40 hull facing right, the head is (110, 172).
    if (anim != nullptr && anim->HasPoint(m_uHeadPointName, -1, sequence)) {
        hv::Vector3 const head = anim->GetPoint(m_uHeadPointName, -1, sequence);
        m_vHeadPosition = hv::Vector2(head.x, head.y);
        return;
    }
    hv::Vector3 const& p = GetParticle().m_vPosition;
    hv::RectangleHull const* hull = GetCollisionHull();
    hv::Fixed const halfWidth = CharacterHalf(hull->GetWidth());
    hv::Fixed const x = m_eFacing == Facing::eFacingLeft ? p.x - halfWidth : p.x + halfWidth;
    m_vHeadPosition = hv::Vector2(x, p.y - s_xHeadAdjustment - CharacterHalf(hull->GetHeight()));
}

void PlatformerCharacter::StateCallback(uint32_t value)
{
    // With no current state, markers are dropped after the one diagnostic from StateOrReport.
    if (PlatformerCharacterState* state = StateOrReport())
        state->OnStateMarker(value);
}

void PlatformerCharacter::SoundCallback(uint32_t value)
{
    if (PlatformerCharacterState* state = StateOrReport())
        state->OnSoundCallback(value);
}

} // namespace hvfw
