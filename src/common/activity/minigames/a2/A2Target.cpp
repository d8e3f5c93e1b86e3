/*
 * Owns one tile animation that draws the archery target and answers where its points lie and which
 * ring a point falls in. The constructor builds it from the given data and registers it with the
 * pool's animation engine; the destructor removes it before deleting it. Position, points and
 * rings read the animation's current sequence, so the sequence held by SetHeight decides where
 * Top, Bottom and Center lie. With no data every call falls back: zero vectors, setters that do
 * nothing and Ring1.
 */
#include "src/common/activity/minigames/a2/A2Target.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/platform/Debug_pf.h"

namespace game {

namespace {

constexpr uint32_t kTargetOrigin = hv::HashString("Origin");

hv::AnimationEngine* TargetEngineOf(hv::ContextPool const& pool)
{
    return pool.m_pAnimationContext != nullptr ? pool.m_pAnimationContext->m_pAnimationEngine : nullptr;
}

struct TargetRingRow {
    uint32_t series;
    A2TargetRings::TargetRings ring;
    char const* message;
};

// Rows are tried in order, Bullseye first, so a point inside several ring rectangles gets the
// first one listed.
TargetRingRow const kTargetRings[] = {
    {hv::HashString("Bullseye"), A2TargetRings::Bullseye, "A2TargetRings::TargetRings A2Target::GetHitRing() BULLSEYE!"},
    {hv::HashString("Ring4"), A2TargetRings::Ring4, "A2TargetRings::TargetRings A2Target::GetHitRing() Ring 4"},
    {hv::HashString("Ring3"), A2TargetRings::Ring3, "A2TargetRings::TargetRings A2Target::GetHitRing() Ring 3"},
    {hv::HashString("Ring2"), A2TargetRings::Ring2, "A2TargetRings::TargetRings A2Target::GetHitRing() Ring 2"},
};

} // namespace

A2Target::A2Target(hv::ContextPool& pool, hv::TileAnimData* data) : m_pAnimation(nullptr), m_rContext(pool)
{
    if (data == nullptr) {
        hv::AutomationPrintf("A2Target: no animation data; the target is not shown");
        return;
    }
    m_pAnimation = new hv::TileAnimation(data);
    // Without an animation context the target is built but never added to an engine.
    if (hv::AnimationEngine* engine = TargetEngineOf(m_rContext))
        engine->AddAnimation(m_pAnimation);
    m_pAnimation->SetDepth(hv::Fixed(700));
    m_pAnimation->SetAnchor(kTargetOrigin);
    m_pAnimation->SetVisible(true);
}

A2Target::~A2Target()
{
    if (m_pAnimation == nullptr)
        return;
    if (hv::AnimationEngine* engine = TargetEngineOf(m_rContext))
        engine->RemoveAnimation(m_pAnimation);
    delete m_pAnimation;
}

void A2Target::SetPosition(hv::Vector2 position)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetPosition(position);
}

hv::Vector3 A2Target::GetPosition()
{
    return m_pAnimation != nullptr ? m_pAnimation->GetPosition() : hv::Vector3();
}

void A2Target::Update(uint32_t /*dt*/) {}

void A2Target::SetHeight(uint32_t sequence)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->Hold(sequence, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
}

hv::Vector3 A2Target::GetPoint(uint32_t pointSeries)
{
    if (m_pAnimation == nullptr)
        return hv::Vector3();
    return m_pAnimation->GetPoint(pointSeries, -1, hv::TileAnimation::CurrentSequence);
}

A2TargetRings::TargetRings A2Target::GetHitRing(hv::Vector2 point)
{
    if (m_pAnimation != nullptr) {
        for (TargetRingRow const& row : kTargetRings) {
            hv::Rectangle const r = m_pAnimation->GetRect(row.series, -1, hv::TileAnimation::CurrentSequence);
            // Edges count as inside: with a Bullseye rectangle from 0 to 10 on both axes, the
            // point (10, 0) is a bullseye.
            if (r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom) {
                hv::AutomationPrintf("%s", row.message);
                return row.ring;
            }
        }
    }
    // A point outside every listed rectangle, or any call without an animation, gets Ring1.
    hv::AutomationPrintf("A2TargetRings::TargetRings A2Target::GetHitRing() Ring 1");
    return A2TargetRings::Ring1;
}

} // namespace game
