/*
 * Runs the sewing-kit quest as a chain of steps recorded in Bits(): area reached, wisp trail over,
 * task set, hole inspected, archery, clover diagram, clover held and given, rabbit diagram, kit
 * obtained. Touch, drop and activity handlers queue scripted lines and set "pending" bits.
 * OnReturnedFromMinigame turns each pending bit into a "won" bit. OnStart, after the base start,
 * turns won bits into satchel items and voice lines, and sets a matching "done" bit so each runs
 * once. A private sequencer plays the opening wisp reveal; it advances only until the task is set
 * and is emptied on area changes once area 1 has been reached. The hint button speaks the line for
 * the first unmet step.
 */
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"

#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

namespace game {

namespace {

// Hashes compared against character.GetName() in the touch, reach and drop handlers, and against
// the activity name on return.
constexpr uint32_t kGtkWitch = hv::HashString("Witch");
constexpr uint32_t kGtkMumBear = hv::HashString("MumBear");
constexpr uint32_t kGtkHole = hv::HashString("Hole");
constexpr uint32_t kGtkClover = hv::HashString("Clover");
constexpr uint32_t kGtkLeaveZone = hv::HashString("LeaveZone");
constexpr uint32_t kGtkStream = hv::HashString("Stream");
constexpr uint32_t kGtkAlcove = hv::HashString("CloverAlcove");
// Object and diagram ids passed in pairs to SeqPTT, for the clover and for the hole.
constexpr uint32_t kGtkCloverObject = 9;
constexpr uint32_t kGtkRabbitObject = 14;
constexpr uint32_t kGtkCloverDiagram = 17;
constexpr uint32_t kGtkRabbitDiagram = 18;
constexpr int kGtkCloverFact = 20;
// Area index in which tapping MumBear queues lines; in any other area only the base touch runs.
constexpr int kGtkMumArea = 7;
// List name passed to every inventory add in this quest.
char const kGtkItems[] = "InventoryItems";

// The wisps of the current area, in the order the arena holds them.
std::vector<Wisp*> CurrentAreaWisps()
{
    std::vector<Wisp*> wisps;
    AdventureScene* scene = AdventureQuest::GetScene();
    // A missing scene or arena yields an empty list, so callers loop zero times.
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    if (arena == nullptr)
        return wisps;
    // The IsA check comes before the static_cast, so only real wisps are cast.
    for (hv::Agent* agent : arena->GetAgents())
        if (agent != nullptr && agent->IsA(Wisp::typeInfo))
            wisps.push_back(static_cast<Wisp*>(agent));
    return wisps;
}

// FindByName returns a slot index, and any index at or past GetListSize() means not found; a
// missing satchel also counts as not holding.
bool SatchelHolds(char const* name)
{
    AbstractAdventureInventory* satchel = AdventureQuest::GetInventory();
    return satchel != nullptr && satchel->FindByName(name) < satchel->GetListSize();
}

} // namespace

// Only the first wisp in arena order is set appearing, and the rest idle; OnStart hides that first
// wisp's animation just before queuing this item.
void SeqQuest2WispsAppearSeqItem::Initialize()
{
    bool first = true;
    for (Wisp* wisp : CurrentAreaWisps()) {
        wisp->SetState(first ? Wisp::kAppearing : Wisp::kIdle);
        first = false;
    }
}

GetThatKitBackSFX::GetThatKitBackSFX()
    : wispRub("SFX_WispRub"), hoverLoop("SFX_CreepyHoverLoop"), rabbitHole("SFX_RabbitHole")
{
}

GetThatKitBackSFX::~GetThatKitBackSFX() {}

GetThatKitBackQuest::GetThatKitBackQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(14, id, manager), m_HoverLoop("SFX_CreepyHoverLoop", true)
{
}

GetThatKitBackQuest::~GetThatKitBackQuest() {}

void GetThatKitBackQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void GetThatKitBackQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void GetThatKitBackQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void GetThatKitBackQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void GetThatKitBackQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

void GetThatKitBackQuest::Save()
{
    AdventureQuest::Save();
}

void GetThatKitBackQuest::Load()
{
    AdventureQuest::Load();
}

// ---- start

void GetThatKitBackQuest::QueueStartAndEnd()
{
    // Starts the next quest before ending this one. OnStart calls this at most once per start.
    SeqStartQuest(eQuestTheWitchesWishes, true);
    SeqEndQuest(true, true);
}

void GetThatKitBackQuest::OnStart(bool fresh)
{
    // Replays a pending activity result first, so it counts on this very start.
    AdventureQuest::OnStart(fresh);
    // Runs only until area 1 has been reached. The private sequencer waits 1000 ms before the
    // wisps appear, while the global script delays, hides MumBear, then delays 2000 ms before the
    // line.
    if (!Bits().Has(kAreaReached)) {
        std::vector<Wisp*> const wisps = CurrentAreaWisps();
        // An area without wisps has none to hide.
        if (!wisps.empty() && wisps.front()->GetTileAnimation() != nullptr)
            wisps.front()->GetTileAnimation()->SetVisible(false);
        PushInputLock(true);
        m_PrivateSeq.AppendItem(new hvfw::WaitSeqItem(1000));
        SeqDelay(1000);
        EnableAgentFromScene(kGtkMumBear, false);
        m_PrivateSeq.AppendItem(new SeqQuest2WispsAppearSeqItem());
        SeqDelay(2000);
        SeqTamsraVO(m_VOs.wispsAppear, nullptr, true);
        PopInputLock();
    }
    // The win bit comes from the activity's return. kArcheryAcknowledged then unlocks the clover
    // touch and stops archery relaunching in area 3.
    if (Bits().Has(kArcheryWon) && !Bits().Has(kArcheryAcknowledged)) {
        SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
        Bits().Set(kArcheryAcknowledged);
    }
    // Adds the clover won in the diagram exactly once; kCloverHeld records that it was given.
    if (Bits().Has(kCloverDiagramWon) && !Bits().Has(kCloverHeld)) {
        PushInputLock(true);
        ManuallyAddItemToInventory("Clover", kGtkItems, -1);
        Bits().Set(kCloverHeld);
        PopInputLock();
    }
    // Set when this start first obtains the kit, so the kKitObtained block below does not queue
    // the start-and-end a second time for the bit just set.
    bool ending = false;
    if (Bits().Has(kRabbitDiagramWon) && !Bits().Has(kKitObtained)) {
        ending = true;
        PushInputLock(true);
        ManuallyAddItemToInventory("SewingKit", kGtkItems, -1);
        SeqTamsraVO(m_VOs.kitObtained, nullptr, true);
        Bits().Set(kKitObtained);
        if (AdventureInteractable* hole = GetAgentFromScene<AdventureInteractable>(kGtkHole)) {
            hole->DisableHighlighting();
            hole->DisableInteraction();
        }
        QueueStartAndEnd();
        PopInputLock();
    }
    // Restores the clover if it was held, not yet given and is no longer in the satchel.
    if (Bits().Has(kCloverHeld) && !Bits().Has(kCloverGiven) && !SatchelHolds("Clover")) {
        PushInputLock(true);
        ManuallyAddItemToInventory("Clover", kGtkItems, -1);
        PopInputLock();
    }
    // The kit was obtained on an earlier start but the quest has not ended, so the ending is
    // queued again and a missing kit is put back.
    if (Bits().Has(kKitObtained)) {
        if (!ending) {
            PushInputLock(true);
            QueueStartAndEnd();
            PopInputLock();
        }
        if (!SatchelHolds("SewingKit"))
            ManuallyAddItemToInventory("SewingKit", kGtkItems, -1);
    }
}

void GetThatKitBackQuest::OnUpdate(uint32_t dt)
{
    // The private sequence is frozen once the witch sets the task, even if items remain in it.
    if (!Bits().Has(kTaskSet))
        m_PrivateSeq.Update(dt);
    AdventureQuest::OnUpdate(dt);
}

// ---- areas

void GetThatKitBackQuest::OnTransitionToArena(int arena)
{
    // The bit is read before this transition sets it. So the first entry into area 1 keeps the
    // opening sequence, and every later transition empties it.
    if (Bits().Has(kAreaReached))
        m_PrivateSeq.Empty();
    AdventureQuest::OnTransitionToArena(arena);
    if (arena == 1)
        Bits().Set(kAreaReached);
    // Each entry to area 3 after the hole is inspected relaunches the archery until a win is
    // acknowledged. A loss sends her back out (see OnReturnedFromMinigame), so re-entering starts
    // it again.
    if (arena == 3 && Bits().Has(kHoleInspected) && !Bits().Has(kArcheryAcknowledged)) {
        // Neither the lock nor the loop is released here: leaving for the activity ends both.
        if (AdventureScene* scene = GetScene())
            scene->LockInput();
        StartLoopingStreamingSound(&m_HoverLoop);
        SeqTamsraVO(m_VOs.archeryStarts, nullptr, true);
        SeqMiniGame(kGtkAlcove, eMiniGameArchery, kNoDiagramObject, 0);
        Bits().Set(kArcheryPending);
    }
}

// ---- touches

void GetThatKitBackQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // Every handled branch except LeaveZone falls through to the base touch; LeaveZone returns
    // before it.
    uint32_t const name = character.GetName();
    AdventureScene* scene = GetScene();
    if (name == kGtkMumBear) {
        if (scene != nullptr && scene->GetCurrentArenaIndex() == kGtkMumArea) {
            if (held || IsAnySequencerBusy())
                return;
            PushInputLock(true);
            SeqTamsraVO(m_VOs.mumTapped, nullptr, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
    } else if (name == kGtkWitch) {
        if (held)
            return;
        // Before the task, she walks to the witch and OnReachedCharacter plays the task talk on
        // arrival. Afterwards the witch gives a hint, except between inspection and holding the
        // clover, when she has her own line.
        if (!Bits().Has(kTaskSet))
            character.GoWalkTo(kWalkAnywhere);
        else if (!Bits().Has(kHoleInspected))
            OnPressedHintButton();
        else if (!Bits().Has(kCloverHeld))
            SeqWitchVO(m_VOs.witchBeforeClover, true);
        else
            OnPressedHintButton();
    } else if (name == kGtkHole) {
        if (held)
            return;
        // kHoleInspected is set by a sequencer item, so it turns on only when the global script
        // reaches it after the line, not at the tap.
        if (!Bits().Has(kHoleInspected) && Bits().Has(kTaskSet)) {
            PushInputLock(true);
            SeqPrediction("Hole", nullptr);
            SeqTamsraVO(m_VOs.holeInspected, nullptr, true);
            GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kHoleInspected, true));
            PopInputLock();
        } else if (!Bits().Has(kRabbitDiagramWon) && Bits().Has(kCloverGiven)) {
            SeqAddItemToInventoryWithoutGotIt("SewingKit", kGtkItems, 0);
            SeqPTT(name, kGtkRabbitObject, kGtkRabbitDiagram);
            Bits().Set(kRabbitDiagramPending);
        } else if (Bits().Has(kHoleInspected) && !Bits().Has(kArcheryAcknowledged)) {
            OnPressedHintButton();
        } else if (Bits().Has(kCloverHeld) && !Bits().Has(kCloverGiven)) {
            OnPressedHintButton();
        }
    } else if (name == kGtkClover) {
        if (held)
            return;
        // The clover diagram can start only after the archery win is acknowledged and before it is
        // won. Once the clover is held, a tap opens its fact instead.
        if (!Bits().Has(kCloverDiagramWon) && Bits().Has(kArcheryAcknowledged)) {
            PushInputLock(true);
            SeqAddItemToInventoryWithoutGotIt("Clover", kGtkItems, 0);
            SeqPTT(name, kGtkCloverObject, kGtkCloverDiagram);
            Bits().Set(kCloverDiagramPending);
            PopInputLock();
        } else if (Bits().Has(kCloverHeld)) {
            TouchFactObject(kGtkCloverFact);
        }
    } else if (name == kGtkLeaveZone) {
        return;
    } else if (name == kGtkStream) {
        if (held || IsAnySequencerBusy())
            return;
        SeqPrediction("Stream", character.GetTileAnimation());
    }
    AdventureQuest::OnTouch(character, point, held);
}

void GetThatKitBackQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    // Setting kTaskSet here also stops the private sequencer in OnUpdate. kTrailOver is set in the
    // same call so the hints skip the wisp step.
    if (character.GetName() == kGtkWitch && !Bits().Has(kTaskSet)) {
        PushInputLock(true);
        SeqWitchVO(m_VOs.witchTalk1, true);
        SeqTamsraVO(m_VOs.witchTalk2, &character, true);
        SeqWitchVO(m_VOs.witchTalk3, true);
        SeqTamsraVO(m_VOs.witchTalk4, &character, true);
        Bits().Set(kTrailOver | kTaskSet);
        PopInputLock();
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

void GetThatKitBackQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    // Drops during an area transition are ignored entirely, including the base handler.
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    // The clover is erased from its slot at once. A failed FindByName returns an index at or past
    // the list size, so nothing is erased.
    if (item.GetName() == "Clover" && character.GetName() == kGtkHole) {
        PushInputLock(true);
        PlayItemCA();
        if (AbstractAdventureInventory* satchel = GetInventory()) {
            unsigned short const slot = satchel->FindByName("Clover");
            if (slot < satchel->GetListSize())
                satchel->Erase(slot);
        }
        SeqSfx(m_SFX.rabbitHole, true, true);
        if (hv::TileAnimation* anim = character.GetTileAnimation()) {
            anim->SetLoop(false);
            SeqAnim(*anim, "Rabbit_RabbitHole", false);
        }
        SeqTamsraVO(m_VOs.cloverOnHole, nullptr, true);
        Bits().Set(kCloverGiven);
        PopInputLock();
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

// ---- activities and hints

void GetThatKitBackQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                                 uint32_t extra, bool)
{
    // Each branch acts only if its own pending bit is set, so a return that does not match changes
    // no bits. The pending bit is cleared on a loss too, so the activity can be started again.
    if (game == eMiniGameDiagrams && nameHash == kGtkClover && Bits().Has(kCloverDiagramPending)) {
        Bits().Clear(kCloverDiagramPending);
        if (success)
            Bits().Set(kCloverDiagramWon);
    } else if (game == eMiniGameDiagrams && nameHash == kGtkHole && Bits().Has(kRabbitDiagramPending)) {
        Bits().Clear(kRabbitDiagramPending);
        if (success)
            Bits().Set(kRabbitDiagramWon);
    } else if (game == eMiniGameArchery && nameHash == kGtkAlcove && Bits().Has(kArcheryPending)) {
        Bits().Clear(kArcheryPending);
        if (success)
            Bits().Set(kArcheryWon);
        else
            TransitionToArena(2, 1);
    }
    // The base is always told to clear the record, whatever clearRecord was passed.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

void GetThatKitBackQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    // A trail counts as over when every wisp in the area is invisible or vanishing. An area with
    // no wisps passes trivially, so the bit is set.
    if (!Bits().Has(kTrailOver)) {
        bool trailOver = true;
        for (Wisp* wisp : CurrentAreaWisps()) {
            uint32_t const state = wisp->GetState();
            if (state != Wisp::kInvisible && state != Wisp::kVanishing)
                trailOver = false;
        }
        if (trailOver)
            Bits().Set(kTrailOver);
    }
    // Steps are checked in quest order; when all are met, hintDone is spoken.
    std::string const* line = &m_VOs.hintDone;
    if (!Bits().Has(kAreaReached) || !Bits().Has(kTrailOver))
        line = &m_VOs.hintWisps;
    else if (!Bits().Has(kTaskSet))
        line = &m_VOs.hintWitch;
    else if (!Bits().Has(kHoleInspected))
        line = &m_VOs.hintHole;
    else if (!Bits().Has(kCloverHeld))
        line = &m_VOs.hintClover;
    else if (!Bits().Has(kCloverGiven))
        line = &m_VOs.hintCloverToHole;
    else if (!Bits().Has(kKitObtained))
        line = &m_VOs.hintKit;
    SeqNarratorVO(*line, true);
}

} // namespace game
