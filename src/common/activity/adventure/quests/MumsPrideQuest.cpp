/*
 * Runs an adventure quest in which the player takes a crown, gives it to the MumBear, searches the
 * bed to bring out the mouse and the adventure log, and taps the mouse to finish. A fresh start
 * also queues an opening script that includes a stylus tutorial. Progress is kept in quest bits
 * (eGotCrown, eCrownGivenToMum, eBookFound, eMouseOut, eQuestDone) and in the parent Level1Quest's
 * eMumsPrideFinished bit, and the touch, drop, hint and arena handlers choose their reaction from
 * these bits. Scripts are queued on the global sequencer with input locked, and most handlers
 * ignore input while any sequencer is busy so that two scripts never overlap. A separate hint
 * button is drawn on the HUD only when the screen width is 320.
 */
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/CheckBoolFunctionSeqItem.h"
#include "framework/sequencer/ConditionalFunctionSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/MumBearRelaxSeqItem.h"
#include "src/common/activity/adventure/interactables/PredictionOpener.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// These names are hashed at compile time and compared with character names in OnTouch and
// DroppedItemOnCharacter, or used for scene lookups; TapHold and Tip name a sequence and a point
// of the stylus animation.
constexpr uint32_t kMumsCrown = hv::HashString("Crown");
constexpr uint32_t kMumsBed = hv::HashString("Bed");
constexpr uint32_t kMumsMouse = hv::HashString("Mouse");
constexpr uint32_t kMumsBear = hv::HashString("MumBear");
constexpr uint32_t kMumsTapHold = hv::HashString("TapHold");
constexpr uint32_t kMumsTip = hv::HashString("Tip");

// Reads the position through the hv::Entity base, so callers get a full Vector3 of which only x
// and y are used.
hv::Vector3 MumsPositionOf(hv::Character const& c)
{
    return static_cast<hv::Entity const&>(c).GetPosition();
}

} // namespace

// Other code picks these by index: 0 distressed, 1 growl, 2 content, 3 mouse squeak, 4 and 5 the
// two mum noises, 6 door. Reordering this list changes which sound each script plays.
MumsPrideSFX::MumsPrideSFX()
    : sfx{"SFX_BearDistressed", "SFX_BearGrowl", "SFX_BearContent", "SFX_MouseSqueak", "SFX_MumNoise1",
          "SFX_MumNoise2", "SFX_DoorOpens"}
{
}

MumsPrideSFX::~MumsPrideSFX() = default;

// ---------------------------------------------------------------------------------

MumsPrideQuest::PlayStylusUntilHeldOrReleased::PlayStylusUntilHeldOrReleased(hv::TileAnimation* stylus,
                                                                             bool untilHeld)
    : hvfw::SequencerItem(0), m_pStylus(stylus), m_bUntilHeld(untilHeld)
{
}

// Both modes play TapHold without looping from frame 0. The release mode then restarts it at the
// midpoint, so only the second half plays. With 20 frames, the release mode plays frames 10 to 19.
void MumsPrideQuest::PlayStylusUntilHeldOrReleased::Initialize()
{
    if (m_pStylus == nullptr)
        return;
    m_pStylus->SetLoop(false);
    m_pStylus->Play(kMumsTapHold, 0);
    if (!m_bUntilHeld)
        m_pStylus->Play(kMumsTapHold, m_pStylus->GetTotalFrames() / 2, false, false);
}

// Returning true keeps the step running. A missing stylus ends the step at once. The hold mode
// waits until the current frame reaches half the total and then freezes the stylus there, keeping
// its sequence and flips, so the later release step picks up from that frame.
bool MumsPrideQuest::PlayStylusUntilHeldOrReleased::Update(uint32_t /*dt*/)
{
    if (m_pStylus == nullptr)
        return false;
    if (!m_bUntilHeld)
        return !m_pStylus->IsAnimEnded();
    if (m_pStylus->GetCurrentFrame() < m_pStylus->GetTotalFrames() / 2)
        return true;
    m_pStylus->Hold(m_pStylus->GetCurrentSequenceHash(), m_pStylus->GetCurrentFrame(), m_pStylus->GetHFlip(),
                    m_pStylus->GetVFlip());
    return false;
}

// ---------------------------------------------------------------------------------

MumsPrideQuest::MumsPrideQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(6, id, manager), m_pHintEngine(nullptr)
{
}

// Takes the HUD button out of its animation engine before the quest is destroyed.
MumsPrideQuest::~MumsPrideQuest()
{
    HidePirlHintButton();
}

// The check uses the absolute width of the virtual pixel mapping, so a mapping whose right edge is
// less than its left edge still matches 320. No screen counts as false.
bool MumsPrideQuest::IsPirl()
{
    hv::Screen* screen = hv::ScreenManager::Get();
    if (screen == nullptr)
        return false;
    hv::Rectangle r;
    screen->GetVirtualPixelMapping(r);
    int const width = (r.right - r.left).ToInt();
    return (width < 0 ? -width : width) == 320;
}

// Looks up a scene agent by hashed name and logs when it is absent. Callers test the result for
// null and leave out the steps that need it.
template <class T>
T* MumsPrideQuest::Need(char const* name)
{
    T* found = GetAgentFromScene<T>(hv::HashString(name));
    if (found == nullptr)
        hv::AutomationPrintf("MumsPrideQuest: no \"%s\" here; its steps are left out\n", name);
    return found;
}

// The satchel is hidden on every start. The opening script runs only on a fresh start and sits
// between one PushInputLock and its PopInputLock.
void MumsPrideQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel != nullptr)
        GetGlobalSeq().AppendItem(new HideInventorySeqItem(*satchel));

    if (fresh) {
        hvfw::Sequencer& script = GetGlobalSeq();
        PushInputLock(false);
        // The inventory lock is a queued step, so it takes effect when the script reaches it, not
        // while the call runs.
        script.AppendItem(new BoolFuncSeqItem(kLockInventoryThunk, static_cast<AdventureQuest*>(this), true));
        AdventureCharacter* bear = Need<AdventureCharacter>("MumBear");
        SeqTamsraVO(m_VOs.openingToMum, bear, true);
        SeqMumBearVO(m_SFX.sfx[0], true);

        // The stylus presses halfway between the heroine and the mouse, she walks there,
        // the stylus lifts.
        hv::TileAnimation* stylus = GetStylus();
        AdventureWalker* heroine = GetTamsra();
        AdventureCharacter* mouse = Need<AdventureCharacter>("Mouse");
        if (stylus != nullptr && heroine != nullptr && mouse != nullptr) {
            stylus->Hold(kMumsTapHold, 0, stylus->GetHFlip(), stylus->GetVFlip());
            SeqVisible(*stylus, true);
            hv::Vector3 const a = MumsPositionOf(*heroine);
            hv::Vector3 const b = MumsPositionOf(*mouse);
            // Example: with the heroine at (40,100) and the mouse at (120,60), the stylus goes to
            // (80,80). z is set to zero.
            hv::Vector3 const p((a.x + b.x) / hv::Fixed(2), (a.y + b.y) / hv::Fixed(2), hv::Fixed());
            SetStylusToWorld(p);
            SeqNarratorVO(m_VOs.stylusTutorial1, true);
            SeqNarratorVO(m_VOs.stylusTutorial2, true);
            // The stylus animates down to its midpoint and stays there while she walks, then plays
            // its second half as the lift.
            script.AppendItem(new PlayStylusUntilHeldOrReleased(stylus, true));
            script.AppendItem(new TwiceWalkToSeqItem(heroine, hv::Vector2(p.x, p.y)));
            script.AppendItem(new PlayStylusUntilHeldOrReleased(stylus, false));
            SeqVisible(*stylus, false);
        } else {
            SeqNarratorVO(m_VOs.stylusTutorial1, true);
            SeqNarratorVO(m_VOs.stylusTutorial2, true);
        }

        SeqMumBearVO(m_SFX.sfx[4], true);
        SeqTamsraVO(m_VOs.afterFirstBearNoise, bear, true);
        SeqMumBearVO(m_SFX.sfx[5], true);
        SeqTamsraVO(m_VOs.afterSecondBearNoise, bear, true);
        SeqNarratorVO(m_VOs.openingLast, true);
        // At a width of 320 the quest shows its own HUD button; otherwise the shell's hint button
        // is highlighted. Either one is undone after kHintButtonMs.
        script.AppendItem(new hvfw::ConditionalFunctionSeqItem(
            &MumsPrideQuest::IsPirl, boost::bind(&MumsPrideQuest::ShowPirlHintButton, this),
            [] {
                if (GameSceneManager* shell = Current::Scenes())
                    shell->HighlightHintButton();
            },
            0));
        script.AppendItem(new hvfw::WaitSeqItem(kHintButtonMs, 0));
        script.AppendItem(new hvfw::ConditionalFunctionSeqItem(
            &MumsPrideQuest::IsPirl, boost::bind(&MumsPrideQuest::HidePirlHintButton, this),
            [] {
                if (GameSceneManager* shell = Current::Scenes())
                    shell->UnHighlightHintButton();
            },
            0));
        PopInputLock();
    }

    // Back in the zone with the crown taken and not given: it is in the satchel again.
    if (Bits().Has(eGotCrown) && !Bits().Has(eCrownGivenToMum) && satchel != nullptr) {
        unsigned short const slot = ManuallyAddItemToInventory("Crown", "InventoryItems", -1);
        if (slot >= satchel->GetListSize())
            hv::AutomationPrintf("MumsPrideQuest: the satchel is full; the crown is not put back\n");
    }
}

void MumsPrideQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void MumsPrideQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

// Each branch returns after handling its own character, so the base handler runs once at most, and
// the mouse branch can skip it.
void MumsPrideQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    bool const busy = IsAnySequencerBusy();
    if (name == kMumsCrown) {
        // Touches on the crown are dropped while a script runs, so a pickup cannot start in the
        // middle of one.
        if (busy || held)
            return;
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (dynamic_cast<Transition*>(&character) != nullptr) {
        if (held)
            return;
        // Until Level1Quest marks this quest finished, the transition is not passed to the base
        // and the touch only plays the current hint.
        if (!QuestBits<Level1Quest>(GetParent()).Has(Level1Quest::eMumsPrideFinished)) {
            // Not yet: the door answers and the current hint plays instead.
            character.PlayTouchPositive();
            OnPressedHintButton();
            return;
        }
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    // Touches on the bed are handled by quest stage. The bed search runs only after the crown is
    // given and before the book is found. Later touches play a hint while the quest is not done,
    // or after it is done when the crown was given and Level1Quest has the finished bit.
    if (name == kMumsBed) {
        if (held)
            return;
        if (!Bits().Has(eGotCrown) && !busy)
            SeqTamsraVO(m_VOs.bedBeforeCrown, nullptr, true);
        if (!Bits().Has(eBookFound) && !Bits().Has(eMouseOut) && Bits().Has(eCrownGivenToMum)) {
            // The busy check comes after the bedBeforeCrown line, so a queued line cannot start a
            // second bed search.
            if (busy)
                return;
            BedScript(character);
            AdventureQuest::OnTouch(character, point, held);
            return;
        }
        if (!Bits().Has(eQuestDone) ||
            (Bits().Has(eCrownGivenToMum) && QuestBits<Level1Quest>(GetParent()).Has(Level1Quest::eMumsPrideFinished)))
            OnPressedHintButton();
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kMumsMouse) {
        if (held || busy)
            return;
        // While the mouse is out and the quest is not done, the mouse script replaces the base
        // touch.
        if (Bits().Has(eMouseOut) && !Bits().Has(eQuestDone)) {
            MouseScript(character);
            return;
        }
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kMumsBear) {
        if (held || busy)
            return;
        // The input lock is pushed and popped around the two queued lines; the base handler is
        // called after it is popped.
        PushInputLock(true);
        SeqTamsraVO(m_VOs.mumTapped, &character, true);
        SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        PopInputLock();
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    AdventureQuest::OnTouch(character, point, held);
}

// Queues the bed search on the global script. The quest bits are set by queued steps, so
// eBookFound and eMouseOut turn true only when the script reaches them; until then the busy checks
// in OnTouch stop a second search.
void MumsPrideQuest::BedScript(AdventureCharacter& bed)
{
    AdventureWalker* heroine = GetTamsra();
    AbstractAdventureInventory* satchel = GetInventory();
    hvfw::Sequencer& script = GetGlobalSeq();
    PushInputLock(false);
    if (heroine != nullptr) {
        hv::Vector2 const w = bed.GetWalkToPoint(0);
        heroine->SeqSetKeepWalking();
        heroine->WalkTo(w, false);
        // The face-to point is 10 units left of the walk point on the same row, which turns her
        // toward smaller x.
        heroine->FaceTo(hv::Vector2(w.x - hv::Fixed(10), w.y));
        heroine->SeqDisableInput();
        heroine->SeqClearKeepWalking();
        heroine->PlaySpecialAnimation("TamsraOther", hv::HashString("UnderBed"));
        // Her look under the bed is the last of her own queue so far (her input comes
        // back behind it): the script goes on when her queue has run out.
        script.AppendItem(
            new hvfw::CheckBoolFunctionSeqItem([heroine] { return heroine->GetSequencer().IsEmpty(); }, 0));
    }
    // Looping is turned off first so that the NoBook animation can end and not repeat.
    if (hv::TileAnimation* anim = bed.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "NoBook", true);
    }
    if (heroine != nullptr)
        heroine->SeqEnableInput();
    if (satchel != nullptr) {
        script.AppendItem(new ShowInventorySeqItem(AbstractAdventureInventory::kVisible, satchel));
        SeqSfx("SFX_Placement", true, true);
    }
    // The save is read when the step runs, not when it is queued; with no save the unlock is
    // skipped.
    SeqFunction([] {
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
            save->UnlockAdventureLog(true);
    });
    if (satchel != nullptr)
        SeqFunction([satchel] { satchel->SetAdventureLogVisibility(true); });
    script.AppendItem(new SetQuestBitSeqItem(this, eBookFound, true));
    script.AppendItem(new SetQuestBitSeqItem(this, eMouseOut, true));
    SeqNarratorVO(m_VOs.bookFoundNarrator1, true);
    SeqTamsraVO(m_VOs.bookFoundHeroine, nullptr, true);
    SeqNarratorVO(m_VOs.bookFoundNarrator2, true);
    SeqSfx(m_SFX.sfx[3], false, true);
    SeqNarratorVO(m_VOs.hintTapMouse, true);
    // Highlighting is turned off at once and turned back on only as the last queued step, after
    // MouseOut and MouseIdle, so the mouse cannot be tapped while it comes out.
    AdventureInteractable* mouse = Need<AdventureInteractable>("Mouse");
    hv::TileAnimation* mouseAnim = mouse != nullptr ? mouse->GetTileAnimation() : nullptr;
    if (mouseAnim != nullptr) {
        mouse->DisableHighlighting();
        SeqVisible(*mouseAnim, true);
        SeqAnim(*mouseAnim, "MouseOut", false);
        SeqAnim(*mouseAnim, "MouseIdle", false);
        SeqAgentCall(*mouse, "the Mouse", [](AdventureInteractable& m) { m.EnableHighlighting(); });
    }
    PopInputLock();
}

// The input lock pushed here has no pop in this method; QuestEndStuff pops it as the last queued
// step, so the two must stay paired.
void MumsPrideQuest::MouseScript(AdventureCharacter& mouse)
{
    AbstractAdventureInventory* satchel = GetInventory();
    hvfw::Sequencer& script = GetGlobalSeq();
    PushInputLock(true);
    mouse.PlayTouchPositive();
    TouchFactObject(2);
    SeqAgentCall(mouse, "the Mouse", [](AdventureCharacter& m) { m.DisableHighlighting(); });
    SeqSfx(m_SFX.sfx[3], true, true);
    if (hv::TileAnimation* anim = mouse.GetTileAnimation()) {
        SeqAnim(*anim, "MouseClick", false);
        SeqVisible(*anim, false);
    }
    // The journal flashes only during the three narrator lines and stops before the heroine
    // speaks.
    if (satchel != nullptr)
        script.AppendItem(new BoolFuncSeqItem(kFlashJournalThunk, satchel, true));
    SeqNarratorVO(m_VOs.mouseTappedNarrator1, true);
    SeqNarratorVO(m_VOs.mouseTappedNarrator2, true);
    SeqNarratorVO(m_VOs.mouseTappedNarrator3, true);
    if (satchel != nullptr)
        script.AppendItem(new BoolFuncSeqItem(kFlashJournalThunk, satchel, false));
    SeqTamsraVO(m_VOs.mouseTappedHeroine1, nullptr, true);
    SeqSfx(m_SFX.sfx[2], false, true);
    SeqTamsraVO(m_VOs.mouseTappedHeroine2, nullptr, true);
    SeqNarratorVO("KVNAVS0072b", true);
    SeqFunction(boost::bind(&MumsPrideQuest::QuestEndStuff, this));
}

// Runs as a queued step at the end of the mouse script. It sets eQuestDone and the parent's
// eMumsPrideFinished together, and its PopInputLock balances the push in MouseScript.
void MumsPrideQuest::QuestEndStuff()
{
    if (MumBear* bear = GetAgentFromScene<MumBear>(kMumsBear)) {
        bear->DisableHighlighting();
        bear->DisableInteraction();
    }
    Bits().Set(eQuestDone);
    QuestBits<Level1Quest>(GetParent()).Set(Level1Quest::eMumsPrideFinished);
    PopInputLock();
    SeqEndQuest(true, true);
}

void MumsPrideQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short /*slot*/, uint32_t /*word*/)
{
    // Only the first time the crown is added runs this script. Setting eGotCrown before queuing
    // blocks later adds, such as the crown being put back on a later start.
    if (item.GetName() != "Crown" || Bits().Has(eGotCrown))
        return;
    AbstractAdventureInventory* satchel = GetInventory();
    hvfw::Sequencer& script = GetGlobalSeq();
    PushInputLock(true);
    Bits().Set(eGotCrown);
    if (satchel != nullptr)
        SeqFunction([satchel] { satchel->SwitchToState(AbstractAdventureInventory::kVisible); });
    SeqPlacementSFX();
    SeqTamsraVO(m_VOs.crownInSatchel, nullptr, true);
    SeqNarratorVO(m_VOs.crownInSatchelNarrator, true);
    if (satchel != nullptr)
        SeqFunction([satchel] { satchel->HighlightAll(true); });
    SeqNarratorVO(m_VOs.satchelShown, true);
    if (satchel != nullptr)
        SeqFunction([satchel] { satchel->HighlightAll(false); });
    SeqNarratorVO(m_VOs.hintGiveCrown, true);
    if (satchel != nullptr) {
        // The crown's slot is looked up at queue time. Satchel input is unlocked only after the
        // last hint, so the crown cannot be dragged out during the lines before it.
        script.AppendItem(new InventorySlotHighlightSeqItem(satchel, satchel->FindByName("Crown"), true));
        SeqFunction([satchel] { satchel->LockInput(false); });
    }
    PopInputLock();
}

void MumsPrideQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops during a scene transition are ignored completely, including the base handler.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    // A crown counts as givable only when it has been taken and not yet given. Any other item, or
    // a crown already given, goes straight to the base.
    bool const crownToGive = item.GetName() == "Crown" && Bits().Has(eGotCrown) && !Bits().Has(eCrownGivenToMum);
    if (crownToGive) {
        if (MumBear* bear = dynamic_cast<MumBear*>(&character)) {
            // A busy sequencer makes the drop return without calling the base.
            if (IsAnySequencerBusy())
                return;
            GivingScript(item, *bear);
        } else {
            uint32_t const name = character.GetName();
            // Dropping the crown on the mouse, the bed, a prediction opener or a transition plays
            // the give-crown hint. Any other character gets only the base handling.
            if (name == kMumsMouse || name == kMumsBed || dynamic_cast<PredictionOpener*>(&character) != nullptr ||
                dynamic_cast<Transition*>(&character) != nullptr) {
                if (IsAnySequencerBusy())
                    return;
                SeqNarratorVO(m_VOs.hintGiveCrown, true);
            }
        }
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

// The crown is erased and eCrownGivenToMum is set at once, not in the queue, so a second drop of
// the crown during the script fails the crownToGive test.
void MumsPrideQuest::GivingScript(AdventureInventoryItem& item, MumBear& bear)
{
    AbstractAdventureInventory* satchel = GetInventory();
    AdventureScene* scene = GetScene();
    hvfw::Sequencer& script = GetGlobalSeq();
    AdventureQuest* self = this;
    PushInputLock(true);
    PlayItemCA();
    script.AppendItem(new BoolFuncSeqItem(kLockInventoryThunk, self, true));
    // The crown leaves the satchel now; the satchel deletes it when this drop's delivery ends.
    if (satchel != nullptr)
        satchel->Erase(satchel->Find(&item));
    Bits().Set(eCrownGivenToMum);

    SeqAgentCall(bear, "the MumBear", [](MumBear& b) { b.StopAnxious(); });
    SeqAgentCall(bear, "the MumBear", [](MumBear& b) { b.EnableCrown(true); });
    if (satchel != nullptr)
        SeqFunction([satchel] { satchel->HighlightAll(false); });
    SeqTamsraVO(m_VOs.crownGiven, &bear, true);
    script.AppendItem(new MumBearRelaxSeqItem(this, &bear, 0));
    SeqNarratorVO(m_VOs.crownGivenNarrator, true);

    // The stylus taps the satchel's top button (it rolls up), glides to the bottom one
    // and taps it (it unrolls).
    hv::TileAnimation* stylus = GetStylus();
    // The stylus demo needs the stylus, the satchel and the scene; without any one of them it is
    // left out, but the inventory unlock below is still queued.
    if (stylus != nullptr && satchel != nullptr && scene != nullptr) {
        uint32_t const seq = stylus->GetCurrentSequenceHash();
        int32_t const frame = stylus->GetCurrentFrame();
        hv::Vector3 const tip = stylus->GetPoint(kMumsTip, frame, seq);
        hv::Vector3 const origin = stylus->GetPoint(anim::kOrigin, frame, seq);
        // d is the offset from the stylus origin to its tip at the current frame. Placing the
        // origin at a button minus d puts the tip on the button. Example: tip (12,-30), origin
        // (0,0), top button (200,20) gives the stylus (188,50).
        hv::Vector2 const d(tip.x - origin.x, tip.y - origin.y);
        hv::Vector2 const top = satchel->GetTopButtonPosition();
        SetStylusToScreen(hv::Vector3(top.x - d.x, top.y - d.y, hv::Fixed()));
        // The tween starts from the stylus position read back after placement, not from the top
        // button.
        hv::Vector3 const at = stylus->GetPosition();
        hv::Vector2 const from(at.x, at.y);
        hv::Vector2 const bottom = satchel->GetBottomButtonPosition();
        // "Tap" is waited for: it must end rather than loop.
        stylus->SetLoop(false);
        SeqVisible(*stylus, true);
        SeqDelay(200);
        SeqAnim(*stylus, "Tap", false);
        SeqWaitAnim(*stylus);
        script.AppendItem(new HideInventorySeqItem(*satchel));
        // The tween moves the stylus to the bottom button, offset by d, over 1000 units of the
        // tween's time.
        script.AppendItem(new TweenVectorFunctionSeqItem<hv::Vector2>(
            boost::bind(&AdventureScene::SetStylusToScreenPosition, scene, boost::placeholders::_1), 1000, from,
            hv::Vector2(bottom.x - d.x, bottom.y - d.y), 0));
        SeqAnim(*stylus, "Tap", false);
        SeqWaitAnim(*stylus);
        script.AppendItem(new ShowInventorySeqItem(AbstractAdventureInventory::kVisible, satchel));
        SeqVisible(*stylus, false);
    }
    script.AppendItem(new BoolFuncSeqItem(kLockInventoryThunk, self, false));

    // Looping is off while Mum_Swipe plays and Mum_Idle is queued, then turned back on so the idle
    // repeats.
    if (hv::TileAnimation* anim = bear.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqMumBearVO(m_SFX.sfx[1], true);
        SeqAnim(*anim, "Mum_Swipe", false);
        SeqAnim(*anim, "Mum_Idle", true);
        SeqLoopAnim(*anim, true);
    }
    // The final line looks up the MumBear again by name instead of using the bear that was passed
    // in.
    SeqTamsraVO(m_VOs.crownGivenLast, GetAgentFromScene<AdventureCharacter>(kMumsBear), true);
    SeqMumBearVO(m_SFX.sfx[1], true);
    PopInputLock();
}

// The hint plays only for the crown and only when idle; the base handler runs for every item.
void MumsPrideQuest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    if (item.GetName() == "Crown" && !IsAnySequencerBusy())
        SeqNarratorVO(m_VOs.hintGiveCrown, true);
    AdventureQuest::DroppedItemOnFloor(item, point);
}

void MumsPrideQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void MumsPrideQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

// Only arena 0 is prepared here. Before the mouse is out, the adventure log is hidden. While it is
// out and the quest is not done, it is shown idle and made touchable. After the quest is done, its
// agent is disabled.
void MumsPrideQuest::OnTransitionToArena(int arena)
{
    if (arena == 0) {
        if (!Bits().Has(eMouseOut)) {
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->SetAdventureLogVisibility(false);
        } else if (!Bits().Has(eQuestDone)) {
            if (AdventureCharacter* mouse = Need<AdventureCharacter>("Mouse")) {
                mouse->DisableHighlighting();
                if (hv::TileAnimation* anim = mouse->GetTileAnimation()) {
                    anim->SetVisible(true);
                    anim->Play(hv::HashString("MouseIdle"), 0);
                }
                mouse->EnableHighlighting();
            }
        } else {
            EnableAgentFromScene(kMumsMouse, false);
        }
    }
    AdventureQuest::OnTransitionToArena(arena);
}

// Plays one hint for the first missing step, checked in quest order, and does nothing while a
// script runs.
void MumsPrideQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    if (!Bits().Has(eGotCrown)) {
        AdventureItem* crown = Need<AdventureItem>("Crown");
        // The crown animation brackets the narrator line with Crown_Highlight and Crown_Level;
        // without the crown, only the line plays.
        hv::TileAnimation* anim = crown != nullptr ? crown->GetTileAnimation() : nullptr;
        if (anim != nullptr)
            SeqAnim(*anim, "Crown_Highlight", true);
        SeqNarratorVO(m_VOs.hintTakeCrown, true);
        if (anim != nullptr)
            SeqAnim(*anim, "Crown_Level", true);
    } else if (!Bits().Has(eCrownGivenToMum)) {
        SeqNarratorVO(m_VOs.hintGiveCrown, true);
    } else if (!Bits().Has(eMouseOut)) {
        SeqNarratorVO(m_VOs.hintAfterCrown, true);
    } else if (!Bits().Has(eQuestDone)) {
        SeqNarratorVO(m_VOs.hintTapMouse, true);
    } else if (!QuestBits<Level1Quest>(GetParent()).Has(Level1Quest::eMumsPrideFinished)) {
        SeqTamsraVO(m_VOs.mouseTappedHeroine2, GetAgentFromScene<AdventureCharacter>(kMumsBear), true);
    } else {
        SeqNarratorVO(m_VOs.hintBetweenQuests, true);
    }
}

// This quest writes and reads nothing beyond what the base does.
void MumsPrideQuest::Save()
{
    AdventureQuest::Save();
}

void MumsPrideQuest::Load()
{
    AdventureQuest::Load();
}

// An existing button is only made visible again. Otherwise a new one is built at the centre of the
// virtual screen. Example: left 0, top 0, 320 by 240 gives (160,120).
void MumsPrideQuest::ShowPirlHintButton()
{
    if (m_pHintButton) {
        m_pHintButton->SetVisible(true);
        return;
    }
    AdventureScene* scene = GetScene();
    hv::Screen* screen = hv::ScreenManager::Get();
    if (scene == nullptr || screen == nullptr)
        return;
    hv::Rectangle r;
    screen->GetVirtualPixelMapping(r);
    int const w = (r.right - r.left).ToInt();
    int const h = (r.bottom - r.top).ToInt();
    hv::Vector2 const c(screen->GetVirtualPixelLeft() + hv::Fixed(w / 2), screen->GetVirtualPixelTop() + hv::Fixed(h / 2));
    boost::shared_ptr<hv::TileAnimData> data(new hv::TileAnimData("TarvexHintButton", false, false));
    // On a load failure nothing is stored, so the next call tries to load again.
    if (!data->IsLoaded()) {
        hv::AutomationPrintf("MumsPrideQuest: the art \"TarvexHintButton\" does not load\n");
        return;
    }
    // The data is kept in a member for as long as the animation that is built on it.
    m_pHintButtonData = data;
    m_pHintButton.reset(new hv::TileAnimation(m_pHintButtonData.get()));
    m_pHintButton->SetAnchor(anim::kOrigin);
    // The engine is remembered so that the button is later removed from the same engine it was
    // added to.
    m_pHintEngine = &scene->GetHUDAnimationEngine();
    m_pHintEngine->AddAnimation(m_pHintButton.get());
    m_pHintButton->SetPosition(c);
    m_pHintButton->SetVisible(true);
}

// The button is destroyed, not just hidden, so the next show builds it again. The animation is
// reset before the data it was built on.
void MumsPrideQuest::HidePirlHintButton()
{
    if (!m_pHintButton)
        return;
    if (m_pHintEngine != nullptr)
        m_pHintEngine->RemoveAnimation(m_pHintButton.get());
    m_pHintEngine = nullptr;
    m_pHintButton.reset();
    m_pHintButtonData.reset();
}

} // namespace game
