/*
 * Runs the ring quest: the heroine meets the witch, reaches the tree, inspects the horsefly, wins
 * the flower diagram, drops the flower on the horsefly to catch it, and drops the horsefly on the
 * tree for the spider diagram. She then rubs the tree so the ring falls, and drops the ring on the
 * witch, which ends this quest and starts the garden quest. Progress lives in quest bits set at
 * the moment a step is chosen, while the Seq calls only queue lines and animations that play
 * later, usually bracketed by PushInputLock and PopInputLock. OnStart and OnTransitionToArena
 * rebuild from those bits what the scene and satchel should hold.
 */
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

namespace game {

namespace {

// Hashed agent names, compared against character.GetName() to route taps, drops and arrivals.
constexpr uint32_t kWitch = hv::HashString("Witch");
constexpr uint32_t kMumBear = hv::HashString("MumBear");
constexpr uint32_t kTree = hv::HashString("Quest2Tree");
constexpr uint32_t kHorsefly = hv::HashString("Horsefly");
constexpr uint32_t kCharms = hv::HashString("CursedCharms");
constexpr uint32_t kCurrentSequence = hv::TileAnimation::CurrentSequence;
// Object and diagram ids passed to SeqPTT; the object ids are matched again in
// OnReturnedFromMinigame to tell the spider result from the flower one.
constexpr uint32_t kSpiderObject = 15;
constexpr uint32_t kFlowerObject = 0;
constexpr uint32_t kSpiderDiagram = 10;
constexpr uint32_t kFlowerDiagram = 6;
constexpr int kHorseflyFact = 12;
char const kItems[] = "InventoryItems";

// The constructor takes the first two names for the streaming loops; the third is the spider's
// scoot sound.
char const* const kRingSFX[FindTheRingSFX::kCount] = {"SFX_HorseflyLoop", "SFX_CreepyHoverLoop", "SFX_SpiderScoot"};

// Reads a named point of the animation's current sequence and keeps only x and y, for placing
// items in the scene.
hv::Vector2 PointOf(hv::TileAnimation& anim, char const* point)
{
    hv::Vector3 const p = anim.GetPoint(hv::HashString(point), -1, kCurrentSequence);
    return hv::Vector2(p.x, p.y);
}

// Null-tolerant wrapper so it can be bound with boost::bind into a FunctionSeqItem that runs
// later, when the animation may be gone.
void SetLoop(hv::TileAnimation* anim, bool loop)
{
    if (anim != nullptr)
        anim->SetLoop(loop);
}

} // namespace

FindTheRingSFX::FindTheRingSFX() : names(kRingSFX, kRingSFX + kCount) {}

// Both loops are built from the shared name table, so these names and the SFX list cannot drift
// apart.
FindTheRingQuest::FindTheRingQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(14, id, manager), m_HorseflyLoop(kRingSFX[0], true), m_HoverLoop(kRingSFX[1], true)
{
}

FindTheRingQuest::~FindTheRingQuest() = default;

// The satchel is rebuilt from the bits: the flower while owned but the horsefly is not yet caught,
// then the horsefly until the spider diagram is done, otherwise the ring between pickup and
// hand-over. With the horsefly caught, the spider done and the ring picked up, only the ring comes
// back.
void FindTheRingQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    if (Bits().Has(kFlowerOwned) && !Bits().Has(kHorseflyCaught))
        ManuallyAddItemToInventory("Flower", kItems, -1);
    if (Bits().Has(kHorseflyCaught) && !Bits().Has(kSpiderDiagramDone))
        ManuallyAddItemToInventory("Horsefly", kItems, -1);
    else if (Bits().Has(kRingPickedUp) && !Bits().Has(kRingHandedOver))
        ManuallyAddItemToInventory("Ring", kItems, -1);
    // The cursed charms' scene began and no archery result came back: back where it began.
    if (Bits().Has(kArcheryPending))
        SeqTransitionToArena(2, 2);
}

// These overrides add nothing to the base's handling.
void FindTheRingQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void FindTheRingQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void FindTheRingQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void FindTheRingQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void FindTheRingQuest::Save()
{
    AdventureQuest::Save();
}

void FindTheRingQuest::Load()
{
    AdventureQuest::Load();
}

// The quest's own setup for the arena runs before the base's transition handling.
void FindTheRingQuest::OnTransitionToArena(int arena)
{
    if (arena == 0) {
        AdventureInteractable* tree = GetAgentFromScene<AdventureInteractable>(kTree);
        // Between falling and being picked up, the ring is created again under the tree on every
        // entry to arena 0, and the tree is put into its ring-gone idle.
        if (Bits().Has(kRingFallen) && !Bits().Has(kRingPickedUp)) {
            hv::TileAnimation* anim = tree != nullptr ? tree->GetTileAnimation() : nullptr;
            if (anim == nullptr) {
                hv::AutomationPrintf("FindTheRingQuest: no Quest2Tree to put the ring under\n");
            } else {
                anim->Play(hv::HashString("Ring_Gone_Idle"), 0);
                CreateItem("Ring", kItems, PointOf(*anim, "RingDropPoint"), 0);
            }
        }
    } else if (arena == 2) {
        // Reaching arena 2 after the tree arms the cursed charms scene for the next entry to arena
        // 3.
        if (Bits().Has(kTreeReached))
            Bits().Set(kHorseflyAreaVisited);
    } else if (arena == 3) {
        AdventureCharacter* charms = GetAgentFromScene<AdventureCharacter>(kCharms);
        // The scene plays only while the charms are unbroken and Has holds for the combined
        // visited and inspected bits; otherwise the charms are hidden.
        if (!Bits().Has(kCharmsBroken) && Bits().Has(kHorseflyAreaVisited | kHorseflyInspected)) {
            CursedCharmsScene(charms);
        } else if (charms != nullptr && charms->GetTileAnimation() != nullptr) {
            charms->GetTileAnimation()->SetVisible(false);
        }
    }
    AdventureQuest::OnTransitionToArena(arena);
}

void FindTheRingQuest::CursedCharmsScene(AdventureCharacter* charms)
{
    hv::TileAnimation* anim = charms != nullptr ? charms->GetTileAnimation() : nullptr;
    if (anim == nullptr)
        hv::AutomationPrintf("FindTheRingQuest: no CursedCharms to show; the archery goes on without them\n");
    // Clearing the visited bit stops the scene from replaying on the next arena 3 entry until
    // arena 2 is entered again.
    Bits().Clear(kHorseflyAreaVisited);
    if (anim != nullptr)
        anim->SetVisible(true);
    // The lock and the hover loop last until the scene leaves for the archery.
    PushInputLock(true);
    if (anim != nullptr)
        anim->SetLoop(false);
    SeqLoopStreamingSound(m_HoverLoop, true);
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "CursedCharms", false);
        SeqLoopAnim(*anim, true);
        SeqAnim(*anim, "CursedCharmsIdle", true);
    }
    SeqTamsraVO(m_VOs.charmsAppear, nullptr, true);
    SeqNarratorVO("KVNA0919c", true);
    // Set now, before the queued scene plays, so a restart before the archery result returns is
    // sent back to arena 2 by OnStart.
    Bits().Set(kArcheryPending);
    SeqMiniGame(kCharms, eMiniGameArchery, kNoDiagramObject, 0);
}

// Every branch ignores held touches and touches while any sequencer is busy. Touching the horsefly
// before the witch's task plays the not-yet line and returns without calling the base.
void FindTheRingQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    if (name == kWitch) {
        if (IsAnySequencerBusy() || held)
            return;
        // When Has holds for the combined task and ring bits, the witch opens the satchel with a
        // line instead of being walked to.
        if (Bits().Has(kWitchTask | kRingPickedUp)) {
            PushInputLock(true);
            SeqShowInventory();
            SeqNarratorVO("KVNA0346b", true);
            PopInputLock();
        } else {
            character.GoWalkTo(kWalkAnywhere);
        }
    } else if (name == kMumBear) {
        if (IsAnySequencerBusy() || held)
            return;
        PushInputLock(true);
        SeqTamsraVO(m_VOs.mumTapped, &character, true);
        SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        PopInputLock();
    } else if (name == kHorsefly) {
        if (IsAnySequencerBusy() || held)
            return;
        if (!Bits().Has(kWitchTask)) {
            SeqNotYetLine(*this);
            return;
        }
        TouchHorsefly(character);
    }
    AdventureQuest::OnTouch(character, point, held);
}

// Picks the first matching case. After the catch, the after-catch line plays; with the flower, the
// flower line plays; before the tree is reached or once inspected, a hint plays. Only the first
// inspection after reaching the tree, without the flower, runs the scene.
void FindTheRingQuest::TouchHorsefly(AdventureCharacter& horsefly)
{
    if (Bits().Has(kHorseflyCaught)) {
        SeqNarratorVO(m_VOs.afterCatch, true);
    } else if (Bits().Has(kFlowerOwned)) {
        if (!Bits().Has(kHorseflyInspected))
            Bits().Set(kHorseflyInspected);
        SeqNarratorVO(m_VOs.horseflyWithFlower, true);
    } else if (!Bits().Has(kTreeReached) || Bits().Has(kHorseflyInspected)) {
        OnPressedHintButton();
    } else {
        HorseflyScene(horsefly);
    }
}

void FindTheRingQuest::HorseflyScene(AdventureCharacter& horsefly)
{
    hv::TileAnimation* anim = horsefly.GetTileAnimation();
    PushInputLock(true);
    // Marked before the scene plays, so a later tap falls to the hint instead of replaying it.
    Bits().Set(kHorseflyInspected);
    TouchFactObject(kHorseflyFact);
    // The loop starts before the lift and stops only after the landing, covering the whole flight.
    SeqLoopStreamingSound(m_HorseflyLoop, true);
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "HorseFly_Lift", false);
        SeqAnim(*anim, "HorseFly_Action", true);
        SeqLoopAnim(*anim, true);
    }
    SeqTamsraVO(m_VOs.horseflyInspected, nullptr, true);
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "HorseFly_Land", false);
        SeqAnim(*anim, "HorseFly_Idle", true);
        SeqLoopAnim(*anim, true);
    }
    SeqLoopStreamingSound(m_HorseflyLoop, false);
    PopInputLock();
}

void FindTheRingQuest::OnRelease(AdventureCharacter& character, hv::Vector2 const&)
{
    // Only releases of the tree while nothing is playing are handled.
    if (character.GetName() != kTree || IsAnySequencerBusy())
        return;
    ReleaseTree(character);
}

void FindTheRingQuest::ReleaseTree(AdventureCharacter& tree)
{
    // Queued onto the tree's utility sequencer through SeqAgentCall, so the spider's climb plays
    // on the tree's own script.
    struct functor {
        // On the tree's own script: the spider climbs back and the ring is gone.
        static void SequenceSpiderAnimation(AdventureCharacter& tree)
        {
            hv::TileAnimation* anim = tree.GetTileAnimation();
            if (anim == nullptr)
                return;
            hvfw::Sequencer& seq = tree.GetUtilitySequencer();
            seq.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&SetLoop, anim, false), 0));
            seq.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, hv::HashString("Spider_Level_move"), 0, false));
            seq.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, hv::HashString("Ring_Gone_Idle"), 0, false));
            seq.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&SetLoop, anim, true), 0));
        }
    };

    uint32_t const held = tree.GetTimeHeld();
    // Held time splits taps from holds: under 500 ms is a tap, over 2000 ms a hold, and a release
    // at 1200 ms does nothing.
    if (held < 500) {
        // Tap ladder: walk to the tree once the task is given, then hint until the catch, then the
        // after-catch line, then the ring-in-tree hints, and once the ring has fallen the spider
        // prediction.
        if (!Bits().Has(kTreeReached) && Bits().Has(kWitchTask)) {
            tree.GoWalkTo(kWalkAnywhere);
        } else if (!Bits().Has(kHorseflyCaught)) {
            OnPressedHintButton();
        } else if (!Bits().Has(kSpiderDiagramDone)) {
            SeqNarratorVO(m_VOs.afterCatch, true);
        } else if (!Bits().Has(kRingFallen)) {
            PushInputLock(true);
            SeqNarratorVO(m_VOs.hintRingInTree1, true);
            SeqNarratorVO(m_VOs.hintRingInTree2, true);
            PopInputLock();
        } else {
            PushInputLock(true);
            SeqPrediction("Spider_Level", nullptr);
            SeqAgentCall(tree, "Quest2Tree", [](AdventureCharacter& t) { functor::SequenceSpiderAnimation(t); });
            PopInputLock();
        }
    } else if (held > 2000) {
        // A long hold only repeats the tree line before the spider diagram, or the ring hints
        // before the ring falls.
        if (!Bits().Has(kSpiderDiagramDone)) {
            SeqTamsraVO(m_VOs.treeReached, nullptr, true);
        } else if (!Bits().Has(kRingFallen)) {
            PushInputLock(true);
            SeqNarratorVO(m_VOs.hintRingInTree1, true);
            SeqNarratorVO(m_VOs.hintRingInTree2, true);
            PopInputLock();
        }
    }
}

void FindTheRingQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    uint32_t const name = character.GetName();
    if (name == kWitch) {
        // This id comes from the ring-on-witch drop, which walks the heroine over first so the
        // hand-over starts on arrival.
        if (id == kRingDroppedOnWitch) {
            HandOverRing(character);
        } else if (!Bits().Has(kWitchTask)) {
            PushInputLock(true);
            Bits().Set(kWitchTask);
            SeqTamsraVO(m_VOs.witchFirst1, &character, true);
            SeqWitchVO(m_VOs.witchFirst2, true);
            SeqTamsraVO(m_VOs.witchFirst3, &character, true);
            SeqWitchVO(m_VOs.witchFirst4, true);
            PopInputLock();
        } else if (!Bits().Has(kRingPickedUp)) {
            PushInputLock(true);
            SeqWitchVO(m_VOs.witchAgain1, true);
            SeqTamsraVO(m_VOs.witchAgain2, &character, true);
            SeqWitchVO(m_VOs.witchAgain3, true);
            PopInputLock();
        }
    } else if (name == kTree && !Bits().Has(kTreeReached) && Bits().Has(kWitchTask)) {
        Bits().Set(kTreeReached);
        SeqTamsraVO(m_VOs.treeReached, nullptr, true);
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

void FindTheRingQuest::HandOverRing(AdventureCharacter&)
{
    PushInputLock(true);
    PlayItemCA();
    Bits().Set(kRingHandedOver);
    // The ring leaves the satchel at once, while the witch's line is still queued.
    if (AbstractAdventureInventory* satchel = GetInventory())
        satchel->Erase(satchel->FindByName("Ring"));
    SeqWitchVO(m_VOs.witchGetsRing, true);
    // One more lock, released by the garden quest's opening: input stays locked through
    // the pop-up and that opening. Pushed before this scene's own unlock, so that no
    // frame between the two scripts takes a tap.
    if (TheMagicGardenQuest* garden = QuestAs<TheMagicGardenQuest>(GetParent(), eQuestTheMagicGarden))
        garden->PushInputLock(true);
    else
        hv::AutomationPrintf("FindTheRingQuest: no quest %u to hand the lock to\n",
                             static_cast<unsigned>(eQuestTheMagicGarden));
    PopInputLock();
    // The quest is ended before the garden quest is started.
    GetParent()->EndQuest(GetID(), true, true);
    GetParent()->StartQuest(eQuestTheMagicGarden, true);
}

void FindTheRingQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops during a scene transition are ignored entirely, without calling the base.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const itemName = item.GetName();
    uint32_t const name = character.GetName();
    if (itemName == "Flower" && name == kHorsefly) {
        PushInputLock(false);
        PlayItemCA();
        // The heroine walks to the horsefly first; the bound function runs after that walk in the
        // same queue. It finds the flower by serial, since its slot can change meanwhile.
        GetGlobalSeq().AppendItem(new GoPickUpSeqItem(GetTamsra(), &character));
        SeqFunction(boost::bind(&FindTheRingQuestFunctions::HandleDroppedOnHorsefly, static_cast<AdventureQuest*>(this),
                                item.GetSerial()));
        PopInputLock();
    } else if (itemName == "Horsefly" && name == kTree) {
        hv::TileAnimation* anim = character.GetTileAnimation();
        PushInputLock(true);
        PlayItemCA();
        SeqSfx(m_SFX[2], true, true);
        if (anim != nullptr) {
            anim->SetLoop(false);
            SeqAnim(*anim, "Spider_Moves_to_Bug", false);
        }
        // The horsefly is taken at once and the pending bit set before the diagram is queued.
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->Erase(satchel->Find(&item));
        Bits().Set(kSpiderDiagramPending);
        SeqPTT(character.GetName(), kSpiderObject, kSpiderDiagram);
        PopInputLock();
    } else if (itemName == "Ring" && name == kWitch) {
        // Only a walk here; the hand-over happens in OnReachedCharacter when the id comes back.
        character.GoWalkTo(kRingDroppedOnWitch);
    }
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

// Erases the first slot whose item has the flower's serial; if none matches, nothing is removed,
// but the catch still proceeds.
void FindTheRingQuestFunctions::HandleDroppedOnHorsefly(AdventureQuest* quest, uint32_t flowerSerial)
{
    if (AbstractAdventureInventory* satchel = AdventureQuest::GetInventory()) {
        for (unsigned short slot = 0; slot < satchel->GetListSize(); ++slot) {
            InventoryItem* held = satchel->at(slot);
            if (held != nullptr && held->GetSerial() == flowerSerial) {
                satchel->Erase(slot);
                break;
            }
        }
    }
    // The ring's own bit: no other quest has it.
    if (FindTheRingQuest* ring = dynamic_cast<FindTheRingQuest*>(quest))
        ring->Bits().Set(FindTheRingQuest::kHorseflyCaught);
    // The free horsefly is hidden and replaced by a carried horsefly item.
    quest->EnableAgentFromScene("Horsefly", false);
    quest->ManuallyAddItemToInventory("Horsefly", kItems, -1);
}

void FindTheRingQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    std::string const name = item.GetName();
    if (name == "Ring") {
        Bits().Set(kRingPickedUp);
    } else if (name == "Flower" && !Bits().Has(kFlowerOwned)) {
        Bits().Set(kFlowerDiagramPending);
        SeqPTT(hv::HashString("Quest2Flower"), kFlowerObject, kFlowerDiagram);
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

void FindTheRingQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    // A rub counts only after the spider diagram and before the ring falls; the bit is set at
    // once, so a second rub is ignored.
    if (character.GetName() != kTree || !Bits().Has(kSpiderDiagramDone) || Bits().Has(kRingFallen))
        return;
    hv::TileAnimation* anim = character.GetTileAnimation();
    PushInputLock(true);
    Bits().Set(kRingFallen);
    if (anim != nullptr)
        SeqLoopAnim(*anim, false);
    // Highlighting is off while the drop plays and comes back after the ring is created.
    SeqAgentCall(character, "Quest2Tree", [](AdventureCharacter& t) { t.DisableHighlighting(); });
    SeqSfx("SFX_RingFalls", true, true);
    if (anim != nullptr) {
        // Where the ring lands is read before the drop plays.
        hv::Vector2 const drop = PointOf(*anim, "RingDropPoint");
        SeqAnim(*anim, "Ring_Drop", false);
        SeqWaitAnim(*anim);
        SeqCreateItem(kItems, "Ring", drop, 0);
        SeqAnim(*anim, "Ring_Gone_Idle", false);
        SeqLoopAnim(*anim, true);
    } else {
        // Without an animation, the ring is created at the tree's own position.
        hv::AutomationPrintf("FindTheRingQuest: Quest2Tree has no animation to drop the ring from\n");
        hv::Vector3 const at = character.GetPosition();
        SeqCreateItem(kItems, "Ring", hv::Vector2(at.x, at.y), 0);
    }
    SeqAgentCall(character, "Quest2Tree", [](AdventureCharacter& t) { t.EnableHighlighting(); });
    PopInputLock();
}

void FindTheRingQuest::OnInteractableRubFail(AdventureCharacter&) {}

void FindTheRingQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                              uint32_t extra, bool)
{
    // Pending bits are cleared whatever the result. A lost archery sends the heroine from arena 3
    // back to arena 2; a win marks the charms broken, so arena 3 hides them afterwards.
    if (game == eMiniGameArchery) {
        Bits().Clear(kArcheryPending);
        if (success)
            Bits().Set(kCharmsBroken);
        else
            TransitionToArena(3, 2);
    } else if (game == eMiniGameDiagrams && object == kSpiderObject) {
        Bits().Clear(kSpiderDiagramPending);
        if (success) {
            Bits().Set(kSpiderDiagramDone);
            SeqTamsraVO(m_VOs.spiderDone, nullptr, true);
        }
    } else if (game == eMiniGameDiagrams && object == kFlowerObject) {
        Bits().Clear(kFlowerDiagramPending);
        if (success)
            Bits().Set(kFlowerOwned);
    }
    // The base always gets true for the last argument, whatever clearRecord held.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

// The first missing bit picks the line. With the task, the tree, the inspection and the flower but
// no catch, the line is hintCatchHorsefly. Before the ring falls, two lines play.
void FindTheRingQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    std::string const* line = nullptr;
    std::string const* second = nullptr;
    if (!Bits().Has(kWitchTask))
        line = &m_VOs.hintMeetWitch;
    else if (!Bits().Has(kTreeReached))
        line = &m_VOs.hintGoToTree;
    else if (!Bits().Has(kHorseflyInspected))
        line = Bits().Has(kFlowerOwned) ? &m_VOs.hintCatchHorsefly : &m_VOs.hintInspectHorsefly;
    else if (!Bits().Has(kFlowerOwned))
        line = &m_VOs.hintFindFlower;
    else if (!Bits().Has(kHorseflyCaught))
        line = &m_VOs.hintCatchHorsefly;
    else if (!Bits().Has(kSpiderDiagramDone))
        line = &m_VOs.hintSpiderDiagram;
    else if (!Bits().Has(kRingFallen)) {
        line = &m_VOs.hintRingInTree1;
        second = &m_VOs.hintRingInTree2;
    } else if (!Bits().Has(kRingPickedUp))
        line = &m_VOs.hintRingFallen;
    else
        line = &m_VOs.hintTakeRingToWitch;
    SeqNarratorVO(*line, true);
    if (second != nullptr)
        SeqNarratorVO(*second, true);
}

} // namespace game
