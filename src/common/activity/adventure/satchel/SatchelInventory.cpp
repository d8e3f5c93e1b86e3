/*
 * Builds the satchel from one piece of tile art and runs it each frame. The constructor sizes the
 * slot list, creates every animation and button on named points of the background's current frame,
 * and registers the five states, starting hidden. Update advances the state machine and then the
 * satchel's own sequencer, which carries only the journal-sparkle script. Items go into the first
 * free slot, and ArrangeItems moves them, the buttons and the journal button back onto the art's
 * points whenever the frame changes. Highlight visibility is mirrored in a flag list so that
 * ArrangeHighlights can restore it.
 */
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryHiddenState.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryHiddenToVisibleState.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryHoldingItemState.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryVisibleState.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryVisibleToHiddenState.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventory, "SatchelInventory", game::AbstractAdventureInventory)

namespace {

// Hashes of sequence names in the satchel art, passed to Hold and Play and compared with
// GetCurrentSequenceHash.
constexpr uint32_t kSatchelVisibleArt = hv::HashString("Visible");
constexpr uint32_t kSatchelJournalButton = hv::HashString("JournalButton");
constexpr uint32_t kSatchelJournalHighlight = hv::HashString("JournalButton_Highlight");
constexpr uint32_t kSatchelJournalFlash = hv::HashString("JournalButton_FlashLoop");
constexpr uint32_t kSatchelSparkle = hv::HashString("JournalButton_Sparkle");
constexpr uint32_t kSatchelHighlight = hv::HashString("Highlight");
constexpr uint32_t kSatchelJournalPopUp = hv::HashString("JournalPopUp");
constexpr uint32_t kSatchelClosed = hv::HashString("Closed");

// Depths as z values, where a lower value draws in front: sparkle 4, buttons 5, items 6,
// highlights 7, background 9.
const hv::Fixed kSatchelSparkleDepth(4);
const hv::Fixed kSatchelButtonDepth(5);
const hv::Fixed kSatchelItemDepth(6);
const hv::Fixed kSatchelHighlightDepth(7);
const hv::Fixed kSatchelBackgroundDepth(9);

// The rectangle edges may come in either order, so sizes and offsets are taken as magnitudes.
hv::Fixed SatchelAbs(hv::Fixed v)
{
    return v < hv::Fixed(0) ? -v : v;
}

// A step of the sparkle script that acts only while the satchel is not open, as it
// stands when the step starts: it plays a sequence (or, with none, only waits) and
// lasts until the animation has ended.
class SatchelWhileClosedStep : public hvfw::SequencerItem {
public:
    SatchelWhileClosedStep(SatchelInventory& satchel, hv::TileAnimation* anim, uint32_t sequence)
        : m_rSatchel(satchel), m_pAnim(anim), m_uSequence(sequence), m_bActive(false)
    {
    }
    void Initialize() override
    {
        // The satchel's state is sampled once, when the step starts; opening the satchel later
        // does not cut a running step short. With no animation, Update returns false at once and
        // the step ends immediately.
        m_bActive = m_pAnim != nullptr && m_rSatchel.GetState() != AbstractAdventureInventory::kVisible;
        // A sequence of 0 plays nothing, so the step only waits for whatever the background is
        // already playing.
        if (m_bActive && m_uSequence != 0)
            m_pAnim->Play(m_uSequence, 0);
    }
    bool Update(uint32_t /*dt*/) override { return m_bActive && !m_pAnim->IsAnimEnded(); }

private:
    SatchelInventory& m_rSatchel;
    hv::TileAnimation* m_pAnim;
    uint32_t m_uSequence;
    bool m_bActive;
};

// Runs as a script step, so the choice uses the state when the step runs: closed puts the sparkle
// on the rune point, open puts it on the journal point.
void MoveSatchelSparkle(SatchelInventory* satchel, hv::Vector2 runePoint, hv::Vector2 journalPoint)
{
    bool const closed = satchel->GetState() != AbstractAdventureInventory::kVisible;
    // x and y only: the sparkle keeps its place in front of the journal button.
    satchel->GetSparkle()->SetPosition(closed ? runePoint : journalPoint);
}

} // namespace

// Resize comes first so the slots exist before any item is placed. InitializeGUI comes before
// InitializeFSM because the states work on the buttons, counter and art it creates.
SatchelInventory::SatchelInventory(hv::ContextPool& pool, hv::TileAnimData* data, hv::AnimationEngine& engine)
    : AbstractAdventureInventory(pool), m_bAdventureLogVisible(0), m_rEngine(engine)
{
    Resize(kSlots);
    InitializeGUI(data, engine);
    InitializeFSM();
}

SatchelInventory::~SatchelInventory()
{
    // The sequencer is emptied first because its steps hold raw pointers to the sparkle and
    // background animations freed below.
    m_Sequencer.Empty();
    // Animations added to the engine are removed before they are freed. The point reference was
    // never added, so it is only reset.
    for (std::unique_ptr<hv::TileAnimation>& highlight : m_Highlights) {
        m_rEngine.RemoveAnimation(highlight.get());
        highlight.reset();
    }
    m_rEngine.RemoveAnimation(m_pBackground.get());
    m_pBackground.reset();
    m_rEngine.RemoveAnimation(m_pSparkle.get());
    m_pSparkle.reset();
    m_pPointRef.reset();
    m_pRuneCounter.reset();
    m_pJournalButton.reset();
    m_pTopButton.reset();
    m_pBottomButton.reset();
}

void SatchelInventory::InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine)
{
    // With no art passed in, the satchel loads and owns its own. m_pOwnData is declared before the
    // animations, so it is destroyed after them.
    if (data == nullptr) {
        hv::AutomationPrintf("SatchelInventory: no art given; loading \"NewAdventureInventory\"\n");
        m_pOwnData.reset(new hv::TileAnimData("NewAdventureInventory", false, false));
        data = m_pOwnData.get();
    }
    // Unloaded art is only logged; construction goes on regardless.
    if (!data->IsLoaded())
        hv::AutomationPrintf("SatchelInventory: the art \"%s\" is not loaded; the satchel shows nothing\n",
                             data->GetName().c_str());

    // The 480 x 272 rectangle is the fallback, and it is overwritten by the screen's virtual
    // mapping when a screen exists.
    hv::Rectangle shown(hv::Fixed(0), hv::Fixed(0), hv::Fixed(480), hv::Fixed(272));
    if (hv::Screen* screen = hv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(shown);
    else
        hv::AutomationPrintf("SatchelInventory: no screen; placing for 480 x 272\n");
    // For a mapping from 0 to 480 by 0 to 272, this gives width 480 and height 272.
    int const width = SatchelAbs(shown.right - shown.left).ToInt();
    int const height = SatchelAbs(shown.bottom - shown.top).ToInt();
    hv::Fixed const mx = shown.left, my = shown.top;

    // The point reference is a hidden, unregistered copy of the art, held on "Visible" at the
    // screen's top-left corner. Its points do not depend on what the background is playing. It
    // must exist before GetOffset.
    m_pPointRef.reset(new hv::TileAnimation(data));
    m_pPointRef->SetPosition(hv::Vector3(mx, my, hv::Fixed(0)));
    m_pPointRef->Hold(kSatchelVisibleArt, 0, false, false);
    m_pPointRef->SetVisible(false);

    hv::Fixed const offset = GetOffset();

    m_pBackground.reset(new hv::TileAnimation(data));
    m_pBackground->Hold(kSatchelVisibleArt, 0, false, false);
    m_pBackground->SetAnchor(anim::kOrigin);
    // At a width of exactly 480, x comes from the art's "MoxaOrigin" point. Any other width
    // centres the art: a width of 800 gives mx + 400. The y value puts the origin offset above the
    // bottom edge, so height 272 and offset 40 give my + 232.
    hv::Fixed const x =
        mx + (width == 480
                  ? m_pPointRef->GetPoint(hv::HashString("MoxaOrigin"), -1, hv::TileAnimation::CurrentSequence).x
                  : hv::Fixed(width / 2));
    m_pBackground->SetPosition(hv::Vector3(x, my + hv::Fixed(height) - offset, kSatchelBackgroundDepth));
    engine.AddAnimation(m_pBackground.get());

    // From here on, points are read from the background, so it must already be placed and holding
    // its frame.
    hv::Vector3 const rune = GetBackgroundPoint("RunePt");
    m_pRuneCounter.reset(new CounterHUD("NewAdventureInventory", "Rune_Counter", hv::Vector2(rune.x, rune.y), engine));

    hv::Vector3 const journal = GetBackgroundPoint("JournalPt");
    m_pJournalButton.reset(new hvfw::Button(data, engine, hv::Vector3(journal.x, journal.y, kSatchelButtonDepth)));
    m_pJournalButton->SetState("JournalButton");

    // The journal starts as the save's flag says, or hidden when there is no save. The setting can
    // only force it on, never hide it.
    bool unlocked = false;
    if (GameSaveGame::s_pSaveGame != nullptr)
        unlocked = GameSaveGame::s_pSaveGame->GetData().IsSet(GameSaveData::kJournalUnlocked);
    SetAdventureLogVisibility(unlocked);
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Unlock The Journal"))
        SetAdventureLogVisibility(true);

    hv::Vector3 const origin = GetBackgroundPoint("Origin");
    // Both buttons sit on the same "Origin" point and start hidden; each state picks which one
    // shows.
    m_pTopButton.reset(new hvfw::Button(data, engine, hv::Vector3(origin.x, origin.y, kSatchelButtonDepth)));
    m_pTopButton->SetState("HideButton");
    m_pTopButton->SetVisible(false);
    m_pBottomButton.reset(new hvfw::Button(data, engine, hv::Vector3(origin.x, origin.y, kSatchelButtonDepth)));
    m_pBottomButton->SetState("ShowButton");
    m_pBottomButton->SetVisible(false);

    // The sparkle starts hidden on the journal point, in front of the journal button.
    m_pSparkle.reset(new hv::TileAnimation(data));
    m_pSparkle->Hold(kSatchelSparkle, 0, false, false);
    m_pSparkle->SetAnchor(anim::kOrigin);
    m_pSparkle->SetPosition(hv::Vector3(journal.x, journal.y, kSatchelSparkleDepth));
    m_pSparkle->SetVisible(false);
    engine.AddAnimation(m_pSparkle.get());

    // There is one flag and one highlight per slot, and each index equals its slot number.
    m_HighlightFlags.assign(kSlots, false);
    for (unsigned short k = 0; k < kSlots; ++k) {
        // For example, slot 2 reads the art point named "Slot2".
        hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
        std::unique_ptr<hv::TileAnimation> highlight(new hv::TileAnimation(data));
        highlight->Hold(kSatchelHighlight, 0, false, false);
        highlight->SetAnchor(anim::kOrigin);
        highlight->SetPosition(hv::Vector3(slot.x, slot.y, kSatchelHighlightDepth));
        highlight->SetVisible(false);
        engine.AddAnimation(highlight.get());
        m_Highlights.push_back(std::move(highlight));
    }
}

void SatchelInventory::InitializeFSM()
{
    // The machine owns the states and deletes them.
    m_StateMachine.m_bDeleteStates = true;
    m_StateMachine.AddState(new SatchelInventoryHiddenState(*this, kHidden));
    m_StateMachine.AddState(new SatchelInventoryVisibleState(*this, kVisible));
    m_StateMachine.AddState(new SatchelInventoryHiddenToVisibleState(*this, kHiddenToVisible));
    m_StateMachine.AddState(new SatchelInventoryVisibleToHiddenState(*this, kVisibleToHidden));
    m_StateMachine.AddState(new SatchelInventoryHoldingItemState(*this, kHoldingItem));
    // The satchel starts closed.
    m_StateMachine.InitStateMachine(kHidden);
}

void SatchelInventory::Update(uint32_t dt)
{
    // States run first, so a state change made this frame is already visible when sparkle steps
    // check GetState.
    m_StateMachine.Update(dt);
    m_Sequencer.Update(dt);
}

bool SatchelInventory::HandleInput()
{
    // If the current state is not a satchel state, or there is none, the result is false: the
    // touch is not the satchel's.
    SatchelInventoryState* state = dynamic_cast<SatchelInventoryState*>(m_StateMachine.GetCurrentState());
    return state != nullptr && state->HandleInput();
}

std::string SatchelInventory::SlotName(unsigned short k)
{
    // k = 3 gives "Slot3", the name of both the art point and the slot rectangle.
    return "Slot" + std::to_string(k);
}

hv::Vector3 SatchelInventory::GetBackgroundPoint(char const* name) const
{
    return m_pBackground->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

unsigned short SatchelInventory::AddItem(std::string const& name, hv::TileAnimData* data, uint32_t flags)
{
    // This finds the first empty slot. With slots 0 and 1 filled, k becomes 2.
    unsigned short k = 0;
    while (k < kSlots && at(k) != nullptr)
        ++k;
    // A full satchel and missing art both return kFull, and neither creates an item.
    if (k == kSlots)
        return kFull;
    if (data == nullptr) {
        hv::AutomationPrintf("SatchelInventory: no picture for the item \"%s\"; not added\n", name.c_str());
        return kFull;
    }
    // The item is only created once both checks have passed.
    AdventureInventoryItem* item = new AdventureInventoryItem(name, data, m_rEngine, this);
    Place(k, item);
    item->SetProperty(flags);
    hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
    item->GetTileAnimation()->SetPosition(hv::Vector3(slot.x, slot.y, kSatchelItemDepth));
    // Listeners learn the item and the slot it landed in.
    EmitItemAdded(*item, k, 0);
    return k;
}

// The opening state calls this every frame, because the art's points move while "UnRoll" plays.
void SatchelInventory::ArrangeItems()
{
    m_pBackground->SetDepth(kSatchelBackgroundDepth);
    hv::Vector3 const journal = GetBackgroundPoint("JournalPt");
    m_pJournalButton->SetPosition(hv::Vector3(journal.x, journal.y, kSatchelButtonDepth));
    // x and y only: the buttons stay in front of the art.
    hv::Vector3 const origin = GetBackgroundPoint("Origin");
    // Only x and y are set, and the bottom button copies the top button's final position.
    m_pTopButton->SetPosition(hv::Vector2(origin.x, origin.y));
    hv::Vector3 const top = m_pTopButton->GetPosition();
    m_pBottomButton->SetPosition(hv::Vector2(top.x, top.y));
    for (unsigned short k = 0; k < kSlots; ++k) {
        // The cast relies on slots holding AdventureInventoryItem objects, which is what AddItem
        // creates.
        AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(at(k));
        if (item == nullptr)
            continue;
        hv::Vector3 const slot = GetBackgroundPoint(SlotName(k).c_str());
        item->GetTileAnimation()->SetPosition(hv::Vector3(slot.x, slot.y, kSatchelItemDepth));
    }
}

hv::TileAnimation* SatchelInventory::GetHighlight(int k) const
{
    // Out of range, for example -1 or 5, gives nullptr.
    return k >= 0 && static_cast<size_t>(k) < m_Highlights.size() ? m_Highlights[k].get() : nullptr;
}

void SatchelInventory::HighlightSlot(unsigned short slot, bool on)
{
    // Both the slot count and the number of created highlights bound the index.
    if (slot >= kSlots || slot >= m_Highlights.size())
        return;
    m_Highlights[slot]->SetVisible(on);
    // The flag is kept so that ArrangeHighlights can show the highlight again later.
    m_HighlightFlags[slot] = on;
}

void SatchelInventory::HighlightAll(bool on)
{
    for (unsigned short k = 0; k < kSlots; ++k)
        HighlightSlot(k, on);
}

void SatchelInventory::ArrangeHighlights()
{
    for (size_t k = 0; k < m_Highlights.size(); ++k)
        m_Highlights[k]->SetVisible(m_HighlightFlags[k]);
}

void SatchelInventory::HighlightJournal(bool on)
{
    // Hold freezes the sequence on frame 0. IsJournalHighlighted recognises the highlight by this
    // sequence's hash.
    if (hv::TileAnimation* anim = m_pJournalButton->GetAnimation())
        anim->Hold(on ? kSatchelJournalHighlight : kSatchelJournalButton, 0, false, false);
}

// Turning the flash off also ends looping and returns the button to its plain frame, so it clears
// a highlight as well.
void SatchelInventory::FlashJournal(bool on)
{
    hv::TileAnimation* anim = m_pJournalButton->GetAnimation();
    if (anim == nullptr)
        return;
    if (on) {
        anim->SetLoop(true);
        anim->Play(kSatchelJournalFlash, 0);
    } else {
        anim->SetLoop(false);
        anim->Hold(kSatchelJournalButton, 0, false, false);
    }
}

bool SatchelInventory::IsJournalHighlighted() const
{
    hv::TileAnimation const* anim = m_pJournalButton->GetAnimation();
    // This is false while the button is flashing or plain.
    return anim != nullptr && anim->GetCurrentSequenceHash() == kSatchelJournalHighlight;
}

// The rune and journal points are captured now, when the script is appended, not when it runs.
void SatchelInventory::PlayJournalSparkle()
{
    hv::Vector3 const rune = GetBackgroundPoint("RunePt");
    hv::Vector3 const journal = GetBackgroundPoint("JournalPt");
    // Input stays locked from the first step until the last step unlocks it.
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem([this] { LockInput(true); }, 0));
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(
        [this, rune, journal] {
            MoveSatchelSparkle(this, hv::Vector2(rune.x, rune.y), hv::Vector2(journal.x, journal.y));
        },
        0));
    m_Sequencer.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(m_pSparkle.get(), true));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pSparkle.get(), kSatchelSparkle, 0, true));
    // While the satchel is closed, the background pops up during the sparkle, waits out its own
    // animation once the sparkle ends, then plays "Closed". While it is open, these three steps
    // pass at once.
    m_Sequencer.AppendItem(new SatchelWhileClosedStep(*this, m_pBackground.get(), kSatchelJournalPopUp));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(m_pSparkle.get()));
    m_Sequencer.AppendItem(new SatchelWhileClosedStep(*this, m_pBackground.get(), 0));
    m_Sequencer.AppendItem(new SatchelWhileClosedStep(*this, m_pBackground.get(), kSatchelClosed));
    m_Sequencer.AppendItem(new hvfw::SetTileAnimVisibleSeqItem(m_pSparkle.get(), false));
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem([this] { LockInput(false); }, 0));
}

void SatchelInventory::ClearSequencer()
{
    // Pending steps are dropped without running.
    m_Sequencer.Empty();
}

void SatchelInventory::HighlightTopButton(bool on)
{
    // Both buttons switch together because only one of them is shown at a time.
    if (hv::TileAnimation* top = m_pTopButton->GetAnimation())
        top->Play(hv::HashString(on ? "HideButton_Highlight" : "HideButton"), 0);
    if (hv::TileAnimation* bottom = m_pBottomButton->GetAnimation())
        bottom->Play(hv::HashString(on ? "ShowButton_Highlight" : "ShowButton"), 0);
}

hv::Vector2 SatchelInventory::GetTopButtonPosition() const
{
    // The position comes from "ClosePt", not the "Origin" point the button was placed on.
    hv::Vector3 const p = GetBackgroundPoint("ClosePt");
    return hv::Vector2(p.x, p.y);
}

hv::Vector2 SatchelInventory::GetBottomButtonPosition() const
{
    // The position comes from "ButtonPt", not "Origin".
    hv::Vector3 const p = GetBackgroundPoint("ButtonPt");
    return hv::Vector2(p.x, p.y);
}

void SatchelInventory::SetRuneCount(int n)
{
    m_pRuneCounter->SetCount(n);
}

void SatchelInventory::SetAdventureLogVisibility(bool on)
{
    // The flag is stored as 0 or 1 in a byte.
    m_bAdventureLogVisible = on ? 1 : 0;
    m_pJournalButton->SetVisible(on);
}

// This does nothing; the satchel has no bow-and-arrow art.
void SatchelInventory::SetBowAndArrowVisibility(bool /*on*/)
{
}

hv::Fixed SatchelInventory::GetOffset() const
{
    // The result is the vertical gap between two points of the art, so the order does not matter:
    // y values of 250 and 210 give 40.
    hv::Fixed const top =
        m_pPointRef->GetPoint(hv::HashString("OffsetTopPt"), -1, hv::TileAnimation::CurrentSequence).y;
    hv::Fixed const bottom =
        m_pPointRef->GetPoint(hv::HashString("OffsetBotPt"), -1, hv::TileAnimation::CurrentSequence).y;
    return SatchelAbs(top - bottom);
}

bool SatchelInventory::IsPointOnHud(hv::Vector2 const& p) const
{
    // The three buttons are checked before the background's own hit test.
    if (m_pJournalButton->HitTest(p, true, true) || m_pBottomButton->HitTest(p, true, true) ||
        m_pTopButton->HitTest(p, true, true))
        return true;
    return m_pBackground->HitTest(p);
}

bool SatchelInventory::IsPointOnSlot(hv::Vector2 const& p, unsigned short k) const
{
    // A slot of kSlots or above is false before any name is hashed.
    return k < kSlots && IsPointInRect(*m_pBackground, hv::HashString(SlotName(k).c_str()), p);
}

} // namespace game
