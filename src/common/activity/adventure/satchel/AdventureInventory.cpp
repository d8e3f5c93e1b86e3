/*
 * Builds and runs the five-slot strip. The constructor sizes the slot list, creates every picture
 * from one art, adds all of them except the reference copy to the animation engine, and builds a
 * state machine that starts hidden. Every position comes from a named point of the art: rest
 * offsets from the reference copy, which never moves, and slot and button places from the shown
 * background. Because the background slides, ArrangeItems must run after each move to keep items,
 * highlights and buttons on it. Input and per-frame updates go to the current state.
 */
#include "src/common/activity/adventure/satchel/AdventureInventory.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryState.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

HV_DEFINE_RTTI(game::AdventureInventory, "AdventureInventory", game::AbstractAdventureInventory)

namespace {

// Sequence and point names in the strip's art; the "Visible" hash names both the reference copy's
// sequence and the background's starting one.
constexpr uint32_t kStripVisible = hv::HashString("Visible");
// The journal button's sequences: plain, highlighted, a looping flash and a sparkle;
// IsJournalHighlighted counts the highlight and the sparkle.
constexpr uint32_t kStripJournal = hv::HashString("JournalButton");
constexpr uint32_t kStripJournalHighlight = hv::HashString("JournalButton_Highlight");
constexpr uint32_t kStripJournalFlash = hv::HashString("JournalButton_FlashLoop");
constexpr uint32_t kStripJournalSparkle = hv::HashString("JournalButton_Sparkle");
constexpr uint32_t kStripHighlight = hv::HashString("HighlightedSlot");
constexpr uint32_t kStripBowAndArrow = hv::HashString("BowAndArrow");
constexpr uint32_t kStripBounds = 0x8150602fu; // the art's bounding rectangle

// Layer depths, ordered highlight (4), buttons and bow (5), items (6), background (9); the item
// code gives a held item depth 1.
const hv::Fixed kStripButtonDepth(5);
const hv::Fixed kStripItemDepth(6);
const hv::Fixed kStripHighlightDepth(4);
const hv::Fixed kStripBackgroundDepth(9);

// Absolute value, so a mapping whose right or bottom edge lies before its left or top still gives
// positive sizes.
hv::Fixed StripAbs(hv::Fixed v)
{
    return v < hv::Fixed(0) ? -v : v;
}

// Starts from a 480 x 272 rectangle at the origin and lets the screen replace it with its
// virtual-pixel mapping; with no screen the default stands.
hv::Rectangle StripScreen()
{
    hv::Rectangle shown(hv::Fixed(0), hv::Fixed(0), hv::Fixed(480), hv::Fixed(272));
    if (hv::Screen* screen = hv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(shown);
    return shown;
}

} // namespace

// Resize comes first so at(k) is valid for every slot before any item arrives. The GUI is built
// before the state machine because the states reach the background and buttons through the strip.
// In a constructor these virtual calls run AdventureInventory's own versions, even when a derived
// class is being built.
AdventureInventory::AdventureInventory(hv::ContextPool& pool, hv::TileAnimData* data, hv::AnimationEngine& engine)
    : AbstractAdventureInventory(pool), m_pEngine(&engine)
{
    Resize(kSlots);
    InitializeGUI(data, engine);
    InitializeFSM();
}

// The reference copy was never added to the engine, so it is only freed. The background, bow and
// highlights are removed from the engine before they are freed, so the engine keeps no pointer to
// a deleted picture.
AdventureInventory::~AdventureInventory()
{
    m_pPointRef.reset();
    if (m_pBackground)
        m_pEngine->RemoveAnimation(m_pBackground.get());
    m_pBackground.reset();
    if (m_pBowAndArrow)
        m_pEngine->RemoveAnimation(m_pBowAndArrow.get());
    m_pBowAndArrow.reset();
    for (std::unique_ptr<hv::TileAnimation>& highlight : m_Highlights) {
        m_pEngine->RemoveAnimation(highlight.get());
        highlight.reset();
    }
    m_pTopButton.reset();
    m_pBottomButton.reset();
    m_pJournalButton.reset();
}

// Half the width and half the height are made whole with ToInt and added to the left and top
// edges; for the default 480 x 272 at (0,0) this gives (240,136).
hv::Vector2 AdventureInventory::ScreenCentre()
{
    hv::Rectangle const r = StripScreen();
    int const w = (StripAbs(r.right - r.left) / hv::Fixed(2)).ToInt();
    int const h2 = (StripAbs(r.bottom - r.top) / hv::Fixed(2)).ToInt();
    return hv::Vector2(r.left + hv::Fixed(w), r.top + hv::Fixed(h2));
}

// The horizontal centre on the bottom edge: the top plus the whole-pixel height, so (240,272) for
// the default rectangle. Rest and the slide end both measure from here.
hv::Vector2 AdventureInventory::BottomCentre()
{
    hv::Rectangle const r = StripScreen();
    int const w = (StripAbs(r.right - r.left) / hv::Fixed(2)).ToInt();
    return hv::Vector2(r.left + hv::Fixed(w), r.top + hv::Fixed(ScreenHeight()));
}

int AdventureInventory::ScreenHeight()
{
    hv::Rectangle const r = StripScreen();
    return StripAbs(r.bottom - r.top).ToInt();
}

hv::Fixed AdventureInventory::ScreenTop()
{
    return StripScreen().top;
}

// "Slot0" to "Slot4" for k = 0 to 4; these name the slot points and rectangles in the art.
std::string AdventureInventory::SlotName(unsigned short k)
{
    return "Slot" + std::to_string(k);
}

// Missing art or a missing screen is only reported; construction goes on either way. m_pEngine is
// set again because this method can also be called apart from the constructor.
void AdventureInventory::InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine)
{
    m_pEngine = &engine;
    if (data == nullptr || !data->IsLoaded())
        hv::AutomationPrintf("AdventureInventory: the strip's art is missing; the strip shows nothing\n");
    if (hv::ScreenManager::Get() == nullptr)
        hv::AutomationPrintf("AdventureInventory: no screen; placing for 480 x 272\n");
    hv::Vector2 const centre = ScreenCentre();

    // The reference copy is held on frame 0 of "Visible" at the screen centre and kept invisible
    // and out of the engine. Points read from it stay fixed however the background slides, so
    // their differences give rest offsets.
    m_pPointRef.reset(new hv::TileAnimation(data));
    m_pPointRef->Hold(kStripVisible, 0, m_pPointRef->GetHFlip(), m_pPointRef->GetVFlip());
    m_pPointRef->SetAnchor(anim::kOrigin);
    m_pPointRef->SetPosition(hv::Vector3(centre.x, centre.y, hv::Fixed(0)));
    m_pPointRef->SetVisible(false);

    // Needs m_pPointRef set up first, since GetReferencePoint dereferences it.
    hv::Vector3 const visible = GetReferencePoint("VisiblePt");
    m_pBackground.reset(new hv::TileAnimation(data));
    m_pBackground->Hold(kStripVisible, 0, false, false);
    m_pBackground->SetAnchor(anim::kOrigin);
    m_pBackground->SetPosition(hv::Vector3(visible.x, visible.y, kStripBackgroundDepth));
    engine.AddAnimation(m_pBackground.get());

    // All three buttons start at the centre; ArrangeItems moves them to their points of the art.
    hv::Vector3 const at(centre.x, centre.y, kStripButtonDepth);
    m_pTopButton.reset(new hvfw::Button(data, engine, at));
    m_pBottomButton.reset(new hvfw::Button(data, engine, at));
    m_pJournalButton.reset(new hvfw::Button(data, engine, at));
    // A button without an animation is skipped here, but its state and visibility are still set
    // below.
    for (hvfw::Button* button : {m_pTopButton.get(), m_pBottomButton.get(), m_pJournalButton.get()}) {
        if (hv::TileAnimation* anim = button->GetAnimation()) {
            anim->SetAnchorEnabled(true);
            anim->SetDepth(kStripButtonDepth);
        }
    }
    // Both arrows start hidden; each state's OnEnter shows and unlocks the one it needs.
    m_pTopButton->SetState("TopArrowUp");
    m_pTopButton->SetVisible(false);
    m_pBottomButton->SetState("BottomArrowUp");
    m_pBottomButton->SetVisible(false);
    m_pJournalButton->SetState("JournalButton");
    // A missing save counts as locked. The setting can only turn the journal on; it never hides a
    // journal the save has unlocked.
    GameSaveData const* save = Current::SaveData();
    SetAdventureLogVisibility(save != nullptr && save->IsSet(GameSaveData::kJournalUnlocked));
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Unlock The Journal"))
        SetAdventureLogVisibility(true);

    // Placed from the reference copy for now; ArrangeItems later moves it to the background's
    // point of the same name.
    hv::Vector3 const bow = GetReferencePoint("BowAndArrowPt");
    m_pBowAndArrow.reset(new hv::TileAnimation(data));
    m_pBowAndArrow->Hold(kStripBowAndArrow, 0, false, false);
    m_pBowAndArrow->SetAnchor(anim::kOrigin);
    m_pBowAndArrow->SetPosition(hv::Vector3(bow.x, bow.y, kStripButtonDepth));
    SetBowAndArrowVisibility(save != nullptr && save->IsSet(GameSaveData::kBowUnlocked));
    engine.AddAnimation(m_pBowAndArrow.get());
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Unlock The Bow And Arrow"))
        SetBowAndArrowVisibility(true);

    // One highlight per slot, hidden and stored at index k, so HighlightSlot, GetHighlight and
    // ArrangeItems index m_Highlights by slot number. GetBackgroundPoint needs the background
    // built above.
    for (unsigned short k = 0; k < kSlots; ++k) {
        hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
        std::unique_ptr<hv::TileAnimation> highlight(new hv::TileAnimation(data));
        highlight->Play(kStripHighlight, 0);
        highlight->SetAnchor(anim::kOrigin);
        highlight->SetVisible(false);
        highlight->SetPosition(hv::Vector3(slot.x, slot.y, kStripHighlightDepth));
        engine.AddAnimation(highlight.get());
        m_Highlights.push_back(std::move(highlight));
    }
}

// With m_bDeleteStates set, the machine owns and deletes the five states. Each state's constructor
// lists the states it may switch to. The machine starts in Hidden.
void AdventureInventory::InitializeFSM()
{
    m_StateMachine.m_bDeleteStates = true;
    m_StateMachine.AddState(new AdventureInventoryHiddenState(*this, kHidden));
    m_StateMachine.AddState(new AdventureInventoryVisibleState(*this, kVisible));
    m_StateMachine.AddState(new AdventureInventoryHiddenToVisibleState(*this, kHiddenToVisible));
    m_StateMachine.AddState(new AdventureInventoryVisibleToHiddenState(*this, kVisibleToHidden));
    m_StateMachine.AddState(new AdventureInventoryHoldingItemState(*this, kHoldingItem));
    m_StateMachine.InitStateMachine(kHidden);
}

// The slide states move the strip inside this call.
void AdventureInventory::Update(uint32_t dt)
{
    m_StateMachine.Update(dt);
}

// A current state of another kind answers false. True means the strip took the touch.
bool AdventureInventory::HandleInput()
{
    AdventureInventoryState* state = dynamic_cast<AdventureInventoryState*>(m_StateMachine.GetCurrentState());
    return state != nullptr && state->HandleInput();
}

// Reads the point from the background's current sequence and position, so the answer moves as the
// strip slides; this is why ArrangeItems reads its points afresh each time.
hv::Vector3 AdventureInventory::GetBackgroundPoint(char const* name) const
{
    return m_pBackground->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

hv::Vector3 AdventureInventory::GetReferencePoint(char const* name) const
{
    return m_pPointRef->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

// Takes the first empty slot: with slots 0 and 1 filled, k is 2. Both a full strip and a missing
// picture answer kFull, which equals kSlots and so never names a real slot. Listeners hear of the
// item only once it is placed, flagged and positioned.
unsigned short AdventureInventory::AddItem(std::string const& name, hv::TileAnimData* data, uint32_t flags)
{
    unsigned short k = 0;
    while (k < kSlots && at(k) != nullptr)
        ++k;
    if (k == kSlots)
        return kFull;
    if (data == nullptr) {
        hv::AutomationPrintf("AdventureInventory: no picture for the item \"%s\"; not added\n", name.c_str());
        return kFull;
    }
    AdventureInventoryItem* item = new AdventureInventoryItem(name, data, *m_pEngine, this);
    Place(k, item);
    item->SetProperty(flags);
    hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
    item->GetTileAnimation()->SetPosition(hv::Vector3(slot.x, slot.y, kStripItemDepth));
    EmitItemAdded(*item, k, 0);
    return k;
}

// The bottom arrow is put where the top arrow ends up, so the two share one spot; the states show
// only one at a time.
void AdventureInventory::ArrangeItems()
{
    m_pBackground->SetDepth(kStripBackgroundDepth);
    hv::Vector3 const top = GetBackgroundPoint("TopButton");
    m_pTopButton->SetPosition(hv::Vector2(top.x, top.y));
    hv::Vector3 const topAt = m_pTopButton->GetPosition();
    m_pBottomButton->SetPosition(hv::Vector2(topAt.x, topAt.y));
    hv::Vector3 const journal = GetBackgroundPoint("JournalButton");
    m_pJournalButton->SetPosition(hv::Vector2(journal.x, journal.y));
    hv::Vector3 const bow = GetBackgroundPoint("BowAndArrowPt");
    m_pBowAndArrow->SetPosition(hv::Vector2(bow.x, bow.y));
    for (unsigned short k = 0; k < kSlots; ++k) {
        hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
        if (AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(at(k)))
            item->GetTileAnimation()->SetPosition(hv::Vector3(slot.x, slot.y, kStripItemDepth));
        m_Highlights[k]->SetPosition(hv::Vector3(slot.x, slot.y, kStripHighlightDepth));
    }
}

// Null for any k out of range, negatives included.
hv::TileAnimation* AdventureInventory::GetHighlight(int k) const
{
    return k >= 0 && static_cast<size_t>(k) < m_Highlights.size() ? m_Highlights[k].get() : nullptr;
}

// Any slot of kSlots or more is ignored, including the out-of-range answer Find gives for an item
// that is not in the strip, as the item's state handlers may pass.
void AdventureInventory::HighlightSlot(unsigned short slot, bool on)
{
    if (slot >= kSlots || slot >= m_Highlights.size())
        return;
    m_Highlights[slot]->SetVisible(on);
}

// Holds frame 0 of the chosen sequence and keeps the current flips.
void AdventureInventory::HighlightJournal(bool on)
{
    if (hv::TileAnimation* anim = m_pJournalButton->GetAnimation())
        anim->Hold(on ? kStripJournalHighlight : kStripJournal, 0, anim->GetHFlip(), anim->GetVFlip());
}

// Turning the flash off also drops any highlight, since it holds the plain sequence.
void AdventureInventory::FlashJournal(bool on)
{
    hv::TileAnimation* anim = m_pJournalButton->GetAnimation();
    if (anim == nullptr)
        return;
    if (on) {
        anim->SetLoop(true);
        anim->Play(kStripJournalFlash, 0);
    } else {
        anim->SetLoop(false);
        anim->Hold(kStripJournal, 0, anim->GetHFlip(), anim->GetVFlip());
    }
}

// Sparkles only while the strip rests open, not while it slides, is hidden or holds an item.
void AdventureInventory::PlayJournalSparkle()
{
    if (GetState() != kVisible)
        return;
    if (hv::TileAnimation* anim = m_pJournalButton->GetAnimation())
        anim->Play(kStripJournalSparkle, 0);
}

// Judged by the playing sequence, so a looping flash does not count as highlighted.
bool AdventureInventory::IsJournalHighlighted() const
{
    hv::TileAnimation const* anim = m_pJournalButton->GetAnimation();
    if (anim == nullptr)
        return false;
    uint32_t const seq = anim->GetCurrentSequenceHash();
    return seq == kStripJournalHighlight || seq == kStripJournalSparkle;
}

// Each call restarts both arrows' sequences from frame 0.
void AdventureInventory::HighlightTopButton(bool on)
{
    if (hv::TileAnimation* top = m_pTopButton->GetAnimation())
        top->Play(hv::HashString(on ? "TopArrowUpHighlight" : "TopArrowUp"), 0);
    if (hv::TileAnimation* bottom = m_pBottomButton->GetAnimation())
        bottom->Play(hv::HashString(on ? "BottomArrowUpHighlight" : "BottomArrowUp"), 0);
}

hv::Vector2 AdventureInventory::GetTopButtonPosition() const
{
    hv::Vector3 const p = GetBackgroundPoint("TopButton");
    return hv::Vector2(p.x, p.y);
}

// Answers with the background's "VisiblePt", not with the bottom button's own position.
hv::Vector2 AdventureInventory::GetBottomButtonPosition() const
{
    hv::Vector3 const p = GetBackgroundPoint("VisiblePt");
    return hv::Vector2(p.x, p.y);
}

void AdventureInventory::SetAdventureLogVisibility(bool on)
{
    m_pJournalButton->SetVisible(on);
}

void AdventureInventory::SetBowAndArrowVisibility(bool on)
{
    m_pBowAndArrow->SetVisible(on);
}

// The rectangle comes from the background's current frame, so the touch area follows whichever
// sequence and position the strip has.
bool AdventureInventory::IsPointOnHud(hv::Vector2 const& p) const
{
    return IsPointInRect(*m_pBackground, kStripBounds, p);
}

// A k of kSlots or more answers false before any name is hashed.
bool AdventureInventory::IsPointOnSlot(hv::Vector2 const& p, unsigned short k) const
{
    return k < kSlots && IsPointInRect(*m_pBackground, hv::HashString(SlotName(k).c_str()), p);
}

} // namespace game
