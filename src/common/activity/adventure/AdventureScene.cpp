/*
 * Runs the adventure world scene. It owns the world and HUD animation engines, the physics and
 * agent engines, and the context pool that hands them to agents, as well as the heroine, the
 * satchel, the quest manager and the scene's sequencers. Enter reads zone, area and position from
 * the save, loads the zone's level, places the heroine in the saved area and starts the zone's
 * quests. The destructor empties scripts and destroys agents and geometry while the engines they
 * use still exist, and writes her position back to the save. Two named scaler agents per area
 * define a linear scale by y, and fixed tables map zones to levels and backgrounds and hashes to
 * spawn names.
 */
#include "src/common/activity/adventure/AdventureScene.h"

#include <cstdio>

#include <boost/bind/bind.hpp>

#include "engine/agents/AgentContainer.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/StyleManager.h"
#include "framework/world/WallAgent.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureSceneFunctor.h"
#include "src/common/activity/adventure/ArenaScaler.h"
#include "src/common/activity/adventure/RegisterPlacedObjectFactories.h"
#include "src/common/activity/adventure/prediction/CurrentAdventureZone.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shell/AgentStyles.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

// The scene's record names hv::Scene as its parent, not the world scene.
HV_DEFINE_RTTI(game::AdventureScene, "AdventureScene", hv::Scene)

namespace game {

// Spawn names whose hashes are filled in on the first Hash2Name call; a zero in entry 0 marks them
// as not yet computed.
SpawnName spawns[6] = {
    {0, "Tamsra"}, {0, "Tamsra_0"}, {0, "Tamsra_1"}, {0, "Tamsra_2"}, {0, "Tamsra_3"}, {0, "Tamsra_4"},
};
uint32_t const MiniGames[4] = {SceneIds::eActivity1, SceneIds::eActivity2, SceneIds::eActivity3,
                                SceneIds::eActivity4};
// Idle sequences by facing; PlaceHeroine indexes this table with facing & 3.
uint32_t const idleHashes[4] = {hv::HashString("Idle0"), hv::HashString("Idle1"), hv::HashString("Idle2"),
                                hv::HashString("Idle3")};
// Starting facing for each zone, indexed by the zone 0..4 in Enter.
uint32_t const zoneStartingIdles[5] = {3, 3, 3, 1, 3};

namespace {

// Indexed by set * 4 + zone in GetLevelPathName; GetBgName uses the same row in the table below.
char const* const kAdvLevels[] = {"Adv_Zone_1.fun", "Adv_Zone_2.fun", "Adv_Zone_3.fun", "Adv_Zone_4.fun",
                                  "Adv_Zone_5.fun"};
char const* const kAdvBackgrounds[] = {"Adv_Zone_1", "Adv_Zone_2", "Adv_Zone_3", "Adv_Zone_4", "Adv_Zone_5"};

constexpr uint32_t kAdvTamsra0 = hv::HashString("Tamsra_0");
constexpr uint32_t kAdvTopScaler = hv::HashString("topscaler");
constexpr uint32_t kAdvBottomScaler = hv::HashString("bottomscaler");
constexpr uint32_t kAdvBody0 = hv::HashString("Body0");
constexpr uint32_t kAdvBody1 = hv::HashString("Body1");
constexpr uint32_t kAdvShow = hv::HashString("Show");
constexpr uint32_t kAdvSensorPool = hv::HashString("Sensor");
// Node count handed to the physics engine in the constructor.
const uint32_t kAdvPhysicsNodes = 825;
const uint32_t kAdvGeometryReserve = 100;
const int32_t kAdvBackgroundDepth = 500;

struct AdvPoolDef {
    char const* name;
    uint32_t colour;
};
// Pools that SetupPhysics creates when missing, each defined with its name and colour.
AdvPoolDef const kAdvPools[] = {
    {"PlayerCollision", 0xFFFFFFFFu}, {"Wall", 0x00FF00FFu},         {"PlayerInteraction", 0xFF0000FFu},
    {"Sensor", 0xFF000000u},          {"Interactable", 0xFFFF0000u}, {"InteractableLogical", 0x00FFFF00u},
    {"SensorBox", 0xFF000000u},
};

// Counts set bits by clearing the lowest one each pass: 0b1011 takes three passes and gives 3.
// Enter uses it on the zone's rune-stone bits.
uint32_t AdvPopCount(uint32_t v)
{
    uint32_t n = 0;
    for (; v != 0; v &= v - 1)
        ++n;
    return n;
}

hv::Screen* AdvScreen()
{
    return hv::ScreenManager::Get();
}

// The tablet's stylus art is larger.
char const* AdvStylusDataName()
{
    hv::Screen const* screen = AdvScreen();
    // A screen 480 wide selects the Stylus_Mox art; no screen, or any other width, gives Stylus.
    return screen != nullptr && screen->GetWidth() == 480 ? "Stylus_Mox" : "Stylus";
}

} // namespace

// The comma expression runs InitializeContextPool as m_uLevelSet is initialised, so the pool is
// filled before the heroine, the satchel, the prediction window and the item manager are handed
// m_ContextPool; the pool takes only the contexts' addresses.
AdventureScene::AdventureScene(bool /*firstVisit*/, uint32_t levelSet)
    : hvfw::WorldScene(levelSet),
      // The pool names the contexts below; agents built from here on may read it.
      m_uLevelSet((InitializeContextPool(), levelSet)),
      m_WorldAnimationContext{&m_WorldAnimationEngine, &m_AnimDataMap},
      m_WorldAnimationEngine(),
      m_AnimDataMap(),
      m_HUDAnimationContext{&m_HUDAnimationEngine, &m_AnimDataMap},
      m_HUDAnimationEngine(),
      m_PhysicsContext{&m_PhysicsEngine, &m_CollisionPools},
      m_PhysicsEngine(hv::Fixed(1), kAdvPhysicsNodes),
      m_CollisionPools(m_PhysicsEngine),
      m_AgentContext{&m_AgentEngine},
      m_AgentEngine(),
      m_UnusedGeometry(kAdvGeometryReserve, kAdvGeometryReserve),
      m_Geometry(kAdvGeometryReserve, kAdvGeometryReserve),
      m_View(*this),
      m_bCameraTracking(false),
      m_uSelectedZone(0),
      m_pItemIndicatorData(new hv::TileAnimData("ItemIndicator", false, false)),
      m_Heroine(m_ContextPool, m_AnimDataMap.GetAnimData("TamsraWalk")),
      m_uCurrentZone(0),
      m_uCurrentArea(0),
      m_uArrivalSpawn(0),
      m_vArrivalPoint(),
      m_aScaleLines{},
      m_bScaleFlat(true),
      m_uTracePoolHash(0),
      m_pTracePool(nullptr),
      m_abLastTouch{false, false, false},
      m_Satchel(m_ContextPool, m_AnimDataMap.GetAnimData("NewAdventureInventory"), m_HUDAnimationEngine),
      m_uArrivalFacing(0),
      m_SensorParticle(),
      m_SensorNotifier(this, &hv::HullCallback<AdventureScene, &AdventureScene::SensorCollisionCallback>),
      m_SensorHull(&m_SensorParticle, hv::Fixed(1), hv::Fixed(1), hv::Fixed(1), hv::Fixed(), &m_SensorNotifier,
                   nullptr, hv::Fixed()),
      m_bTamsraInputQueued(false),
      m_PredictionWindow(m_ContextPool, m_HUDAnimationEngine),
      m_bPredictionTookInput(false),
      m_pTouchHeld(nullptr),
      m_SceneSequencer(),
      m_bTransitionUnderway(false),
      m_QuestManager(),
      m_WorldItemManager(m_ContextPool),
      m_pStylusData(new hv::TileAnimData(AdvStylusDataName(), false, false)),
      m_StylusHint(m_pStylusData.get()),
      m_IdleSequencer(),
      m_pWispCounter(),
      m_pWalkTarget(nullptr),
      m_uWalkTargetId(0),
      m_bHeroineHasBow(true),
      m_vStylusPosition(),
      m_bStylusIsWorld(false),
      m_bEntered(false)
{
    hv::Screen* screen = AdvScreen();
    m_View.SetScreen(screen);
    // Without a screen, the world animation engine keeps its default rectangle and the view is
    // given the null screen.
    if (screen != nullptr) {
        m_WorldAnimationEngine.m_ScreenRect = hv::Rectangle(hv::Fixed(0), hv::Fixed(0),
                                                            hv::Fixed(int32_t(screen->GetWidth())),
                                                            hv::Fixed(int32_t(screen->GetHeight())));
    }
    // The scene hears every satchel event first, the quest manager second.
    m_Satchel.AddEventListener(static_cast<AdventureInventoryEventListener*>(this));
    m_Satchel.AddEventListener(static_cast<AdventureInventoryEventListener*>(&m_QuestManager));
    m_StylusHint.SetVisible(false);
    m_StylusHint.SetDepth(hv::Fixed(1));
    m_StylusHint.SetAnchorHash(anim::kOrigin);
    m_StylusHint.SetAnchorEnabled(true);
    // The hint holds its Show sequence but stays hidden until it is made visible.
    m_StylusHint.Hold(kAdvShow, 0, m_StylusHint.GetHFlip(), m_StylusHint.GetVFlip());
    m_HUDAnimationEngine.AddAnimation(&m_StylusHint);
    // Building the scene clears kStoryNotBegun in the save, when a save exists.
    if (GameSaveData* save = Current::SaveData())
        save->Set(GameSaveData::kStoryNotBegun, 0);
}

AdventureScene::~AdventureScene()
{
    // The quests' scripts may hold steps on the agents and the satchel that go below.
    m_QuestManager.EmptyScripts();
    m_pWispCounter.reset();
    m_Heroine.Enable(false);
    m_WorldItemManager.Cleanup();
    m_Satchel.ClearSequencer();
    if (m_pCurrentArena != nullptr) {
        m_pCurrentArena->RemoveExternalAgent(&m_Heroine);
        m_pCurrentArena->Unload();
        m_pCurrentArena = nullptr;
    }
    // Runs after the heroine has left the arena; SaveAll writes only if Enter completed.
    SaveAll();
    m_Satchel.RemoveEventListener(static_cast<AdventureInventoryEventListener*>(this));
    m_Satchel.RemoveEventListener(static_cast<AdventureInventoryEventListener*>(&m_QuestManager));
    m_HUDAnimationEngine.RemoveAnimation(&m_StylusHint);
    // Scripts point at this scene and its agents; the level's agents and walls use the
    // engines below, so all of them go while those engines are still here.
    m_SceneSequencer.Empty();
    m_IdleSequencer.Empty();
    m_Heroine.GetSequencer().Empty();
    m_Heroine.Deinit();
    // The sensor hull is a scene member, so it leaves the Sensor pool explicitly before agents and
    // geometry are destroyed.
    if (hv::CollisionPool* pool = m_CollisionPools.GetPool(kAdvSensorPool))
        pool->removeHull(&m_SensorHull);
    m_AgentEngine.DestroyAllAgents();
    m_Geometry.Unload();
    hvfw::WorldScene::UnloadLevel();
}

// Marks the pool ready and points it at this scene and at its world, HUD, physics and agent
// contexts; it is called from the constructor's initializer list.
void AdventureScene::InitializeContextPool()
{
    m_ContextPool.m_uReady = 1;
    m_ContextPool.m_pScene = this;
    m_ContextPool.m_pAnimationContext = &m_WorldAnimationContext;
    m_ContextPool.m_pSecondAnimationContext = &m_HUDAnimationContext;
    m_ContextPool.m_pPhysicsContext = &m_PhysicsContext;
    m_ContextPool.m_pAgentContext = &m_AgentContext;
}

int32_t AdventureScene::GetGlobalHeight() const
{
    hvfw::Arena const* global = GetGlobalArena();
    // Height of the global arena, bottom minus top, or 0 without one.
    return global != nullptr ? global->GetBottom() - global->GetTop() : 0;
}

std::string AdventureScene::GetLevelPathName(uint32_t set, uint32_t zone)
{
    // Example: set 0 and zone 2 give row 2 and Adv_Zone_3.fun; a row not below kZones gives an
    // empty name, which Enter then fails to find.
    uint32_t const row = set * 4 + zone;
    return row < kZones ? kAdvLevels[row] : "";
}

std::string AdventureScene::GetBgName(uint32_t set, uint32_t zone)
{
    uint32_t const row = set * 4 + zone;
    return row < kZones ? kAdvBackgrounds[row] : "";
}

std::string AdventureScene::GetHUDAnimName(uint32_t)
{
    return "HUD";
}

std::string AdventureScene::Hash2Name(uint32_t hash)
{
    // The hash table is filled lazily on the first call.
    if (spawns[0].hash == 0) {
        for (SpawnName& s : spawns)
            s.hash = hv::HashString(s.name);
    }
    for (SpawnName const& s : spawns) {
        if (s.hash == hash)
            return s.name;
    }
    // An unknown hash gives an empty name, which ArrivalPosition then logs in hex.
    return "";
}

uint32_t AdventureScene::SelectLevel()
{
    GameSaveData const* save = Current::SaveData();
    // Zone 0 when there is no save; the value is not range-checked here, Enter does that.
    return save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kCurrentZone)) : 0;
}

void AdventureScene::LeaveForMainMenu(char const* why)
{
    hv::AutomationPrintf("AdventureScene: %s; back to the main menu\n", why);
    // Asks the scene manager to close this scene with eBack; the callers in Enter return right
    // after, so m_bEntered stays false.
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->DoneScene(hvfw::ExitReason::eBack);
}

void AdventureScene::Enter()
{
    GameSaveData* save = Current::SaveData();
    // 1. The zone the save is in (a zone outside 0..4 can only come from a record in memory).
    uint32_t zone = SelectLevel();
    if (zone >= kZones) {
        hv::AutomationPrintf("AdventureScene: zone %u is not a zone; zone 1 is played\n", static_cast<unsigned>(zone));
        zone = 0;
    }
    m_uSelectedZone = zone;
    m_uCurrentZone = zone;
    // 2. The rune stones found in the zone.
    if (save != nullptr)
        m_Satchel.SetRuneCount(
            static_cast<int>(AdvPopCount(static_cast<uint32_t>(save->Get(GameSaveData::kRuneStones, zone)))));
    // 3. The context pool, a clear pad, the styles.
    hvfw::WorldScene::Enter();
    if (hvfw::StyleManager::sm_pInstance != nullptr)
        hvfw::StyleManager::sm_pInstance->Load(g_AgentStyles, kAgentStyleCount);
    // 4. The level.
    std::string const level = GetLevelPathName(m_uLevelSet, zone);
    std::string path;
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    // A missing registry or level file sends the player to the menu with the level name in the
    // log, and SaveAll later writes nothing.
    if (paths == nullptr || !paths->FindFile(paths->m_vLevelPaths, level, path)) {
        LeaveForMainMenu(("no level " + level).c_str());
        return;
    }
    LoadLevel(path, zone);
    // A level that loaded no area also leaves; the reason includes what GetLevelUnread reports,
    // when it reports anything.
    if (GetNumArenas() == 0) {
        std::string why = level + " has no area";
        if (!GetLevelUnread().empty())
            why += "; it was " + GetLevelUnread();
        LeaveForMainMenu(why.c_str());
        return;
    }
    // 6. The saved area; one the level lacks is area 1.
    uint32_t index = save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kZoneAreaIndex, zone)) : 0;
    // The saved index counts from 0, and the log shows it counted from 1.
    if (index >= GetNumArenas()) {
        if (GetLevelUnread().empty())
            hv::AutomationPrintf("AdventureScene: %s has no area %u; the heroine starts in area 1\n", level.c_str(),
                                 static_cast<unsigned>(index + 1));
        else
            hv::AutomationPrintf("AdventureScene: %s has no area %u; it was %s; the heroine starts in area 1\n",
                                 level.c_str(), static_cast<unsigned>(index + 1), GetLevelUnread().c_str());
        index = 0;
    }
    // m_uCurrentArea counts from 1 and m_uCurrentArenaIndex from 0: saved index 2 gives area 3 and
    // arena index 2.
    m_uCurrentArea = index + 1;
    hvfw::Arena* arena = GetArena(static_cast<int32_t>(index));
    m_pCurrentArena = arena;
    m_uCurrentArenaIndex = index;
    arena->Load();
    // 7. Camera bounds.
    SetCameraBounds(*arena);
    // 8. Where she starts.
    hv::Vector3 start;
    // Positions are saved per zone as raw fixed values, so FromRaw restores exactly what SaveAll
    // wrote.
    if (save != nullptr)
        start = hv::Vector3(hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kHeroineX, zone))),
                            hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kHeroineY, zone))),
                            hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kHeroineZ, zone))));
    bool const placeAtSpawn = save != nullptr && save->IsSet(GameSaveData::kPlaceAtSpawn, zone);
    // An all-zero position, or the place-at-spawn flag, puts her at Tamsra_0 instead; the flag is
    // then cleared so the next entry uses the saved position.
    if (start == hv::Vector3() || placeAtSpawn) {
        start = ArrivalPosition(*arena, kAdvTamsra0);
        if (save != nullptr)
            save->Set(GameSaveData::kPlaceAtSpawn, zone, 0);
    }
    // 9. Scale lines.
    ComputeScaleLines(*arena);
    // 10. The heroine joins the area; her body shows the bow once she has it.
    arena->AddExternalAgent(&m_Heroine);
    m_Heroine.Init();
    m_Heroine.Enable(true);
    bool const bowUnlocked = save != nullptr && save->IsSet(GameSaveData::kBowUnlocked);
    // Only zone 0 without kBowUnlocked leaves her without the bow; every other zone shows it
    // whatever the save holds.
    m_bHeroineHasBow = !(zone == 0 && !bowUnlocked);
    if (hv::TileAnimation* body = m_Heroine.GetTileAnimation()) {
        // Body0 and Body1 are switched opposite to each other, so exactly one of the two body
        // layers is enabled.
        body->SetLayerEnabled(kAdvBody0, !m_bHeroineHasBow);
        body->SetLayerEnabled(kAdvBody1, m_bHeroineHasBow);
    }
    // 11, 12. Placed, facing the zone's way, the camera on her.
    PlaceHeroine(start, zoneStartingIdles[zone]);
    // 13. No touch yet.
    m_SensorHull.SetCollidable(false);
    // 14, 15. The quests, then the area they start in.
    InitializeQuest();
    // The quest manager counts areas from 0, hence the minus one.
    m_QuestManager.OnTransitionToArena(static_cast<int>(m_uCurrentArea) - 1);
    // Set last, so only a complete Enter lets SaveAll write.
    m_bEntered = true;
    hv::AutomationPrintf("AdventureScene: zone %u, area %u, heroine at (%d, %d)\n", static_cast<unsigned>(zone + 1),
                         static_cast<unsigned>(m_uCurrentArea), start.x.ToInt(), start.y.ToInt());
}

void AdventureScene::PlaceHeroine(hv::Vector3 const& at, uint32_t facing)
{
    m_Heroine.SetPosition(at);
    // Her walk target is set to the point where she stands.
    m_Heroine.WalkTo(hv::Vector2(at.x, at.y), false);
    if (hv::TileAnimation* body = m_Heroine.GetTileAnimation())
        body->Play(idleHashes[facing & 3], 0);
    m_Heroine.SetLastIdleDir(facing & 3);
    hv::Camera& camera = m_View.GetCamera();
    // The camera is snapped to her first, and tracking is turned on after.
    camera.SnapToPosition(m_Heroine.GetPosition());
    EnableCameraTracking(true);
}

void AdventureScene::SetCameraBounds(hvfw::Arena const& arena)
{
    hv::Camera& camera = m_View.GetCamera();
    // The camera is clamped to the arena's left, top, right and bottom edges.
    camera.SetClampRectangle(hv::Rectangle(hv::Fixed(arena.GetLeft()), hv::Fixed(arena.GetTop()),
                                           hv::Fixed(arena.GetRight()), hv::Fixed(arena.GetBottom())));
    camera.SetClampEnabled(true);
}

hvfw::SpawnPoint* AdventureScene::FindSpawnPoint(hvfw::Arena& arena, uint32_t nameHash)
{
    // Returns the first spawn point in the arena's agent order; a nameHash of 0 matches any spawn
    // point.
    for (hv::Agent* agent : arena.GetAgents()) {
        hvfw::SpawnPoint* point = hv::dynamic_downcast<hvfw::SpawnPoint>(static_cast<hv::RTTIBase*>(agent));
        if (point != nullptr && (nameHash == 0 || point->GetName() == nameHash))
            return point;
    }
    return nullptr;
}

hv::Vector3 AdventureScene::ArrivalPosition(hvfw::Arena& arena, uint32_t nameHash)
{
    // Fallback chain: the named spawn point, then the arena's first spawn point, then the arena's
    // centre, with a log line for each fallback.
    if (hvfw::SpawnPoint* point = FindSpawnPoint(arena, nameHash))
        return point->GetPosition();
    std::string name = Hash2Name(nameHash);
    if (name.empty()) {
        // Unknown names are logged as the hash in eight hex digits; 16 bytes hold the 0x prefix,
        // eight digits and the terminator.
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(nameHash));
        name = buf;
    }
    if (hvfw::SpawnPoint* first = FindSpawnPoint(arena, 0)) {
        hv::AutomationPrintf("AdventureScene: area %d has no spawn point %s; its first one is taken\n",
                             arena.GetArenaIndex() + 1, name.c_str());
        return first->GetPosition();
    }
    hv::AutomationPrintf("AdventureScene: area %d has no spawn point %s; the heroine stands at its centre\n",
                         arena.GetArenaIndex() + 1, name.c_str());
    // Last resort: the arena's centre from integer halves of its edges, at z zero.
    return hv::Vector3(hv::Fixed((arena.GetLeft() + arena.GetRight()) / 2),
                       hv::Fixed((arena.GetTop() + arena.GetBottom()) / 2), hv::Fixed());
}

// Leave does nothing; teardown happens in the destructor.
void AdventureScene::Leave() {}

void AdventureScene::Pause()
{
    // The scene pauses before its quests, and Resume reverses that order, quests first.
    hv::Scene::Pause();
    m_QuestManager.Pause();
}

void AdventureScene::Resume()
{
    m_QuestManager.Resume();
    hv::Scene::Resume();
}

void AdventureScene::LoadLevel(std::string const& path, uint32_t zone)
{
    // Any call made once a level is loaded is ignored.
    if (IsLevelLoaded())
        return;
    // The pools and their interactions are set up before the level's elements are read into them.
    SetupPhysics();
    // Factories, the level's elements (through this scene's callback), the global arena
    // into the agent engine, one update of it.
    hvfw::WorldScene::LoadLevel(path);
    LoadBackgrounds(GetBgName(m_uLevelSet, zone));
    // The background is drawn at the fixed depth kAdvBackgroundDepth and made visible.
    m_Background.m_Depth = hv::Fixed(kAdvBackgroundDepth);
    m_Background.m_bVisible = 1;
}

void AdventureScene::LoadBackgrounds(std::string const& name)
{
    // The adventure has no foreground layer.
    m_Background.Initialize(name);
}

void AdventureScene::RegisterFactories()
{
    RegisterPlacedObjectFactories(m_AgentFactoryManager);
}

bool AdventureScene::FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in)
{
    // Only geometry elements are handled here; every other element id goes to the base loader.
    if (id != hvfw::Geometry::kElementId)
        return hvfw::WorldScene::FunFileLoaderCallback(loader, id, in);
    hv::CollisionPool* pool = m_CollisionPools.GetPool(hv::HashString("Wall"));
    // The Wall pool normally comes from SetupPhysics; it is created here if absent, so the
    // geometry always has a pool.
    if (pool == nullptr)
        pool = m_CollisionPools.AddDefinition("Wall", 0x00FF00FFu, false);
    // The geometry is built into the Wall pool with WallAgent::Create() as its agent.
    return m_Geometry.Init(m_PhysicsEngine, *pool, in, hvfw::WallAgent::Create());
}

void AdventureScene::SetupPhysics()
{
    // Pools already present are kept, so repeated calls add none twice.
    for (AdvPoolDef const& def : kAdvPools) {
        if (m_CollisionPools.GetPool(hv::HashString(def.name)) == nullptr)
            m_CollisionPools.AddDefinition(def.name, def.colour, false);
    }
    using IT = hv::InteractionType;
    // PlayerCollision resolves and reports against walls and interactables but only reports
    // against logical interactables; the PlayerInteraction and Sensor pairs only report.
    m_CollisionPools.SetInteraction(hv::HashString("PlayerCollision"), hv::HashString("Wall"), IT::eResolveAndNotify);
    m_CollisionPools.SetInteraction(hv::HashString("PlayerCollision"), hv::HashString("Interactable"),
                                    IT::eResolveAndNotify);
    m_CollisionPools.SetInteraction(hv::HashString("PlayerCollision"), hv::HashString("InteractableLogical"),
                                    IT::eNotify);
    m_CollisionPools.SetInteraction(hv::HashString("PlayerInteraction"), hv::HashString("SensorBox"), IT::eNotify);
    if (hv::CollisionPool* sensor = m_CollisionPools.GetPool(kAdvSensorPool)) {
        // The Contains check keeps the sensor hull from being added twice; without a Sensor pool
        // the hull is left out.
        if (!sensor->Contains(&m_SensorHull))
            sensor->addHull(&m_SensorHull);
    }
    m_CollisionPools.SetInteraction(kAdvSensorPool, hv::HashString("InteractableLogical"), IT::eNotify);
    m_PhysicsEngine.SetDebugDraw(false);
}

void AdventureScene::InitializeQuest()
{
    hv::Settings* settings = hv::Settings::s_pSettings;
    // With Activate Quest Cheats set, Zone Index counts from 1: zone 2 with quest 1 selects quest
    // 4 * 1 + 1 = 5, and nothing else runs.
    if (settings != nullptr && settings->GetBoolValue("Activate Quest Cheats")) {
        uint32_t const zone = settings->GetU32Value("Zone Index");
        uint32_t const quest = settings->GetU32Value("Quest Index");
        m_QuestManager.SetQuest(4 * (zone - 1) + quest);
        return;
    }
    GameSaveData* save = Current::SaveData();
    // Each zone owns four quest ids: base = 4 * zone starts fresh, then base + 1 to base + 3 have
    // their bitsets loaded; zone 1, for example, gives base 4 and quests 5 to 7.
    uint32_t const base = 4 * m_uCurrentZone;
    m_QuestManager.StartQuest(base, true);
    bool resumed = false;
    for (uint32_t q = base + 1; q <= base + 3; ++q) {
        m_QuestManager.LoadQuestBitset(q);
        if (save != nullptr && save->IsSet(GameSaveData::kQuestInProgress, q)) {
            // A quest flagged as in progress in the save is restarted without the fresh flag.
            m_QuestManager.StartQuest(q, false);
            resumed = true;
        }
    }
    if (save != nullptr) {
        // The launch fields are zeroed on every entry that does not use the cheats.
        save->Set(GameSaveData::kLaunchHash, 0);
        save->Set(GameSaveData::kLaunchGame, 0);
        save->Set(GameSaveData::kLaunchObject, 0);
        save->Set(GameSaveData::kLaunchExtra, 0);
        save->Set(GameSaveData::kLaunchResult, 0);
    }
    bool anyComplete = false;
    for (uint32_t q = base + 1; q <= base + 3; ++q)
        anyComplete = anyComplete || (save != nullptr && save->IsSet(GameSaveData::kQuestComplete, q));
    // When nothing was resumed and none of the three quests is complete, the zone's first quest
    // starts fresh.
    if (!resumed && !anyComplete)
        m_QuestManager.StartQuest(base + 1, true);
}

bool AdventureScene::IsQuestInputLocked() const
{
    AdventureQuest const* base = m_QuestManager.GetGlobalQuest();
    // Input is locked only while a global quest exists and its lock stack is not empty.
    return base != nullptr && base->InputLockStackNotEmpty();
}

void AdventureScene::SaveAll()
{
    GameSaveData* save = Current::SaveData();
    // Skipped without a save, or before Enter has finished.
    if (save == nullptr || !m_bEntered)
        return;
    hv::Vector3 const p = m_Heroine.GetPosition();
    // Saved raw under the current zone, for Enter to read back with FromRaw.
    save->Set(GameSaveData::kHeroineX, m_uCurrentZone, p.x.GetRaw());
    save->Set(GameSaveData::kHeroineY, m_uCurrentZone, p.y.GetRaw());
    save->Set(GameSaveData::kHeroineZ, m_uCurrentZone, p.z.GetRaw());
}

void AdventureScene::BgMusicPause()
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    hv::StreamingSound* music = sounds != nullptr ? sounds->GetBackgroundMusic() : nullptr;
    // Only music that is playing is paused; BgMusicResume calls Resume on any music present.
    if (music != nullptr && music->IsPlaying())
        music->Pause();
}

void AdventureScene::BgMusicResume()
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    hv::StreamingSound* music = sounds != nullptr ? sounds->GetBackgroundMusic() : nullptr;
    if (music != nullptr)
        music->Resume();
}

void AdventureScene::TurnOnSoftUIs()
{
    if (GameSceneManager* scenes = Current::Scenes())
        scenes->SetSoftUIVisibility(true);
}

hv::Fixed AdventureScene::GetScale(hv::Fixed y) const
{
    // A flat area, with no usable scale lines, always gives scale 1.
    if (m_bScaleFlat)
        return hv::Fixed(1);
    // The scale is the slope times the distance below the top line, plus the top scale, with the
    // raw product shifted down by 16. Example: top y 100 at scale 0.5 and bottom y 200 at scale
    // 1.0 give a slope of 0.005, and y 150 gives 0.5 + 50 * 0.005 = 0.75.
    int64_t const product = int64_t((y - m_aScaleLines[0]).GetRaw()) * m_aScaleLines[6].GetRaw();
    return m_aScaleLines[1] + hv::Fixed::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(
                                  static_cast<uint64_t>(product >> 16))));
}

void AdventureScene::ComputeScaleLines(hvfw::Arena& arena)
{
    // Looks up the two ArenaScaler agents named topscaler and bottomscaler.
    ArenaScaler* top = arena.GetAgentByName<ArenaScaler>(kAdvTopScaler);
    ArenaScaler* bottom = arena.GetAgentByName<ArenaScaler>(kAdvBottomScaler);
    for (hv::Fixed& v : m_aScaleLines)
        v = hv::Fixed();
    m_bScaleFlat = true;
    // Missing scalers, or both at the same y, leave every line zero and the scale flat; a
    // different y also keeps the divisor below from being zero.
    if (top == nullptr || bottom == nullptr || top->GetPosition().y == bottom->GetPosition().y) {
        hv::AutomationPrintf("AdventureScene: area %d has no two scale lines; the heroine keeps scale 1.0\n",
                             arena.GetArenaIndex() + 1);
        return;
    }
    // Slots: 0 is the top y, 1 the top scale, 2 the bottom y, 3 the bottom scale, 4 the y span, 5
    // the scale span and 6 the slope.
    m_aScaleLines[0] = top->GetPosition().y;
    m_aScaleLines[1] = top->GetScale();
    m_aScaleLines[2] = bottom->GetPosition().y;
    m_aScaleLines[3] = bottom->GetScale();
    m_aScaleLines[4] = m_aScaleLines[2] - m_aScaleLines[0];
    m_aScaleLines[5] = m_aScaleLines[3] - m_aScaleLines[1];
    // A 32-bit span shifted by 32 fits 64 bits; only a divisor of -1 could overflow.
    int64_t const span = int64_t(m_aScaleLines[5].GetRaw()) * (int64_t(1) << 32);
    int64_t const divisor = m_aScaleLines[4].GetRaw();
    // Division by -1 is done as an unsigned negation, which wraps instead of overflowing.
    int64_t const quotient =
        divisor == -1 ? static_cast<int64_t>(0u - static_cast<uint64_t>(span)) : span / divisor;
    // The quotient is the scale span over the y span with 32 extra bits; shifting it down by 16
    // leaves the raw slope that GetScale multiplies with.
    m_aScaleLines[6] = hv::Fixed::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>(quotient >> 16))));
    m_bScaleFlat = false;
}

bool CurrentAdventureZone(uint32_t& zone)
{
    hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
    hv::Scene* scene = scenes != nullptr ? scenes->GetScene() : nullptr;
    AdventureScene* adventure = hv::dynamic_downcast<AdventureScene>(static_cast<hv::RTTIBase*>(scene));
    // Returns false and leaves zone unchanged when the current scene is not an adventure scene.
    if (adventure == nullptr)
        return false;
    zone = adventure->GetCurrentZone();
    return true;
}

// --- the scene catalogue's builder ------------------------------------------

NewScene BuildAdventureScene(SceneArgs const& args)
{
    NewScene built;
    // Always level set 0; the first-visit flag is passed on, but the constructor ignores it.
    built.m_pScene.reset(new AdventureScene(args.m_bFirstVisit, 0));
    return built;
}

} // namespace game
