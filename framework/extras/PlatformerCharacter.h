#ifndef HVFW_EXTRAS_PLATFORMERCHARACTER_H
#define HVFW_EXTRAS_PLATFORMERCHARACTER_H

#include <cstdint>
#include <string>

#include "engine/agents/StateMachine.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Character.h"
#include "engine/physics/ResolveHandler.h"
#include "framework/extras/Facing.h"

namespace hv {
class Camera;
}

namespace hvfw {

class PlatformerCharacterState;

// The framework's side-view platform-game character: a state machine of
// PlatformerCharacterStates, gravity added each frame, a facing that mirrors the
// animation, hit points with a red flash, a head position, optional one-way
// platforms and the animation's sound and state markers handed to the current
// state. A character that guards its arena keeps the arena from being done.
// Derived characters add their states in SetStateMachineStates and start one in
// InitStateMachine.
class PlatformerCharacter : public hv::Character {
public:
    static const hv::TypeInfo typeInfo;

    // Level attribute keys.
    static constexpr uint32_t kKeyDir = 0x0B886A44u;   // "dir"
    static constexpr uint32_t kKeyGuard = 0x0F88B018u; // "guard"
    // Animation marker series.
    static constexpr uint32_t kSoundFXSeries = hv::HashString("SoundFX");
    static constexpr uint32_t kStateMarkersSeries = hv::HashString("StateMarkers");
    // The pool of one-way platforms.
    static constexpr uint32_t kPassthroughPool = hv::HashString("passthroughPlatform");
    static constexpr uint32_t kFlashMs = 400;

    // How far above the hull's top the fallback head position lies.
    static const hv::Fixed s_xHeadAdjustment;

    PlatformerCharacter(hv::ContextPool& pool, hv::PhysicsAnimData* data);
    ~PlatformerCharacter() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    // Physics (and rigs), the agent itself, the hull's size, then the states.
    void Init() override;
    void Update(uint32_t dt) override;
    // "dir" and "guard"; anything else goes to the entity.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void PrePhysics() override;
    void PostPhysics() override;
    void InitializePhysics() override;

    virtual hv::Vector2& GetHeadPosition();
    // True when the group sound started.
    virtual bool PlayAttenuatedSound(char const* name, uint32_t category);
    virtual bool PlayAttenuatedSound(std::string const& name, uint32_t category);
    virtual void SetDirection(Facing::eFacing facing);
    virtual void SetMoveDirection(hv::Vector3& direction);
    virtual void SetMoveDirection(hv::Vector3 const& direction);
    // False when the hit id is the last one: one hit counts once.
    virtual bool TakeDamage(int amount, hv::RTTIBase* source, unsigned int hitId);
    // The one-way platform test, offered as m_PassthroughHandler for the hull.
    virtual bool OnPassthroughCollision(hv::CollisionInfo const& info);
    virtual bool IsArenaGuard() const;
    virtual void SetArenaGuard(bool guard);
    virtual void OnDamageHit(int which, hv::CollisionInfo const& info);
    virtual void OnBodyHit(int which, hv::CollisionInfo const& info);
    virtual void OnFeelerHit(int which, hv::CollisionInfo const& info);
    virtual void InitStateMachine();
    virtual void SetStateMachineStates();
    virtual void SwitchToState(uint32_t id);
    virtual void InitRigs();
    virtual void UpdateRigs();
    virtual void Die(hv::RTTIBase* source);
    virtual uint32_t CalculateSoundVolumeAttenuation(hv::Camera const& camera, uint32_t volume);
    virtual void ApplyGravity();
    virtual void DispatchCallbacks();
    virtual void CalculateHeadPosition();
    virtual void StateCallback(uint32_t value);
    virtual void SoundCallback(uint32_t value);

    PlatformerCharacterState* GetCurrentState() const;
    hv::StateMachine& GetStateMachine() { return m_StateMachine; }
    Facing::eFacing GetFacing() const { return m_eFacing; }
    hv::Vector3 const& GetMoveDirection() const { return m_vMoveDirection; }
    int32_t GetHealth() const { return m_iHealth; }
    void SetHealth(int32_t health) { m_iHealth = health; }
    uint32_t GetLastHitId() const { return m_uLastHitId; }
    hv::ResolveHandler* GetPassthroughHandler() { return &m_PassthroughHandler; }

    // Set directly by derived characters (and their owners).
    hv::Vector2 m_vGravity;
    uint32_t m_uHeadPointName;
    bool m_bGravityOff;
    bool m_bMirrorWithFacing;

protected:
    hv::StateMachine m_StateMachine;
    int32_t m_iHealth;
    uint32_t m_uLastHitId;
    bool m_bArenaGuard;
    Facing::eFacing m_eFacing;
    hv::Vector3 m_vMoveDirection;
    hv::ResolveHandler m_PassthroughHandler;
    hv::Vector2 m_vHeadPosition;

private:
    // The current state, or null after one diagnostic for a character left without one.
    PlatformerCharacterState* StateOrReport();

    bool m_bNoStateReported;
};

} // namespace hvfw

#endif
