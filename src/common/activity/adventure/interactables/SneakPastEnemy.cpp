/*
 * Drives an enemy the heroine must sneak past. Level keys arrive through HandleAction and are
 * stored; Init then builds the physics rigs and, from the stored name and pattern, the states for
 * the enemy's kind. Each Update advances the state machine and refreshes the sight rig. It tests
 * the rig against the lower third of the heroine's bounds, reports any sighting to the scene, then
 * lets the animation listener play sound markers. Guard-only operations reach the current guard
 * state and queue work on its sequencer.
 */
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

#include <map>

#include <boost/bind/bind.hpp>

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/RectangleHull.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/AnimationListener.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyAlertState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyIdleState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyReturnState.h"
#include "src/common/activity/adventure/interactables/GrumvaldEnemyTellState.h"
#include "src/common/activity/adventure/interactables/GuardEnemyIdleState.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::SneakPastEnemy, "SneakPastEnemy", game::AdventureInteractable)

namespace game {

constexpr char SneakPastEnemy::kElementName[];
constexpr char SneakPastEnemy::kDefaultAnimData[];

using boost::placeholders::_1;
using boost::placeholders::_2;
using boost::placeholders::_3;

char const* const sneakpast_sfxs[8] = {"SFX_Step1",        "SFX_Step2",         "SFX_RabbitBush",
                                       "SFX_DeerBush",     "SFX_BirdBush",      "SFX_GrumvaldBush",
                                       "SFX_GrumvaldQuiet", "SFX_GrumvaldLoudHead"};

namespace {

constexpr uint32_t kEnemyTouchRect = hv::HashString("TouchRect");
constexpr uint32_t kEnemyCollider = hv::HashString("Collision0");
constexpr uint32_t kEnemySoundFX = hv::HashString("SoundFX");
// The heroine's rectangle for the sight test comes from the characters' bounds series.
constexpr uint32_t kEnemyBounds = AdventureCharacter::kBoundsSeries;
constexpr uint32_t kEnemyInteractablePool = hv::HashString("Interactable");
constexpr uint32_t kEnemyLogicalPool = hv::HashString("InteractableLogical");
constexpr uint32_t kEnemyKeyName = hv::HashString("name");
// Two thirds of a height: height / 1.5.
const hv::Fixed kEnemyThirds = hv::Fixed::FromRaw(0x18000);
const hv::Fixed kEnemyTouchElasticity = hv::Fixed::FromRaw(19660);
const hv::Fixed kEnemyTouchDepth = hv::Fixed(1000);

// Filled on the first GetNameFromHash call and kept for the life of the program; it maps the three
// kind ids back to their names.
std::map<uint32_t, std::string>& EnemyNames()
{
    static std::map<uint32_t, std::string> names;
    return names;
}

// Returns null when the pool has no physics context or no pool map.
hv::CollisionPool* EnemyPool(hv::ContextPool& pool, uint32_t id)
{
    hv::PhysicsContext* physics = pool.m_pPhysicsContext;
    if (physics == nullptr || physics->m_pCollisionPoolMap == nullptr)
        return nullptr;
    return physics->m_pCollisionPoolMap->GetPool(id);
}

hv::PhysicsEngine* EnemyPhysics(hv::ContextPool& pool)
{
    return pool.m_pPhysicsContext != nullptr ? pool.m_pPhysicsContext->m_pPhysicsEngine : nullptr;
}

} // namespace

SneakPastEnemy::SneakPastEnemy(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_sName(), m_StateMachine(), m_uType(0), m_uSight(0),
      m_TouchRig(EnemyPhysics(pool)), m_pAnimListener(), m_uPattern(0), m_bManualControl(0)
{
    // Touches play nothing: the quests decide what a touched enemy does.
    SetTouchSFX("");
    // The states BuildStates allocates are held only by the machine, and this flag marks the
    // machine as their owner.
    m_StateMachine.m_bDeleteStates = true;
    hv::TileAnimation* body = GetTileAnimation();
    if (body != nullptr) {
        body->SetAnchor(anim::kOrigin);
        body->SetAnchorEnabled(true);
        body->SetLoop(false);
    }
    // The listener is created even without a body; it passes on only SoundFX markers, which reach
    // OnAnimationCallback bound to this enemy.
    m_pAnimListener.reset(new hvfw::AnimationListener(body));
    m_pAnimListener->AddCallbackType(kEnemySoundFX);
    m_pAnimListener->AddListener(boost::bind(&SneakPastEnemy::OnAnimationCallback, this, _1, _2, _3));
}

SneakPastEnemy::~SneakPastEnemy()
{
    // Reset first, so the bound callback, which holds this enemy, is gone before the rest is torn
    // down.
    m_pAnimListener.reset();
    m_TouchRig.deleteTracked();
}

std::string SneakPastEnemy::GetNameFromHash(uint32_t id)
{
    std::map<uint32_t, std::string>& names = EnemyNames();
    if (names.empty()) {
        for (char const* name : {"GuardTall", "GrumvaldBush", "GrumvaldWall"})
            names[hv::HashString(name)] = name;
    }
    auto const it = names.find(id);
    // An id that is none of the three gives an empty name, and an enemy with that name ends up
    // with no kind.
    return it != names.end() ? it->second : std::string();
}

bool SneakPastEnemy::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kEnemyKeyName) {
        // Consumed here: the character would start a body sequence of that name.
        m_sName = GetNameFromHash(value);
        return true;
    }
    // Type, sight and pattern are recorded here and are still passed on to the character's
    // handling.
    if (key == kKeyType)
        m_uType = value;
    else if (key == kKeySight)
        m_uSight = value;
    else if (key == kKeyPattern)
        m_uPattern = value;
    return AdventureCharacter::HandleAction(key, value);
}

void SneakPastEnemy::Init()
{
    // The interactable's set-up, but for the rig's pool.
    AdventureCharacter::Init();
    // The sight area: in no pool, it only answers the per-frame test.
    m_LogicalRig.Initialize(GetPhysicsAnimation(), "Hotspot", nullptr,
                            &hv::CollisionRigCallback<AdventureInteractable, &AdventureInteractable::OnLogicalCollisionCallback>,
                            this, this);
    m_LogicalRig.SetHullsCollidable(true);
    SetCollider(kEnemyCollider);
    SetCollidable(true);
    GetParticle().m_bFixed = true;

    // What the stylus touches: the "TouchRect" of the frame shown now, kept at that size.
    hv::Rectangle touch;
    if (hv::TileAnimation* body = GetTileAnimation())
        touch = body->GetRect(kEnemyTouchRect, -1, hv::TileAnimation::CurrentSequence);
    // Dropping any earlier tracked hull keeps repeated Init calls from leaving several touch
    // hulls.
    m_TouchRig.deleteTracked();
    std::unique_ptr<hv::AbstractHull> hull(new hv::RectangleHull(&GetParticle(), touch.right - touch.left,
                                                                  touch.bottom - touch.top, kEnemyTouchElasticity,
                                                                  hv::Fixed(), nullptr, this, kEnemyTouchDepth));
    // The touch hull goes in the InteractableLogical pool, not the interactable pool that holds
    // the collision hull.
    m_TouchRig.TrackHull(std::move(hull), EnemyPool(GetContextPool(), kEnemyLogicalPool));
    m_TouchRig.enlist();

    // States are built here, after the level keys have set the name and pattern they depend on.
    BuildStates();
    m_StateMachine.InitStateMachine(kIdleState);
}

void SneakPastEnemy::BuildStates()
{
    uint32_t const kind = hv::HashString(m_sName.c_str());
    if (!m_sName.empty() && (kind == kBushBearName || kind == kWallBearName)) {
        // Both bear kinds share the four states, and each state gets the same behaviour decoded
        // from the level's pattern.
        GrumvaldPattern const behaviour = GrumvaldPattern::FromLevelPattern(m_uPattern);
        GrumvaldEnemyState* states[4] = {new GrumvaldEnemyIdleState(*this), new GrumvaldEnemyTellState(*this),
                                         new GrumvaldEnemyAlertState(*this), new GrumvaldEnemyReturnState(*this)};
        for (GrumvaldEnemyState* state : states) {
            state->setBehaviour(behaviour);
            m_StateMachine.AddState(state);
        }
        return;
    }
    if (!m_sName.empty() && kind == kGuardName) {
        // A guard has a single state under the idle id; its pattern value is cast straight to the
        // guard's Pattern.
        GuardEnemyIdleState* guard = new GuardEnemyIdleState(*this, kIdleState);
        guard->SetPattern(static_cast<GuardEnemyIdleState::Pattern>(m_uPattern));
        m_StateMachine.AddState(guard);
        return;
    }
    // Without a kind it has no behaviour; it still sees and makes its sounds.
    hv::AutomationPrintf("SneakPastEnemy: no enemy kind named '%s'; it stands still\n", m_sName.c_str());
}

hv::Rectangle SneakPastEnemy::LowerThird(hv::Rectangle r)
{
    // Example: top 0 and bottom 90 give a height of 90; 90 / 1.5 is 60, so the rectangle becomes
    // 60 to 90.
    r.top += (r.bottom - r.top) / kEnemyThirds;
    return r;
}

bool SneakPastEnemy::Overlaps(hv::Rectangle const& sight, hv::Rectangle const& her)
{
    // Edges count: a sight area that ends at x 10 meets a rectangle that starts at x 10.
    return sight.right >= her.left && sight.left <= her.right && sight.bottom >= her.top && sight.top <= her.bottom;
}

void SneakPastEnemy::Update(uint32_t dt)
{
    // An enemy whose machine has no current state is not advanced; the sight test below still
    // runs.
    if (m_StateMachine.GetCurrentState() != nullptr)
        m_StateMachine.Update(dt);
    // The rig is refreshed before the test below reads its extents.
    m_LogicalRig.UpdateRig(hv::Fixed(), hv::Fixed(1));

    AdventureScene* scene = GetAdventureScene();
    hv::TileAnimation* her = scene != nullptr ? scene->GetWalker().GetTileAnimation() : nullptr;
    if (her != nullptr) {
        hv::Rectangle const lower = LowerThird(her->GetRect(kEnemyBounds, -1, hv::TileAnimation::CurrentSequence));
        if (Overlaps(m_LogicalRig.GetMaxExtents(), lower)) {
            // The lock state is read before and after the report, so the log line appears only on
            // the call that turned the lock on, not on every frame she stays in sight.
            bool const wasLocked = scene->IsInputLocked();
            scene->OnSpottedByEnemy(*this, GetCaughtVO());
            if (!wasLocked && scene->IsInputLocked()) {
                hv::Vector3 const at = scene->GetWalker().GetPosition();
                hv::AutomationPrintf("SneakPastEnemy: %s sees the heroine at (%d, %d)\n",
                                     m_sName.empty() ? "an enemy" : m_sName.c_str(), at.x.ToInt(), at.y.ToInt());
            }
        }
    }
    if (m_pAnimListener != nullptr)
        m_pAnimListener->Update();
}

void SneakPastEnemy::Enable(bool on)
{
    // The touch hull leaves or rejoins its pool together with the enemy, so touches follow the
    // enabled state.
    if (on)
        m_TouchRig.enlist();
    else
        m_TouchRig.delist();
    AdventureInteractable::Enable(on);
}

void SneakPastEnemy::AddToPhysicsEngine()
{
    if (hv::CollisionPool* pool = EnemyPool(GetContextPool(), kEnemyInteractablePool)) {
        // Because presence is checked both ways, adding and removing can be repeated: a second
        // call neither duplicates the hull nor removes one that is absent.
        if (!pool->Contains(GetCollisionHull()))
            pool->addHull(GetCollisionHull());
    }
    AdventureCharacter::AddToPhysicsEngine();
}

void SneakPastEnemy::RemoveFromPhysicsEngine()
{
    if (hv::CollisionPool* pool = EnemyPool(GetContextPool(), kEnemyInteractablePool)) {
        if (pool->Contains(GetCollisionHull()))
            pool->removeHull(GetCollisionHull());
    }
    AdventureCharacter::RemoveFromPhysicsEngine();
}

bool SneakPastEnemy::IsWithinLogicalRigExtents(hv::Vector2 const& p)
{
    hv::TileAnimation* body = GetTileAnimation();
    if (body == nullptr)
        return false;
    // The test uses the TouchRect of the current frame, not the sight rig; with no body there is
    // no touch.
    hv::Rectangle const r = body->GetRect(kEnemyTouchRect, -1, hv::TileAnimation::CurrentSequence);
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

uint32_t SneakPastEnemy::GetState() const
{
    hv::StateBase* state = m_StateMachine.GetCurrentState();
    // Zero stands for no current state.
    return state != nullptr ? state->GetId() : 0;
}

void SneakPastEnemy::SetState(uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

GuardEnemyIdleState* SneakPastEnemy::GetGuardState() const
{
    return hv::dynamic_downcast<GuardEnemyIdleState>(m_StateMachine.GetCurrentState());
}

bool SneakPastEnemy::IsNotBusy() const
{
    GuardEnemyIdleState* guard = GetGuardState();
    // A bear has no guard state and is never busy; a guard is busy while its sequencer holds
    // items.
    return guard == nullptr || guard->GetSequencer()->IsEmpty();
}

void SneakPastEnemy::SeqSwitchDirection(std::string const& direction)
{
    if (GuardEnemyIdleState* guard = GetGuardState())
        guard->ChangeDirection(GuardEnemyIdleState::StringToDirection(direction));
}

void SneakPastEnemy::SeqGuardStartFacing(bool wait)
{
    // This is queued, not run: StartFacing runs when the guard's sequencer reaches it, after any
    // items already waiting.
    if (GuardEnemyIdleState* guard = GetGuardState())
        guard->GetSequencer()->AppendItem(
            new hvfw::FunctionSeqItem(boost::bind(&GuardEnemyIdleState::StartFacing, guard, wait), 0));
}

void SneakPastEnemy::SeqManualControl(bool on)
{
    GuardEnemyIdleState* guard = GetGuardState();
    if (guard == nullptr)
        return;
    // The bind is chosen now, and the switch to or from manual control happens in queue order on
    // the guard's sequencer.
    guard->GetSequencer()->AppendItem(new hvfw::FunctionSeqItem(
        on ? boost::bind(&SneakPastEnemy::EnableManualControls, this)
           : boost::bind(&SneakPastEnemy::DisableManualControls, this),
        0));
}

std::string SneakPastEnemy::GetCaughtVO() const
{
    uint32_t const kind = hv::HashString(m_sName.c_str());
    if (m_sName.empty())
        return std::string();
    // An empty or unknown name gives an empty line.
    if (kind == kGuardName)
        return TamsraVOs::GetRandomGuardFleeVO();
    if (kind == kBushBearName || kind == kWallBearName)
        return TamsraVOs::GetRandomGrumvaldFleeVO();
    return std::string();
}

void SneakPastEnemy::OnAnimationCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    if (type != kEnemySoundFX)
        return;
    // The marker's value is matched against each sound name's hash in turn; only the first match
    // plays, and an unmatched value plays nothing.
    for (char const* name : sneakpast_sfxs) {
        if (hv::HashString(name) != value)
            continue;
        if (hv::SoundManager::sm_pInstance != nullptr) {
            hv::StreamingSound sound(name, true);
            hv::SoundManager::sm_pInstance->Play(&sound, eEffectCategory, true);
        }
        return;
    }
}

} // namespace game
