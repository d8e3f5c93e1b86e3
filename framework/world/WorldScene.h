#ifndef HVFW_WORLD_WORLDSCENE_H
#define HVFW_WORLD_WORLDSCENE_H

#include "engine/agents/AgentFactoryManager.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/ScrollableQuad.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Path.h"
#include "engine/core/StopWatch.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/app/Scene.h"
#include "framework/world/LockHolder.h"
#include "framework/world/StringTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hv {
class AgentEngine;
class AnimationEngine;
class Camera;
class Character;
class LevelLoader;
class PhysicsEngine;
struct AgentStyle;
} // namespace hv

namespace hvfw {

class Arena;
class WorldSceneView;

// Base of the scrolling scenes built from a level file: paths, a string table,
// arenas of placed agents, a tiled background and an optional foreground seen
// through a camera. A derived scene supplies the engines (through the context
// pool), the views, the factories and the per-frame work.
class WorldScene : public hv::Scene, public hv::EventSource<WorldScene> {
    HV_DECLARE_RTTI

public:
    // Listeners of either kind; the world scene itself raises no event.
    using hv::EventSource<hv::Scene>::AddEventListener;
    using hv::EventSource<WorldScene>::AddEventListener;
    using hv::EventSource<hv::Scene>::RemoveEventListener;
    using hv::EventSource<WorldScene>::RemoveEventListener;

    // Level element ids (djb2 of their names).
    static constexpr uint32_t kPathElement = 0x7c8a99d2u;
    static constexpr uint32_t kGlobalElement = 0xb55e2bb6u;
    static constexpr uint32_t kArenaElement = 0x0cd7784cu;
    static constexpr uint32_t kStringTableElement = 0xcd9d4fa4u;

    static const hv::Fixed s_tFixedDamping;
    static const hv::Fixed s_tFixedCameraEpsilon;
    static const hv::Fixed s_tFixedZingSpeed;
    static const hv::Fixed s_PreArenaChangeDistance;

    explicit WorldScene(uint32_t unused);
    ~WorldScene() override;

    void Update(uint32_t dt) override;
    void Enter() override;
    void Leave() override;
    hv::ContextPool* GetContextPool() override { return &m_ContextPool; }

    virtual void Draw(WorldSceneView& view);
    virtual void FinishLoad() {}
    virtual void Unload() {}
    virtual void PreLoadAssets() {}
    virtual void SetSceneLockDown(bool lockDown) { m_bSceneLockDown = lockDown ? 1 : 0; }
    virtual bool IsSceneLockedDown() { return m_bSceneLockDown != 0; }
    virtual void StageComplete() = 0;
    // The string table's line; empty past its end.
    virtual std::string const& GetStringById(uint32_t id) const;
    virtual void InitializeContextPool() = 0;
    // Reads the level once; later calls do nothing. A file that cannot be read
    // loads nothing (the loader tells why).
    virtual void LoadLevel(std::string const& path);
    virtual void UnloadLevel();
    // The developer shortcuts; true when one was used.
    virtual bool HandleInput(WorldSceneView& view);
    virtual void GotoNextArena();
    virtual void UpdateBackgrounds(WorldSceneView& view);
    virtual void AcquireGameLock(LockHolder::eLockHolder holder);
    virtual void ReleaseGameLock(LockHolder::eLockHolder holder);
    virtual bool HasPermissionToUpdate(LockHolder::eLockHolder holder) const;
    // Reads one element's body. True when the element is known and was read
    // whole; a damaged element is dropped with a diagnostic.
    virtual bool FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in);
    virtual void SetupArenaBarrier() {}
    virtual void RemoveArenaBarrier() {}
    virtual void MoveArenaBarrier() {}
    virtual void UpdateViewLogic(uint32_t /*dt*/) {}
    virtual void RegisterFactories() {}
    virtual void LoadBackgrounds(std::string const& name);
    // Starts the left-to-right arena progression at the current index.
    virtual void InitCurrentArenas();
    // Once a frame in the progression: moves on to the next arena when the
    // camera has passed the current one's right edge or a move was requested.
    virtual void TransitionArenas(WorldSceneView& view);
    virtual void ArenaTransitionOccurred() {}
    virtual void DrawBackgrounds(WorldSceneView& view);

    // The style an arena's entry names, from the style manager; null for 0, an
    // unknown id or no manager.
    virtual hv::AgentStyle const* FindStyle(uint32_t styleId);

    // The camera follows the character's live position from now on (null: no character).
    void TrackCharacter(hv::Camera* camera, hv::Character* character);
    // The arena's position among the numbered arenas; -1 when it is not one.
    int32_t FindArenaIndex(Arena* arena) const;
    // An arena being deleted (by whoever holds it) is forgotten here.
    void ForgetArena(Arena* arena);

    hv::AgentFactoryManager& GetAgentFactoryManager() { return m_AgentFactoryManager; }
    // The engines named by the context pool; null when missing.
    hv::AgentEngine* GetAgentEngine() const;
    hv::AnimationEngine* GetAnimationEngine(uint32_t which) const;
    hv::PhysicsEngine* GetPhysicsEngine() const;

    StringTable const& GetStringTable() const { return m_StringTable; }
    uint32_t GetNumPaths() const { return static_cast<uint32_t>(m_Paths.size()); }
    hv::Path* GetPath(uint32_t index) const { return index < m_Paths.size() ? m_Paths[index].get() : nullptr; }
    uint32_t GetNumArenas() const { return static_cast<uint32_t>(m_Arenas.size()); }
    Arena* GetArena(int32_t index) const;
    Arena* GetGlobalArena() const { return m_pGlobalArena; }
    Arena* GetCurrentArena() const { return m_pCurrentArena; }
    Arena* GetNextArena() const { return m_pNextArena; }
    uint32_t GetCurrentArenaIndex() const { return m_uCurrentArenaIndex; }
    hv::Fixed GetArenaLeft() const { return m_tArenaLeft; }
    hv::Fixed GetArenaTop() const { return m_tArenaTop; }
    hv::Fixed GetArenaRight() const { return m_tArenaRight; }
    hv::Fixed GetArenaBottom() const { return m_tArenaBottom; }
    bool IsLevelLoaded() const { return m_bLevelLoaded != 0; }
    // What of the level file went unread, for a scene's own complaint about what the
    // level lacks: "" when it was read to its end (see hv::LevelLoader::DescribeUnread).
    std::string const& GetLevelUnread() const { return m_sLevelUnread; }
    bool HasForeground() const { return m_bForeground != 0; }
    bool IsNextArenaRequested() const { return m_bNextArenaRequested != 0; }
    hv::StopWatch const& GetStopWatch() const { return m_StopWatch; }
    hv::Character* GetTrackedCharacter() const { return m_pTrackedCharacter; }

protected:
    static constexpr int kBarrierCount = 3;
    // Unknown element ids of one level told one by one; the rest are counted.
    static constexpr uint32_t kToldUnknownElements = 8;

    bool ReadPaths(std::istream& in);
    // loader: where the element begins, for the complaint when it is dropped.
    bool ReadArena(std::istream& in, bool global, hv::LevelLoader* loader = nullptr);
    // Sets the bounds to the arena's edges (16.16 from whole pixels).
    void SetBoundsToArena(Arena const& arena);
    void LoadIntoEngine(Arena& arena);
    // GL halves of the drawing.
    void DrawWorld(WorldSceneView& view);
    void DrawBackgroundQuad();

    hv::Particle m_aBarrierParticles[kBarrierCount];
    std::unique_ptr<hv::RectangleHull> m_apBarrierHulls[kBarrierCount];
    hv::StopWatch m_StopWatch;
    hv::ContextPool m_ContextPool;
    hv::ScrollableQuad m_Background;
    hv::ScrollableQuad m_Foreground;
    uint8_t m_bForeground;
    StringTable m_StringTable;
    std::vector<std::unique_ptr<hv::Path>> m_Paths;
    std::map<int, std::unique_ptr<Arena>> m_Arenas;
    // Held by the agent engine once the level is loaded; owned here until then
    // (and when there is no engine to hand it to).
    Arena* m_pGlobalArena;
    std::unique_ptr<Arena> m_pOwnedGlobalArena;
    Arena* m_pCurrentArena;
    Arena* m_pNextArena;
    uint32_t m_uCurrentArenaIndex;
    hv::Fixed m_tArenaLeft;
    hv::Fixed m_tArenaTop;
    hv::Fixed m_tArenaRight;
    hv::Fixed m_tArenaBottom;
    hv::AgentFactoryManager m_AgentFactoryManager;
    uint8_t m_bLevelLoaded;
    std::string m_sLevelUnread;
    // Unknown element ids met in the level being loaded: the first few are told one by
    // one, the rest counted and told once at the end of the load (a lost area header
    // turns every word of its body into one).
    uint32_t m_uUnknownElements;
    uint32_t m_uUnknownFirstUntold;
    uint32_t m_uUnknownLastUntold;
    LockHolder::eLockHolder m_eGameLockHolder;
    uint8_t m_bSceneLockDown;
    uint8_t m_bNextArenaRequested;
    hv::Character* m_pTrackedCharacter;
};

} // namespace hvfw

#endif
