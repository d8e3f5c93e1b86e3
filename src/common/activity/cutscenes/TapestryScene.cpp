/*
 * Plays a panning tapestry cut-scene described by a table keyed on scene id. Enter loads the level
 * named in the table, and that level must supply a Global arena; without one the script becomes a
 * single Back exit. Otherwise the camera is clamped to the arena and snapped to a start point.
 * BuildScript then queues, for each stop, a pan to the spawn point named PanN, a wait for the pan
 * to settle, and that stop's clip. After the stops come an optional snapped stop and clip, a short
 * pause, a seen flag in the save, and a Finished exit. Update drives the engines and the script
 * each frame; HandleInput skips only scenes already marked seen.
 */
#include "src/common/activity/cutscenes/TapestryScene.h"

#include <cstdio>
#include <iterator>

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/ExitReason.h"
#include "framework/sequencer/ClassCheckBoolFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/SpawnPointFactory.h"
#include "framework/world/StyleManager.h"
#include "framework/world/WallAgent.h"
#include "src/common/activity/shell/AgentStyles.h"
#include "src/common/activity/shared/DoneSceneSeqItem.h"
#include "src/common/activity/cutscenes/GameNisScene.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::TapestryScene, "TapestryScene", hv::Scene)

namespace game {

namespace {

typedef hv::Controller C;

// One row per tapestry: its scene id, level file, background name, number of panned stops, clips,
// and whether an extra snapped stop follows the last pan.
struct Tapestry {
    uint32_t m_uSceneId;
    char const* m_szLevel;
    char const* m_szBackground;
    uint32_t m_uStops;
    // One per stop; the outro's last one plays at a stop it jumps to.
    char const* m_aClips[6];
    // When true, BuildScript snaps to stop m_uStops and plays clip m_uStops there. For example,
    // the zone 5 outro has 3 stops and plays its fourth clip, index 3, at spawn point Pan3.
    bool m_bFinalSnap;
};

// Clip entries a row does not list are value-initialized to nullptr, so the zone 2 intro's entries
// 2 to 5 are null.
Tapestry const kTapestries[] = {
    {SceneIds::eZone1Intro, "NIS_Zone_1_Intro.fun", "NIS_Zone_1_Intro", 6,
     {"KVHRVS0023", "KVHRVS0024", "KVHRVS0025", "KVHRVS0026", "KVHRVS0027", "KVHRVS0028"}, false},
    {SceneIds::eZone2Intro, "NIS_Zone_2_Intro.fun", "NIS_Zone_2_Intro", 2, {"KVHR0002", "KVHR0003"}, false},
    {SceneIds::eZone3Intro, "NIS_Zone_3_Intro.fun", "NIS_Zone_3_Intro", 2, {"KVHR0074", "KVHR0075"}, false},
    {SceneIds::eZone4Intro, "NIS_Zone_4_Intro.fun", "NIS_Zone_4_Intro", 2, {"KVHR0141", "KVHR0142"}, false},
    {SceneIds::eZone5Intro, "NIS_Zone_5_Intro.fun", "NIS_Zone_5_Intro", 2, {"KVHR0217", "KVHR0218"}, false},
    {SceneIds::eZone5Outro, "NIS_Zone_5_Outro.fun", "NIS_Zone_5_Outro", 3,
     {"KVHR0294", "KVHR0295", "KVHR0296", "KVHR0297"}, true},
};

const uint32_t kClipPriority = 100;
// The hold after the last clip, before the seen flag is written and the scene exits.
const uint32_t kEndPauseMs = 500;
// The Finished and Back exits both use this one id.
const uint32_t kDoneId = DoneSceneSeqItem::kId;
// Input that skips a cut-scene once it has been watched: the pad, A, B and Hint.
const uint32_t kSkipButtons = C::kUp | C::kDown | C::kRight | C::kLeft | C::kFaceA | C::kFaceB | C::kHint;
const uint32_t kPhysicsNodes = 825;
const uint32_t kGeometryReserve = 100;
// The point the camera snaps to before the first pan.
const int32_t kStartX = 160;
const int32_t kStartY = 120;
// Passed to the camera as its upper and lower pan step limits.
const int32_t kMaxPanStep = 6;
const int32_t kMinPanStep = 4;
const int32_t kSnapDistance = 2;
const int32_t kBackgroundDepth = 100;
// Colour the walls' pool draws with, were physics drawing on.
const uint32_t kWallColour = 0x00FF00FFu;

// A linear search of the table. It returns nullptr for an id with no row, and each getter below
// then returns its empty value.
Tapestry const* Find(uint32_t sceneId)
{
    for (Tapestry const& t : kTapestries) {
        if (t.m_uSceneId == sceneId)
            return &t;
    }
    return nullptr;
}

} // namespace

// firstVisit is ignored. The stop count is read from the table here, so an id with no row gets
// zero stops and BuildScript queues only the pause, the save and the exit.
TapestryScene::TapestryScene(bool /*firstVisit*/, uint32_t sceneId)
    : hvfw::WorldScene(sceneId),
      m_uSceneId(sceneId),
      m_AgentContext{&m_AgentEngine},
      m_AgentEngine(),
      m_AnimationContext{&m_AnimationEngine, &m_AnimDataMap},
      m_AnimationEngine(),
      m_AnimDataMap(),
      m_SecondAnimationContext{&m_SecondAnimationEngine, &m_AnimDataMap},
      m_SecondAnimationEngine(),
      m_PhysicsContext{&m_PhysicsEngine, &m_CollisionPools},
      m_PhysicsEngine(hv::Fixed(1), kPhysicsNodes),
      m_CollisionPools(m_PhysicsEngine),
      m_Geometry(kGeometryReserve, kGeometryReserve),
      m_View(*this),
      m_uLevelLoadArg(0),
      m_Script(),
      m_uStopCount(GetStopCount(sceneId))
{
    // The animation engine's screen rectangle covers the whole screen as it was at construction;
    // without a screen it keeps its default.
    hv::Screen* screen = hv::ScreenManager::Get();
    m_View.SetScreen(screen);
    if (screen != nullptr)
        m_AnimationEngine.m_ScreenRect =
            hv::Rectangle(hv::Fixed(0), hv::Fixed(0), hv::Fixed(int32_t(screen->GetWidth())),
                          hv::Fixed(int32_t(screen->GetHeight())));
}

TapestryScene::~TapestryScene()
{
    // Steps point at this scene; the level's agents and walls use the engines below,
    // so all of them go while those engines are still here.
    m_Script.Empty();
    m_AgentEngine.DestroyAllAgents();
    m_Geometry.Unload();
    hvfw::WorldScene::UnloadLevel();
}

hv::Window* TapestryScene::GetView(uint32_t /*index*/)
{
    return &m_View;
}

void TapestryScene::InitializeContextPool()
{
    m_ContextPool.m_uReady = 1;
    m_ContextPool.m_pScene = this;
    m_ContextPool.m_pAnimationContext = &m_AnimationContext;
    m_ContextPool.m_pSecondAnimationContext = &m_SecondAnimationContext;
    m_ContextPool.m_pPhysicsContext = &m_PhysicsContext;
    m_ContextPool.m_pAgentContext = &m_AgentContext;
}

// Each frame runs, in order: the world, the global arena, both animation engines, the script, then
// one physics step between the arena's pre- and post-physics hooks. A paused scene skips all of
// this, so the script's waits stop counting too.
void TapestryScene::Update(uint32_t dt)
{
    if (IsPaused())
        return;
    hvfw::WorldScene::Update(dt);
    hvfw::Arena* global = GetGlobalArena();
    if (global != nullptr)
        global->Update(dt);
    m_AnimationEngine.Update(dt);
    m_SecondAnimationEngine.Update(dt);
    m_Script.Update(dt);
    // The script may have ended the scene; it stays whole until the change deletes it.
    global = GetGlobalArena();
    if (global != nullptr)
        global->PrePhysics();
    // Physics does not use dt; it steps with the same argument every frame.
    m_PhysicsEngine.step(1);
    if (global != nullptr)
        global->PostPhysics();
}

void TapestryScene::Enter()
{
    // The context pool and a clear pad.
    hvfw::WorldScene::Enter();
    if (hvfw::StyleManager::sm_pInstance != nullptr)
        hvfw::StyleManager::sm_pInstance->Load(g_AgentStyles, kAgentStyleCount);

    // LoadLevel receives an empty path when the id has no row, there is no path registry, or the
    // file is not on the level paths.
    std::string path;
    std::string const level = GetLevelPathName(m_uSceneId);
    hv::AutomationPrintf("TapestryScene %u: %s\n", m_uSceneId, level.c_str());
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    if (level.empty() || paths == nullptr || !paths->FindFile(paths->m_vLevelPaths, level, path))
        path.clear();
    LoadLevel(path, m_uLevelLoadArg);

    if (GetGlobalArena() == nullptr) {
        // A level cut short usually lost its Global element to the cut: say where.
        if (!GetLevelUnread().empty())
            hv::AutomationPrintf("TapestryScene %u: level \"%s\" was %s, so it has no Global element; leaving\n",
                                 m_uSceneId, level.c_str(), GetLevelUnread().c_str());
        else
            hv::AutomationPrintf("TapestryScene %u: level \"%s\" has no Global element; leaving\n", m_uSceneId,
                                 level.c_str());
        // The exit is only queued here; the Back step runs on the next Update.
        ScriptLeave();
        return;
    }
    SetUpCamera();
    BuildScript();
}

// Requires a Global arena, which Enter checks before calling this.
void TapestryScene::SetUpCamera()
{
    hvfw::Arena const& global = *GetGlobalArena();
    hv::Camera& camera = m_View.GetCamera();
    // The clamp keeps the camera inside the arena's left, top, right and bottom bounds.
    camera.SetClampRectangle(hv::Rectangle(hv::Fixed(global.GetLeft()), hv::Fixed(global.GetTop()),
                                           hv::Fixed(global.GetRight()), hv::Fixed(global.GetBottom())));
    camera.SetClampEnabled(true);
    camera.SnapToPosition(hv::Vector3(hv::Fixed(kStartX), hv::Fixed(kStartY), hv::Fixed(0)));
    camera.SetPanStepLimits(hv::Fixed(kMaxPanStep), hv::Fixed(kMinPanStep));
    camera.SetSnapDistance(hv::Fixed(kSnapDistance));
}

// For the zone 2 intro (2 stops) this gives: pan 0, wait, clip 0, pan 1, wait, clip 1, pause,
// save, exit. The zone 5 outro adds snap 3 and clip 3 before the pause.
void TapestryScene::BuildScript()
{
    typedef hvfw::ClassFuncSeqItemWithParam<uint32_t> StopItem;
    for (uint32_t i = 0; i < m_uStopCount; ++i) {
        m_Script.AppendItem(
            new StopItem(&hvfw::ClassFuncWithParam<TapestryScene, uint32_t, &TapestryScene::PanCameraToEntity>, this, i));
        // Holds the script until the camera reports that its pan has finished.
        m_Script.AppendItem(new hvfw::ClassCheckBoolFuncSeqItem(
            &hvfw::ClassReturnFunc<TapestryScene, &TapestryScene::IsDonePanning>, this, true));
        m_Script.AppendItem(
            new hvfw::PlayStreamingSoundSeqItem(GetClip(m_uSceneId, i), eIntroCategory, 0, false, kClipPriority));
    }
    Tapestry const* tapestry = Find(m_uSceneId);
    if (tapestry != nullptr && tapestry->m_bFinalSnap) {
        m_Script.AppendItem(new StopItem(
            &hvfw::ClassFuncWithParam<TapestryScene, uint32_t, &TapestryScene::SnapCameraToEntity>, this, m_uStopCount));
        // Unlike the panned stops' clips, the final snapped clip plays in the voice category
        // rather than the intro category.
        m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(GetClip(m_uSceneId, m_uStopCount), eVoiceCategory, 0,
                                                                false, kClipPriority));
    }
    m_Script.AppendItem(new hvfw::WaitSeqItem(kEndPauseMs));
    m_Script.AppendItem(new hvfw::ClassFuncSeqItem(
        &hvfw::ClassFunc<TapestryScene, &TapestryScene::CheckCompletedAdventureNIS>, this));
    // Reached only if the whole script runs through, and only after the seen flag is stored.
    m_Script.AppendItem(new DoneSceneSeqItem(hvfw::ExitReason::eFinished, kDoneId));
}

// Drops anything already queued, so the Back exit is the only step left.
void TapestryScene::ScriptLeave()
{
    m_Script.Empty();
    m_Script.AppendItem(new DoneSceneSeqItem(hvfw::ExitReason::eBack, kDoneId));
}

void TapestryScene::LoadLevel(std::string const& path, uint32_t /*unused*/)
{
    // A call while a level is already loaded does nothing, so physics, the level and the
    // background are set up only once.
    if (IsLevelLoaded())
        return;
    SetupPhysics();
    // Factories, the level's elements (through this scene's callback), the global
    // arena's agents into the agent engine.
    hvfw::WorldScene::LoadLevel(path);
    // An id with no row gives an empty background name.
    LoadBackgrounds(GetBgName(m_uSceneId));
    m_Background.m_Depth = hv::Fixed(kBackgroundDepth);
    m_Background.m_bVisible = 1;
}

void TapestryScene::SetupPhysics()
{
    m_PhysicsEngine.SetDebugDraw(false);
}

void TapestryScene::RegisterFactories()
{
    m_AgentFactoryManager.Register(new hvfw::SpawnPointFactory());
}

void TapestryScene::LoadBackgrounds(std::string const& name)
{
    m_Background.Initialize(name);
}

// Every element except geometry goes to the base loader. Geometry elements share one "Wall"
// collision pool, created when the first of them arrives, and each one gets a new WallAgent.
bool TapestryScene::FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in)
{
    if (id != hvfw::Geometry::kElementId)
        return hvfw::WorldScene::FunFileLoaderCallback(loader, id, in);
    hv::CollisionPool* pool = m_CollisionPools.GetPool(hv::HashString("Wall"));
    if (pool == nullptr)
        pool = m_CollisionPools.AddDefinition("Wall", kWallColour, false);
    hvfw::WallAgent* wall = hvfw::WallAgent::Create();
    return m_Geometry.Init(m_PhysicsEngine, *pool, in, wall);
}

void TapestryScene::Draw(TapestrySceneView& view)
{
    hvfw::WorldScene::Draw(view);
}

bool TapestryScene::HandleInput(TapestrySceneView& view)
{
    // A paused or input-locked scene swallows all input, and so does any input the base scene
    // handles.
    if (IsPaused() || IsInputLocked())
        return true;
    if (hvfw::WorldScene::HandleInput(view))
        return true;
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    bool pressed = pad != nullptr && pad->GetTriggeredButtons(kSkipButtons) != 0;
    hv::Screen const* screen = view.GetScreen();
    // A fresh press of the first touch on the view's screen counts like a skip button.
    if (screen != nullptr && !screen->m_TouchStates.empty() && screen->m_TouchStates.front().m_bPressed != 0)
        pressed = true;
    // A cut-scene not yet watched to its end cannot be skipped.
    if (pressed && WasSeen(m_uSceneId)) {
        GameNisScene::PlayClick();
        Skip();
    }
    // Returns false even after a skip.
    return false;
}

void TapestryScene::Skip()
{
    m_Script.TerminateItemID(0, true);
}

bool TapestryScene::IsDonePanning()
{
    return m_View.GetCamera().IsDonePanning();
}

// Stops are spawn points in the Global arena, named "Pan" followed by the stop number and matched
// by hash; stop 2 looks for "Pan2". The first match wins. With no match, or no Global arena, the
// camera is left where it is.
hvfw::SpawnPoint* TapestryScene::FindStop(uint32_t stop)
{
    char name[32];
    std::snprintf(name, sizeof name, "Pan%u", stop);
    uint32_t const hash = hv::HashString(name);
    if (hvfw::Arena* global = GetGlobalArena()) {
        for (hv::Agent* agent : global->GetAgents()) {
            hvfw::SpawnPoint* point = hv::dynamic_downcast<hvfw::SpawnPoint>(agent);
            if (point != nullptr && point->GetName() == hash)
                return point;
        }
    }
    hv::AutomationPrintf("TapestryScene %u: no camera stop %s; the camera stays\n", m_uSceneId, name);
    return nullptr;
}

void TapestryScene::PanCameraToEntity(uint32_t stop)
{
    if (hvfw::SpawnPoint* point = FindStop(stop))
        m_View.GetCamera().PanToPosition(point->GetPosition());
}

void TapestryScene::SnapCameraToEntity(uint32_t stop)
{
    if (hvfw::SpawnPoint* point = FindStop(stop))
        m_View.GetCamera().SnapToPosition(point->GetPosition());
}

// Sets the seen byte at offset m_uSceneId - kFirstSceneId. An id outside that range, or missing
// save data, writes nothing.
void TapestryScene::CheckCompletedAdventureNIS()
{
    GameSaveData* save = Current::SaveData();
    if (save != nullptr && m_uSceneId >= kFirstSceneId && m_uSceneId <= kLastSceneId)
        save->Set(GameSaveData::kTapestrySeen, m_uSceneId - kFirstSceneId, 1);
}

bool TapestryScene::WasSeen(uint32_t sceneId)
{
    // Scenes outside the tapestries' ids have no seen byte and may always be skipped.
    if (sceneId < kFirstSceneId || sceneId > kLastSceneId)
        return true;
    // Without save data, an in-range scene counts as unseen and cannot be skipped.
    GameSaveData const* save = Current::SaveData();
    return save != nullptr && save->IsSet(GameSaveData::kTapestrySeen, sceneId - kFirstSceneId);
}

std::string TapestryScene::GetLevelPathName(uint32_t sceneId)
{
    Tapestry const* t = Find(sceneId);
    return t != nullptr ? t->m_szLevel : "";
}

std::string TapestryScene::GetBgName(uint32_t sceneId)
{
    Tapestry const* t = Find(sceneId);
    return t != nullptr ? t->m_szBackground : "";
}

uint32_t TapestryScene::GetStopCount(uint32_t sceneId)
{
    Tapestry const* t = Find(sceneId);
    return t != nullptr ? t->m_uStops : 0;
}

// An index past the six-entry array gives nullptr, as do unlisted entries inside it.
char const* TapestryScene::GetClip(uint32_t sceneId, uint32_t i)
{
    Tapestry const* t = Find(sceneId);
    if (t == nullptr || i >= std::size(t->m_aClips))
        return nullptr;
    return t->m_aClips[i];
}

} // namespace game
