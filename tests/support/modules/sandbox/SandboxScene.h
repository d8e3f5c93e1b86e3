#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXSCENE_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXSCENE_H

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/Rectangle.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/world/Geometry.h"
#include "framework/world/WorldScene.h"
#include "tests/support/modules/sandbox/MoverArea.h"
#include "tests/support/modules/sandbox/SandboxGadgets.h"
#include "tests/support/modules/sandbox/SandboxView.h"

namespace hvfw {
class PlatformerCharacter;
}

namespace sandbox {

class SandboxGuard;
class SandboxHero;

// The extras sandbox: a world scene read from "Extras_Sandbox.fun" whose "Wall"
// elements fill the collision pool they are named after ("Wall", "Ladder",
// "passthroughPlatform", "Platform"), with a hero and guards placed in its global
// arena. Each frame: the hero's sensors are cleared, the physics step runs between
// the arena's physics hooks, then the characters update. Level shapes are drawn as
// filled boxes, the guards' sight as lines (red while they see).
class SandboxScene : public hvfw::WorldScene {
public:
    static constexpr char kLevel[] = "Extras_Sandbox.fun";
    static constexpr uint32_t kHeroElement = hv::HashString("SandboxHero");
    static constexpr uint32_t kGuardElement = hv::HashString("SandboxGuard");

    SandboxScene();
    ~SandboxScene() override;

    void Enter() override;
    void Leave() override;
    void Update(uint32_t dt) override;
    uint32_t GetNumViews() override { return 1; }
    hv::Window* GetView(uint32_t) override { return &m_View; }
    void InitializeContextPool() override;
    void StageComplete() override {}
    void RegisterFactories() override;
    bool FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in) override;
    void Draw(hvfw::WorldSceneView& view) override;
    void DrawBackgrounds(hvfw::WorldSceneView& view) override;

    // A character of the element type, not yet placed or started; null for another type.
    hvfw::PlatformerCharacter* MakeCharacter(uint32_t elementType);
    SandboxView& GetSandboxView() { return m_View; }
    // The camera on the hero's room (0) or on the movers' area (1).
    void ShowArea(int area);
    SandboxHero* GetHero() const { return m_pHero; }
    SandboxGadgets const& GetGadgets() const { return m_Gadgets; }

private:
    void SetupPhysics();
    // What the camera keeps to on each page: the level left of the movers' area, or the area.
    hv::Rectangle AreaRectangle(int area) const;
    void DrawSight();

    hv::AgentContext m_AgentContext;
    hv::AgentEngine m_AgentEngine;
    hv::AnimationContext m_AnimationContext;
    hv::AnimationEngine m_AnimationEngine;
    hv::AnimDataMap m_AnimDataMap;
    hv::PhysicsContext m_PhysicsContext;
    hv::PhysicsEngine m_PhysicsEngine;
    hv::CollisionPoolMap m_CollisionPools;
    hvfw::Geometry m_Geometry;
    SandboxView m_View;
    SandboxHero* m_pHero;
    std::vector<SandboxGuard*> m_Guards;
    MoverArea m_Movers;
    SandboxGadgets m_Gadgets;
};

} // namespace sandbox

#endif
