/*
 * Sets up and drives the sandbox's four framework movers. SetupPhysics adds their collision pools,
 * and RegisterFactories registers one factory per mover element type plus one that records the
 * bounds volume; while the level is read, MakeCharacter builds at most one character of each kind.
 * Start then wraps each placed character in its helper. Each frame ClearSensors runs before
 * physics and Update after it, passing each helper's decision to its character and logging changes
 * once through Report. Draw overlays the flier's bounds, the patrol path and the way points.
 */
#include "tests/support/modules/sandbox/MoverArea.h"

#include <GLES/gl.h>

#include "engine/agents/AgentFactoryManager.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/TileAnimData.h"
#include "engine/core/Path.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/Volume.h"
#include "framework/world/VolumeFactory.h"
#include "tests/support/modules/sandbox/SandboxFactory.h"
#include "tests/support/modules/sandbox/SandboxMover.h"
#include "tests/support/modules/sandbox/SandboxScene.h"

namespace sandbox {

namespace {

// Raw 0x18000 is 1.5 in 16.16; the follower uses the same speed.
const hv::Fixed kWalkSpeed = hv::Fixed::FromRaw(0x18000); // 1.5 a step
const hv::Fixed kFollowSpeed = hv::Fixed::FromRaw(0x18000);
const hv::Fixed kFlierSight = hv::Fixed(30);
// The walker's travel along the floor, in order.
const int32_t kWayPoints[][2] = {{540, 240}, {760, 240}, {600, 240}, {700, 240}};
const int32_t kAreaCentre[2] = {640, 136};
const int32_t kAreaLeft = 480;

// Remembers the bounds volume it builds for the area.
class BoundsFactory : public hvfw::VolumeFactory {
public:
    explicit BoundsFactory(MoverArea& area) : m_rArea(area) {}
    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override
    {
        hv::Agent* agent = hvfw::VolumeFactory::CreateAgent(entry, style, attributes);
        m_rArea.SetBoundsVolume(static_cast<hvfw::Volume*>(agent));
        return agent;
    }

private:
    MoverArea& m_rArea;
};

// Draws one 2D segment from fixed-point coordinates; the caller must have the vertex array client
// state enabled, as Draw does.
void AreaLine(hv::Fixed ax, hv::Fixed ay, hv::Fixed bx, hv::Fixed by)
{
    GLfixed const v[4] = {ax.GetRaw(), ay.GetRaw(), bx.GetRaw(), by.GetRaw()};
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_LINES, 0, 2);
}

// Gives -1, 0 or 1, so a change of heading compares as a plain integer.
int32_t Sign(hv::Fixed f)
{
    return f > hv::Fixed(0) ? 1 : (f < hv::Fixed(0) ? -1 : 0);
}

} // namespace

MoverArea::MoverArea()
    : m_pWanderer(nullptr),
      m_pFlier(nullptr),
      m_pWayWalker(nullptr),
      m_pFollower(nullptr),
      m_pBounds(nullptr),
      m_pPatrol(nullptr),
      m_vCentre(hv::Fixed(kAreaCentre[0]), hv::Fixed(kAreaCentre[1]), hv::Fixed(0)),
      m_bStarted(false),
      m_iWanderDir(0),
      m_iFlierDirX(0),
      m_iFlierDirY(0),
      m_bWayArrived(false),
      m_bPathEnded(false),
      m_bFollowing(false)
{
}

MoverArea::~MoverArea() = default;

hv::Fixed MoverArea::GetLeft() const
{
    return hv::Fixed(kAreaLeft);
}

void MoverArea::SetupPhysics(hv::CollisionPoolMap& pools)
{
    pools.AddDefinition("Mover", 0xFFFF00FFu, false);
    pools.AddDefinition("MoverProbe", 0x00FFFFFFu, false);
    using IT = hv::InteractionType;
    // Mover bodies are resolved against the solids and notified; probes are only notified, so they
    // sense the solids without being pushed.
    for (char const* solid : {"Wall", "Platform", "passthroughPlatform"}) {
        pools.SetInteraction(hv::HashString("Mover"), hv::HashString(solid), IT::eResolveAndNotify);
        pools.SetInteraction(hv::HashString("MoverProbe"), hv::HashString(solid), IT::eNotify);
    }
}

void MoverArea::RegisterFactories(hv::AgentFactoryManager& factories, SandboxScene& scene)
{
    // Each SandboxFactory gets the scene and one element type; the bounds factory gets this area.
    for (uint32_t type : {kWandererElement, kFlierElement, kWayWalkerElement, kFollowerElement})
        factories.Register(new SandboxFactory(scene, type));
    factories.Register(new BoundsFactory(*this));
}

hvfw::PlatformerCharacter* MoverArea::MakeCharacter(uint32_t elementType, hv::ContextPool& context,
                                                    hv::AnimDataMap& anims, hv::CollisionPoolMap& pools)
{
    hv::CollisionPool* body = pools.GetPool(hv::HashString("Mover"));
    hv::CollisionPool* probes = pools.GetPool(hv::HashString("MoverProbe"));
    SandboxMover** slot = nullptr;
    SandboxMover* made = nullptr;
    // Only the wanderer gets the probe pool for its ledge and wall sensing; the follower gets no
    // pool at all, since it is placed on its path rather than moved through collisions.
    if (elementType == kWandererElement) {
        slot = &m_pWanderer;
        made = new SandboxMover(context, anims.GetAnimData("SandboxGuard"), body, probes);
    } else if (elementType == kFlierElement) {
        slot = &m_pFlier;
        made = new SandboxMover(context, anims.GetAnimData("SandboxFlier"), body, nullptr);
        made->m_bGravityOff = true;
    } else if (elementType == kWayWalkerElement) {
        slot = &m_pWayWalker;
        made = new SandboxMover(context, anims.GetAnimData("SandboxGuard"), body, nullptr);
    } else if (elementType == kFollowerElement) {
        slot = &m_pFollower;
        made = new SandboxMover(context, anims.GetAnimData("SandboxGuard"), nullptr, nullptr);
        made->m_bGravityOff = true;
    } else {
        return nullptr;
    }
    // A second character of a kind already made is deleted and null is returned; the first keeps
    // its slot.
    if (*slot != nullptr) {
        hv::AutomationPrintf("SandboxMovers: a second character of one kind is left out\n");
        delete made;
        return nullptr;
    }
    *slot = made;
    return made;
}

void MoverArea::Start(hv::Path* patrol)
{
    m_pPatrol = patrol;
    if (m_pWanderer != nullptr) {
        m_pWander.reset(new hvfw::WanderMoveHelper(m_pWanderer, &m_pWanderer->GetSurface()));
        // The wanderer starts heading the way it faces.
        m_pWander->m_vDirection.x = hv::Fixed(m_pWanderer->GetFacing() == hvfw::Facing::eFacingLeft ? -1 : 1);
        // Seeding the last reported heading keeps Report from logging the start as a turn.
        m_iWanderDir = Sign(m_pWander->m_vDirection.x);
    }
    if (m_pFlier != nullptr) {
        m_pFlierSight.reset(new hvfw::SightHelper(*m_pFlier));
        m_pFlight.reset(new hvfw::WanderFlightHelper(m_pFlier, &m_pFlier->GetSurface()));
        m_pFlight->SetupSightDetecting(m_pFlierSight.get(), kFlierSight);
        m_pFlight->m_vLevelSpeed = hv::Vector3(hv::Fixed(1.5), hv::Fixed(0), hv::Fixed(0));
        m_pFlight->m_vClimbSpeed = hv::Vector3(hv::Fixed(1.25), hv::Fixed(1), hv::Fixed(0));
        m_pFlight->m_vDiveSpeed = hv::Vector3(hv::Fixed(1.25), hv::Fixed(1), hv::Fixed(0));
        if (m_pBounds != nullptr) {
            hv::Vector3 const c = m_pBounds->GetPosition();
            // Halved by shifting the raw value right once; a width of 200 centred at x 640 gives
            // bounds 540 to 740.
            hv::Fixed const halfW = hv::Fixed::FromRaw(m_pBounds->GetWidth().GetRaw() >> 1);
            hv::Fixed const halfH = hv::Fixed::FromRaw(m_pBounds->GetHeight().GetRaw() >> 1);
            m_pFlight->m_rBoundsLeft = c.x - halfW;
            m_pFlight->m_rBoundsRight = c.x + halfW;
            m_pFlight->m_rBoundsTop = c.y - halfH;
            m_pFlight->m_rBoundsBottom = c.y + halfH;
        } else {
            hv::AutomationPrintf("SandboxMovers: no bounds volume; the flier has the whole level\n");
        }
        // Level flight first, then the climbs and dives take turns.
        m_pFlight->m_VerticalTimer.Start();
    }
    if (m_pWayWalker != nullptr) {
        m_pWayPoints.reset(new hvfw::WayPointHelper(m_pWayWalker));
        m_pWayPoints->m_rSpeed = kWalkSpeed;
        for (auto const& p : kWayPoints) {
            hv::Vector3 const point{hv::Fixed(p[0]), hv::Fixed(p[1]), hv::Fixed(0)};
            m_pWayPoints->AddWayPoint(point);
            // A copy is kept because Draw treats the helper's list as the points still ahead,
            // which can be shorter than this one.
            m_WayPointsShown.push_back(point);
        }
    }
    if (m_pFollower != nullptr) {
        m_pPath.reset(new hvfw::PathMoveHelper(m_pFollower));
        m_pPath->m_pPath = patrol;
        m_pPath->m_rSpeed = kFollowSpeed;
    }
    // The area counts as started when any character was made, with or without a patrol path.
    m_bStarted = m_pWanderer != nullptr || m_pFlier != nullptr || m_pWayWalker != nullptr || m_pFollower != nullptr;
    if (m_bStarted)
        hv::AutomationPrintf("SandboxMovers: %s%s%s%s\n", m_pWander ? "wanderer " : "", m_pFlight ? "flier " : "",
                             m_pWayPoints ? "way walker " : "", m_pPath ? "follower" : "");
}

void MoverArea::ClearSensors()
{
    // Only the wanderer and the flier have surface sensors to clear here, so each step's contacts
    // start empty.
    for (SandboxMover* m : {m_pWanderer, m_pFlier})
        if (m != nullptr)
            m->GetSurface().ClearData();
}

void MoverArea::Update(uint32_t dt)
{
    if (m_pWander) {
        // The wanderer's surface is brought up to date before its helper reads it to decide on a
        // turn.
        m_pWanderer->GetSurface().Update(dt);
        m_pWander->Update(dt);
        // The helper's x direction, seeded as -1 or 1 in Start, times the walking speed.
        m_pWanderer->Walk(m_pWander->m_vDirection.x * kWalkSpeed);
    }
    if (m_pFlight) {
        m_pFlight->Update(dt);
        m_pFlier->SetMoveDirection(m_pFlight->m_vDirection);
        m_pFlier->Fly(m_pFlight->GetMoveVelocity());
    }
    if (m_pWayPoints) {
        m_pWayPoints->Update(dt);
        // Only the x velocity is used; the walker has gravity, which sets its y.
        m_pWayWalker->Walk(m_pWayPoints->GetMoveVelocity().x);
    }
    if (m_pPath) {
        m_pPath->Update(dt);
        // The follower is set straight onto the helper's target each frame rather than walked
        // there.
        m_pFollower->PlaceAt(m_pPath->m_vTarget);
    }
    Report();
}

void MoverArea::Report()
{
    if (m_pWander) {
        int32_t const dir = Sign(m_pWander->m_vDirection.x);
        if (dir != m_iWanderDir)
            hv::AutomationPrintf("SandboxMovers: the wanderer turns %s at x %d (%s)\n", dir > 0 ? "right" : "left",
                                 m_pWanderer->GetPosition().x.ToInt(),
                                 m_pWanderer->GetSurface().m_bEdgeProbeClear ? "a ledge" : "a wall");
        m_iWanderDir = dir;
    }
    if (m_pFlight) {
        int32_t const x = Sign(m_pFlight->m_vDirection.x);
        int32_t const y = Sign(m_pFlight->m_vDirection.y);
        if (x != m_iFlierDirX || y != m_iFlierDirY) {
            hv::Vector3 const p = m_pFlier->GetPosition();
            hv::AutomationPrintf("SandboxMovers: the flier heads (%d, %d) at (%d, %d)\n", x, y, p.x.ToInt(),
                                 p.y.ToInt());
        }
        m_iFlierDirX = x;
        m_iFlierDirY = y;
    }
    // Arrival is logged once; the flag is never reset.
    if (m_pWayPoints && m_pWayPoints->m_bArrived && !m_bWayArrived) {
        hv::Vector3 const p = m_pWayWalker->GetPosition();
        hv::AutomationPrintf("SandboxMovers: the way walker arrived at (%d, %d)\n", p.x.ToInt(), p.y.ToInt());
        m_bWayArrived = true;
    }
    if (m_pPath) {
        // Once the helper stops seeking the path's start, the follower is on the path.
        if (!m_pPath->m_bSeekingStart && !m_bFollowing) {
            hv::AutomationPrintf("SandboxMovers: the follower is on the path\n");
            m_bFollowing = true;
        }
        if (m_pPath->m_bEnded && !m_bPathEnded) {
            hv::AutomationPrintf("SandboxMovers: the follower is at the path's end (%d, %d)\n",
                                 m_pPath->m_vTarget.x.ToInt(), m_pPath->m_vTarget.y.ToInt());
            m_bPathEnded = true;
        }
    }
}

void MoverArea::Draw()
{
    if (!m_bStarted)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glLineWidthx(hv::Fixed(2).GetRaw());
    if (m_pFlight) {
        // The flier's bounds, in yellow.
        glColor4ub(240, 220, 40, 255);
        hv::Fixed const l = m_pFlight->m_rBoundsLeft, t = m_pFlight->m_rBoundsTop;
        hv::Fixed const r = m_pFlight->m_rBoundsRight, b = m_pFlight->m_rBoundsBottom;
        // The helper's bounds were set in Start only when a volume existed, so without one no box
        // is drawn.
        if (m_pBounds != nullptr) {
            AreaLine(l, t, r, t);
            AreaLine(r, t, r, b);
            AreaLine(r, b, l, b);
            AreaLine(l, b, l, t);
        }
    }
    if (m_pPatrol != nullptr) {
        // The patrol path, in magenta.
        glColor4ub(230, 60, 220, 255);
        // Starting at 1 draws segments between neighbours, so a path of zero or one point draws
        // nothing.
        for (uint32_t i = 1; i < m_pPatrol->GetNumPoints(); ++i) {
            hv::Vector2 const a = m_pPatrol->GetPoint(i - 1).m_vPosition;
            hv::Vector2 const b = m_pPatrol->GetPoint(i).m_vPosition;
            AreaLine(a.x, a.y, b.x, b.y);
        }
    }
    // The way points still ahead, as white ticks; passed ones grey.
    size_t const left = m_pWayPoints ? m_pWayPoints->m_WayPoints.size() : 0;
    for (size_t i = 0; i < m_WayPointsShown.size(); ++i) {
        // With four points shown and one left, only i = 3 gives 3 + 1 >= 4 and is white; the first
        // three are grey.
        bool const ahead = i + left >= m_WayPointsShown.size();
        if (ahead)
            glColor4ub(255, 255, 255, 255);
        else
            glColor4ub(110, 110, 110, 255);
        hv::Vector3 const& p = m_WayPointsShown[i];
        // A small cross: an upright from 8 above to 4 below the point, and a bar 4 above it.
        AreaLine(p.x, p.y - hv::Fixed(8), p.x, p.y + hv::Fixed(4));
        AreaLine(p.x - hv::Fixed(4), p.y - hv::Fixed(4), p.x + hv::Fixed(4), p.y - hv::Fixed(4));
    }
    // Line width, client state and colour are put back for what draws after.
    glLineWidthx(hv::Fixed(1).GetRaw());
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4ub(255, 255, 255, 255);
}

} // namespace sandbox
