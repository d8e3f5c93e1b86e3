/*
 * Runs a side-scrolling level split into arenas. The level file is read through the loader
 * callback into paths, a string table, an optional global arena, and arenas keyed 0, 1, 2 in file
 * order. InitCurrentArenas then loads the starting arena and its successor into the agent engine,
 * and TransitionArenas, called with the view each frame, advances once the camera has passed the
 * current arena's right edge or a jump was requested. The agent, animation and physics engines are
 * all reached through m_ContextPool, which Enter fills, so a level loaded without them is read but
 * nothing is handed to an engine. A single game lock decides which holder may update; the
 * stopwatch runs only while the world may update.
 */
#include "framework/world/WorldScene.h"

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AnimationContext.h"
#include "engine/agents/LevelLoader.h"
#include "engine/agents/LevelLoaderCallback.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/StreamName.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/Title.h"
#include "framework/world/Arena.h"
#include "framework/world/LadderAgent.h"
#include "framework/world/PassThroughAgent.h"
#include "framework/world/StyleManager.h"
#include "framework/world/WallAgent.h"
#include "framework/world/WorldSceneView.h"

HV_DEFINE_RTTI(hvfw::WorldScene, "WorldScene", hv::Scene)

namespace hvfw {

namespace {

uint32_t const kButtonRight = hv::Controller::kRight;
uint32_t const kButtonLeft = hv::Controller::kLeft;
uint32_t const kButtonLeftShoulder = hv::Controller::kLeftShoulder;

// Converts a whole number of pixels with Fixed's integer constructor. The arena bounds use this,
// so that every arena bound is converted the same way.
hv::Fixed FromWholePixels(int32_t n)
{
    return hv::Fixed(n);
}

} // namespace

const hv::Fixed WorldScene::s_tFixedDamping = hv::Fixed::FromRaw(0x10000);
const hv::Fixed WorldScene::s_tFixedCameraEpsilon = hv::Fixed::FromRaw(6553);
const hv::Fixed WorldScene::s_tFixedZingSpeed = hv::Fixed::FromRaw(0x80000);
const hv::Fixed WorldScene::s_PreArenaChangeDistance = hv::Fixed::FromRaw(0x800000);

WorldScene::WorldScene(uint32_t /*unused*/)
    : m_StopWatch(),
      m_ContextPool(),
      m_Background(32, 0),
      m_Foreground(32, 0),
      m_bForeground(0),
      m_StringTable(),
      m_Paths(),
      m_Arenas(),
      m_pGlobalArena(nullptr),
      m_pCurrentArena(nullptr),
      m_pNextArena(nullptr),
      m_uCurrentArenaIndex(0),
      m_AgentFactoryManager(),
      m_bLevelLoaded(0),
      m_uUnknownElements(0),
      m_uUnknownFirstUntold(0),
      m_uUnknownLastUntold(0),
      m_eGameLockHolder(LockHolder::eNone),
      m_bSceneLockDown(0),
      m_bNextArenaRequested(0),
      m_pTrackedCharacter(nullptr)
{
    // The wall agent must exist before the hulls are built, since each barrier hull is owned by
    // it.
    WallAgent* wall = WallAgent::Create();
    for (int i = 0; i < kBarrierCount; ++i) {
        // Each barrier particle has mass and inverse mass of one and is not fixed, so physics can
        // move it.
        hv::Particle& particle = m_aBarrierParticles[i];
        particle.m_rMass = hv::Fixed(1);
        particle.m_rInvMass = hv::Fixed(1);
        particle.m_bFixed = false;
        m_apBarrierHulls[i] = std::make_unique<hv::RectangleHull>(&particle, hv::Fixed(6), hv::Fixed(6), hv::Fixed(0),
                                                                  hv::Fixed(1), nullptr, wall, hv::Fixed(256));
    }
    // The stopwatch starts at construction, but it only advances in Update.
    m_StopWatch.Start();
}

WorldScene::~WorldScene()
{
    // The derived scene's engines are gone by now; the arenas they held have
    // been deleted with them and have left the map.
    m_ContextPool = hv::ContextPool();
    UnloadLevel();
}

hv::AgentEngine* WorldScene::GetAgentEngine() const
{
    hv::AgentContext const* context = m_ContextPool.m_pAgentContext;
    return context != nullptr ? context->m_pAgentEngine : nullptr;
}

hv::AnimationEngine* WorldScene::GetAnimationEngine(uint32_t which) const
{
    // Zero selects the first animation context, and every other value selects the second.
    hv::AnimationContext const* context =
        which == 0 ? m_ContextPool.m_pAnimationContext : m_ContextPool.m_pSecondAnimationContext;
    return context != nullptr ? context->m_pAnimationEngine : nullptr;
}

hv::PhysicsEngine* WorldScene::GetPhysicsEngine() const
{
    hv::PhysicsContext const* context = m_ContextPool.m_pPhysicsContext;
    return context != nullptr ? context->m_pPhysicsEngine : nullptr;
}

void WorldScene::Update(uint32_t dt)
{
    // Time counts only while the lock is free or held by the world.
    if (HasPermissionToUpdate(LockHolder::eWorld))
        m_StopWatch.Update(dt);
}

void WorldScene::Enter()
{
    // The context pool has to be filled here, before LoadLevel or InitCurrentArenas, because both
    // reach the agent engine through it.
    InitializeContextPool();
    // The controller is cleared only when both input and controller 0 exist.
    if (hv::Input::s_pInput != nullptr) {
        if (hv::Controller* controller = hv::Input::s_pInput->GetController(0))
            controller->Clear();
    }
}

void WorldScene::Leave()
{
}

std::string const& WorldScene::GetStringById(uint32_t id) const
{
    return m_StringTable.GetString(id);
}

hv::AgentStyle const* WorldScene::FindStyle(uint32_t styleId)
{
    StyleManager const* styles = StyleManager::sm_pInstance;
    // Returns null when no style registry has been created, as well as for an unknown id.
    return styles != nullptr ? styles->GetStyle(styleId) : nullptr;
}

void WorldScene::AcquireGameLock(LockHolder::eLockHolder holder)
{
    // The first holder keeps the lock: a second acquire by anyone, even the same holder, changes
    // nothing.
    if (m_eGameLockHolder == LockHolder::eNone)
        m_eGameLockHolder = holder;
}

void WorldScene::ReleaseGameLock(LockHolder::eLockHolder holder)
{
    // Only the current holder can release the lock; a release by anyone else is ignored.
    if (m_eGameLockHolder == holder)
        m_eGameLockHolder = LockHolder::eNone;
}

bool WorldScene::HasPermissionToUpdate(LockHolder::eLockHolder holder) const
{
    // With the world holding the lock, eWorld gets true and every other holder gets false. When
    // the lock is free, everyone gets true.
    return m_eGameLockHolder == LockHolder::eNone || m_eGameLockHolder == holder;
}

void WorldScene::TrackCharacter(hv::Camera* camera, hv::Character* character)
{
    // The character is recorded even when no camera is given.
    m_pTrackedCharacter = character;
    // The camera gets a reference to the character's position, not a copy, so it keeps following
    // later moves.
    if (character != nullptr && camera != nullptr)
        camera->TrackToPosition(&character->GetPositionReference());
}

Arena* WorldScene::GetArena(int32_t index) const
{
    // The index is the map key, which ReadArena assigns in file order starting at 0.
    std::map<int, std::unique_ptr<Arena>>::const_iterator it = m_Arenas.find(index);
    return it != m_Arenas.end() ? it->second.get() : nullptr;
}

int32_t WorldScene::FindArenaIndex(Arena* arena) const
{
    // Counts the arena's place in key order from 0, and returns -1 when the scene does not hold
    // it.
    int32_t position = 0;
    for (std::map<int, std::unique_ptr<Arena>>::const_iterator it = m_Arenas.begin(); it != m_Arenas.end();
         ++it, ++position) {
        if (it->second.get() == arena)
            return position;
    }
    return -1;
}

void WorldScene::ForgetArena(Arena* arena)
{
    for (std::map<int, std::unique_ptr<Arena>>::iterator it = m_Arenas.begin(); it != m_Arenas.end(); ++it) {
        if (it->second.get() == arena) {
            // Whoever deletes it owns it now.
            it->second.release();
            m_Arenas.erase(it);
            break;
        }
    }
    // The global arena is given up as well when it is the one being forgotten, and every cached
    // pointer to it is cleared.
    if (m_pOwnedGlobalArena.get() == arena)
        m_pOwnedGlobalArena.release();
    if (m_pGlobalArena == arena)
        m_pGlobalArena = nullptr;
    if (m_pCurrentArena == arena)
        m_pCurrentArena = nullptr;
    if (m_pNextArena == arena)
        m_pNextArena = nullptr;
}

bool WorldScene::FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in)
{
    switch (id) {
    // Each known element gets its own reader, and the loader is told whether that reader
    // succeeded.
    case kPathElement:
        return ReadPaths(in);
    case kGlobalElement:
        return ReadArena(in, true, loader);
    case kArenaElement:
        return ReadArena(in, false, loader);
    case kStringTableElement:
        return m_StringTable.Initialize(in);
    default: {
        // One word is taken as the element's data; any more of it would be read as
        // element ids, so the line says what was dropped.
        uint32_t const line = loader != nullptr ? loader->GetElementLine() : 0;
        std::string word;
        bool const hasWord = static_cast<bool>(in >> word);
        // Only the first kToldUnknownElements unknown elements get a diagnostic of their own. For
        // the rest, only the first and last line are kept, and LoadLevel reports them together in
        // one summary.
        if (++m_uUnknownElements > kToldUnknownElements) {
            if (m_uUnknownFirstUntold == 0)
                m_uUnknownFirstUntold = line;
            m_uUnknownLastUntold = line;
        } else if (hasWord) {
            // %.31s prints at most 31 characters of the dropped word.
            hv::StreamName::DiagnosticAt(in, line, "Level: unknown element id %u; its word \"%.31s\" is dropped", id,
                                         word.c_str());
        } else {
            hv::StreamName::DiagnosticAt(in, line, "Level: unknown element id %u, with no word after it", id);
        }
        // An unknown element is always reported to the loader as failed.
        return false;
    }
    }
}

bool WorldScene::ReadPaths(std::istream& in)
{
    std::string name;
    uint32_t unused = 0;
    uint32_t count = 0;
    if (!(in >> name >> unused >> count)) {
        hv::StreamName::Diagnostic(in, "Level paths: head unreadable");
        return false;
    }
    // A count of zero succeeds and leaves the paths already held unchanged.
    if (count == 0)
        return true;
    // Paths are read as they come, not reserved from the count.
    std::vector<std::unique_ptr<hv::Path>> paths;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<hv::Path> path = std::make_unique<hv::Path>();
        // One unreadable path drops the whole batch; m_Paths keeps what it held before, because it
        // is replaced only after every path has been read.
        if (!path->Initialise(in)) {
            hv::StreamName::Diagnostic(in, "Level paths %s: path %u of %u unreadable; none kept", name.c_str(), i,
                                       count);
            return false;
        }
        paths.push_back(std::move(path));
    }
    // A successful read replaces any paths held before instead of adding to them.
    m_Paths = std::move(paths);
    return true;
}

bool WorldScene::ReadArena(std::istream& in, bool global, hv::LevelLoader* loader)
{
    // An area is known by its place among the level's areas, counted from 1.
    std::string const area = std::to_string(m_Arenas.size() + 1);
    std::unique_ptr<Arena> arena =
        std::make_unique<Arena>(*this, in, global ? std::string("Global arena") : "Arena of area " + area);
    if (!arena->IsRead()) {
        uint32_t const line = loader != nullptr ? loader->GetElementLine() : 0;
        if (global)
            hv::StreamName::DiagnosticAt(in, line, "Level: Global element dropped");
        else
            hv::StreamName::DiagnosticAt(in, line, "Level: Arena element of area %s dropped", area.c_str());
        return false;
    }
    // A global arena is never put in the map. It is initialised here, while ordinary arenas are
    // only given their index at this point.
    if (global) {
        if (m_pGlobalArena != nullptr) {
            hv::StreamName::Diagnostic(in, "Level: a second Global element replaces the first");
            // The first global arena is deleted here only if this scene still owns it; once
            // LoadLevel has given it to the engine, the owning pointer is already null.
            m_pOwnedGlobalArena.reset();
        }
        m_pOwnedGlobalArena = std::move(arena);
        m_pGlobalArena = m_pOwnedGlobalArena.get();
        m_pGlobalArena->Init();
        return true;
    }
    // The key equals the number of arenas held before the insert, so arenas that are read get keys
    // 0, 1, 2 in file order.
    int const key = static_cast<int>(m_Arenas.size());
    arena->SetArenaIndex(key);
    m_Arenas[key] = std::move(arena);
    return true;
}

void WorldScene::LoadLevel(std::string const& path)
{
    // A level loads only once per scene; later calls do nothing.
    if (m_bLevelLoaded != 0)
        return;
    hv::AgentEngine* engine = GetAgentEngine();
    // Factories are registered before the loader runs, so the entities in the file can be built.
    RegisterFactories();
    hv::LevelLoader loader(this, &hv::LevelLoaderCallback<WorldScene, &WorldScene::FunFileLoaderCallback>);
    // The unknown-element counters start from zero for each load, so the summary below covers only
    // this file.
    m_uUnknownElements = 0;
    m_uUnknownFirstUntold = 0;
    m_uUnknownLastUntold = 0;
    loader.Load(path);
    m_sLevelUnread = loader.DescribeUnread();
    // For example, with kToldUnknownElements at 5 and 8 unknown ids, the last 3 go into this
    // summary instead of getting messages of their own.
    if (m_uUnknownElements > kToldUnknownElements)
        hv::AutomationPrintf("%s: Level: %u more unknown element ids, from line %u to line %u, each dropped with "
                             "its word\n",
                             path.c_str(), static_cast<unsigned>(m_uUnknownElements - kToldUnknownElements),
                             static_cast<unsigned>(m_uUnknownFirstUntold),
                             static_cast<unsigned>(m_uUnknownLastUntold));
    if (m_pGlobalArena != nullptr) {
        m_pGlobalArena->Load();
        if (engine != nullptr) {
            // The engine takes the global arena out of the owning pointer, while m_pGlobalArena
            // still points at it. Without an engine, the scene keeps owning it.
            engine->AddAgent(m_pOwnedGlobalArena.release());
        }
    }
    if (engine != nullptr)
        engine->Update(0);
    PreLoadAssets();
    m_bLevelLoaded = 1;
}

void WorldScene::UnloadLevel()
{
    m_Paths.clear();
    // The barrier owner and the other shared agents are destroyed along with the level.
    WallAgent::Destroy();
    LadderAgent::Destroy();
    PassThroughAgent::Destroy();
    hv::AgentEngine* engine = GetAgentEngine();
    while (!m_Arenas.empty()) {
        // Each arena is taken out of the map before it is removed from the engine. It is deleted
        // at the end of the loop body, when the local pointer goes.
        std::unique_ptr<Arena> arena = std::move(m_Arenas.begin()->second);
        m_Arenas.erase(m_Arenas.begin());
        // An arena of the progression is also held by the engine.
        if (engine != nullptr)
            engine->DoRemoveAgent(arena.get());
        if (m_pCurrentArena == arena.get())
            m_pCurrentArena = nullptr;
        if (m_pNextArena == arena.get())
            m_pNextArena = nullptr;
    }
    // This frees the global arena only if the engine never took it.
    m_pOwnedGlobalArena.reset();
}

void WorldScene::LoadIntoEngine(Arena& arena)
{
    // The arena is loaded before the engine gets it. The map still owns the arena, and the engine
    // only holds it.
    arena.Load();
    if (hv::AgentEngine* engine = GetAgentEngine())
        engine->AddAgent(&arena);
}

void WorldScene::SetBoundsToArena(Arena const& arena)
{
    m_tArenaLeft = FromWholePixels(arena.GetLeft());
    m_tArenaTop = FromWholePixels(arena.GetTop());
    m_tArenaRight = FromWholePixels(arena.GetRight());
    m_tArenaBottom = FromWholePixels(arena.GetBottom());
}

void WorldScene::InitCurrentArenas()
{
    if (m_Arenas.empty()) {
        hv::AutomationPrintf("World scene: the level has no arena to start in");
        return;
    }
    // An index past the end starts over: index 5 with 3 arenas becomes 0.
    if (m_uCurrentArenaIndex >= m_Arenas.size())
        m_uCurrentArenaIndex = 0;
    m_pCurrentArena = GetArena(static_cast<int32_t>(m_uCurrentArenaIndex));
    m_pNextArena = GetArena(static_cast<int32_t>(m_uCurrentArenaIndex + 1));
    if (m_pCurrentArena == nullptr)
        return;
    LoadIntoEngine(*m_pCurrentArena);
    SetBoundsToArena(*m_pCurrentArena);
    // The left bound never goes below zero.
    if (m_tArenaLeft < hv::Fixed(0))
        m_tArenaLeft = hv::Fixed(0);
    if (m_pNextArena != nullptr) {
        LoadIntoEngine(*m_pNextArena);
        // The right bound is stretched to the next arena's right edge, so the view can run across
        // the boundary between the two loaded arenas.
        m_tArenaRight = FromWholePixels(m_pNextArena->GetRight());
    }
}

void WorldScene::TransitionArenas(WorldSceneView& view)
{
    if (m_pCurrentArena == nullptr)
        return;
    hv::Vector3 const position = view.GetCamera().GetAbsolutePosition();
    // The bounds are reset to the current arena on every frame; only a finished current arena
    // stretches the right bound again.
    SetBoundsToArena(*m_pCurrentArena);
    if (m_pNextArena == nullptr)
        return;
    if (m_pCurrentArena->IsDone())
        m_tArenaRight = FromWholePixels(m_pNextArena->GetRight());

    int32_t halfWidth = 0;
    if (hv::Screen const* screen = hv::ScreenManager::Get()) {
        hv::Rectangle r;
        screen->GetVirtualPixelMapping(r);
        // Half the virtual screen width in whole pixels; it stays 0 when there is no screen.
        halfWidth = (r.right - r.left).ToInt() / 2;
    }
    // The transition waits until the left edge of the view reaches the current arena's right edge.
    // For example, with a right edge of 640 and a half-width of 160, a camera at x 800 gives 640,
    // which is not less than 640, so the arenas advance. A pending request skips this wait.
    if (position.x - hv::Fixed(halfWidth) < FromWholePixels(m_pCurrentArena->GetRight()) &&
        m_bNextArenaRequested == 0)
        return;

    Arena* old = m_pCurrentArena;
    ++m_uCurrentArenaIndex;
    m_pCurrentArena = m_pNextArena;
    SetBoundsToArena(*m_pCurrentArena);
    m_pNextArena = GetArena(static_cast<int32_t>(m_uCurrentArenaIndex + 1));
    // The new next arena goes into the engine before the old arena leaves it.
    if (m_pNextArena != nullptr)
        LoadIntoEngine(*m_pNextArena);
    if (hv::AgentEngine* engine = GetAgentEngine())
        engine->RemoveAgent(old);
    // The old arena stays in the map after it is unloaded, so it can still be found by its index.
    old->Unload();
    m_bNextArenaRequested = 0;
    ArenaTransitionOccurred();
}

void WorldScene::GotoNextArena()
{
    // The request is acted on at the next TransitionArenas. With no next arena, the stage ends at
    // once.
    if (m_pNextArena != nullptr)
        m_bNextArenaRequested = 1;
    else
        StageComplete();
}

bool WorldScene::HandleInput(WorldSceneView& /*view*/)
{
    // Cheat input needs cheats enabled, input present, and the left shoulder held on controller 0.
    if (!Title::AreCheatsEnabled() || hv::Input::s_pInput == nullptr)
        return false;
    hv::Controller* controller = hv::Input::s_pInput->GetController(0);
    if (controller == nullptr || controller->GetHeldButtons(kButtonLeftShoulder) == 0)
        return false;
    // Right ends the stage, and left is checked only when right was not pressed.
    if (controller->GetTriggeredButtons(kButtonRight) != 0) {
        StageComplete();
        return true;
    }
    if (controller->GetTriggeredButtons(kButtonLeft) != 0) {
        GotoNextArena();
        return true;
    }
    return false;
}

void WorldScene::UpdateBackgrounds(WorldSceneView& view)
{
    hv::Camera& camera = view.GetCamera();
    hv::Vector3 const centre = camera.GetAbsolutePosition();
    // The centre minus half the view gives the top-left corner. The halving divides the raw
    // fixed-point value by 2.
    hv::Vector2 const corner(centre.x - hv::Fixed::FromRaw(camera.GetViewWidth().GetRaw() / 2),
                             centre.y - hv::Fixed::FromRaw(camera.GetViewHeight().GetRaw() / 2));
    m_Background.m_Position = corner;
    m_Background.Update();
    // The foreground follows the camera only when LoadBackgrounds found its files.
    if (m_bForeground != 0) {
        m_Foreground.m_Position = corner;
        m_Foreground.Update();
    }
}

void WorldScene::LoadBackgrounds(std::string const& name)
{
    m_Background.Initialize(name);
    std::string const foreground = name + "_FG";
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    std::string found;
    // Both files must be present in the level paths. For the name "forest" they are forest_FG.til
    // and forest_FG-tiled.tex. The found path is only used as scratch.
    if (paths != nullptr && paths->FindFile(paths->m_vLevelPaths, foreground + ".til", found) &&
        paths->FindFile(paths->m_vLevelPaths, foreground + "-tiled.tex", found)) {
        m_Foreground.Initialize(foreground);
        m_bForeground = 1;
    }
}

void WorldScene::Draw(WorldSceneView& view)
{
    DrawWorld(view);
}

void WorldScene::DrawBackgrounds(WorldSceneView& /*view*/)
{
    DrawBackgroundQuad();
}

} // namespace hvfw
