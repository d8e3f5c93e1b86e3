#ifndef HVFW_APP_ACTIVITYSCENE_H
#define HVFW_APP_ACTIVITYSCENE_H

#include <cstdint>

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/app/ActivityView.h"
#include "framework/app/Scene.h"

namespace hvfw {

// The base of a scene that runs a self-contained mini-game on one screen. It owns a
// world animation engine drawn under the view's camera, a HUD engine drawn over it in
// screen space, an agent engine and a physics engine with its collision pools. Each
// frame it turns the first controller and the primary touch into calls of the hooks
// below, so a derived scene overrides the hooks it needs and never reads the input
// service itself. Input can be locked as a whole, for the d-pad or for the stylus.
class ActivityScene : public hv::Scene {
public:
    // The hold time and corner size of the developer shortcut that ends the scene.
    static constexpr uint32_t kCornerHoldMs = 3000;
    static constexpr int32_t kCornerPixels = 15;
    static constexpr uint32_t kPhysicsNodes = 825;

    explicit ActivityScene(bool firstVisit);
    ~ActivityScene() override;

    // The engines, the agents, the physics (only once set up) and the camera.
    void Update(uint32_t dt) override;
    void Enter() override {}
    void Leave() override {}
    // Locking all input locks the d-pad and the stylus too; unlocking frees all three.
    void LockInput() override;
    void UnlockInput() override;
    hv::AgentContext* GetAgentContext() override { return &m_AgentContext; }
    // The world engine's context; the HUD engine's follows it directly.
    hv::AnimationContext* GetAnimationContext() override { return &m_aAnimationContexts[0]; }
    hv::PhysicsContext* GetPhysicsContext() override { return &m_PhysicsContext; }
    hv::ContextPool* GetContextPool() override { return &m_ContextPool; }
    uint32_t GetNumViews() override { return 1; }
    // The view, whatever the index.
    hv::Window* GetView(uint32_t index) override;

    // False, and no hook runs, while the scene is paused or its input is locked.
    virtual bool HandleInput(ActivityView& view);
    virtual void Draw(ActivityView& view);
    virtual void LockDPad(bool lock) { m_bDPadLocked = lock ? 1 : 0; }
    virtual bool DPadLocked() const { return m_bDPadLocked != 0; }
    virtual void LockStylus(bool lock) { m_bStylusLocked = lock ? 1 : 0; }
    virtual bool StylusLocked() const { return m_bStylusLocked != 0; }

    // Input hooks; the d-pad's arguments are left, right, up, down.
    virtual void PressedA() {}
    virtual void PressedB() {}
    virtual void PressedLeftShoulder() {}
    virtual void PressedRightShoulder() {}
    virtual void PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    virtual void HeldDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    // Points in virtual pixels.
    virtual void StylusDown(hv::Vector2 /*point*/) {}
    virtual void StylusUp(hv::Vector2 /*point*/) {}
    virtual void StylusHeld(hv::Vector2 /*point*/) {}
    virtual void PressedHint() {}
    virtual void PressedPause() {}
    // The device's Home button.
    virtual void PressedMenu() {}

    // Update steps the physics only after this; a scene that steps its own physics
    // overrides it without calling it.
    virtual void SetupPhysics() { m_bPhysicsActive = 1; }
    // Every collision pool leaves the physics engine and is deleted.
    virtual void TearDownPhysics();
    virtual void PrePhysics() {}
    virtual void PostPhysics() {}

    bool IsFirstVisit() const { return m_bFirstVisit != 0; }
    bool IsPhysicsActive() const { return m_bPhysicsActive != 0; }
    ActivityView& GetActivityView() { return m_View; }
    hv::AnimationEngine& GetWorldEngine() { return m_WorldEngine; }
    hv::AnimationEngine& GetHudEngine() { return m_HudEngine; }
    hv::AnimDataMap& GetAnimDataMap() { return m_AnimDataMap; }
    hv::AgentEngine& GetAgentEngine() { return m_AgentEngine; }
    hv::PhysicsEngine& GetPhysicsEngine() { return m_PhysicsEngine; }
    hv::CollisionPoolMap& GetCollisionPoolMap() { return m_CollisionPools; }

private:
    // Developer mode only: a long touch released in a top corner, or a shoulder chord,
    // ends the scene (finished on the right, skipped on the left).
    void CheckDeveloperShortcuts();
    // The GL half of Draw: the world under the camera, then the HUD.
    void DrawEngines(ActivityView& view);

    hv::ContextPool m_ContextPool;
    hv::AgentContext m_AgentContext;
    hv::AnimationContext m_aAnimationContexts[2]; // world, HUD
    hv::PhysicsContext m_PhysicsContext;
    // The physics engine goes after its pools and the agents that may hold particles.
    hv::PhysicsEngine m_PhysicsEngine;
    hv::CollisionPoolMap m_CollisionPools;
    hv::AnimDataMap m_AnimDataMap;
    hv::AnimationEngine m_WorldEngine;
    hv::AnimationEngine m_HudEngine;
    hv::AgentEngine m_AgentEngine;
    uint8_t m_bPhysicsActive;
    uint8_t m_bStylusLocked;
    uint8_t m_bDPadLocked;
    uint8_t m_bFirstVisit;
    ActivityView m_View;

    // The corner gesture's times, shared by every activity scene.
    static uint32_t s_uCornerTouchMs;
    static uint32_t s_uCornerHeldMs;
};

} // namespace hvfw

#endif
