/*
 * Walks the lead cub along the scene's node path. Update is a small state machine: walking moves
 * by a fixed velocity until the cub passes its waypoint on the leading axis, then takes the next
 * queued waypoint or asks NextNode for a new node. NextNode picks the neighbour in the walking
 * direction and bounces at a path end. Reaching the last node finishes the level, and a forward
 * walk forced backward enters distress. NextWaypoint aims the velocity and starts a turn when the
 * leading axis changes. A separate offset glides on its own and is added only to the drawn
 * position.
 */
#include "src/common/activity/minigames/a3/A3Triplet.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Node.h"
#include "src/common/activity/minigames/a3/A3Scene.h"

namespace game {

namespace {

constexpr uint32_t kCubOrigin = hv::HashString("Origin");
// The cub's fixed z; speeds are in units per second because Move divides the elapsed milliseconds
// by kCubThousand.
const hv::Fixed kCubDepth(106);
const hv::Fixed kCubFps(18);
const hv::Fixed kCubThousand(1000);
const hv::Fixed kCubGlideSpeed(20);
const hv::Fixed kCubSnapDistance(2);

// The speed comes from the "A3_Triplet_Speed" setting, or 50 units per second when there is no
// settings object.
hv::Fixed CubSpeedSetting()
{
    hv::Settings* settings = hv::Settings::s_pSettings;
    return settings != nullptr ? settings->GetRealValue("A3_Triplet_Speed") : hv::Fixed(50);
}

} // namespace

// With the walking flag clear, the first NextNode steps backward, unless the start node has no
// previous node, in which case it steps forward and sets the flag.
A3Triplet::A3Triplet(A3Scene* scene, hv::ContextPool& pool, A3Node* start)
    : m_pContextPool(&pool), m_pScene(scene), m_pCurrentNode(start), m_pPreviousNode(start), m_bWalkingForward(0),
      m_bDistress(0), m_rSpeed(CubSpeedSetting()), m_eState(eTripletIdle), m_ePreviousState(eTripletIdle),
      m_pAnimation(nullptr), m_eDirection(eA3Right), m_ePreviousDirection(eA3Right), m_OffsetVelocity(), m_Offset(),
      m_TargetOffset(), m_Position(), m_Waypoint(), m_Velocity(), m_bZeroLengthLeg(0)
{
    m_pAnimation = NewA3WorldAnimation(pool, "A3_Triplet");
    m_pAnimation->SetAnchor(kCubOrigin);
    m_pAnimation->SetLoop(true);
    // Walking_Right matches the initial m_eDirection, so no turn is owed before the first leg.
    m_pAnimation->Play(hv::HashString("Walking_Right"), 0);
    hv::Vector3 const at = start != nullptr ? start->m_Position : hv::Vector3();
    m_pAnimation->SetPosition(hv::Vector3(at.x, at.y, kCubDepth));
    m_pAnimation->SetFramesPerSecond(kCubFps);
    // The first waypoint is the start itself, so AtWaypoint has a valid target before any leg is
    // taken.
    m_Waypoint = at;
}

A3Triplet::~A3Triplet()
{
    DeleteA3WorldAnimation(*m_pContextPool, m_pAnimation);
}

// Any value other than Left, Down or Right falls to Walking_Up.
char const* A3Triplet::WalkSequence(uint32_t direction)
{
    switch (direction) {
    case eA3Left:
        return "Walking_Left";
    case eA3Down:
        return "Walking_Down";
    case eA3Right:
        return "Walking_Right";
    default:
        return "Walking_Up";
    }
}

void A3Triplet::Update(uint32_t dt)
{
    switch (m_eState) {
    case eTripletWalking:
        Move(dt);
        // A leg of no length is passed at once: nothing could ever be overshot on it.
        if (AtWaypoint() || m_bZeroLengthLeg != 0) {
            // With an empty queue, NextNode both queues the next node and takes it as the
            // waypoint.
            if (m_Waypoints.empty())
                NextNode();
            else
                NextWaypoint();
        }
        break;
    case eTripletTurning:
        if (DoneTurning())
            SetState(eTripletWalking);
        break;
    // Distress holds until m_bDistress is cleared and a waypoint is queued; this method only reads
    // the flag.
    case eTripletDistress:
        if (m_bDistress == 0 && !m_Waypoints.empty())
            NextWaypoint();
        break;
    default:
        break;
    }
}

// The entry effects run before the state is recorded. Walking restarts a held animation, Turning
// plays the new direction's walk, and Distress, Paused and Finished freeze the frame.
void A3Triplet::SetState(A3TripletStates state)
{
    switch (state) {
    case eTripletWalking:
        if (A3IsHeld(*m_pAnimation))
            m_pAnimation->Play(false, false);
        break;
    case eTripletTurning:
        StartTurning();
        break;
    case eTripletDistress:
        m_pAnimation->Hold(m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
        m_bDistress = 1;
        break;
    case eTripletPaused:
    case eTripletFinished:
        m_pAnimation->Hold(m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
        break;
    default:
        break;
    }
    // The old state must be saved before the overwrite, because Resume returns to it.
    m_ePreviousState = m_eState;
    m_eState = state;
}

void A3Triplet::Pause()
{
    // The guard keeps a second Pause from saving Paused as the previous state, which would leave
    // Resume with nowhere to go.
    if (m_eState != eTripletPaused)
        SetState(eTripletPaused);
}

void A3Triplet::Resume()
{
    // Resuming re-enters the saved state through SetState, so its entry effect runs again; a
    // Turning cub restarts its walk sequence.
    if (m_eState == eTripletPaused)
        SetState(m_ePreviousState);
}

void A3Triplet::NextNode()
{
    // The previous node is recorded even when there is no current node.
    m_pPreviousNode = m_pCurrentNode;
    if (m_pCurrentNode == nullptr)
        return;
    bool const wasForward = m_bWalkingForward != 0;
    A3Node* chosen = m_pCurrentNode;
    // A forward walker takes the next node, or at a dead end turns back to the previous node and
    // clears the flag; the backward case mirrors this. A node with neither neighbour stays chosen,
    // which queues its own position as a zero-length leg.
    if (wasForward) {
        if (m_pCurrentNode->m_pNext != nullptr) {
            chosen = m_pCurrentNode->m_pNext;
        } else if (m_pCurrentNode->m_pPrevious != nullptr) {
            chosen = m_pCurrentNode->m_pPrevious;
            m_bWalkingForward = 0;
        }
    } else {
        if (m_pCurrentNode->m_pPrevious != nullptr) {
            chosen = m_pCurrentNode->m_pPrevious;
        } else if (m_pCurrentNode->m_pNext != nullptr) {
            chosen = m_pCurrentNode->m_pNext;
            m_bWalkingForward = 1;
        }
    }
    m_pCurrentNode = chosen;
    m_Waypoints.push_back(m_pCurrentNode->m_Position);
    if (m_pScene != nullptr && m_pCurrentNode == m_pScene->GetLastNode()) {
        // The lead stays beside the node before the last; it never steps onto it.
        m_Waypoints.pop_back();
        SetState(eTripletFinished);
        m_pScene->GetQuestionManager().FinishLevel();
        return;
    }
    // Walking on, or turning from backward to forward, continues at once. Turning from forward to
    // backward leaves the waypoint queued and enters distress, and Update takes it once the flag
    // is cleared.
    if (!wasForward || m_bWalkingForward != 0)
        NextWaypoint();
    else
        SetState(eTripletDistress);
}

void A3Triplet::NextWaypoint()
{
    if (m_Waypoints.empty())
        return;
    m_Waypoint = m_Waypoints.front();
    m_Waypoints.pop_front();
    m_bZeroLengthLeg = 0;
    // The leg is flat: z is dropped so depth never affects speed or direction.
    m_Velocity = m_Waypoint - m_Position;
    m_Velocity.z = hv::Fixed(0);
    hv::Fixed const length = m_Velocity.magnitude();
    if (length == hv::Fixed(0)) {
        m_bZeroLengthLeg = 1;
        // Already there: walking, the next update passes this leg (a walking lead would
        // otherwise stand on it for ever).
        if (m_eState != eTripletWalking)
            SetState(eTripletWalking);
        return;
    }
    // The velocity is scaled to m_rSpeed units per second. For a delta of (30,40), length 50 and
    // speed 50, the result is (30,40), and DirectionOf gives Down because |y| is larger and y is
    // not negative.
    m_Velocity.x = m_Velocity.x * m_rSpeed / length;
    m_Velocity.y = m_Velocity.y * m_rSpeed / length;
    m_ePreviousDirection = m_eDirection;
    m_eDirection = A3Scene::DirectionOf(m_Velocity);
    // A change of leading axis or sign goes through Turning, so the walk sequence matches the new
    // direction.
    SetState(m_eDirection != m_ePreviousDirection ? eTripletTurning : eTripletWalking);
}

void A3Triplet::SetPosition(hv::Vector3 position)
{
    m_Position = position;
    // The offset moves only the drawn cub; m_Position, which the waypoint tests read, stays on the
    // path.
    m_pAnimation->SetPosition(hv::Vector2(position.x + m_Offset.x, position.y + m_Offset.y));
}

void A3Triplet::Move(uint32_t dt)
{
    MoveOffset(dt);
    hv::Fixed const ms(static_cast<int32_t>(dt));
    // At velocity 50 and dt 20 ms, the cub moves 50 × 20 / 1000 = 1 unit.
    m_Position.x += m_Velocity.x * ms / kCubThousand;
    m_Position.y += m_Velocity.y * ms / kCubThousand;
    m_Position.z += m_Velocity.z * ms / kCubThousand;
    SetPosition(m_Position);
}

void A3Triplet::MoveOffset(uint32_t dt)
{
    // With no glide in progress, the offset is left untouched.
    if (m_OffsetVelocity.x == hv::Fixed(0) && m_OffsetVelocity.y == hv::Fixed(0))
        return;
    hv::Fixed const ms(static_cast<int32_t>(dt));
    m_Offset.x += m_OffsetVelocity.x / kCubThousand * ms;
    m_Offset.y += m_OffsetVelocity.y / kCubThousand * ms;
    // Within kCubSnapDistance the offset snaps to the target and the glide stops, so it never
    // oscillates around the target.
    if ((m_Offset - m_TargetOffset).magnitude() < kCubSnapDistance) {
        m_Offset = m_TargetOffset;
        m_OffsetVelocity = hv::Vector2();
    }
}

bool A3Triplet::AtWaypoint() const
{
    // Only the leading axis is tested, and strictly, so the waypoint counts as reached once
    // passed. Moving Right toward x=100 is true only when x > 100.
    switch (m_eDirection) {
    case eA3Up:
        return m_Position.y < m_Waypoint.y;
    case eA3Left:
        return m_Position.x < m_Waypoint.x;
    case eA3Down:
        return m_Position.y > m_Waypoint.y;
    case eA3Right:
        return m_Position.x > m_Waypoint.x;
    default:
        return false;
    }
}

void A3Triplet::StartTurning()
{
    // Values past eA3Right are not walking directions and leave the animation as it is.
    if (static_cast<uint32_t>(m_eDirection) > eA3Right)
        return;
    m_pAnimation->Play(hv::HashString(WalkSequence(m_eDirection)), 0);
}

void A3Triplet::SetOffset(hv::Vector2 offset, A3_BEAR_IDS bear)
{
    // Only the lead cub's offset lives here; other bear ids are ignored.
    if (bear != eBearLead)
        return;
    m_TargetOffset = offset;
    // This is an instant jump that also cancels any glide in progress.
    m_Offset = offset;
    m_OffsetVelocity = hv::Vector2();
}

void A3Triplet::ChangeOffset(hv::Vector2 offset, A3_BEAR_IDS bear)
{
    if (bear != eBearLead)
        return;
    m_TargetOffset = offset;
    // The glide runs at kCubGlideSpeed units per second. A move from (0,0) to (6,8) has length 10
    // and gives a velocity of (12,16), arriving in about half a second. A zero distance leaves the
    // velocity at zero, so MoveOffset does nothing.
    m_OffsetVelocity = m_TargetOffset - m_Offset;
    hv::Fixed const length = m_OffsetVelocity.magnitude();
    if (length != hv::Fixed(0)) {
        m_OffsetVelocity.x = m_OffsetVelocity.x * kCubGlideSpeed / length;
        m_OffsetVelocity.y = m_OffsetVelocity.y * kCubGlideSpeed / length;
    }
}

} // namespace game
