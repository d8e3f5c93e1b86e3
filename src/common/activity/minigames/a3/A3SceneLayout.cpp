// The level layout of the path-building scene: the path, its pits and the charms, read
// from the background's current frame.
#include "src/common/activity/minigames/a3/A3Scene.h"

#include <cstdlib>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Pit.h"

namespace game {

void A3Scene::SetupPath()
{
    for (uint32_t i = 0; i < kPathNodes; ++i) {
        m_path[i].m_Position = m_pBackground->GetPoint(hv::HashString(A3Numbered("Path", i)), -1,
                                                       hv::TileAnimation::CurrentSequence);
        if (i > 0) {
            m_path[i - 1].m_pNext = &m_path[i];
            m_path[i].m_pPrevious = &m_path[i - 1];
        }
    }
}

void A3Scene::SetupPits()
{
    for (uint32_t k = 0; k < kPits; ++k) {
        hv::Rectangle const r =
            m_pBackground->GetRect(hv::HashString(A3Numbered("Pit", k)), -1, hv::TileAnimation::CurrentSequence);
        A3Node* node = nullptr;
        uint32_t index = 0;
        for (uint32_t i = 0; i < kPathNodes && node == nullptr; ++i) {
            hv::Vector3 const& p = m_path[i].m_Position;
            if (r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom) {
                node = &m_path[i];
                index = i;
            }
        }
        // A pit needs a node on each side: not the first or last node, not a node an
        // earlier pit took or cut off. Such a pit is left out; the rest stays playable.
        if (node != nullptr && (node->m_pPrevious == nullptr || node->m_pNext == nullptr)) {
            hv::AutomationPrintf("A3Scene: pit %u of layout frame %u lies on path node %u, which cannot hold a pit; "
                                 "the pit is left out\n",
                                 k, static_cast<unsigned>(m_pBackground->GetCurrentFrame()), index);
            node = nullptr;
        }
        m_pPits[k]->SetupPit(node);
    }
}

void A3Scene::SetupCharms()
{
    for (uint32_t k = 0; k < kCharms; ++k) {
        A3Charm* charm = m_pCharms[k];
        charm->SetOn(false);
        uint32_t const name = hv::HashString(A3Numbered("Charm", k));
        if (m_pBackground->HasPoint(name, -1, hv::TileAnimation::CurrentSequence)) {
            hv::Vector3 const p = m_pBackground->GetPoint(name, -1, hv::TileAnimation::CurrentSequence);
            charm->m_pAnimation->SetPosition(p.xy());
            charm->SetOn(true);
        }
    }
}

A3_DIRECTIONS A3Scene::DirectionOf(hv::Vector3 v)
{
    int64_t const ax = std::llabs(static_cast<int64_t>(v.x.GetRaw()));
    int64_t const ay = std::llabs(static_cast<int64_t>(v.y.GetRaw()));
    if (ax < ay)
        return v.y >= hv::Fixed(0) ? eA3Down : eA3Up;
    return v.x >= hv::Fixed(0) ? eA3Right : eA3Left;
}

} // namespace game
