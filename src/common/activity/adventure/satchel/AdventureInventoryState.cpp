/*
 * These are the strip's five states. Hidden and Visible rest the strip at a point and read touches
 * on it; two slide states tween it between those points over kSlideMs; HoldingItem follows a
 * picked-up item until it is released. They run in the cycle Hidden, opening slide, Visible,
 * closing slide, Hidden, with Visible and HoldingItem also switching back and forth. Each OnEnter
 * sets which arrow is shown and unlocked. HandleInput answers true when the touch belongs to the
 * strip. Listeners may erase items or switch states, so handlers hold a Delivery and check again
 * after emitting.
 */
#include "src/common/activity/adventure/satchel/AdventureInventoryState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

namespace game {

HV_DEFINE_RTTI(game::AdventureInventoryState, "AdventureInventoryState", game::InventoryState)
HV_DEFINE_RTTI(game::AdventureInventoryHiddenState, "AdventureInventoryHiddenState", game::AdventureInventoryState)
HV_DEFINE_RTTI(game::AdventureInventoryVisibleState, "AdventureInventoryVisibleState", game::AdventureInventoryState)
HV_DEFINE_RTTI(game::AdventureInventoryHiddenToVisibleState, "AdventureInventoryHiddenToVisibleState",
               game::AdventureInventoryState)
HV_DEFINE_RTTI(game::AdventureInventoryVisibleToHiddenState, "AdventureInventoryVisibleToHiddenState",
               game::AdventureInventoryState)
HV_DEFINE_RTTI(game::AdventureInventoryHoldingItemState, "AdventureInventoryHoldingItemState",
               game::AdventureInventoryState)

namespace {

// The slide length as a fixed-point value for the tween's duration.
const hv::Fixed kStripSlideMs(static_cast<int>(AdventureInventory::kSlideMs));

} // namespace

// ---- base

AdventureInventoryState::AdventureInventoryState(AdventureInventory& inventory, uint32_t id)
    : InventoryState(inventory, id)
{
}

AdventureInventoryState::~AdventureInventoryState() = default;

void AdventureInventoryState::OnUpdate(uint32_t /*dt*/)
{
}

bool AdventureInventoryState::HandleInput()
{
    return false;
}

// Every helper below checks this for null before using the strip.
AdventureInventory* AdventureInventoryState::Strip() const
{
    return GetContext<AdventureInventory>();
}

hv::TileAnimation* AdventureInventoryState::GetPointRef() const
{
    return Strip() != nullptr ? Strip()->GetPointRef() : nullptr;
}

hv::TileAnimation* AdventureInventoryState::GetBackgroundTileAnim() const
{
    return Strip() != nullptr ? Strip()->GetBackgroundTileAnim() : nullptr;
}

hvfw::Button* AdventureInventoryState::GetTopButton() const
{
    return Strip() != nullptr ? Strip()->GetTopButton() : nullptr;
}

hvfw::Button* AdventureInventoryState::GetBottomButton() const
{
    return Strip() != nullptr ? Strip()->GetBottomButton() : nullptr;
}

hvfw::Button* AdventureInventoryState::GetJournalButton() const
{
    return Strip() != nullptr ? Strip()->GetJournalButton() : nullptr;
}

bool AdventureInventoryState::IsPointOnHud(hv::Vector2 p) const
{
    return Strip() != nullptr && Strip()->IsPointOnHud(p);
}

bool AdventureInventoryState::IsPointOnSlot(hv::Vector2 p, unsigned short k) const
{
    return Strip() != nullptr && Strip()->IsPointOnSlot(p, k);
}

// Places the background so that the named rest point lands at the bottom centre, using the
// reference copy's offset between "Origin" and that point. For example, with Origin at (240,136),
// HiddenPt at (240,100) and the bottom centre at (240,272), the art goes to (240,308).
void AdventureInventoryState::Rest(uint32_t seq, char const* pointName)
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    hv::TileAnimation* art = strip->GetBackgroundTileAnim();
    art->Play(seq, 0);
    hv::Vector3 const origin = strip->GetReferencePoint("Origin");
    hv::Vector3 const point = strip->GetReferencePoint(pointName);
    hv::Vector2 const bottom = AdventureInventory::BottomCentre();
    art->SetPosition(hv::Vector2(bottom.x + origin.x - point.x, bottom.y + origin.y - point.y));
}

// ---- Hidden

AdventureInventoryHiddenState::AdventureInventoryHiddenState(AdventureInventory& inventory, uint32_t id)
    : AdventureInventoryState(inventory, id)
{
    // The only way out is the opening slide.
    AddTransition(AbstractAdventureInventory::kHiddenToVisible);
}

AdventureInventoryHiddenState::~AdventureInventoryHiddenState() = default;

// The close arrow is hidden and locked and the open arrow is shown and usable; then everything is
// placed on the resting strip.
void AdventureInventoryHiddenState::OnEnter()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    Rest(hv::HashString("Hidden"), "HiddenPt");
    GetTopButton()->SetVisible(false);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetVisible(true);
    GetBottomButton()->SetLocked(false);
    strip->ArrangeItems();
}

// A touch off the strip, or one neither pressed nor down, answers false so the scene can use it. A
// touch held on the strip is swallowed. Under the input lock a press is swallowed without opening.
// Only a press on the open arrow opens the strip.
bool AdventureInventoryHiddenState::HandleInput()
{
    AdventureInventory* strip = Strip();
    Touch const touch = ReadTouch();
    if (strip == nullptr || !touch.present || (!touch.pressed && !touch.down) || !IsPointOnHud(touch.at))
        return false;
    if (!touch.pressed || strip->IsInputLocked())
        return true;
    if (GetBottomButton()->HitTest(touch.at, true, true))
        strip->SwitchToState(AbstractAdventureInventory::kHiddenToVisible);
    return true;
}

// ---- Visible

AdventureInventoryVisibleState::AdventureInventoryVisibleState(AdventureInventory& inventory, uint32_t id)
    : AdventureInventoryState(inventory, id)
{
    AddTransition(AbstractAdventureInventory::kVisibleToHidden);
}

AdventureInventoryVisibleState::~AdventureInventoryVisibleState() = default;

void AdventureInventoryVisibleState::OnEnter()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    Rest(hv::HashString("Visible"), "VisiblePt");
    GetTopButton()->SetVisible(true);
    GetTopButton()->SetLocked(false);
    GetBottomButton()->SetVisible(false);
    GetBottomButton()->SetLocked(true);
    strip->ArrangeItems();
}

// Unlike Hidden, slot presses here work even under the input lock. Only the first slot under the
// press counts. An empty slot still reports the click.
bool AdventureInventoryVisibleState::HandleInput()
{
    AdventureInventory* strip = Strip();
    Touch const touch = ReadTouch();
    if (strip == nullptr || !touch.present || (!touch.pressed && !touch.down) || !IsPointOnHud(touch.at))
        return false;
    if (!touch.pressed)
        return true;
    // Items that listeners erase meanwhile live until the press has been handled.
    Inventory::Delivery hold(*strip);
    for (unsigned short k = 0; k < AdventureInventory::kSlots; ++k) {
        if (!IsPointOnSlot(touch.at, k))
            continue;
        strip->EmitItemSlotClicked(k, touch.at, 0);
        AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(strip->at(k));
        if (item == nullptr)
            continue;
        strip->EmitItemPickedUp(*item, 0);
        // A listener that took the item away, or moved the strip on, leaves nothing to pick up.
        if (strip->Find(item) != k || strip->GetState() != AbstractAdventureInventory::kVisible)
            return true;
        // The item is marked Held before the switch so that HoldingItem's search finds it.
        item->SetState(AdventureInventoryItem::kHeld);
        strip->SwitchToState(AbstractAdventureInventory::kHoldingItem);
        return true;
    }
    // The lock keeps only the arrows and the journal button from the child.
    if (strip->IsInputLocked())
        return true;
    // The close arrow wins over the journal button when both are hit.
    if (GetTopButton()->HitTest(touch.at, true, true))
        strip->SwitchToState(AbstractAdventureInventory::kVisibleToHidden);
    else if (GetJournalButton()->HitTest(touch.at, true, true))
        strip->EmitJournalClicked();
    return true;
}

// ---- sliding

AdventureInventorySlideState::AdventureInventorySlideState(AdventureInventory& inventory, uint32_t id, bool opening)
    : AdventureInventoryState(inventory, id), m_bOpening(opening), m_rValue(0), m_bFinished(false)
{
    AddTransition(opening ? AbstractAdventureInventory::kVisible : AbstractAdventureInventory::kHidden);
}

AdventureInventorySlideState::~AdventureInventorySlideState()
{
    m_Tweener.removeListener(this);
}

// The arrow that started the slide stays shown, and the top arrow is locked either way. The tween
// starts from the strip's current height and ends where Rest will put the target point: top plus
// height plus Origin minus the point, which equals BottomCentre's y in Rest, so the strip does not
// jump on arrival. Only y is tweened. The listener is removed before it is added so that it is
// never registered twice.
void AdventureInventorySlideState::OnEnter()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    GetTopButton()->SetVisible(!m_bOpening);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetVisible(m_bOpening);
    GetBottomButton()->SetLocked(!m_bOpening);
    m_bFinished = false;
    m_rValue = strip->GetBackgroundTileAnim()->GetPosition().y;
    m_Tweener.removeListener(this);
    m_Tweener.addListener(this);
    hv::Vector3 const origin = strip->GetReferencePoint("Origin");
    hv::Vector3 const rest = strip->GetReferencePoint(m_bOpening ? "VisiblePt" : "HiddenPt");
    hv::Fixed const end =
        AdventureInventory::ScreenTop() + hv::Fixed(AdventureInventory::ScreenHeight()) + origin.y - rest.y;
    m_Param = hvfw::TweenerParam();
    m_Param.AddProperty(&m_rValue, end);
    m_Param.m_rDuration = kStripSlideMs;
    m_Param.m_uFamily = hvfw::Tweener::kLinear;
    m_Param.m_uEase = hvfw::Tweener::kEaseIn;
    m_Param.m_bTimeBased = true;
    m_Tweener.addTween(m_Param);
}

void AdventureInventorySlideState::OnExit()
{
    // A slide left unfinished (a quest's switch, an erase) must not resume later.
    m_Tweener.removeTween(&m_Param);
    m_Tweener.removeListener(this);
}

// After completion the state has already switched and the next state's Rest has placed the strip,
// so writing m_rValue then would move it off its rest point.
void AdventureInventorySlideState::OnUpdate(uint32_t dt)
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    m_Tweener.Update(dt);
    if (m_bFinished)
        return;
    hv::TileAnimation* art = strip->GetBackgroundTileAnim();
    art->SetPosition(hv::Vector2(art->GetPosition().x, m_rValue));
    strip->ArrangeItems();
}

// Swallows touches on the strip during a slide without acting on them.
bool AdventureInventorySlideState::HandleInput()
{
    Touch const touch = ReadTouch();
    return touch.present && (touch.pressed || touch.down) && IsPointOnHud(touch.at);
}

// Called from inside m_Tweener.Update; m_bFinished is set after the switch and cleared again on
// the next OnEnter.
void AdventureInventorySlideState::onComplete(hvfw::TweenerParam& /*param*/)
{
    if (AdventureInventory* strip = Strip())
        strip->SwitchToState(m_bOpening ? AbstractAdventureInventory::kVisible : AbstractAdventureInventory::kHidden);
    m_bFinished = true;
}

AdventureInventoryHiddenToVisibleState::AdventureInventoryHiddenToVisibleState(AdventureInventory& inventory,
                                                                               uint32_t id)
    : AdventureInventorySlideState(inventory, id, true)
{
}

AdventureInventoryHiddenToVisibleState::~AdventureInventoryHiddenToVisibleState() = default;

AdventureInventoryVisibleToHiddenState::AdventureInventoryVisibleToHiddenState(AdventureInventory& inventory,
                                                                               uint32_t id)
    : AdventureInventorySlideState(inventory, id, false)
{
}

AdventureInventoryVisibleToHiddenState::~AdventureInventoryVisibleToHiddenState() = default;

// ---- HoldingItem

AdventureInventoryHoldingItemState::AdventureInventoryHoldingItemState(AdventureInventory& inventory, uint32_t id)
    : AdventureInventoryState(inventory, id), m_pHeld(nullptr)
{
    // The only way out is back to Visible.
    AddTransition(AbstractAdventureInventory::kVisible);
}

AdventureInventoryHoldingItemState::~AdventureInventoryHoldingItemState() = default;

// Takes the first Held item in slot order. If none is found, m_pHeld keeps its value, which is
// null after OnExit.
void AdventureInventoryHoldingItemState::FindHeldItem()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    for (unsigned short k = 0; k < AdventureInventory::kSlots; ++k) {
        AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(strip->at(k));
        if (item != nullptr && item->GetState() == AdventureInventoryItem::kHeld) {
            m_pHeld = item;
            return;
        }
    }
}

// The background goes back to its Visible sequence without being moved. Both arrows are locked, so
// the strip cannot close while an item is held.
void AdventureInventoryHoldingItemState::OnEnter()
{
    if (Strip() == nullptr)
        return;
    GetBackgroundTileAnim()->Play(hv::HashString("Visible"), 0);
    GetTopButton()->SetVisible(true);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetVisible(false);
    GetBottomButton()->SetLocked(true);
    FindHeldItem();
    if (m_pHeld != nullptr)
        m_pHeld->SayName();
}

void AdventureInventoryHoldingItemState::OnExit()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return;
    // Left other than by a release (a quest, an erase): the item must not stay "Held",
    // in front of everything on its pick-up picture and first for the next search.
    if (m_pHeld != nullptr && strip->Find(m_pHeld) < strip->GetListSize())
        m_pHeld->SetState(AdventureInventoryItem::kIdle);
    // This puts the item's picture back on its slot after any drag.
    strip->ArrangeItems();
    m_pHeld = nullptr;
}

// Answers true whenever the strip exists, so the scene gets no touch while an item is held. An
// item that has left the strip ends the hold.
bool AdventureInventoryHoldingItemState::HandleInput()
{
    AdventureInventory* strip = Strip();
    if (strip == nullptr)
        return true;
    Inventory::Delivery hold(*strip);
    AdventureInventoryItem* item = m_pHeld;
    if (item == nullptr || strip->Find(item) >= strip->GetListSize()) {
        hv::AutomationPrintf("AdventureInventory: holding no item; back to open\n");
        strip->SwitchToState(AbstractAdventureInventory::kVisible);
        return true;
    }
    Touch const touch = ReadTouch();
    if (!touch.present)
        return true; // the item stays held until a release comes
    // A release on a slot swaps the item into that slot. A release elsewhere on the strip just
    // returns to Visible. A release off the strip reports a drop, with the item already Idle, so
    // listeners see it at rest.
    if (touch.released) {
        for (unsigned short k = 0; k < AdventureInventory::kSlots; ++k) {
            if (!IsPointOnSlot(touch.at, k))
                continue;
            strip->Swap(k, strip->Find(item));
            item->SetState(AdventureInventoryItem::kIdle);
            strip->SwitchToState(AbstractAdventureInventory::kVisible);
            return true;
        }
        item->SetState(AdventureInventoryItem::kIdle);
        if (!IsPointOnHud(touch.at)) {
            strip->EmitItemDropped(*item, touch.at, 0);
            // A listener may have moved the strip on already: that stands.
            if (strip->GetState() != AbstractAdventureInventory::kHoldingItem)
                return true;
        }
        strip->SwitchToState(AbstractAdventureInventory::kVisible);
        return true;
    }
    // While the touch is down, the picture follows it; OnExit's ArrangeItems returns it to its
    // slot.
    if (touch.down)
        item->GetTileAnimation()->SetPosition(touch.at);
    return true;
}

} // namespace game
