// The castle's first story: from the worried mother bear to the triplets' room.
#include "src/common/activity/adventure/quests/GetToTheTripletsQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/Watch.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"

namespace game {

namespace {

// kTrMeat and kTrMeatItem name the same meat, once as the scene agent on the table and once as the
// satchel item.
constexpr uint32_t kTrMumBear = hv::HashString("MumBear");
constexpr uint32_t kTrMoat = hv::HashString("Moat");
constexpr uint32_t kTrDrawbridge = hv::HashString("Drawbridge");
constexpr uint32_t kTrBush = hv::HashString("MumBearBush");
constexpr uint32_t kTrLibraryDoor = hv::HashString("LibraryDoor");
constexpr uint32_t kTrTripletsDoor = hv::HashString("TripletsDoor");
constexpr uint32_t kTrTrophyDoor = hv::HashString("TrophyDoor");
constexpr uint32_t kTrDog = hv::HashString("Dog");
constexpr uint32_t kTrTable = hv::HashString("Table");
constexpr uint32_t kTrMeat = hv::HashString("Dinner_Meat");
constexpr uint32_t kTrDirtpile = hv::HashString("Dirtpile");
constexpr uint32_t kTrFlagstone = hv::HashString("Flagstone");
constexpr uint32_t kTrHotspot = hv::HashString("Hotspot0");
char const* const kTrMeatItem = "Dinner_Meat";
char const* const kTrKeyItem = "TripletsKey";
char const* const kTrItemArt = "InventoryItems";
// The dog's labelled diagram: its object and the journal diagram it completes.
const uint32_t kTrDogObject = 25;
const uint32_t kTrDogDiagram = 39;
// The fact recorded through TouchFactObject the first time the dog is really tapped.
const int kTrDogFact = 32;

// Asked when the script reaches the take: the meat may have gone with its area by then.
bool MeatLeftOfHeroine(hv::Watch<AdventureCharacter> const& meat)
{
    // The sequencer evaluates this when it reaches the take, not when the take is queued, so it
    // reads the positions as they are then. The Watch lets it tell that the meat agent has gone.
    AdventureWalker* heroine = AdventureQuest::GetTamsra();
    AdventureCharacter* now = meat.Get();
    if (meat.IsGone())
        hv::AutomationPrintf(
            "GetToTheTripletsQuest: the meat has gone with its area; her take is the one for meat on her right\n");
    // With no meat or no heroine, it answers false, the same answer as for meat on her right.
    if (now == nullptr || heroine == nullptr)
        return false;
    // Only the x axis counts. Meat at x 100 with the heroine at x 300 is to her left.
    return now->GetPosition().x < heroine->GetPosition().x;
}

} // namespace

GetToTheTripletsSFX::GetToTheTripletsSFX()
    : MumConcern("SFX_MumConcern"), MumBush("SFX_MumBush"), BushRustling("SFX_BushRustling"),
      DoorRattle("SFX_DoorRattle"), DogBark("SFX_DogBark"), DogsBreakfast("SFX_DogsBreakfastLoop"),
      KeyClicks("SFX_KeyClicks"), DoorKnock("SFX_DoorKnock")
{
}

GetToTheTripletsSFX::~GetToTheTripletsSFX() = default;

GetToTheTripletsQuest::GetToTheTripletsQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(12, id, manager)
{
}

GetToTheTripletsQuest::~GetToTheTripletsQuest() = default;

void GetToTheTripletsQuest::OnStart(bool fresh)
{
    // Only a fresh start plays the arrival exchange with the mother bear. The input lock brackets
    // the queued lines.
    if (fresh) {
        AdventureCharacter* bear = GetAgentFromScene<AdventureCharacter>(kTrMumBear);
        PushInputLock(true);
        SeqTamsraVO(m_VOs.arrival1, bear, true);
        SeqMumBearVO(m_Sfx.MumConcern, true);
        SeqTamsraVO(m_VOs.arrival2, bear, true);
        SeqHintTutorial();
        PopInputLock();
    }
    // The satchel comes back before a pending diagram result is replayed, so a key won
    // there is added once, by the return.
    if (Bits().Has(kMeatTaken) && !Bits().Has(kMeatGiven))
        ManuallyAddItemToInventory(kTrMeatItem, kTrItemArt, -1);
    // Like the meat above, which is put back while taken but not yet given, the key is put back
    // while it is won but the door is still locked.
    if (Bits().Has(kHasKey) && !Bits().Has(kDoorUnlocked))
        ManuallyAddItemToInventory(kTrKeyItem, kTrItemArt, -1);
    AdventureQuest::OnStart(fresh);
}

void GetToTheTripletsQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void GetToTheTripletsQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void GetToTheTripletsQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    // A held touch or a busy sequencer makes most branches below return without even the base
    // touch. Invisible meat is the one case that is checked before idleness.
    bool const idle = !held && !IsAnySequencerBusy();
    if (name == kTrMumBear) {
        if (!idle)
            return;
        // Until the bear hides, each tap repeats the worried exchange with a random answer from
        // her. After that, only the base touch runs.
        if (!Bits().Has(kBearHidden)) {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.mumWorried, nullptr, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrMoat) {
        if (!idle)
            return;
        // The moat line depends only on whether the bear has hidden yet.
        SeqTamsraVO(Bits().Has(kBearHidden) ? m_VOs.moatAfterBush : m_VOs.moatBeforeBush, nullptr, true);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrDrawbridge) {
        if (!idle)
            return;
        SeqTamsraVO(m_VOs.drawbridge, nullptr, true);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrBush) {
        if (!idle)
            return;
        // Later taps on the bush repeat an exchange and leave the bear hidden.
        if (Bits().Has(kBearHidden)) {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.bushAgain, nullptr, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
            AdventureQuest::OnTouch(character, point, held);
            return;
        }
        PushInputLock(true);
        // The bit is set at once, before the queued scene plays, so the moat line and the hint
        // ladder already treat the bear as hidden.
        Bits().Set(kBearHidden);
        SeqTamsraVO(m_VOs.bushHide, nullptr, true);
        SeqMumBearVO(m_Sfx.MumBush, true);
        if (AdventureCharacter* bear = GetAgentFromScene<AdventureCharacter>(kTrMumBear)) {
            if (hv::TileAnimation* anim = bear->GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "Mum_Walk", true);
            }
        } else {
            hv::AutomationPrintf("GetToTheTripletsQuest: no MumBear to walk into the bush\n");
        }
        // The bear is disabled between a fade out and a fade in of 500 each, so she vanishes while
        // the screen is dark.
        SeqFade(false, 500);
        SeqDisableAgentFromScene(kTrMumBear);
        SeqFade(true, 500);
        if (hv::TileAnimation* bush = character.GetTileAnimation())
            SeqAnim(*bush, "BushRustle_CA", true);
        SeqTamsraVO(m_VOs.bushHidden, nullptr, true);
        PopInputLock();
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    // Doors are Transition agents. The library door never gets the base touch, so here it only
    // rattles and cannot be passed.
    if (dynamic_cast<Transition*>(&character) != nullptr) {
        if (name == kTrLibraryDoor) {
            if (!idle)
                return;
            PushInputLock(true);
            SeqSfx(m_Sfx.DoorRattle, false, true);
            SeqTamsraVO(m_VOs.libraryLocked, nullptr, true);
            PopInputLock();
            return;
        }
        if (name == kTrTripletsDoor) {
            // The triplets door skips the base touch here, and TouchTripletsDoor decides whether
            // it gets one.
            if (idle)
                TouchTripletsDoor(character, point);
            return;
        }
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrDog) {
        if (!idle)
            return;
        TouchDog(character);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrTable) {
        if (!idle)
            return;
        // The table's touch area covers the meat. A tap inside the meat's Hotspot0 rectangle on
        // its current frame is dropped here and left to the meat agent.
        AdventureCharacter* meat = GetAgentFromScene<AdventureCharacter>(kTrMeat);
        hv::TileAnimation* art = meat != nullptr ? meat->GetTileAnimation() : nullptr;
        if (art != nullptr) {
            hv::Rectangle const r = art->GetRect(kTrHotspot, art->GetCurrentFrame(), hv::TileAnimation::CurrentSequence);
            // A tap on the meat lying on the table is the meat's, not the table's.
            if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
                return;
        }
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    if (name == kTrMeat) {
        hv::TileAnimation* art = character.GetTileAnimation();
        // Meat that isn't visible takes the base touch even while held or busy.
        if (art != nullptr && !art->m_bVisible) {
            AdventureQuest::OnTouch(character, point, held);
            return;
        }
        if (!idle)
            return;
        // The meat may be taken only once the dog fact is known. Before that, a tap gets the
        // not-yet line and no base touch.
        if (Bits().Has(kDogFact)) {
            AdventureQuest::OnTouch(character, point, held);
            return;
        }
        character.PlayTouchPositive();
        SeqNotYetLine(*this);
        return;
    }
    AdventureQuest::OnTouch(character, point, held);
}

void GetToTheTripletsQuest::TouchTripletsDoor(AdventureCharacter& door, hv::Vector2 const& point)
{
    // This is a ladder on the quest bits. Each tap plays the line for the first step not yet done:
    // first try, key, unlock, knock, open door.
    if (!Bits().Has(kDoorTried)) {
        door.PlayTouchPositive();
        // The first try opens the dog's ladder in TouchDog and moves the hint button past the door
        // step.
        Bits().Set(kDoorTried);
        SeqSfx(m_Sfx.DoorRattle, false, true);
        SeqTamsraVO(m_VOs.doorLocked, nullptr, true);
    } else if (!Bits().Has(kHasKey)) {
        door.PlayTouchPositive();
        SeqSfx(m_Sfx.DoorRattle, false, true);
        SeqTamsraVO(m_VOs.doorLocked, nullptr, true);
    } else if (!Bits().Has(kDoorUnlocked)) {
        door.PlayTouchPositive();
        SeqNarratorVO(m_VOs.doorNeedsKey, true);
    } else if (!Bits().Has(kToldToKnock)) {
        door.PlayTouchPositive();
        PushInputLock(true);
        // Knocking only counts after this bit is set, and the hint button can also set it.
        Bits().Set(kToldToKnock);
        SeqTamsraVO(m_VOs.doorUnlocked, nullptr, true);
        SeqNarratorVO(m_VOs.knock, true);
        PopInputLock();
    } else if (!Bits().Has(kDoorOpen)) {
        // Counts toward the knock instead of sending the heroine through.
        door.AdventureCharacter::OnTouch(point);
        // The plain touch also aims the heroine at the door, whose reach would take her
        // through before the knock.
        if (AdventureScene* scene = GetScene())
            if (scene->GetWalkTarget() == &door)
                scene->SetWalkTarget(nullptr, kWalkAnywhere);
        // The base touch is not called in this branch, so the touch is flagged as handled on the
        // manager.
        if (AdventureQuestManager* manager = GetParent())
            manager->SetHandledBaseCase(true);
    } else {
        // Once open, the door behaves as a plain transition, with held passed as false.
        AdventureQuest::OnTouch(door, point, false);
    }
}

void GetToTheTripletsQuest::TouchDog(AdventureCharacter& dog)
{
    // Before the triplets door has been tried, the dog only gives the not-yet line.
    if (!Bits().Has(kDoorTried)) {
        SeqNotYetLine(*this);
        return;
    }
    hv::TileAnimation* anim = dog.GetTileAnimation();
    if (!Bits().Has(kDogFact)) {
        PushInputLock(true);
        // The bit is set before the dance is queued, so the fact is recorded and the dance plays
        // only once. The next tap moves on to the meat step.
        Bits().Set(kDogFact);
        TouchFactObject(kTrDogFact);
        SeqSfx(m_Sfx.DogBark, true, true);
        if (anim != nullptr) {
            anim->SetLoop(false);
            SeqAnim(*anim, "DogDance_CA", false);
        }
        SeqTamsraVO(m_VOs.dogDanced, nullptr, true);
        PopInputLock();
        return;
    }
    // While the meat has not been given, the tap plays whatever the hint button would.
    if (!Bits().Has(kMeatGiven)) {
        OnPressedHintButton();
        return;
    }
    // With the key already held, a tap does nothing quest-specific.
    if (!Bits().Has(kHasKey)) {
        // This marks the diagram as launched from the dog, which OnReturnedFromMinigame requires
        // before it awards the key. The key item is queued before the diagram is launched with the
        // dog's object and diagram numbers.
        Bits().Set(kDiagramPending);
        if (anim != nullptr)
            SeqAnim(*anim, "Dog_eat_NoKey_Loop_CA", true);
        SeqAddItemToInventoryWithoutGotIt(kTrKeyItem, kTrItemArt, 0);
        SeqPTT(dog.GetName(), kTrDogObject, kTrDogDiagram);
    }
}

void GetToTheTripletsQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // During a scene transition a drop is ignored entirely, base handling included.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const what = item.GetName();
    uint32_t const on = character.GetName();
    // A busy sequencer skips only the quest's own reaction. The base drop still runs below.
    bool const busy = IsAnySequencerBusy();
    if (what == kTrMeatItem && on == kTrDog) {
        if (!busy) {
            PlayItemCA();
            PushInputLock(true);
            // The meat is marked given and erased from the satchel at once. The eating animation
            // then ends on the loop that still shows the key, the same loop area 5 restores on a
            // later visit.
            Bits().Set(kMeatGiven);
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->EraseItem(item);
            SeqSfx(m_Sfx.DogsBreakfast, true, true);
            if (hv::TileAnimation* anim = character.GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "Dog_eat_Start", false);
                SeqAnim(*anim, "Dog_eat_Key_Loop_CA", true);
                SeqLoopAnim(*anim, true);
            }
            SeqTamsraVO(m_VOs.dogEats, nullptr, true);
            PopInputLock();
        }
    } else if (what == kTrKeyItem && on == kTrTripletsDoor) {
        if (!busy) {
            PushInputLock(true);
            PlayItemCA();
            SeqSfx(m_Sfx.KeyClicks, false, true);
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->EraseItem(item);
            // The unlock plays only the clicks. The unlocked line comes on the next door tap,
            // which also enables knocking.
            Bits().Set(kDoorUnlocked);
            PopInputLock();
        }
    } else if (what == kTrKeyItem && (on == kTrTrophyDoor || on == kTrLibraryDoor)) {
        if (!busy) {
            PushInputLock(true);
            // Each wrong door gets its own first line, followed by the shared second one.
            SeqNarratorVO(on == kTrTrophyDoor ? m_VOs.trophyWrongKey : m_VOs.libraryWrongKey, true);
            SeqNarratorVO(m_VOs.wrongDoorB, true);
            PopInputLock();
        }
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void GetToTheTripletsQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void GetToTheTripletsQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void GetToTheTripletsQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    // Any route into the satchel counts as taking the meat, not only the reach in
    // OnReachedCharacter.
    if (item.GetName() == kTrMeatItem && !Bits().Has(kMeatTaken))
        Bits().Set(kMeatTaken);
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

void GetToTheTripletsQuest::OnTransitionToArena(int area)
{
    AdventureQuest::OnTransitionToArena(area);
    // The next quest is started before this one is ended. Without a manager, neither happens.
    if (area == 0) {
        // The room behind the triplets' door: the next story takes over from here.
        if (AdventureQuestManager* manager = GetParent()) {
            manager->StartQuest(eQuestOpenTheTrophyRoom, true);
            manager->EndQuest(GetID(), true, true);
        }
        return;
    }
    if (area != 5)
        return;
    // Area 5 is rebuilt on each visit. The dirt pile and flagstone are switched off if present,
    // and the dog is restored to match the bits.
    if (GetAgentFromScene<AdventureCharacter>(kTrDirtpile) != nullptr)
        DisableAgentFromScene(kTrDirtpile);
    if (GetAgentFromScene<AdventureCharacter>(kTrFlagstone) != nullptr)
        DisableAgentFromScene(kTrFlagstone);
    if (!Bits().Has(kMeatGiven))
        return;
    AdventureCharacter* dog = GetAgentFromScene<AdventureCharacter>(kTrDog);
    hv::TileAnimation* anim = dog != nullptr ? dog->GetTileAnimation() : nullptr;
    if (anim == nullptr) {
        hv::AutomationPrintf("GetToTheTripletsQuest: no Dog to feed in area 5\n");
        return;
    }
    // With the key won, the dog eats on the empty loop and can no longer be highlighted or tapped.
    // With the meat given but no key, it keeps the loop that shows the key.
    if (Bits().Has(kHasKey)) {
        anim->Play(hv::HashString("Dog_eat_NoKey_Loop_CA"), 0);
        dog->DisableHighlighting();
        dog->DisableInteraction();
    } else {
        anim->Play(hv::HashString("Dog_eat_Key_Loop_CA"), 0);
    }
}

void GetToTheTripletsQuest::OnPressedHintButton()
{
    // Nothing is offered while a sequence plays. Otherwise the first unmet step, in quest order,
    // picks the line; with the bear hidden and the door tried but no dog fact, the line queued for
    // the dog-fact step plays.
    if (IsAnySequencerBusy())
        return;
    if (!Bits().Has(kBearHidden))
        SeqNarratorVO(m_VOs.hintBush, true);
    else if (!Bits().Has(kGateCrossed))
        SeqTamsraVO(m_VOs.moatAfterBush, nullptr, true);
    else if (!Bits().Has(kDoorTried))
        SeqNarratorVO(m_VOs.hintDoor, true);
    else if (!Bits().Has(kDogFact))
        SeqNarratorVO("KVNA0959c", true);
    else if (!Bits().Has(kMeatTaken))
        SeqNarratorVO(m_VOs.hintMeat, true);
    else if (!Bits().Has(kMeatGiven))
        SeqNarratorVO(m_VOs.hintFeed, true);
    else if (!Bits().Has(kHasKey))
        SeqTamsraVO(m_VOs.dogEats, nullptr, true);
    else if (!Bits().Has(kDoorUnlocked)) {
        // With the key in hand but the door still locked, the satchel is shown alongside the hint.
        SeqShowInventory();
        SeqNarratorVO(m_VOs.hintKey, true);
    } else if (!Bits().Has(kDoorOpen)) {
        SeqNarratorVO(m_VOs.knock, true);
        // This hint also enables knocking, as the door's own step does. Once the door is open, no
        // hint is given.
        Bits().Set(kToldToKnock);
    }
}

void GetToTheTripletsQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    AdventureQuest::OnInteractableRubbed(character);
}

void GetToTheTripletsQuest::OnMultiTap(AdventureCharacter& character)
{
    // Only the triplets door reacts to a multi-tap, and only between being told to knock and
    // opening.
    if (!Bits().Has(kToldToKnock) || Bits().Has(kDoorOpen) || character.GetName() != kTrTripletsDoor)
        return;
    character.DisableMultiTapSound();
    PushInputLock(true);
    // The bit is set before the knocks are queued, so further multi-taps and the door's touch
    // ladder treat the door as open at once.
    Bits().Set(kDoorOpen);
    for (int i = 0; i < 4; ++i)
        SeqSfx(m_Sfx.DoorKnock, false, true);
    SeqTamsraVO(m_VOs.knocked, nullptr, true);
    if (hv::TileAnimation* anim = character.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqSfx("SFX_DoorOpens", true, true);
        SeqAnim(*anim, "TripletsDoor_CA", false);
        SeqWaitAnim(*anim);
    }
    SeqTamsraVO(m_VOs.doorOpen, nullptr, true);
    PopInputLock();
}

void GetToTheTripletsQuest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // A failed multi-tap gets the default feedback only in that same window and only while idle.
    if (Bits().Has(kDoorOpen) || !Bits().Has(kToldToKnock) || character.GetName() != kTrTripletsDoor ||
        IsAnySequencerBusy())
        return;
    SeqDefaultMultiTapFail();
}

void GetToTheTripletsQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    if (character.GetName() != kTrMeat) {
        AdventureQuest::OnReachedCharacter(character, id);
        return;
    }
    // The meat is taken only after the dog fact and only when idle. Otherwise the reach does
    // nothing, not even the base.
    if (!Bits().Has(kDogFact) || IsAnySequencerBusy())
        return;
    AdventureWalker* heroine = GetTamsra();
    PushInputLock(true);
    if (heroine != nullptr) {
        // The sequencer decides which take animation plays when it reaches this item, by asking
        // MeatLeftOfHeroine.
        GetGlobalSeq().AppendItem(new hvfw::ConditionallySequenceSeqItem(
            boost::bind(&MeatLeftOfHeroine, hv::Watch<AdventureCharacter>(&character)),
            new PlaySpecialAnimationSeqItem(heroine, "TamsraTake", hv::HashString("TakeMid3")),
            new PlaySpecialAnimationSeqItem(heroine, "TamsraTake", hv::HashString("TakeMid1")), 0));
    }
    GetGlobalSeq().AppendItem(
        new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::DisableAgentFromScene, this, kTrMeat), 0));
    SeqAddItemToInventory(kTrMeatItem, kTrItemArt, 0);
    // The meat agent is disabled and the item added before this bit is set, all as queued steps.
    // OnItemAddedToInventory may already have set the bit by the time this runs.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kMeatTaken, true));
    PopInputLock();
}

void GetToTheTripletsQuest::OnReturnedFromMinigame(uint32_t, MiniGameID game, bool success, uint32_t object, uint32_t,
                                                   bool)
{
    // Only a return from the dog's labelled diagram is handled here.
    if (game != eMiniGameDiagrams || object != kTrDogObject)
        return;
    // The key is given at most once. kKeyRewarded guards against a repeated successful return, and
    // kDiagramPending must have been set by the dog tap.
    if (success && Bits().Has(kDiagramPending) && !Bits().Has(kKeyRewarded)) {
        Bits().Set(kHasKey);
        Bits().Set(kKeyRewarded);
        ManuallyAddItemToInventory(kTrKeyItem, kTrItemArt, -1);
        SeqTamsraVO(m_VOs.keyWon, nullptr, true);
    }
    // This is cleared on every matching return, success or not, so after a failure the dog must be
    // tapped again to relaunch the diagram.
    Bits().Clear(kDiagramPending);
}

void GetToTheTripletsQuest::Save()
{
    AdventureQuest::Save();
}

void GetToTheTripletsQuest::Load()
{
    AdventureQuest::Load();
}

} // namespace game
