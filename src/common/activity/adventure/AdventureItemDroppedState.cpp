/*
 * The drop state runs two 250 ms tweens one after the other. The rise lifts the height 40 up and
 * turns the angle to 360, and its completion starts the fall back to the starting y. OnUpdate
 * copies the tweened height and angle onto the body every tick. When the fall completes, the item
 * snaps to its start and switches to Idle.
 */
#include "src/common/activity/adventure/AdventureItemDroppedState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/adventure/AdventureItem.h"

namespace game {

const hv::TypeInfo AdventureItemDroppedState::typeInfo("AdventureItemDroppedState", &AdventureItemState::typeInfo);

namespace {

const hv::Fixed kDropHop(40);
const hv::Fixed kDropTurn(360);

// Clears earlier properties so each entry builds its tween from scratch, and sets a time-based
// duration of kHopMs.
void DropTween(hvfw::TweenerParam& p)
{
    p.m_Properties.clear();
    p.m_iPropertyCount = 0;
    p.m_rDuration = hv::Fixed(static_cast<int32_t>(AdventureItemDroppedState::kHopMs));
    p.m_uFamily = hvfw::Tweener::kLinear;
    p.m_uEase = hvfw::Tweener::kEaseIn;
    p.m_bTimeBased = true;
}

} // namespace

AdventureItemDroppedState::AdventureItemDroppedState(AdventureItem& item)
    : AdventureItemState(item, AdventureItem::kDropped), m_Tweener(), m_Rise(), m_Fall(), m_rHeight(), m_rAngle(),
      m_bListening(false)
{
}

// Removes the listener only if it is still registered, which covers deletion while the hop is
// running.
AdventureItemDroppedState::~AdventureItemDroppedState()
{
    if (m_bListening)
        m_Tweener.removeListener(this);
}

hv::TypeInfo const* AdventureItemDroppedState::GetTypeInfo() const
{
    return &typeInfo;
}

void AdventureItemDroppedState::OnEnter()
{
    AdventureItem& item = Item();
    if (hv::TileAnimation* body = item.GetTileAnimation())
        body->SetVisible(true);
    item.SetCollidable(true);
    // For example, y = 200 rises to 160 and falls back to 200, 500 ms in all.
    hv::Fixed const y = item.GetPosition().y;
    m_rHeight = y;
    m_rAngle = hv::Fixed();
    DropTween(m_Rise);
    m_Rise.AddProperty(&m_rHeight, y - kDropHop);
    m_Rise.AddProperty(&m_rAngle, kDropTurn);
    DropTween(m_Fall);
    m_Fall.AddProperty(&m_rHeight, y);
    // Registers only once, even if OnEnter runs again without an OnExit in between.
    if (!m_bListening) {
        m_Tweener.addListener(this);
        m_bListening = true;
    }
    m_Tweener.addTween(m_Rise);
}

void AdventureItemDroppedState::OnUpdate(uint32_t dt)
{
    m_Tweener.Update(dt);
    if (hv::TileAnimation* body = Item().GetTileAnimation()) {
        hv::Vector3 const p = body->GetPosition();
        body->SetPosition(hv::Vector3(p.x, m_rHeight, p.z));
        body->SetZRotation(m_rAngle);
    }
}

void AdventureItemDroppedState::onComplete(hvfw::TweenerParam& param)
{
    // The fall does not tween the angle, so it stays at 360 until the fall's completion sets it to
    // 0.
    if (param.IsSameTween(m_Rise)) {
        m_Tweener.addTween(m_Fall);
    } else if (param.IsSameTween(m_Fall)) {
        // The tween stops a step short of its end: the item lies exactly where it began.
        m_rHeight = param.m_Properties.empty() ? m_rHeight : param.m_Properties.front().m_rEnd;
        m_rAngle = hv::Fixed();
        if (hv::TileAnimation* body = Item().GetTileAnimation()) {
            hv::Vector3 const p = body->GetPosition();
            body->SetPosition(hv::Vector3(p.x, m_rHeight, p.z));
            body->SetZRotation(m_rAngle);
        }
        Item().SetState(AdventureItem::kIdle);
    }
}

void AdventureItemDroppedState::OnExit()
{
    if (m_bListening) {
        m_Tweener.removeListener(this);
        m_bListening = false;
    }
    // Cleared so the next entry does not add properties on top of stale ones.
    m_Rise.m_Properties.clear();
    m_Rise.m_iPropertyCount = 0;
    m_Fall.m_Properties.clear();
    m_Fall.m_iPropertyCount = 0;
}

} // namespace game
