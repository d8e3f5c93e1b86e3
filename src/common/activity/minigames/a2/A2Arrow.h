#ifndef GAME_A2_A2ARROW_H
#define GAME_A2_A2ARROW_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Character.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/minigames/a2/A2Sfx.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The archery arrow. The scene drives it through a shot: Ready when the bow is touched,
// Aim on every stylus move, Fire on release, then PrePhysics / step / PostPhysics each
// frame while it flies. It falls under its own gravity, turns along its path and notes
// its first touch of the ground; the target is found by the scene's own test.
class A2Arrow : public hv::Character {
    HV_DECLARE_RTTI

public:
    static constexpr int kGuideDots = 8;

    A2Arrow(hv::ContextPool& pool, hv::TileAnimData* data);
    ~A2Arrow() override;

    void Init() override;
    // Driven by the scene: nothing of its own per frame.
    void Update(uint32_t dt) override;
    void PrePhysics() override;
    void PostPhysics() override;
    // The hull joins (leaves) the pool "Arrow", then the particle the engine.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    hv::Vector3 GetPosition() override;
    hv::Vector3 GetVelocity() override;
    using hv::Character::SetVelocity;
    void SetVelocity(hv::Vector2 velocity) override;
    void OnCollision(hv::CollisionInfo const& info) override;
    void InitializePhysics() override;
    void AddToAnimationEngine() override;
    void RemoveFromAnimationEngine() override;
    // The animation only; the particle follows at the next PrePhysics.
    virtual void SetPosition(hv::Vector2 position);

    void SetOrigin(hv::Vector2 origin) { m_vOrigin = origin; }
    void SetAnchor(uint32_t pointSeries);
    void SetRotation(hv::Fixed degrees);
    hv::Fixed GetRotation();
    // A named point of the frame shown, in world pixels; (0, 0, 0) when it has none.
    hv::Vector3 GetPoint(uint32_t pointSeries);
    hv::Vector2 GetTip();
    hv::Rectangle GetHotSpot();

    void Ready(hv::Vector2 pullStart);
    void Aim(hv::Vector2 stylus);
    void Fire(hv::Vector2 ignored);
    void StopSFX();
    bool GetHitTarget() const { return m_bHitTarget; }

    hv::TileAnimation* Anim() { return GetTileAnimation(); }
    hv::TileAnimation* GuideDot(int k) const { return m_pGuideDots[k]; }

    A2Sfx m_Sfx;
    hv::ContextPool* m_pContext;
    hv::TileAnimation* m_pGuideDots[kGuideDots];
    hv::Vector3 m_vGravity;
    hv::Vector2 m_vOrigin;
    hv::Vector2 m_vAimStart;
    hv::Vector2 m_vDrawnPosition;
    hv::Fixed m_rMaxSpeed;
    hv::Fixed m_rVelocityScale;
    hv::Fixed m_rMaxPull;
    hv::Fixed m_rPullDivisor;
    bool m_bHitTarget;
    bool m_bHitGround;
    bool m_bShowGuide;
    hv::Fixed m_rPullStrength;
    hv::StreamingSound m_ReleaseSound;

private:
    hv::Vector2 Where();
    void TurnAlong(hv::Vector2 velocity);
};

} // namespace game

#endif
