/*
 * Sets up and runs the sandbox world: collision pools, level loading, the hero and guards, the
 * per-frame physics order, and the debug drawing over the level. The scene owns every engine,
 * context and pool as a member, and the context pool hands pointers to them to each character it
 * makes. Enter creates the pools and their interactions before LoadLevel, because the loader's
 * geometry callback and MakeCharacter look pools up by name. Only after loading does Enter link
 * each guard to the hero and point the camera at the hero. Each Update clears sensors, runs one
 * physics step between the arena's pre- and post-physics hooks, then updates movers, gadgets and
 * animation. ShowArea moves the camera clamp between the hero's room and the movers' area, which
 * AreaRectangle computes.
 */
#include "tests/support/modules/sandbox/SandboxScene.h"

#include <GLES/gl.h>

#include "engine/animation/TileAnimData.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Camera.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/RectangleHull.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/Arena.h"
#include "framework/world/LadderAgent.h"
#include "framework/world/PassThroughAgent.h"
#include "framework/world/WallAgent.h"
#include "tests/support/modules/sandbox/SandboxFactory.h"
#include "tests/support/modules/sandbox/SandboxGuard.h"
#include "tests/support/modules/sandbox/SandboxHero.h"

namespace sandbox {

namespace {

const uint32_t kPhysicsNodes = 256;
const uint32_t kGeometryReserve = 32;

struct PoolLook {
    char const* name;
    GLubyte r, g, b;
};
// The level's pools in drawing order, each with the colour its shapes are filled in.
const PoolLook kLevelPools[] = {
    {"Wall", 90, 90, 100},
    {"Platform", 60, 90, 200},
    {"passthroughPlatform", 80, 200, 220},
    {"Ladder", 160, 110, 50},
};

// Draws a solid axis-aligned box as a four-vertex triangle strip in the order top-left, top-right,
// bottom-left, bottom-right, which covers it with two triangles. The caller must already have
// enabled GL_VERTEX_ARRAY. The array can live on the stack because glDrawArrays reads it during
// the call.
void FillBox(hv::Fixed left, hv::Fixed top, hv::Fixed right, hv::Fixed bottom)
{
    GLfixed const v[8] = {left.GetRaw(), top.GetRaw(), right.GetRaw(), top.GetRaw(),
                          left.GetRaw(), bottom.GetRaw(), right.GetRaw(), bottom.GetRaw()};
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Outlines the same box, but the vertices go around it (top-left, top-right, bottom-right,
// bottom-left). In strip order the loop would cross itself.
void LineLoop(hv::Fixed left, hv::Fixed top, hv::Fixed right, hv::Fixed bottom)
{
    GLfixed const v[8] = {left.GetRaw(), top.GetRaw(), right.GetRaw(), top.GetRaw(),
                          right.GetRaw(), bottom.GetRaw(), left.GetRaw(), bottom.GetRaw()};
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_LINE_LOOP, 0, 4);
}

// Draws one segment using only the x and y of each point; z is dropped.
void Line(hv::Vector3 const& a, hv::Vector3 const& b)
{
    GLfixed const v[4] = {a.x.GetRaw(), a.y.GetRaw(), b.x.GetRaw(), b.y.GetRaw()};
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_LINES, 0, 2);
}

// Sets the sight colour: opaque red while the guard sees, opaque green otherwise.
void SeeingColour(bool seeing)
{
    if (seeing)
        glColor4ub(255, 30, 30, 255);
    else
        glColor4ub(40, 230, 60, 255);
}

} // namespace

// Out-of-class definition of the constexpr array, needed before C++17 because kLevel is odr-used
// when its address is passed to AutomationPrintf.
constexpr char SandboxScene::kLevel[];

// Members are built in declaration order. Each context takes only the address of an engine
// declared after it, so no engine is used before it exists. The view gets a reference to the scene
// while the scene is still being built.
SandboxScene::SandboxScene()
    : hvfw::WorldScene(0),
      m_AgentContext{&m_AgentEngine},
      m_AgentEngine(),
      m_AnimationContext{&m_AnimationEngine, &m_AnimDataMap},
      m_AnimationEngine(),
      m_AnimDataMap(),
      m_PhysicsContext{&m_PhysicsEngine, &m_CollisionPools},
      m_PhysicsEngine(hv::Fixed(1), kPhysicsNodes),
      m_CollisionPools(m_PhysicsEngine),
      m_Geometry(kGeometryReserve, kGeometryReserve),
      m_View(*this),
      m_pHero(nullptr),
      m_Guards(),
      m_Movers()
{
    hv::Screen* screen = hv::ScreenManager::Get();
    m_View.SetScreen(screen);
    // With no screen, the view size and the animation engine's screen rectangle keep their
    // defaults.
    if (screen != nullptr) {
        m_View.SetSize(hv::Vector2(hv::Fixed(int32_t(screen->GetWidth())), hv::Fixed(int32_t(screen->GetHeight()))));
        m_AnimationEngine.m_ScreenRect = hv::Rectangle(hv::Fixed(0), hv::Fixed(0), hv::Fixed(int32_t(screen->GetWidth())),
                                                       hv::Fixed(int32_t(screen->GetHeight())));
    }
}

SandboxScene::~SandboxScene()
{
    // The agents and the walls use the engines below: they go first.
    m_AgentEngine.DestroyAllAgents();
    m_Geometry.Unload();
    hvfw::WorldScene::UnloadLevel();
}

// Fills the pool that every made character receives. There is no second animation context. Every
// pointer is to a member, so each one is valid for the scene's whole lifetime.
void SandboxScene::InitializeContextPool()
{
    m_ContextPool.m_uReady = 1;
    m_ContextPool.m_pScene = this;
    m_ContextPool.m_pAnimationContext = &m_AnimationContext;
    m_ContextPool.m_pSecondAnimationContext = nullptr;
    m_ContextPool.m_pPhysicsContext = &m_PhysicsContext;
    m_ContextPool.m_pAgentContext = &m_AgentContext;
}

// Adds the four level pools with one shared mask, then the hero, guard and probe pools with their
// own masks. The hero resolves and is notified against the three solid pools, while guards only
// resolve. Ladder is paired only with HeroProbe, and only to notify. Movers and gadgets then add
// their own pools and pairings.
void SandboxScene::SetupPhysics()
{
    for (PoolLook const& look : kLevelPools)
        m_CollisionPools.AddDefinition(look.name, 0xFFFFFFFFu, false);
    m_CollisionPools.AddDefinition("Hero", 0xFFFF00FFu, false);
    m_CollisionPools.AddDefinition("Guard", 0xFF0000FFu, false);
    m_CollisionPools.AddDefinition("HeroProbe", 0x00FFFFFFu, false);
    using IT = hv::InteractionType;
    uint32_t const hero = hv::HashString("Hero");
    uint32_t const guard = hv::HashString("Guard");
    for (char const* solid : {"Wall", "Platform", "passthroughPlatform"}) {
        m_CollisionPools.SetInteraction(hero, hv::HashString(solid), IT::eResolveAndNotify);
        m_CollisionPools.SetInteraction(guard, hv::HashString(solid), IT::eResolve);
    }
    m_CollisionPools.SetInteraction(hv::HashString("HeroProbe"), hv::HashString("Ladder"), IT::eNotify);
    m_Movers.SetupPhysics(m_CollisionPools);
    m_Gadgets.SetupPhysics(m_CollisionPools);
}

void SandboxScene::Enter()
{
    // The base Enter runs before the pools are made and the level is loaded.
    hvfw::WorldScene::Enter();
    SetupPhysics();
    std::string path;
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    // FindFile fills path only on success.
    if (paths == nullptr || !paths->FindFile(paths->m_vLevelPaths, kLevel, path))
        hv::AutomationPrintf("SandboxScene: no level %s\n", kLevel);
    LoadLevel(path);
    // The movers start on the loaded level's first path.
    m_Movers.Start(GetPath(0));
    m_Gadgets.Start(m_ContextPool);
    hvfw::Arena* global = GetGlobalArena();
    // m_pHero is set only if loading produced a hero element through MakeCharacter. Without one,
    // the guards are not linked and the camera is left untouched.
    if (global == nullptr || m_pHero == nullptr) {
        hv::AutomationPrintf("SandboxScene: %s holds no hero; the sandbox stays empty\n", kLevel);
        return;
    }
    // Each guard watches the hero and is given the Wall and Platform pools; pass-through platforms
    // and ladders are not passed.
    for (SandboxGuard* guard : m_Guards)
        guard->Watch(m_pHero, m_CollisionPools.GetPool(hv::HashString("Wall")),
                     m_CollisionPools.GetPool(hv::HashString("Platform")));
    hv::Camera& camera = m_View.GetCamera();
    camera.SetClampRectangle(AreaRectangle(0));
    camera.SetClampEnabled(true);
    // Snapping first keeps the camera from sweeping in from its old position before tracking
    // starts.
    camera.SnapToPosition(m_pHero->GetPosition());
    TrackCharacter(&camera, m_pHero);
    m_pHero->SetCamera(&camera);
    hv::AutomationPrintf("SandboxScene: %s with %u guards\n", kLevel, static_cast<unsigned>(m_Guards.size()));
}

void SandboxScene::Leave()
{
    // The widget leaves the physics world while the scene still has it.
    m_Gadgets.Stop();
    hvfw::WorldScene::Leave();
}

void SandboxScene::RegisterFactories()
{
    m_AgentFactoryManager.Register(new SandboxFactory(*this, kHeroElement));
    m_AgentFactoryManager.Register(new SandboxFactory(*this, kGuardElement));
    m_Movers.RegisterFactories(m_AgentFactoryManager, *this);
    m_Gadgets.RegisterFactories(m_AgentFactoryManager);
}

// Only the first hero is made; later hero elements get null. Guards are numbered from 1 in
// creation order: the first gets 1, the second 2. The scene keeps raw pointers to both. Every
// other type goes to the movers.
hvfw::PlatformerCharacter* SandboxScene::MakeCharacter(uint32_t elementType)
{
    if (elementType == kHeroElement) {
        if (m_pHero != nullptr) {
            hv::AutomationPrintf("SandboxScene: a second hero is left out\n");
            return nullptr;
        }
        m_pHero = new SandboxHero(m_ContextPool, m_AnimDataMap.GetAnimData("SandboxHero"),
                                  m_CollisionPools.GetPool(hv::HashString("Hero")),
                                  m_CollisionPools.GetPool(hv::HashString("HeroProbe")),
                                  m_CollisionPools.GetPool(hv::HashString("Ladder")));
        return m_pHero;
    }
    if (elementType == kGuardElement) {
        SandboxGuard* guard = new SandboxGuard(m_ContextPool, m_AnimDataMap.GetAnimData("SandboxGuard"),
                                               m_CollisionPools.GetPool(hv::HashString("Guard")),
                                               static_cast<uint32_t>(m_Guards.size() + 1));
        m_Guards.push_back(guard);
        return guard;
    }
    return m_Movers.MakeCharacter(elementType, m_ContextPool, m_AnimDataMap, m_CollisionPools);
}

// Only geometry elements are handled here. Their first word is read to pick a pool. The stream is
// then rewound so Geometry::Init reads the element from its start, name included.
bool SandboxScene::FunFileLoaderCallback(hv::LevelLoader* loader, uint32_t id, std::istringstream& in)
{
    if (id != hvfw::Geometry::kElementId)
        return hvfw::WorldScene::FunFileLoaderCallback(loader, id, in);
    // The element's name is the pool its shapes go into.
    std::streampos const start = in.tellg();
    std::string name;
    in >> name;
    // Clearing the flags first lets seekg work even if the read hit end of stream or failed.
    in.clear();
    in.seekg(start);
    hv::CollisionPool* pool = m_CollisionPools.GetPool(hv::HashString(name.c_str()));
    if (pool == nullptr) {
        hv::AutomationPrintf("SandboxScene: shapes \"%s\" name no pool; they go into \"Wall\"\n", name.c_str());
        pool = m_CollisionPools.GetPool(hv::HashString("Wall"));
        name = "Wall";
    }
    // The owner is a WallAgent, including for Platform, unless the name is Ladder or
    // passthroughPlatform.
    hv::RTTIBase* owner = hvfw::WallAgent::Create();
    if (name == "Ladder")
        owner = hvfw::LadderAgent::Create();
    else if (name == "passthroughPlatform")
        owner = hvfw::PassThroughAgent::Create();
    return m_Geometry.Init(m_PhysicsEngine, *pool, in, owner);
}

// While paused nothing runs, animation included. Sensors are cleared before the step, so after it
// they hold only what that step reported.
void SandboxScene::Update(uint32_t dt)
{
    if (IsPaused())
        return;
    hvfw::WorldScene::Update(dt);
    hvfw::Arena* global = GetGlobalArena();
    if (m_pHero != nullptr)
        m_pHero->ClearSensors();
    m_Movers.ClearSensors();
    if (global != nullptr)
        global->PrePhysics();
    // Physics always advances one step per frame, whatever dt is; dt reaches only the updates.
    m_PhysicsEngine.step(1);
    if (global != nullptr) {
        global->PostPhysics();
        global->Update(dt);
    }
    m_Movers.Update(dt);
    m_Gadgets.Update(dt);
    m_AnimationEngine.Update(dt);
}

// Pools are drawn in kLevelPools order, so later pools paint over earlier ones. Each pool pass
// walks every hull and keeps only those it contains. A hull is drawn as the box of its x and y
// projections, so any shape shows as its bounding box. The colour is reset to white afterwards for
// later drawing.
void SandboxScene::DrawBackgrounds(hvfw::WorldSceneView& view)
{
    hvfw::WorldScene::DrawBackgrounds(view);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (PoolLook const& look : kLevelPools) {
        hv::CollisionPool const* pool = m_CollisionPools.GetPool(hv::HashString(look.name));
        glColor4ub(look.r, look.g, look.b, 255);
        for (uint32_t i = 0; i < m_Geometry.GetNumHulls(); ++i) {
            hv::AbstractHull* hull = m_Geometry.GetHull(i);
            if (pool == nullptr || !pool->Contains(hull))
                continue;
            hv::Interval const x = hull->GetProjectionX();
            hv::Interval const y = hull->GetProjectionY();
            FillBox(x.min, y.min, x.max, y.max);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4ub(255, 255, 255, 255);
}

// Draws the overlay with its own projection and camera transform. Both matrices are pushed and
// then popped in reverse order, leaving modelview as the current mode. DrawSight sets up its own
// vertex array state, but gadgets need the array enabled around them.
void SandboxScene::Draw(hvfw::WorldSceneView& view)
{
    hvfw::WorldScene::Draw(view);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    hv::ApplyOrthographicProjection(&view, hv::Fixed(0), hv::Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.GetCamera().Apply();
    DrawSight();
    m_Movers.Draw();
    glEnableClientState(GL_VERTEX_ARRAY);
    m_Gadgets.Draw();
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// With no global arena this returns an empty rectangle. The movers' left edge splits the arena:
// with an arena spanning 0..2000 and movers starting at 1200, area 1 gives 1200..2000 and any
// other area gives 0..1200. If the movers have not started, or start at or past the arena's right
// edge, every area gets the whole arena.
hv::Rectangle SandboxScene::AreaRectangle(int area) const
{
    hvfw::Arena const* global = GetGlobalArena();
    if (global == nullptr)
        return hv::Rectangle();
    hv::Rectangle whole(hv::Fixed(global->GetLeft()), hv::Fixed(global->GetTop()), hv::Fixed(global->GetRight()),
                        hv::Fixed(global->GetBottom()));
    // The movers' area lies right of the hero's room; each page keeps to its own.
    if (!m_Movers.HasStarted() || m_Movers.GetLeft() >= whole.right)
        return whole;
    if (area == 1)
        whole.left = m_Movers.GetLeft();
    else
        whole.right = m_Movers.GetLeft();
    return whole;
}

void SandboxScene::ShowArea(int area)
{
    hv::Camera& camera = m_View.GetCamera();
    camera.SetClampRectangle(AreaRectangle(area));
    // For the movers' area, character tracking is dropped and the camera snaps to and tracks the
    // movers' centre. Otherwise it returns to the hero. With no hero, only the clamp changes.
    if (area == 1 && m_Movers.HasStarted()) {
        TrackCharacter(&camera, nullptr);
        camera.SnapToPosition(m_Movers.GetCentre());
        camera.TrackToPosition(&m_Movers.GetCentre());
    } else if (m_pHero != nullptr) {
        camera.SnapToPosition(m_pHero->GetPosition());
        TrackCharacter(&camera, m_pHero);
    }
    hv::AutomationPrintf("SandboxScene: showing area %d\n", area);
}

// Draws each guard's sight: a box in region mode, otherwise a ray to its sight target, then a
// yellow frame around its current target. Half the hull width comes from shifting the raw value
// right by one. For example, width 20, front reach 40 and back reach 15 on a guard facing right
// give x from o.x-25 to o.x+50 and y from o.y-40 to o.y+40. The target frame sits 3 units outside
// the target's hull.
void SandboxScene::DrawSight()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glLineWidthx(hv::Fixed(2).GetRaw());
    for (SandboxGuard* guard : m_Guards) {
        hvfw::SightHelper& sight = guard->GetSight();
        bool const seeing = guard->IsSeeing();
        SeeingColour(seeing);
        if (sight.m_iSightMode == hvfw::SightHelper::eSightRegion) {
            // The box the region test accepts: the front reach ahead, the back reach
            // behind, the front reach up and down.
            hv::Vector3 const o = guard->GetPosition();
            hv::Fixed const half = hv::Fixed::FromRaw(guard->GetCollisionHull()->GetWidth().GetRaw() >> 1);
            hv::Fixed const front = half + hv::Fixed(int32_t(sight.m_uFrontReach));
            hv::Fixed const back = half + hv::Fixed(int32_t(sight.m_uBackReach));
            bool const right = guard->GetFacing() == hvfw::Facing::eFacingRight;
            hv::Fixed const reach(int32_t(sight.m_uFrontReach));
            LineLoop(right ? o.x - back : o.x - front, o.y - reach, right ? o.x + front : o.x + back, o.y + reach);
        } else if (sight.m_pTarget != nullptr) {
            // The ray between the two particles, as the ray cast traces it.
            Line(guard->GetParticle().m_vPosition, sight.m_pTarget->GetParticle().m_vPosition);
        }
        // Its target marked by a yellow frame.
        if (hvfw::PlatformerCharacter* target = guard->GetTarget()) {
            glColor4ub(255, 230, 0, 255);
            hv::Interval const x = target->GetCollisionHull()->GetProjectionX();
            hv::Interval const y = target->GetCollisionHull()->GetProjectionY();
            LineLoop(x.min - hv::Fixed(3), y.min - hv::Fixed(3), x.max + hv::Fixed(3), y.max + hv::Fixed(3));
        }
    }
    // Restores the line width, client state and colour that later drawing expects.
    glLineWidthx(hv::Fixed(1).GetRaw());
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4ub(255, 255, 255, 255);
}

} // namespace sandbox
