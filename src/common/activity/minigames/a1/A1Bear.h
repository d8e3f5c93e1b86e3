#ifndef GAME_A1_A1BEAR_H
#define GAME_A1_A1BEAR_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Character.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a1/A1Sfx.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

class A1Scene;

// One speed step: a twentieth of the default speed, as the 16.16 raw value the ride
// has always used (a hair under 0.05).
extern hv::Fixed const PercentSpeedIncrease;

// The riding runner. It runs on the spot at the left of the screen while the scene
// scrolls past at its speed; its jumps are the "Jump" animation's collision
// rectangle, not physics. Everything timed (ramps, waits for an animation's end, the
// landing) is queued on its own script, one step a frame.
class A1Bear : public hv::Character {
    HV_DECLARE_RTTI

public:
    enum State {
        eIdle = 0,
        eJump = 2,
        eInAir = 3, // set by nothing here; the scene treats it as a jump
        eFall = 4,
        eLand = 5,
        eStumble = 6,
        eRecover = 7,
        eLeave = 8,
    };

    A1Bear(hv::ContextPool& pool, hv::TileAnimData* data, A1Scene* scene, uint32_t defaultSpeed);
    ~A1Bear() override;

    void Init() override;
    // One step of the script.
    void Update(uint32_t dt) override;
    void PrePhysics() override;
    void PostPhysics() override;
    // The hull goes into the scene's pool "Bear" as well.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    hv::Vector3 GetPosition() override;
    void OnCollision(hv::CollisionInfo const& info) override;
    void InitializePhysics() override;
    void AddToAnimationEngine() override;
    void RemoveFromAnimationEngine() override;
    virtual void SetPosition(hv::Vector2 position);

    // The entry action of s, then s is stored (the action still sees the old state).
    void SetState(State s);
    void StartRunning(bool runningFromStopped);
    // Touches the velocity without changing it.
    void ExtendJump();
    void IncreaseSpeed();
    void WispCollected() { IncreaseSpeed(); }
    void CalcMidairSpeedIncrease();
    // (speed + default) / default.
    hv::Fixed GetTotalSpeedIncreasePercent() const;
    // The "Collision" rectangle of the frame shown, in world pixels.
    hv::Rectangle GetHotspot() const;

    // What scripts queue.
    void AddToSpeed(hv::Fixed v) { m_rSpeed += v; }
    void SubFromSpeed(hv::Fixed v) { m_rSpeed -= v; }
    void SetCanJump(bool b) { m_bCanJump = b ? 1 : 0; }
    void SetAllowRunning(bool b) { m_bHasStartedRunning = b ? 1 : 0; }
    void AllowRunning() { m_bHasStartedRunning = 0; }
    void playIdle();

    hv::TileAnimation* Anim() { return GetTileAnimation(); }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }

    A1Scene* m_pScene;
    A1Sfx m_Sfx;
    hvfw::Sequencer m_Sequencer;
    hv::Fixed m_rSpeed;
    State m_eState;
    uint8_t m_bOnGround;
    uint8_t m_bHasStartedRunning;
    uint8_t m_bCanJump;
    uint8_t m_bIdle;
    uint8_t m_uMidairWispCount;
    hv::Fixed m_rSpeedFactor;
    hv::Fixed m_rBearDefaultSpeed;

private:
    void EnterIdle();
    void Jump();
    void Fall();
    void Land();
    void Stumble();
    void Recover();
    void Leave();
    // Sets the loop flag of the animation, as a script step.
    void QueueLoop(bool loop);
    void QueueState(State s);
    void QueueWaitForAnimation();
    // The question manager's state; 2 while the demonstration runs.
    uint32_t RoundState() const;
};

} // namespace game

#endif
