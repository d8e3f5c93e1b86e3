#ifndef GAME_SHELL_TAPESTRYSCENE_H
#define GAME_SHELL_TAPESTRYSCENE_H

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/core/EventSource.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/world/Geometry.h"
#include "framework/world/WorldScene.h"
#include "src/common/activity/cutscenes/TapestrySceneView.h"
#include "src/common/activity/shell/SceneIds.h"

namespace hvfw {
class SpawnPoint;
}

namespace game {

// A zone's story told over its tapestry: a level with a tiled picture over which the
// camera glides from one marked spot ("Pan0", "Pan1", ...) to the next while a voice
// clip plays at each. It has no character; the whole scene is the script its Enter
// builds. The scene id picks the level, the picture, the stops and the clips.
class TapestryScene : public hvfw::WorldScene, public hv::EventSource<TapestryScene> {
    HV_DECLARE_RTTI

public:
    using hvfw::WorldScene::AddEventListener;
    using hvfw::WorldScene::RemoveEventListener;
    using hv::EventSource<TapestryScene>::AddEventListener;
    using hv::EventSource<TapestryScene>::RemoveEventListener;

    static constexpr uint32_t kFirstSceneId = SceneIds::eZone1Intro;
    static constexpr uint32_t kLastSceneId = SceneIds::eZone5Outro;

    // The first-visit flag is not used: skipping follows the save.
    TapestryScene(bool firstVisit, uint32_t sceneId);
    ~TapestryScene() override;

    void Update(uint32_t dt) override;
    void Enter() override;
    void Leave() override {}
    void Pause() override { m_bPaused = 1; }
    void Resume() override { m_bPaused = 0; }
    hv::AgentContext* GetAgentContext() override { return &m_AgentContext; }
    hv::AnimationContext* GetAnimationContext() override { return &m_AnimationContext; }
    hv::PhysicsContext* GetPhysicsContext() override { return &m_PhysicsContext; }
    hv::ContextPool* GetContextPool() override { return &m_ContextPool; }
    uint32_t GetNumViews() override { return 1; }
    hv::Window* GetView(uint32_t index) override;
    void StageComplete() override {}
    void InitializeContextPool() override;
    // The level stays until the scene goes.
    void UnloadLevel() override {}
    bool FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in) override;
    void RegisterFactories() override;
    // The picture only: a tapestry has no foreground.
    void LoadBackgrounds(std::string const& name) override;

    virtual void Draw(TapestrySceneView& view);
    virtual void SetupPhysics();
    virtual void LoadLevel(std::string const& path, uint32_t unused);
    // The skip rule; true when the input was taken.
    virtual bool HandleInput(TapestrySceneView& view);
    // Drops every step but the final one, which ends the scene on the next frame.
    virtual void Skip();

    bool IsDonePanning();
    void PanCameraToEntity(uint32_t stop);
    void SnapCameraToEntity(uint32_t stop);
    // Marks this cut-scene as watched to its end in the save.
    void CheckCompletedAdventureNIS();

    // The level file and the picture of a tapestry scene id; empty for other ids.
    static std::string GetLevelPathName(uint32_t sceneId);
    static std::string GetBgName(uint32_t sceneId);
    // The camera stops the script glides to; the outro adds one shown without gliding.
    static uint32_t GetStopCount(uint32_t sceneId);
    // Clip i of the scene (one per stop, then the outro's last); null past the end.
    static char const* GetClip(uint32_t sceneId, uint32_t i);
    // Whether the save says this scene has once been watched to its end.
    static bool WasSeen(uint32_t sceneId);

    uint32_t GetSceneId() const { return m_uSceneId; }
    TapestrySceneView& GetTapestryView() { return m_View; }
    hvfw::Sequencer& GetScript() { return m_Script; }
    hvfw::Geometry& GetGeometry() { return m_Geometry; }

private:
    // Stop i of the global arena; null, with a diagnostic, when the level has none.
    hvfw::SpawnPoint* FindStop(uint32_t stop);
    void SetUpCamera();
    void BuildScript();
    // A level that cannot be shown: the scene leaves with reason 0.
    void ScriptLeave();

    uint32_t m_uSceneId;
    hv::AgentContext m_AgentContext;
    hv::AgentEngine m_AgentEngine;
    hv::AnimationContext m_AnimationContext;
    hv::AnimationEngine m_AnimationEngine;
    hv::AnimDataMap m_AnimDataMap;
    hv::AnimationContext m_SecondAnimationContext;
    hv::AnimationEngine m_SecondAnimationEngine;
    hv::PhysicsContext m_PhysicsContext;
    hv::PhysicsEngine m_PhysicsEngine;
    hv::CollisionPoolMap m_CollisionPools;
    hvfw::Geometry m_Geometry;
    TapestrySceneView m_View;
    uint32_t m_uLevelLoadArg;
    hvfw::Sequencer m_Script;
    uint32_t m_uStopCount;
};

} // namespace game

#endif
