#ifndef GAME_ADVENTURE_ADVENTURESCENE_H
#define GAME_ADVENTURE_ADVENTURESCENE_H

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/world/Geometry.h"
#include "framework/world/WorldScene.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureSceneView.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryEventListener.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace hv {
class Character;
class CollisionPool;
class LevelLoader;
struct CollisionInfo;
} // namespace hv

namespace hvfw {
class Arena;
class SpawnPoint;
} // namespace hvfw

namespace game {

class AdventureCharacter;
class CounterHUD;
class GameSaveData;
class GameSceneManager;

// The four activities a quest can send the child to (scene 16 + id).
enum MiniGameID : uint32_t {
    eMiniGameRiding = 0,
    eMiniGameArchery = 1,
    eMiniGamePathBuilding = 2,
    eMiniGameDiagrams = 3,
};

struct SpawnName {
    uint32_t hash;
    char const* name;
};
// Spawn-point names of the heroine ("Tamsra", "Tamsra_0".."Tamsra_4"), hashed on first use.
extern SpawnName spawns[6];
// The scene of each MiniGameID.
extern uint32_t const MiniGames[4];
// The base idle of each facing code (0 up, 1 right, 2 down, 3 left).
extern uint32_t const idleHashes[4];
// The heroine's facing on entering zones 1 to 5.
extern uint32_t const zoneStartingIdles[5];

// The story adventure (scene 13): one zone of layered areas loaded from its level, the
// heroine walking where the child taps, the satchel and the HUD, and the hooks the
// quests plug into. A zone never changes within one scene object; its areas do, behind
// a fade.
//
// Where the quests, the world items and the prediction window come in, the scene's
// steps call them at the places the hooks below are named after: until then no quest
// is busy and the touch and drop reports stop here.
class AdventureScene : public hvfw::WorldScene,
                       public hv::EventSource<AdventureScene>,
                       public AdventureInventoryEventListener {
    HV_DECLARE_RTTI

public:
    using hv::EventSource<hv::Scene>::AddEventListener;
    using hv::EventSource<hv::Scene>::RemoveEventListener;

    static constexpr uint32_t kZones = 5;
    static constexpr uint32_t kTransitionItemId = 1337;
    static constexpr uint32_t kFadeMs = 500;
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;
    // Within this of the destination a stuck stop still reaches the walk target.
    static constexpr int32_t kReachDistance = 50;

    AdventureScene(bool firstVisit, uint32_t levelSet);
    ~AdventureScene() override;

    // hv::Scene
    void Update(uint32_t dt) override;
    void Enter() override;
    void Leave() override;
    void Pause() override;
    void Resume() override;
    hv::AgentContext* GetAgentContext() override { return &m_AgentContext; }
    hv::AnimationContext* GetAnimationContext() override { return &m_WorldAnimationContext; }
    hv::PhysicsContext* GetPhysicsContext() override { return &m_PhysicsContext; }
    uint32_t GetNumViews() override { return 1; }
    hv::Window* GetView(uint32_t) override { return &m_View; }

    // hvfw::WorldScene
    void StageComplete() override {}
    void InitializeContextPool() override;
    void UnloadLevel() override {}
    bool FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in) override;
    void RegisterFactories() override;
    void LoadBackgrounds(std::string const& name) override;
    // The developer chord's "next arena": the next area of the zone, behind the fade.
    void GotoNextArena() override;

    // Own.
    virtual void Draw(AdventureSceneView& view);
    virtual void OnSpottedByEnemy(AdventureCharacter& enemy, std::string const& clip);
    virtual void SetupPhysics();
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnJournalClicked() override;
    virtual void LoadLevel(std::string const& path, uint32_t zone);
    // Starts the zone's quests (the quest manager's part).
    virtual void InitializeQuest();
    virtual bool HandleInput(AdventureSceneView& view);
    using hvfw::WorldScene::Draw;
    using hvfw::WorldScene::HandleInput;
    using hvfw::WorldScene::LoadLevel;
    using AdventureInventoryEventListener::OnItemDropped;
    using AdventureInventoryEventListener::OnItemPickedUp;

    // Zone tables (set 0 is the game's).
    static std::string GetLevelPathName(uint32_t set, uint32_t zone);
    static std::string GetBgName(uint32_t set, uint32_t zone);
    static std::string GetHUDAnimName(uint32_t);
    static std::string Hash2Name(uint32_t hash);
    static uint32_t SelectLevel();
    void UnloadLevelHook() {}
    void ClearKeyFlags() {}
    void SaveAll();
    void BgMusicPause();
    void BgMusicResume();
    void TurnOnSoftUIs();

    // Frame and input (the stylus sensor).
    void UpdatePhysics(uint32_t dt);
    void QueueTamsraHandleInput() { m_bTamsraInputQueued = true; }
    void DequeueTamsraHandleInput() { m_bTamsraInputQueued = false; }
    bool IsQueuedTamsraHandleInput() const { return m_bTamsraInputQueued; }
    void SensorCollisionCallback(hv::CollisionInfo const& info);
    bool UpdateSensorPosition();
    void SetCurrentTouchHeldCharacter(AdventureCharacter* c) { m_pTouchHeld = c; }
    AdventureCharacter* GetCurrentTouchHeldCharacter() const { return m_pTouchHeld; }
    // Whether an active quest's script holds a step.
    bool IsAnyQuestBusy() const { return m_QuestManager.IsAnyQuestBusy(); }
    // Whether the zone's base quest holds an input lock.
    bool IsQuestInputLocked() const;

    // Reports bound for the quest manager.
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info);
    void OnMultiTap(AdventureCharacter& c);
    void OnMultiTapFail(AdventureCharacter& c, int taps);
    void OnInteractableRubbed(AdventureCharacter& c);
    void OnInteractableRubFail(AdventureCharacter& c);

    // Areas, activities, walking to characters, being spotted.
    // area counts from 1; refused (with a diagnostic) for an area the level lacks.
    void TransitionToArena(uint32_t area, uint32_t spawnHash, hv::Vector2 point, uint32_t facing);
    void DoTransitionToArena();
    void DoTransitionToArenaSeq();
    void TransitionToMiniGame(uint32_t hash, MiniGameID game, uint32_t object, uint32_t extra);
    void TransitionToJournal();
    void FindNearbyItems(bool on);
    void SetWalkTarget(AdventureCharacter* c, uint32_t id);
    AdventureCharacter* GetWalkTarget() const { return m_pWalkTarget; }
    uint32_t GetWalkTargetID() const { return m_uWalkTargetId; }
    void OnStopped(bool stoppedShort, hv::Vector2 const& point);
    bool CheckTrace(uint32_t poolHash, hv::Vector3 const& from, hv::Vector3 const& to);
    bool CheckFourCorners(hv::Vector3 const& point, uint32_t poolHash);
    bool IsTransitionUnderway() const { return m_bTransitionUnderway; }

    // Scale lines: the heroine's size by height.
    void ComputeScaleLines(hvfw::Arena& arena);
    hv::Fixed GetScale(hv::Fixed y) const;

    // Camera, counters, stylus hint.
    void EnableCameraTracking(bool on);
    void PanCameraToCharacter(hv::Character& c);
    void PanToPosition(hv::Vector3& p);
    bool IsDonePanning();
    void SetCameraPanSpeed(hv::Fixed speed);
    bool IsCameraTracking() const { return m_bCameraTracking; }
    CounterHUD* GetRuneCounter();
    void OpenWispCounter();
    CounterHUD* GetWispCounter();
    void CloseWispCounter();
    bool IsWispCounterOpen() const { return m_pWispCounter != nullptr; }
    // Where the wisp counter stands: the virtual screen's top-right corner, left of the
    // on-screen Hint button when the screen has no margin for it.
    hv::Vector2 WispCounterPosition();
    hv::TileAnimation* GetStylus() { return &m_StylusHint; }
    void SetStylusToScreenPosition(hv::Vector2 const& p);
    void SetStylusToWorldPosition(hv::Vector2 const& p);
    void UpdateStylusPosition();

    // Accessors.
    AbstractAdventureInventory& GetInventory() { return m_Satchel; }
    SatchelInventory& GetSatchel() { return m_Satchel; }
    WorldItemManager& GetWorldItemManager() { return m_WorldItemManager; }
    AdventureWalker& GetWalker() { return m_Heroine; }
    PredictionWindow& GetPredictionWindow() { return m_PredictionWindow; }
    AdventureQuestManager& GetQuestManager() { return m_QuestManager; }
    AdventureSceneView& GetAdventureView() { return m_View; }
    hv::Camera& GetCamera() { return m_View.GetCamera(); }
    hv::Vector3 ScreenToWorld(hv::Vector3 const& screen) { return m_View.GetCamera().ScreenToWorld(screen); }
    hv::TileAnimData* GetItemIndicatorData() { return m_pItemIndicatorData.get(); }
    hv::AnimationEngine* GetWorldAnimationEngine() { return &m_WorldAnimationEngine; }
    hv::AnimationEngine& GetHUDAnimationEngine() { return m_HUDAnimationEngine; }
    hv::AnimDataMap& GetAnimDataMap() { return m_AnimDataMap; }
    hv::CollisionPoolMap& GetCollisionPoolMap() { return m_CollisionPools; }
    hvfw::Sequencer& GetSceneSequencer() { return m_SceneSequencer; }
    hvfw::Sequencer& GetIdleSequencer() { return m_IdleSequencer; }
    hv::RectangleHull& GetSensorHull() { return m_SensorHull; }
    hv::Particle& GetSensorParticle() { return m_SensorParticle; }
    // The global arena's height in whole pixels (0 without one).
    int32_t GetGlobalHeight() const;
    uint32_t GetCurrentZone() const { return m_uCurrentZone; }
    uint32_t GetCurrentArea() const { return m_uCurrentArea; }
    uint32_t GetSelectedZone() const { return m_uSelectedZone; }
    uint32_t GetArrivalFacing() const { return m_uArrivalFacing; }
    uint32_t GetArrivalSpawn() const { return m_uArrivalSpawn; }
    bool HeroineHasBow() const { return m_bHeroineHasBow; }
    void SetHeroineHasBow(bool on) { m_bHeroineHasBow = on; }
    bool IsScaleFlat() const { return m_bScaleFlat; }
    hv::Fixed GetScaleLine(int i) const { return m_aScaleLines[i]; }
    bool IsStylusWorldAnchored() const { return m_bStylusIsWorld; }
    hv::Vector2 const& GetStylusPosition() const { return m_vStylusPosition; }

    // The spawn point of the arena with the name hash; null when it has none.
    static hvfw::SpawnPoint* FindSpawnPoint(hvfw::Arena& arena, uint32_t nameHash);

private:
    // Where the heroine arrives in the arena: the named spawn point, else (with a
    // diagnostic) the arena's first spawn point, else its centre.
    hv::Vector3 ArrivalPosition(hvfw::Arena& arena, uint32_t nameHash);
    void SetCameraBounds(hvfw::Arena const& arena);
    void PlaceHeroine(hv::Vector3 const& at, uint32_t facing);
    // Hands a dropped satchel item to the quests of every interactable under the point;
    // true when one took it. onInvisible: one of them was hidden.
    bool DropOnInteractables(AdventureInventoryItem& item, hv::Vector2 const& point, bool& onInvisible);
    // The Hint button's sound while the prediction window is open.
    void PlayPredictionHintSound();
    // Leaves with exit reason 0 (a zone that cannot be played).
    void LeaveForMainMenu(char const* why);

    uint32_t m_uLevelSet;
    hv::AnimationContext m_WorldAnimationContext;
    hv::AnimationEngine m_WorldAnimationEngine;
    hv::AnimDataMap m_AnimDataMap;
    hv::AnimationContext m_HUDAnimationContext;
    hv::AnimationEngine m_HUDAnimationEngine;
    hv::PhysicsContext m_PhysicsContext;
    hv::PhysicsEngine m_PhysicsEngine;
    hv::CollisionPoolMap m_CollisionPools;
    hv::AgentContext m_AgentContext;
    hv::AgentEngine m_AgentEngine;
    hvfw::Geometry m_UnusedGeometry;
    hvfw::Geometry m_Geometry;
    AdventureSceneView m_View;
    bool m_bCameraTracking;
    uint32_t m_uSelectedZone;
    std::unique_ptr<hv::TileAnimData> m_pItemIndicatorData;
    AdventureWalker m_Heroine;
    uint32_t m_uCurrentZone;
    uint32_t m_uCurrentArea;
    uint32_t m_uArrivalSpawn;
    hv::Vector2 m_vArrivalPoint;
    // top y, top scale, bottom y, bottom scale, y span, scale span, slope
    hv::Fixed m_aScaleLines[7];
    bool m_bScaleFlat;
    uint32_t m_uTracePoolHash;
    hv::CollisionPool* m_pTracePool;
    bool m_abLastTouch[3];
    SatchelInventory m_Satchel;
    uint32_t m_uArrivalFacing;
    hv::Particle m_SensorParticle;
    hv::CollisionNotifier m_SensorNotifier;
    hv::RectangleHull m_SensorHull;
    bool m_bTamsraInputQueued;
    PredictionWindow m_PredictionWindow;
    bool m_bPredictionTookInput;
    AdventureCharacter* m_pTouchHeld;
    // The characters the sensor has touched in this physics step: a character whose
    // hulls overlap (a door's volume and its picture) hears one touch, not one a hull.
    std::vector<AdventureCharacter const*> m_vSensorTouched;
    hvfw::Sequencer m_SceneSequencer;
    bool m_bTransitionUnderway;
    AdventureQuestManager m_QuestManager;
    WorldItemManager m_WorldItemManager;
    std::unique_ptr<hv::TileAnimData> m_pStylusData;
    hv::TileAnimation m_StylusHint;
    hvfw::Sequencer m_IdleSequencer;
    std::unique_ptr<CounterHUD> m_pWispCounter;
    AdventureCharacter* m_pWalkTarget;
    uint32_t m_uWalkTargetId;
    bool m_bHeroineHasBow;
    hv::Vector2 m_vStylusPosition;
    bool m_bStylusIsWorld;
    bool m_bEntered;
};

} // namespace game

#endif
