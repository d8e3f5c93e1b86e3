/*
 * Moves the heroine across the world in whole pixels, driven by her own sequencer, which Update
 * runs each frame. WalkToTagged queues a face or turn item and then a walk item. TestTurnTo,
 * TestFaceTo and WalkToInit set the target and the walk sequence, while WalkStep, TurnStep and
 * FaceStep advance one frame and report whether to go on. Directions are angles in [0, 2π) looked
 * up in angle tables. An interaction hull sized from the animation saves the last two sensor boxes
 * per zone, SwitchIdles varies her idles, and the static fields are shared by every walker.
 */
#include "src/common/activity/adventure/AdventureWalker.h"

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/WallAgent.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

HV_DEFINE_RTTI(game::AdventureWalker, "AdventureWalker", game::AdventureCharacter)

namespace game {

// Walk sequences by angle, eight rows in increasing angle order, read through Angle2AnimSeq.
angles2names WalksTable[8] = {
    {hv::Fixed::FromRaw(0), 0, "Walk2"},      {hv::Fixed::FromRaw(51471), 0, "Walk1"},
    {hv::Fixed::FromRaw(102943), 0, "Walk0"}, {hv::Fixed::FromRaw(154414), 0, "Walk7"},
    {hv::Fixed::FromRaw(205887), 0, "Walk6"}, {hv::Fixed::FromRaw(257358), 0, "Walk5"},
    {hv::Fixed::FromRaw(308830), 0, "Walk4"}, {hv::Fixed::FromRaw(360301), 0, "Walk3"},
};

// The same angles as WalksTable with other names, some of them repeated; SwitchToFlee puts this
// table in place of the walk table.
angles2names FleeTable[8] = {
    {hv::Fixed::FromRaw(0), 0, "Walk9"},      {hv::Fixed::FromRaw(51471), 0, "Walk1"},
    {hv::Fixed::FromRaw(102943), 0, "Walk0"}, {hv::Fixed::FromRaw(154414), 0, "Walk7"},
    {hv::Fixed::FromRaw(205887), 0, "Walk8"}, {hv::Fixed::FromRaw(257358), 0, "Walk8"},
    {hv::Fixed::FromRaw(308830), 0, "Walk4"}, {hv::Fixed::FromRaw(360301), 0, "Walk9"},
};

// Four idle rows at the angles of every other WalksTable row. It serves as both the idle and the
// face table, so facing compares four directions rather than eight.
angles2names IdlesTable[4] = {
    {hv::Fixed::FromRaw(0), 0, "Idle1"},
    {hv::Fixed::FromRaw(102943), 0, "Idle0"},
    {hv::Fixed::FromRaw(205887), 0, "Idle3"},
    {hv::Fixed::FromRaw(308830), 0, "Idle2"},
};

#define WALKER_IDLE(n) {hv::HashString("Idle" #n), "Idle" #n}
// Entry i names sequence Idle<i>. SwitchIdles reads rows 0 to 3 as the plain idle for each
// direction and row 4g+d as variant group g for direction d, so rows 4 to 19 hold groups 1 to 4.
IdleHash const IdleHashes[20] = {
    WALKER_IDLE(0),  WALKER_IDLE(1),  WALKER_IDLE(2),  WALKER_IDLE(3),  WALKER_IDLE(4),
    WALKER_IDLE(5),  WALKER_IDLE(6),  WALKER_IDLE(7),  WALKER_IDLE(8),  WALKER_IDLE(9),
    WALKER_IDLE(10), WALKER_IDLE(11), WALKER_IDLE(12), WALKER_IDLE(13), WALKER_IDLE(14),
    WALKER_IDLE(15), WALKER_IDLE(16), WALKER_IDLE(17), WALKER_IDLE(18), WALKER_IDLE(19),
};
#undef WALKER_IDLE

// Sub-pixel remainder of the last walk step. It is static, so every walker shares it.
hv::Vector2 AdventureWalker::diffPos;
// The idle timer and the count of variant idles picked, both shared by every walker.
uint32_t AdventureWalker::idleElapsed = 0;
uint32_t AdventureWalker::idleCounts = 0;

namespace {

char const kWalkerData[] = "TamsraWalk";
constexpr uint32_t kWalkerCollision = hv::HashString("Collision");
constexpr uint32_t kWalkerBodyPool = hv::HashString("PlayerCollision");
constexpr uint32_t kWalkerInteractionPool = hv::HashString("PlayerInteraction");
constexpr uint32_t kWalkerBackGate = hv::HashString("sensorboxBackGate");
// Added before flooring in RoundToPixel, and used as the arrival distance in WalkStep.
const hv::Fixed kWalkerHalfPixel = hv::Fixed::FromRaw(0x8000);
const hv::Fixed kWalkerSquash = hv::Fixed::FromRaw(45875); // 0.7
// With the walk speed setting on, the step length becomes twice this, about 4.8, instead of 2.
const hv::Fixed kWalkerFast = hv::Fixed::FromRaw(157286);      // 2.4
const uint32_t kWalkerFrameMs = 49;
// Steps on one whole pixel after which a walk counts as blocked (eight frames).
const uint32_t kWalkerStillSteps = 16;

hv::Fixed WalkerTwoPi()
{
    return hv::Fixed::FromRaw(pi.GetRaw() * 2);
}

// The body hull in the walker's body pool and the interaction hull in the interaction
// pool: both in (take) or both out.
void WalkerPoolsTake(hv::ContextPool const& context, hv::AbstractHull* body, hv::AbstractHull* interaction, bool take)
{
    // Does nothing when there is no pool map; a missing pool is skipped without stopping the other
    // hull.
    hv::PhysicsContext const* physics = context.m_pPhysicsContext;
    hv::CollisionPoolMap* pools = physics != nullptr ? physics->m_pCollisionPoolMap : nullptr;
    if (pools == nullptr)
        return;
    struct Placed {
        uint32_t pool;
        hv::AbstractHull* hull;
    } const placed[] = {{kWalkerBodyPool, body}, {kWalkerInteractionPool, interaction}};
    for (Placed const& p : placed) {
        hv::CollisionPool* pool = pools->GetPool(p.pool);
        if (pool == nullptr)
            continue;
        if (take)
            pool->addHull(p.hull);
        else
            pool->removeHull(p.hull);
    }
}

} // namespace

// Step length 2 and a turn speed of 8 per second are the defaults. The interaction hull sits on
// the character's particle and reports its collisions to OnInteractionCollision through the
// notifier.
AdventureWalker::AdventureWalker(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureCharacter(pool, data), m_InteractionHull(), m_InteractionNotifier(), m_CollisionRect(),
      m_bInPhysicsEngine(false), m_vHoldWalkTarget(), m_IdleAnimData(kWalkerData, IdlesTable, 4),
      m_FaceAnimData(kWalkerData, IdlesTable, 4), m_WalkAnimData(kWalkerData, WalksTable, 8),
      m_uFrameTimeMs(kWalkerFrameMs), m_rStepLength(2), m_rTurnSpeed(8), m_rCurrentAngle(), m_rTargetAngle(),
      m_vWalkTarget(), m_vPosHistory{}, m_vStillPixel(), m_uStillSteps(0), m_bTurning(false), m_bWalking(false),
      m_bFacing(false), m_uWalkSeq(0), m_uTableIndex(0), m_rTurnDirection(), m_rRemainingAngle2Turn(), m_uWalkFrame(0), m_uFrameTimeAccum(0),
      m_Sequencer(), m_bInputDisabled(false), m_bKeepWalking(false), m_bHoldWalking(false), m_bIgnoreStuck(false),
      m_uLastIdleDir(0), m_bIdlesSuspended(false), m_uLastSensorBox(0)
{
    m_InteractionHull.Initialize(&GetParticle(), hv::Fixed(), hv::Fixed(), hv::Fixed(), hv::Fixed(1), nullptr, this,
                                 hv::Fixed(1000));
    m_InteractionNotifier.m_pObject = this;
    m_InteractionNotifier.m_pfnCallback = &hv::HullCallback<AdventureWalker, &AdventureWalker::OnInteractionCollision>;
    m_InteractionHull.AddNotifier(&m_InteractionNotifier);
    hv::Settings const* settings = hv::Settings::s_pSettings;
    if (settings != nullptr && settings->GetBoolValue("Drastically increase Tamsra's walk speed"))
        m_rStepLength = hv::Fixed(2) * kWalkerFast;
    // Her animations play once: the walker decides what comes next.
    if (hv::TileAnimation* body = GetTileAnimation())
        body->SetLoop(false);
}

// The sequencer is emptied before the hulls leave their pools.
AdventureWalker::~AdventureWalker()
{
    m_Sequencer.Empty();
    RemoveFromPhysicsEngine();
}

// The interaction hull is sized before the base Init, and Reset sizes it again and makes the
// walker collidable; Reset ignores its position argument.
void AdventureWalker::Init()
{
    SetAuxHullsAndParticles();
    AdventureCharacter::Init();
    Reset(GetPosition());
}

void AdventureWalker::Reset(hv::Vector3 const&)
{
    SetAuxHullsAndParticles();
    SetCollidable(true);
}

void AdventureWalker::Update(uint32_t dt)
{
    m_Sequencer.Update(dt);
    // A second pass with zero time lets the sequencer act again in the same frame without adding
    // time.
    m_Sequencer.Update(0);
    SwitchIdles(dt);
}

// The base call sets the particle up again, so the interaction hull is pointed back at it;
// collisions use zero elasticity.
void AdventureWalker::InitializePhysics()
{
    hv::Character::InitializePhysics();
    GetCollisionHull()->m_rElasticity = hv::Fixed();
    // Re-initialising the particle keeps the interaction hull on it.
    m_InteractionHull.m_pParticle = &GetParticle();
}

// The flag keeps the hulls from being added or removed twice; both pools and the base always
// change together.
void AdventureWalker::AddToPhysicsEngine()
{
    if (m_bInPhysicsEngine)
        return;
    WalkerPoolsTake(GetContextPool(), GetCollisionHull(), &m_InteractionHull, true);
    m_bInPhysicsEngine = true;
    AdventureCharacter::AddToPhysicsEngine();
}

void AdventureWalker::RemoveFromPhysicsEngine()
{
    if (!m_bInPhysicsEngine)
        return;
    WalkerPoolsTake(GetContextPool(), GetCollisionHull(), &m_InteractionHull, false);
    m_bInPhysicsEngine = false;
    AdventureCharacter::RemoveFromPhysicsEngine();
}

// The interaction hull is resized both before and after the physics step, so it follows the
// current animation frame.
void AdventureWalker::PrePhysics()
{
    SetAuxHullsAndParticles();
    hv::Character::PrePhysics();
}

void AdventureWalker::PostPhysics()
{
    hv::Character::PostPhysics();
    SetAuxHullsAndParticles();
}

// Takes the animation's Collision rect in world space. m_CollisionRect keeps it relative to the
// position, and the interaction hull takes its size from it. Halving and doubling the raw width
// drops an odd last unit: raw 101 gives 100.
void AdventureWalker::SetAuxHullsAndParticles()
{
    hv::TileAnimation* body = GetTileAnimation();
    if (body == nullptr)
        return;
    hv::Rectangle const world = body->GetRect(kWalkerCollision, -1, hv::TileAnimation::CurrentSequence);
    hv::Vector3 const p = GetPosition();
    m_CollisionRect = hv::Rectangle(world.left - p.x, world.top - p.y, world.right - p.x, world.bottom - p.y);
    // Halves rounded toward zero; the hull's size is its full extent.
    int32_t const halfW = (world.right - world.left).GetRaw() / 2;
    int32_t const halfH = (world.bottom - world.top).GetRaw() / 2;
    m_InteractionHull.SetWidth(hv::Fixed::FromRaw(halfW * 2));
    m_InteractionHull.SetHeight(hv::Fixed::FromRaw(halfH * 2));
    m_InteractionHull.m_bDirty = true;
}

// From the body hull only sensor boxes reach the scene. Walls and other owners are ignored, and so
// is everything while she is not collidable.
void AdventureWalker::OnCollision(hv::CollisionInfo const& info)
{
    hv::RTTIBase* owner = info.m_pFirstHull != nullptr ? info.m_pFirstHull->m_pOwner : nullptr;
    if (owner == nullptr || !IsCollidable())
        return;
    if (owner->IsA<hvfw::WallAgent>())
        return;
    if (owner->IsA<SensorBox>()) {
        if (AdventureScene* scene = GetAdventureScene())
            scene->OnWalkerCollision(*owner, info);
    }
}

// Every owner is passed on to the scene, but only an exact SensorBox type updates the save data.
// The back gate and a repeat of the last box index are skipped, so the prev and last pairs hold
// the zone's two most recent distinct boxes, stored as raw fixed-point values.
void AdventureWalker::OnInteractionCollision(hv::CollisionInfo const& info)
{
    hv::RTTIBase* owner = info.m_pFirstHull != nullptr ? info.m_pFirstHull->m_pOwner : nullptr;
    if (owner == nullptr)
        return;
    AdventureScene* scene = GetAdventureScene();
    if (owner->GetTypeInfo()->m_uId == SensorBox::typeInfo.m_uId) {
        SensorBox* box = static_cast<SensorBox*>(owner);
        if (box->GetName() != kWalkerBackGate && box->GetIndex() != m_uLastSensorBox) {
            m_uLastSensorBox = box->GetIndex();
            GameSaveData* save = Current::SaveData();
            if (save != nullptr && scene != nullptr) {
                uint32_t const z = scene->GetCurrentZone();
                save->Set(GameSaveData::kSensorPrevX, z, save->Get(GameSaveData::kSensorLastX, z));
                save->Set(GameSaveData::kSensorPrevY, z, save->Get(GameSaveData::kSensorLastY, z));
                hv::Vector3 const at = box->GetPosition();
                save->Set(GameSaveData::kSensorLastX, z, at.x.GetRaw());
                save->Set(GameSaveData::kSensorLastY, z, at.y.GetRaw());
            }
        }
    }
    if (scene != nullptr)
        scene->OnWalkerCollision(*owner, info);
}

// Gives the origin when there is no save data or scene; the stored raw values are read back as
// signed.
hv::Vector2 AdventureWalker::GetLastSensorBoxPos() const
{
    GameSaveData const* save = Current::SaveData();
    AdventureScene const* scene = GetAdventureScene();
    if (save == nullptr || scene == nullptr)
        return hv::Vector2();
    uint32_t const z = scene->GetCurrentZone();
    return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kSensorLastX, z))),
                       hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kSensorLastY, z))));
}

hv::Vector2 AdventureWalker::GetNextToLastSensorBoxPos() const
{
    GameSaveData const* save = Current::SaveData();
    AdventureScene const* scene = GetAdventureScene();
    if (save == nullptr || scene == nullptr)
        return hv::Vector2();
    uint32_t const z = scene->GetCurrentZone();
    return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kSensorPrevX, z))),
                       hv::Fixed::FromRaw(static_cast<int32_t>(save->Get(GameSaveData::kSensorPrevY, z))));
}

// A press or hold walks her toward the touch's world point, ignoring stuck checks, and replaces
// any scene walk target. On a release or with no touch, keep-walking leaves her going and returns
// false; otherwise a hold walk ends with a walk to where she stands. Disabled input, or a missing
// scene, screen or touch, returns false.
bool AdventureWalker::HandleInput(bool pressed, bool held, bool released)
{
    if (m_bInputDisabled)
        return false;
    if ((pressed || held) && !released) {
        AdventureScene* scene = GetAdventureScene();
        hv::Screen const* screen = hv::ScreenManager::Get();
        // A press queued before a fade or a suspend can meet an empty touch list.
        if (scene == nullptr || screen == nullptr || screen->m_TouchStates.empty())
            return false;
        hv::Vector2 const touch = screen->m_TouchStates.front().m_vCurrent;
        hv::Vector3 const world = scene->ScreenToWorld(hv::Vector3(touch.x, touch.y, hv::Fixed()));
        m_vHoldWalkTarget = hv::Vector2(world.x, world.y);
        scene->SetWalkTarget(nullptr, AdventureScene::kNoId);
        WalkTo(m_vHoldWalkTarget, true);
        m_bHoldWalking = true;
        return true;
    }
    if (m_bKeepWalking)
        return false;
    if (m_bHoldWalking) {
        hv::Vector3 const p = GetPosition();
        WalkTo(hv::Vector2(p.x, p.y), true);
        m_bHoldWalking = false;
    }
    return true;
}

void AdventureWalker::WalkTo(hv::Vector2 const& point, bool ignoreStuck)
{
    WalkToTagged(point, kWalkId, ignoreStuck);
}

// Queued items under kWalkId are terminated first. While walking, a turn item is queued only when
// the new direction changes the walk sequence; while standing, a face item is queued only when it
// changes the face row. Turn and face items always use kWalkId, but the walk item uses id, so a
// walk queued under another id survives the next walk request.
void AdventureWalker::WalkToTagged(hv::Vector2 const& point, uint32_t id, bool ignoreStuck)
{
    m_bIgnoreStuck = ignoreStuck;
    m_Sequencer.TerminateItemID(kWalkId, true);
    m_bFacing = false;
    if (m_bWalking) {
        if (TestTurnTo(point))
            m_Sequencer.AppendItem(new TurnToSeqItem(this, point, kWalkId));
    } else if (TestFaceTo(point)) {
        m_Sequencer.AppendItem(new FaceToSeqItem(this, point, kWalkId));
    }
    m_Sequencer.AppendItem(new WalkToSeqItem(this, point, id));
}

void AdventureWalker::FaceTo(hv::Vector2 const& point)
{
    m_Sequencer.AppendItem(new FaceToSeqItem(this, point, kFaceId));
}

// The animation pointer is taken from the item before the sequencer receives it.
boost::shared_ptr<hv::TileAnimation> AdventureWalker::PlaySpecialAnimation(std::string const& file, uint32_t seq)
{
    PlaySpecialAnimationSeqItem* item = new PlaySpecialAnimationSeqItem(this, file, seq, kSpecialAnimationId);
    boost::shared_ptr<hv::TileAnimation> anim = item->GetAnimPtr();
    m_Sequencer.AppendItem(item);
    return anim;
}

void AdventureWalker::ClearSequencer(uint32_t id, bool all)
{
    m_Sequencer.TerminateItemID(id, all);
}

// The input switches go under kWalkId, so a later walk request terminates them if they have not
// yet run. The keep-walking and speed switches use kSwitchId and survive it.
void AdventureWalker::SeqDisableInput()
{
    m_Sequencer.AppendItem(new DisableInputSeqItem(this, kWalkId));
}

void AdventureWalker::SeqEnableInput()
{
    m_Sequencer.AppendItem(new EnableInputSeqItem(this, kWalkId));
}

void AdventureWalker::SeqSetKeepWalking()
{
    m_Sequencer.AppendItem(new SetKeepWalkingSeqItem(this, kSwitchId));
}

void AdventureWalker::SeqClearKeepWalking()
{
    m_Sequencer.AppendItem(new ClearKeepWalkingSeqItem(this, kSwitchId));
}

void AdventureWalker::SeqRestoreWalkSpeed()
{
    m_Sequencer.AppendItem(new RestoreWalkSpeedSeqItem(this, kSwitchId));
}

// Only the walk table changes; idles and facing keep IdlesTable.
void AdventureWalker::SwitchToWalk()
{
    m_WalkAnimData.Reinit(kWalkerData, WalksTable, 8);
}

void AdventureWalker::SwitchToFlee()
{
    m_WalkAnimData.Reinit(kWalkerData, FleeTable, 8);
}

// Directions 0 to 3 set the angle to piHalf, zero, the angle GetAngle gives for straight negative
// y, and pi, in that order. Any other value sets only the stored direction.
void AdventureWalker::SetLastIdleDir(uint32_t d)
{
    m_uLastIdleDir = d;
    switch (d) {
    case 0:
        m_rCurrentAngle = piHalf;
        break;
    case 1:
        m_rCurrentAngle = hv::Fixed();
        break;
    case 2:
        m_rCurrentAngle = hv::Fixed::FromRaw(308830);
        break;
    case 3:
        m_rCurrentAngle = pi;
        break;
    default:
        break;
    }
}

// Adds the half pixel and floors, so halves round up: 3.5 gives 4 and -3.5 gives -3.
hv::Vector2 AdventureWalker::RoundToPixel(hv::Vector2 const& v)
{
    return hv::Vector2((v.x + kWalkerHalfPixel).Floor(), (v.y + kWalkerHalfPixel).Floor());
}

// Returns the angle of v in [0, 2π). Axis cases are exact; otherwise atan2 of the absolute parts
// gives the reference angle, which is then placed by quadrant. Example: (-1, 1) gives pi minus a
// quarter of pi. The zero vector gives zero, and callers negate y before asking.
hv::Fixed AdventureWalker::GetAngle(hv::Vector2 const& v)
{
    hv::Fixed const zero;
    if (v.x == zero) {
        if (v.y > zero)
            return piHalf;
        if (v.y < zero)
            return hv::Fixed::FromRaw(308830);
        return zero;
    }
    if (v.y == zero)
        return v.x > zero ? zero : pi;
    hv::Fixed const a = hv::atan2(v.y.Abs(), v.x.Abs());
    if (v.x > zero && v.y > zero)
        return a;
    if (v.x < zero && v.y > zero)
        return pi - a;
    if (v.x < zero)
        return pi + a;
    return WalkerTwoPi() - a;
}

uint32_t AdventureWalker::CurrentSequence() const
{
    // GetTileAnimation is reached through a const_cast so this method stays const; with no
    // animation the sequence reads as 0.
    hv::TileAnimation const* body = const_cast<AdventureWalker*>(this)->GetTileAnimation();
    return body != nullptr ? body->GetCurrentSequenceHash() : 0;
}

void AdventureWalker::PlayOwn(uint32_t seq, int32_t frame)
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(seq, frame);
}

void AdventureWalker::HoldOwn(uint32_t seq, int32_t frame)
{
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Hold(seq, frame, false, false);
}

// Sets the rounded walk target, the target angle and the walk sequence as side effects. Returns
// false when the target is her own pixel or the new sequence is already shown, so no turn is
// queued.
bool AdventureWalker::TestTurnTo(hv::Vector2 const& point)
{
    m_vWalkTarget = RoundToPixel(point);
    hv::Vector3 const p = GetPosition();
    hv::Vector2 const here = RoundToPixel(hv::Vector2(p.x, p.y));
    if (m_vWalkTarget == here)
        return false;
    hv::Vector2 const d = m_vWalkTarget - here;
    m_rTargetAngle = GetAngle(hv::Vector2(d.x, -d.y));
    m_uWalkSeq = m_WalkAnimData.Angle2AnimSeq(m_rTargetAngle).hash;
    return m_uWalkSeq != CurrentSequence();
}

// Like TestTurnTo, but compares the face-table rows for the current and target angles, so a change
// within one of the four directions needs no facing.
bool AdventureWalker::TestFaceTo(hv::Vector2 const& point)
{
    m_vWalkTarget = RoundToPixel(point);
    hv::Vector3 const p = GetPosition();
    hv::Vector2 const here = RoundToPixel(hv::Vector2(p.x, p.y));
    if (m_vWalkTarget == here)
        return false;
    hv::Vector2 const d = m_vWalkTarget - here;
    m_rTargetAngle = GetAngle(hv::Vector2(d.x, -d.y));
    m_uWalkSeq = m_WalkAnimData.Angle2AnimSeq(m_rTargetAngle).hash;
    return m_FaceAnimData.Angle2AnimSeq(m_rCurrentAngle).hash != m_FaceAnimData.Angle2AnimSeq(m_rTargetAngle).hash;
}

// A target on her own pixel ends the walk at once: nearby items are found and OnStopped(false) is
// sent. Otherwise the walk sequence is set from the direction, and it is played only if she was
// not already walking, so a redirected walk keeps its frame.
void AdventureWalker::WalkToInit(hv::Vector2 const& point)
{
    m_vWalkTarget = RoundToPixel(point);
    hv::Vector3 const p = GetPosition();
    hv::Vector2 const d = m_vWalkTarget - RoundToPixel(hv::Vector2(p.x, p.y));
    AdventureScene* scene = GetAdventureScene();
    if (d == hv::Vector2()) {
        if (scene != nullptr) {
            scene->FindNearbyItems(true);
            scene->OnStopped(false, m_vWalkTarget);
        }
        return;
    }
    if (scene != nullptr)
        scene->FindNearbyItems(false);
    m_uWalkSeq = m_WalkAnimData.Angle2AnimSeq(GetAngle(hv::Vector2(d.x, -d.y))).hash;
    if (!m_bWalking)
        PlayOwn(m_uWalkSeq, static_cast<int32_t>(m_uWalkFrame));
    m_bWalking = true;
}

// Adds dt and advances at most one frame per call. With subtractOnce the leftover time stays for
// later calls; otherwise it is dropped. Example: frame time 49 and accumulator 110 becomes 61 or
// 12. A zero frame time never advances.
void AdventureWalker::AdvanceFrame(uint32_t dt, bool subtractOnce)
{
    m_uFrameTimeAccum += dt;
    if (m_uFrameTimeMs == 0 || m_uFrameTimeAccum < m_uFrameTimeMs)
        return;
    if (subtractOnce) {
        m_uFrameTimeAccum -= m_uFrameTimeMs;
    } else {
        while (m_uFrameTimeAccum >= m_uFrameTimeMs)
            m_uFrameTimeAccum -= m_uFrameTimeMs;
    }
    ++m_uWalkFrame;
}

// One walk step. It stops when within the half pixel of the target or when stuck. Otherwise it
// moves at most the step length, scaled by the scene's scale at her y and squashed vertically,
// then snaps to a pixel and keeps the remainder in diffPos. Example: delta (10, 0), step length 2
// and scale 1 move her 2 pixels.
bool AdventureWalker::WalkStep(uint32_t dt)
{
    if (!m_bWalking)
        return false;
    hv::Vector3 const p3 = GetPosition();
    hv::Vector2 pos(p3.x, p3.y);
    // Pressed against a body she can be left a fraction off her pixel, a little differently
    // at every step, so that no position ever repeats exactly: staying on one whole pixel
    // for long counts as blocked too. Sliding slowly along the body still moves her on.
    hv::Vector2 const pixel = RoundToPixel(pos);
    if (pixel == m_vStillPixel) {
        ++m_uStillSteps;
    } else {
        m_vStillPixel = pixel;
        m_uStillSteps = 0;
    }
    // Stuck means she is back where she was two steps ago, or has stayed on one pixel for
    // kWalkerStillSteps steps; walks started with ignoreStuck skip this.
    bool const stuck = (pos == m_vPosHistory[0] || m_uStillSteps >= kWalkerStillSteps) && !m_bIgnoreStuck;
    m_vPosHistory[0] = m_vPosHistory[1];
    m_vPosHistory[1] = pos;
    // The remainder from the previous step is added only after the stuck checks, which used the
    // position as set.
    pos += diffPos;
    hv::Vector2 const delta = m_vWalkTarget - pos;
    hv::Fixed const dist = delta.magnitude();
    if (dist < kWalkerHalfPixel || stuck) {
        StopWalk(stuck);
        return false;
    }
    hv::Vector2 step = delta;
    if (m_rStepLength < dist)
        step = hv::Vector2(delta.x / dist * m_rStepLength, delta.y / dist * m_rStepLength);
    AdventureScene* scene = GetAdventureScene();
    hv::Fixed const scale = scene != nullptr ? scene->GetScale(pos.y) : hv::Fixed(1);
    step *= scale;
    step.y *= kWalkerSquash;
    pos += step;
    if (hv::TileAnimation* body = GetTileAnimation())
        body->SetScale(scale);
    hv::Vector2 const rounded = RoundToPixel(pos);
    diffPos = pos - rounded;
    SetPosition(hv::Vector3(rounded.x, rounded.y, GetDepth()));
    AdvanceFrame(dt, false);
    HoldOwn(m_uWalkSeq, static_cast<int32_t>(m_uWalkFrame));
    return true;
}

// Resets the stuck trackers and takes the facing angle from the walk row shown. It plays the idle
// for that angle at the current walk frame before the frame count is reset. m_uLastIdleDir changes
// only when that idle is found in IdleHashes, and the scene is told whether she stopped stuck.
void AdventureWalker::StopWalk(bool stuck)
{
    m_bIgnoreStuck = false;
    m_vPosHistory[0] = hv::Vector2();
    m_vPosHistory[1] = hv::Vector2();
    m_vStillPixel = hv::Vector2();
    m_uStillSteps = 0;
    m_uWalkSeq = 0;
    uint32_t const shown = CurrentSequence();
    uint32_t const row = m_WalkAnimData.GetIndexFromHash(shown);
    // A sequence outside the walk table (another step replaced it) keeps the angle.
    if (row < m_WalkAnimData.GetCount())
        m_rCurrentAngle = m_WalkAnimData.GetTable()[row].angle;
    uint32_t const idle = m_IdleAnimData.Angle2AnimSeq(m_rCurrentAngle).hash;
    PlayOwn(idle, static_cast<int32_t>(m_uWalkFrame));
    for (uint32_t i = 0; i < kIdleCount; ++i) {
        if (IdleHashes[i].hash == idle) {
            m_uLastIdleDir = i;
            break;
        }
    }
    m_uWalkFrame = 0;
    m_bWalking = false;
    if (AdventureScene* scene = GetAdventureScene()) {
        scene->FindNearbyItems(true);
        scene->OnStopped(stuck, m_vWalkTarget);
    }
}

// Picks the shorter way round, leaving a remaining angle of at most pi and a direction of ±1.
// Example: current 0.5 and target 6.0 give a remaining 2π - 5.5, about 0.78, turning negative. An
// exactly opposite target always turns positive.
void AdventureWalker::PlanTurn()
{
    hv::Fixed const twoPi = WalkerTwoPi();
    if (m_rCurrentAngle >= m_rTargetAngle) {
        m_rRemainingAngle2Turn = m_rCurrentAngle - m_rTargetAngle;
        m_rTurnDirection = hv::Fixed(-1);
        if (m_rRemainingAngle2Turn >= pi) {
            m_rRemainingAngle2Turn = twoPi - m_rRemainingAngle2Turn;
            m_rTurnDirection = hv::Fixed(1);
        }
    } else {
        m_rRemainingAngle2Turn = m_rTargetAngle - m_rCurrentAngle;
        m_rTurnDirection = hv::Fixed(1);
        if (m_rRemainingAngle2Turn > pi) {
            m_rRemainingAngle2Turn = twoPi - m_rRemainingAngle2Turn;
            m_rTurnDirection = hv::Fixed(-1);
        }
    }
}

void AdventureWalker::TurnTo(hv::Vector2 const&)
{
    m_bTurning = true;
    PlanTurn();
}

void AdventureWalker::FaceToInit(hv::Vector2 const&)
{
    m_bFacing = true;
    PlanTurn();
}

// Turns by speed times dt in seconds and wraps the angle into [0, 2π): speed 8 and dt 50 give 0.4.
// While angle remains, it holds the table's row for the new angle at the current frame. Once the
// angle is used up, it sets the walk sequence for the target angle and returns false.
bool AdventureWalker::StepTurn(uint32_t dt, AdventureAnimData const& table, bool subtractOnce)
{
    AdvanceFrame(dt, subtractOnce);
    hv::Fixed const a = m_rTurnSpeed * (hv::Fixed(static_cast<int32_t>(dt)) / hv::Fixed(1000));
    hv::Fixed const twoPi = WalkerTwoPi();
    m_rCurrentAngle += m_rTurnDirection * a;
    if (m_rCurrentAngle < hv::Fixed())
        m_rCurrentAngle += twoPi;
    else if (m_rCurrentAngle >= twoPi)
        m_rCurrentAngle -= twoPi;
    m_rRemainingAngle2Turn -= a;
    if (m_rRemainingAngle2Turn > hv::Fixed()) {
        angles2names const row = table.Angle2AnimSeq(m_rCurrentAngle);
        m_uTableIndex = table.GetIndexFromHash(row.hash);
        HoldOwn(row.hash, static_cast<int32_t>(m_uWalkFrame));
        return true;
    }
    m_uWalkSeq = m_WalkAnimData.Angle2AnimSeq(m_rTargetAngle).hash;
    return false;
}

bool AdventureWalker::TurnStep(uint32_t dt)
{
    // Turns made while walking use the walk table and drop any frame backlog.
    bool const goesOn = StepTurn(dt, m_WalkAnimData, false);
    if (!goesOn)
        m_bTurning = false;
    return goesOn;
}

bool AdventureWalker::FaceStep(uint32_t dt)
{
    // Facing uses the four-row face table and keeps the frame backlog.
    bool const goesOn = StepTurn(dt, m_FaceAnimData, true);
    if (!goesOn)
        m_bFacing = false;
    return goesOn;
}

// The shared timer always runs, but the idle changes only when the animation has ended or is held
// at zero speed. Walking or facing restarts the timer instead. A sequence not in IdleHashes falls
// back to Idle0, and a variant returns to its direction's plain idle. A plain idle replays until
// kIdleChoiceMs pass, then picks group r+2, or group 1 on every kRareIdleEvery-th pick. Example:
// direction 2 with group 3 gives row 14.
void AdventureWalker::SwitchIdles(uint32_t dt)
{
    idleElapsed += dt;
    hv::TileAnimation* body = GetTileAnimation();
    if (m_bIdlesSuspended || body == nullptr)
        return;
    bool const held = body->GetPlaybackSpeed() == hv::Fixed();
    if (!body->IsAnimEnded() && !held)
        return;
    if (m_bWalking || m_bFacing) {
        idleElapsed = 0;
        return;
    }
    uint32_t const shown = body->GetCurrentSequenceHash();
    uint32_t row = kIdleCount;
    for (uint32_t i = 0; i < kIdleCount; ++i) {
        if (IdleHashes[i].hash == shown) {
            row = i;
            break;
        }
    }
    uint32_t dir = 0;
    uint32_t next = 0;
    if (row == kIdleCount) {
        dir = 0;
        next = 0;
    } else if (row >= 4) {
        dir = row % 4;
        next = dir;
    } else {
        dir = row;
        next = row;
        if (idleElapsed > kIdleChoiceMs) {
            idleElapsed = 0;
            uint32_t const r = hv::GameHost::GetRandomU32(3);
            ++idleCounts;
            uint32_t group = r + 2;
            if (idleCounts == kRareIdleEvery) {
                group = 1;
                idleCounts = 0;
            }
            next = 4 * group + dir;
        }
    }
    m_uLastIdleDir = dir;
    body->Play(IdleHashes[next].hash, 0);
}

} // namespace game
