/*
 * Manages one gap in the node path and the plank animation drawn over it. SetupPit cuts the chosen
 * node off from both neighbours, then uses WhichPlank to work out the one plank that fits, from
 * the directions of the previous and next nodes. PlankPlaced relinks the node when given that
 * plank, and RemovePlank cuts it again. A direction comes from the larger axis of a position
 * offset, and a plank is named by the pair of directions its ends point.
 */
#include "src/common/activity/minigames/a3/A3Pit.h"

#include <cstdlib>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "engine/core/HashString.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Node.h"

namespace game {

namespace {

constexpr uint32_t kPitOrigin = hv::HashString("Origin");
constexpr uint32_t kPitNoPlank = hv::HashString("Plank6");
const hv::Fixed kPitDepth(109);

// The plank whose ends point the two ways, by the shape table; no plank for one way.
A3PlankType::A3PlankName A3PlankOfEnds(A3_DIRECTIONS a, A3_DIRECTIONS b)
{
    // Each direction is one bit, so order doesn't matter: (Left, Down) and (Down, Left) give the
    // same mask. Two equal directions give a single bit, which matches no case and gives no plank.
    uint32_t const ends = (1u << a) | (1u << b);
    switch (ends) {
    case (1u << eA3Up) | (1u << eA3Left):
        return A3PlankType::eUpLeft;
    case (1u << eA3Up) | (1u << eA3Down):
        return A3PlankType::eUpDown;
    case (1u << eA3Up) | (1u << eA3Right):
        return A3PlankType::eUpRight;
    case (1u << eA3Left) | (1u << eA3Down):
        return A3PlankType::eLeftDown;
    case (1u << eA3Left) | (1u << eA3Right):
        return A3PlankType::eLeftRight;
    case (1u << eA3Down) | (1u << eA3Right):
        return A3PlankType::eDownRight;
    default:
        return A3PlankType::eNoPlank;
    }
}

} // namespace

A3Pit::A3Pit(A3Scene* scene, hv::ContextPool& pool)
    : m_pScene(scene), m_pContextPool(&pool), m_pPlankAnim(nullptr), m_pNode(nullptr), m_pPreviousNode(nullptr),
      m_pNextNode(nullptr), m_eRightPlank(A3PlankType::eNoPlank), m_ePlacedPlank(A3PlankType::eNoPlank)
{
    m_pPlankAnim = NewA3WorldAnimation(pool, "A3_Planks");
    m_pPlankAnim->SetAnchor(kPitOrigin);
    m_pPlankAnim->SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), kPitDepth));
    m_pPlankAnim->SetVisible(false);
}

A3Pit::~A3Pit()
{
    DeleteA3WorldAnimation(*m_pContextPool, m_pPlankAnim);
}

void A3Pit::SetupPit(A3Node* node)
{
    // State from the previous level is cleared first, so a dropped pit ends with no node and no
    // plank.
    m_pNode = nullptr;
    m_pPreviousNode = nullptr;
    m_pNextNode = nullptr;
    m_ePlacedPlank = A3PlankType::eNoPlank;
    // A pit needs a node on each side; cutting through a missing link would lose the
    // path's other half.
    if (node != nullptr && (node->m_pPrevious == nullptr || node->m_pNext == nullptr)) {
        hv::AutomationPrintf("A3Pit: a pit's node has no %s node; the pit is left out of this level\n",
                             node->m_pPrevious == nullptr ? "previous" : "next");
        node = nullptr;
    }
    if (node == nullptr) {
        m_eRightPlank = A3PlankType::eNoPlank;
        m_pPlankAnim->SetVisible(false);
    } else {
        m_pNode = node;
        m_pPreviousNode = node->m_pPrevious;
        // All four links through the node are cut, leaving it isolated. The saved neighbours are
        // what PlankPlaced restores.
        m_pPreviousNode->m_pNext = nullptr;
        node->m_pPrevious = nullptr;
        m_pNextNode = node->m_pNext;
        m_pNextNode->m_pPrevious = nullptr;
        node->m_pNext = nullptr;
        m_pPlankAnim->SetPosition(node->m_Position);
        m_pPlankAnim->SetDepth(kPitDepth);
        m_pPlankAnim->SetVisible(true);
        // The right plank is fixed here from the node's previous and next neighbours.
        m_eRightPlank = WhichPlank(m_pNextNode);
    }
    // Every setup, whether the pit is used or not, shows the empty-pit frame and keeps the current
    // flips.
    m_pPlankAnim->Hold(kPitNoPlank, 0, m_pPlankAnim->GetHFlip(), m_pPlankAnim->GetVFlip());
}

A3_DIRECTIONS A3Pit::OffsetDirection(int32_t dxRaw, int32_t dyRaw)
{
    // The values are widened to 64 bits so the absolute value of INT32_MIN does not overflow.
    // Example: dx -5, dy 3 gives ax 5 and ay 3, so the horizontal axis wins and the result is
    // left.
    int64_t const ax = std::llabs(static_cast<int64_t>(dxRaw)), ay = std::llabs(static_cast<int64_t>(dyRaw));
    if (ax < ay)
        return dyRaw > 0 ? eA3Down : eA3Up;
    return dxRaw > 0 ? eA3Right : eA3Left;
}

A3PlankType::A3PlankName A3Pit::WhichPlank(A3Node* other) const
{
    if (m_pNode == nullptr || m_pPreviousNode == nullptr || other == nullptr)
        return A3PlankType::eNoPlank;
    // Offsets are taken from the pit's node. Only their raw x and y decide the direction, and z is
    // ignored.
    hv::Vector3 const toPrevious = m_pPreviousNode->m_Position - m_pNode->m_Position;
    hv::Vector3 const toOther = other->m_Position - m_pNode->m_Position;
    A3_DIRECTIONS const a = OffsetDirection(toPrevious.x.GetRaw(), toPrevious.y.GetRaw());
    A3_DIRECTIONS const b = OffsetDirection(toOther.x.GetRaw(), toOther.y.GetRaw());
    return a == b ? A3PlankType::eNoPlank : A3PlankOfEnds(a, b);
}

bool A3Pit::PlankHasPath(A3_DIRECTIONS direction, A3PlankType::A3PlankName plank)
{
    // Directions past eA3Right, and eNoPlank or any value above it, are rejected.
    if (static_cast<uint32_t>(direction) > eA3Right || static_cast<uint32_t>(plank) >= A3PlankType::eNoPlank)
        return false;
    // A plank has a path from a direction when pairing that direction with some other direction
    // gives that plank.
    for (uint32_t other = eA3Up; other <= eA3Right; ++other) {
        if (other != direction && A3PlankOfEnds(direction, static_cast<A3_DIRECTIONS>(other)) == plank)
            return true;
    }
    return false;
}

bool A3Pit::PlankPlaced(A3PlankType::A3PlankName plank)
{
    // Any plank but the one computed in SetupPit is refused, and a pit left out of the level takes
    // no plank.
    if (m_pNode == nullptr || plank != m_eRightPlank)
        return false;
    // The frame's series is "Plank" followed by the plank's enum value in decimal.
    m_pPlankAnim->Hold(hv::HashString(A3Numbered("Plank", plank)), 0, m_pPlankAnim->GetHFlip(),
                       m_pPlankAnim->GetVFlip());
    // The walking side only: the next node keeps no way back, so a cub walking back
    // turns at it.
    m_pNode->m_pNext = m_pNextNode;
    m_pNode->m_pPrevious = m_pPreviousNode;
    m_pPreviousNode->m_pNext = m_pNode;
    m_ePlacedPlank = plank;
    return true;
}

A3PlankType::A3PlankName A3Pit::RemovePlank()
{
    if (m_ePlacedPlank == A3PlankType::eNoPlank)
        return A3PlankType::eNoPlank;
    A3PlankType::A3PlankName const plank = m_ePlacedPlank;
    m_ePlacedPlank = A3PlankType::eNoPlank;
    m_pPlankAnim->Hold(kPitNoPlank, 0, m_pPlankAnim->GetHFlip(), m_pPlankAnim->GetVFlip());
    // Links are cut only where present, because PlankPlaced leaves the next node's back link
    // unset. Each present link is cleared on both ends.
    if (m_pNode != nullptr) {
        if (m_pNode->m_pNext != nullptr) {
            m_pNode->m_pNext->m_pPrevious = nullptr;
            m_pNode->m_pNext = nullptr;
        }
        if (m_pNode->m_pPrevious != nullptr) {
            m_pNode->m_pPrevious->m_pNext = nullptr;
            m_pNode->m_pPrevious = nullptr;
        }
    }
    return plank;
}

void A3Pit::Highlight(bool on)
{
    // Uses the placed plank's series. Turning the highlight on loops its _Highlight sequence, and
    // turning it off holds frame 0 of the plain sequence.
    std::string const name = A3Numbered("Plank", m_ePlacedPlank);
    if (on) {
        m_pPlankAnim->SetLoop(true);
        m_pPlankAnim->Play(hv::HashString(name + "_Highlight"), 0);
    } else {
        m_pPlankAnim->Hold(hv::HashString(name), 0, m_pPlankAnim->GetHFlip(), m_pPlankAnim->GetVFlip());
    }
}

} // namespace game
