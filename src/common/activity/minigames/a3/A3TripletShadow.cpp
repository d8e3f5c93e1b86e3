/*
 * Draws a following cub that replays the lead cub's recorded steps a fixed time late. Each Update
 * ages every record and puts the lead's current place at the front. It then shows the first record
 * that is at least one delay old, and drops that record along with every older one. Until a record
 * is that old, the oldest one is shown. The animation is taken from the context pool in the
 * constructor and handed back to it in the destructor. Restart cuts the history down to a single
 * record at the lead's place.
 */
#include "src/common/activity/minigames/a3/A3TripletShadow.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"

namespace game {

namespace {

constexpr uint32_t kShadowOrigin = hv::HashString("Origin");

} // namespace

A3TripletShadow::A3TripletShadow(int32_t delay, TripletHistory start, hv::ContextPool& pool)
    : m_iDelay(delay), m_StartRecord(start), m_pAnimation(nullptr), m_pContextPool(&pool)
{
    // About delay / frame time records live at once; room for them from the start.
    m_History.reserve(64);
    m_History.push_back(start);
    m_pAnimation = NewA3WorldAnimation(pool, "A3_Triplet");
    m_pAnimation->SetAnchor(kShadowOrigin);
    m_pAnimation->SetLoop(true);
    m_pAnimation->Play(hv::HashString("Walking_Right"), 0);
    m_pAnimation->SetPosition(hv::Vector3(start.m_Position.x, start.m_Position.y, hv::Fixed(106)));
    m_pAnimation->SetFramesPerSecond(hv::Fixed(18));
}

A3TripletShadow::~A3TripletShadow()
{
    DeleteA3WorldAnimation(*m_pContextPool, m_pAnimation);
}

void A3TripletShadow::Update(hv::Vector2 leadPosition, A3_DIRECTIONS leadDirection, uint32_t dt)
{
    if (A3IsHeld(*m_pAnimation))
        m_pAnimation->Play(false, false);
    for (TripletHistory& record : m_History)
        record.m_uAge += dt;
    // New records go in at the front with age 0, so ages only grow with the index and the first
    // match below is the newest record that is old enough.
    m_History.insert(m_History.begin(), TripletHistory{leadPosition, leadDirection, 0});
    for (size_t i = 0; i < m_History.size(); ++i) {
        // Example with delay 300 and dt 100: the start record reaches 300 on the third update and
        // is shown and erased. On the fourth update the first recorded step is shown. A delay of 0
        // or less shows the fresh record at once.
        if (static_cast<int32_t>(m_History[i].m_uAge) >= m_iDelay) {
            SetShadow(m_History[i]);
            m_History.erase(m_History.begin() + static_cast<std::ptrdiff_t>(i), m_History.end());
            return;
        }
    }
    // The insert above means the history is never empty here. Right after construction or Restart,
    // this shows the start record.
    SetShadow(m_History.back());
}

void A3TripletShadow::SetShadow(TripletHistory const& record)
{
    m_pAnimation->SetPosition(record.m_Position);
    uint32_t const sequence = hv::HashString(GetDirString(record.m_eDirection));
    // Play is called again only when the direction changes, so a steady direction keeps its
    // current cycle running.
    if (sequence != m_pAnimation->GetCurrentSequenceHash())
        m_pAnimation->Play(sequence, 0);
}

std::string A3TripletShadow::GetDirString(A3_DIRECTIONS direction)
{
    // Any value outside 0 to 3 gets the upward walk.
    return A3Triplet::WalkSequence(direction);
}

void A3TripletShadow::Restart(hv::Vector2 leadPosition)
{
    m_History.clear();
    m_StartRecord = TripletHistory{leadPosition, eA3Right, 0};
    m_History.push_back(m_StartRecord);
}

} // namespace game
