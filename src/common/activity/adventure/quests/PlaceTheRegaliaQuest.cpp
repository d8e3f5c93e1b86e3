/*
 * Runs the regalia story. The crown, rod and orb are picked up and laid on three pillows by the
 * altar. The bats blocking the snake room are chased off by the mother bear once their diagram is
 * passed. The cursed charms are fought in the archery game. Quest bits record each step, and the
 * pillow bits are reached by shifting from each item's pillow-0 bit. The arrangement that opens
 * the wall comes from RegaliaItems: a seeded shuffle of combination indexes, kept as the save's
 * list seed and position, and turned into one pillow per item by RequiredPillows. Misplaced items
 * return to the satchel; the right arrangement lifts the wall, ends this quest and queues the
 * start of the gate key quest.
 */
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"

#include <algorithm>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

PlaceTheRegaliaSFX::PlaceTheRegaliaSFX()
    : shortGrind("SFX_ShortGrind"),
      hoverLoop("SFX_CreepyHoverLoop"),
      multiBatsFlaps("SFX_MultiBatsFlaps"),
      bearAgrees("SFX_BearAgrees"),
      bearRoar("SFX_BearRoar"),
      batFlaps("SFX_BatFlaps"),
      loudClick("SFX_LoudClick"),
      longGrind("SFX_LongGrind"),
      stonewallLifts("SFX_StonewallLifts")
{
}

PlaceTheRegaliaSFX::~PlaceTheRegaliaSFX() {}

namespace {

// The art set used for every regalia item put back in the satchel.
char const kRgItems[] = "InventoryItems";
// The object and diagram numbers passed to SeqPTT for the bats.
constexpr uint32_t kRgBatObject = 16;
constexpr uint32_t kRgBatDiagram = 30;

// Compares the character's name hash with the hash of the given text.
bool RgIs(AdventureCharacter const& c, char const* name)
{
    return c.GetName() == hv::HashString(name);
}

// One regalia item's bits: "placed" and pillow 0 (pillows 1 and 2 follow).
struct RgItem {
    char const* name;
    PlaceTheRegaliaFlags placed;
    PlaceTheRegaliaFlags pillow0;
};
// The check's order: crown, rod, orb.
const RgItem kRgItemsChecked[] = {
    {"CrownGrumvald", PlaceTheRegaliaQuest::eRegaliaCrownPlaced, PlaceTheRegaliaQuest::eRegaliaCrownOnPillow0},
    {"Rod", PlaceTheRegaliaQuest::eRegaliaRodPlaced, PlaceTheRegaliaQuest::eRegaliaRodOnPillow0},
    {"Orb", PlaceTheRegaliaQuest::eRegaliaOrbPlaced, PlaceTheRegaliaQuest::eRegaliaOrbOnPillow0},
};
// An item's name matched by the first of these it contains.
const RgItem kRgItemsByName[] = {
    {"CrownGrumvald", PlaceTheRegaliaQuest::eRegaliaCrownPlaced, PlaceTheRegaliaQuest::eRegaliaCrownOnPillow0},
    {"Orb", PlaceTheRegaliaQuest::eRegaliaOrbPlaced, PlaceTheRegaliaQuest::eRegaliaOrbOnPillow0},
    {"Rod", PlaceTheRegaliaQuest::eRegaliaRodPlaced, PlaceTheRegaliaQuest::eRegaliaRodOnPillow0},
};

} // namespace

namespace RegaliaItems {

// Seeds the host generator, shuffles the indexes 0 to kCombinations-1, then reseeds the generator
// at random. The same seed therefore always gives the same order, without leaving the game's
// randomness fixed.
std::vector<int> Shuffled(uint32_t seed)
{
    hv::RandomExhaustiveList<int> list;
    for (int c = 0; c < kCombinations; ++c)
        list.Add(c);
    hv::GameHost::SetRandomSeed(seed);
    list.Shuffle();
    hv::GameHost::GenerateRandomSeed();
    return list.items;
}

// A position at or past the end maps to the first entry. For example, a position equal to
// kCombinations reads items[0].
int CombinationFor(uint32_t seed, uint32_t position)
{
    std::vector<int> const items = Shuffled(seed);
    uint32_t const p = std::min<uint32_t>(position, kCombinations);
    return items[p == kCombinations ? 0 : p];
}

// With no save data, combination 0 is used, which RequiredPillows maps to crown 0, rod 1, orb 2.
int GetCurrentCombination()
{
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return 0;
    return CombinationFor(static_cast<uint32_t>(save->Get(GameSaveData::kListSeed, kSaveList)),
                          static_cast<uint32_t>(save->Get(GameSaveData::kListPosition, kSaveList)));
}

// Starts from crown 0, rod 1, orb 2. Odd steps swap crown and orb, and even steps move every item
// one pillow on, mod 3, so the result is always a permutation. For example: c=1 gives crown 2, rod
// 1, orb 0; c=2 gives 0, 2, 1; c=3 gives 1, 2, 0.
void RequiredPillows(int c, int& crown, int& rod, int& orb)
{
    crown = 0;
    rod = 1;
    orb = 2;
    for (int step = 1; step <= c; ++step) {
        if (step % 2 == 1) {
            std::swap(crown, orb);
        } else {
            crown = (crown + 1) % 3;
            rod = (rod + 1) % 3;
            orb = (orb + 1) % 3;
        }
    }
}

// Advances the stored position by one. A position already at or past the end gets a fresh random
// seed stored and restarts, so position becomes 1 there. For example, a stored position of 2
// becomes 3.
void SetItemCombinationToNext()
{
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return;
    uint32_t const seed = static_cast<uint32_t>(save->Get(GameSaveData::kListSeed, kSaveList));
    uint32_t position = static_cast<uint32_t>(save->Get(GameSaveData::kListPosition, kSaveList));
    Shuffled(seed);
    if (position >= static_cast<uint32_t>(kCombinations)) {
        // A damaged position past the end counts as the end too.
        uint32_t const fresh = hv::GameHost::GenerateRandomSeed();
        save->Set(GameSaveData::kListSeed, kSaveList, fresh);
        Shuffled(fresh);
        position = 0;
    }
    save->Set(GameSaveData::kListPosition, kSaveList, position + 1);
}

} // namespace RegaliaItems

// m_hoverLoop is built from m_SFX.hoverLoop, so m_SFX must be declared before it, since members
// are built in declaration order.
PlaceTheRegaliaQuest::PlaceTheRegaliaQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_hoverLoop(m_SFX.hoverLoop, true)
{
}

PlaceTheRegaliaQuest::~PlaceTheRegaliaQuest() {}

void PlaceTheRegaliaQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    // The satchel is not saved: what was carried and not laid down comes back.
    if (Bits().Has(eRegaliaCrownTaken) && !Bits().Has(eRegaliaCrownPlaced))
        ManuallyAddItemToInventory("CrownGrumvald", kRgItems, -1);
    if (Bits().Has(eRegaliaOrbTaken) && !Bits().Has(eRegaliaOrbPlaced))
        ManuallyAddItemToInventory("Orb", kRgItems, -1);
    if (Bits().Has(eRegaliaRodTaken) && !Bits().Has(eRegaliaRodPlaced))
        ManuallyAddItemToInventory("Rod", kRgItems, -1);
}

void PlaceTheRegaliaQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void PlaceTheRegaliaQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void PlaceTheRegaliaQuest::OnItemDropped(AdventureInventoryItem&, hv::Vector2, uint32_t) {}
void PlaceTheRegaliaQuest::OnItemPickedUp(AdventureInventoryItem&, uint32_t) {}
void PlaceTheRegaliaQuest::OnInteractableRubbed(AdventureCharacter&) {}
void PlaceTheRegaliaQuest::OnInteractableRubFail(AdventureCharacter&) {}
void PlaceTheRegaliaQuest::OnMultiTap(AdventureCharacter&) {}
void PlaceTheRegaliaQuest::OnMultiTapFail(AdventureCharacter&, int) {}

void PlaceTheRegaliaQuest::Save()
{
    AdventureQuest::Save();
}

void PlaceTheRegaliaQuest::Load()
{
    AdventureQuest::Load();
}

void PlaceTheRegaliaQuest::CheckIfPickedUpAllRegalia()
{
    if (!Bits().Has(eRegaliaRodTaken | eRegaliaCrownTaken | eRegaliaOrbTaken))
        return;
    SeqTamsraVO(m_VOs.allTaken, nullptr, true);
    Bits().Set(eRegaliaAllTaken);
}

// Each regalia item's first arrival sets its taken bit, plays its line and checks whether all are
// carried. A repeat arrival, or any other item, adds no lines. Only the first matching entry is
// handled.
void PlaceTheRegaliaQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    PlayVOOnItemPickup(false);
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    std::string const name = item.GetName();
    PushInputLock(true);
    struct Pickup {
        char const* name;
        Bit bit;
        std::string const* line;
    };
    Pickup const pickups[] = {{"CrownGrumvald", eRegaliaCrownTaken, &m_VOs.crownTaken},
                              {"Rod", eRegaliaRodTaken, &m_VOs.rodTaken},
                              {"Orb", eRegaliaOrbTaken, &m_VOs.orbTaken}};
    for (Pickup const& p : pickups) {
        if (name != p.name || Bits().Has(p.bit))
            continue;
        Bits().Set(p.bit);
        SeqTamsraVO(*p.line, nullptr, true);
        CheckIfPickedUpAllRegalia();
        break;
    }
    PopInputLock();
}

// The base runs first. The first entry to area 6 sinks the pressure plate and sets
// eRegaliaPlateSunk.
void PlaceTheRegaliaQuest::OnTransitionToArena(int arena)
{
    AdventureQuest::OnTransitionToArena(arena);
    if (arena == 6 && !Bits().Has(eRegaliaPlateSunk)) {
        PushInputLock(true);
        SeqSfx(m_SFX.shortGrind, true, true);
        if (AdventureCharacter* plate = GetAgentFromScene<AdventureCharacter>(hv::HashString("PressurePlate"))) {
            if (hv::TileAnimation* anim = plate->GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "RaisedStoneSlab_Sink_CA", false);
            }
        }
        SeqTamsraVO(m_VOs.plateSinks, nullptr, true);
        Bits().Set(eRegaliaPlateSunk);
        PopInputLock();
        return;
    }
    // Area 7 is the altar room: its wall is not highlighted, the charms are fought there, and a
    // finished arrangement is resumed there.
    if (arena != 7)
        return;
    if (AdventureCharacter* wall = GetAgentFromScene<AdventureCharacter>(hv::HashString("FakeWall")))
        wall->DisableHighlighting();
    // Only after the plate has sunk, and only until archery is launched: the hover loop starts,
    // the charms wake, and the launched bit is set by the sequencer before the archery game
    // starts.
    if (!Bits().Has(eRegaliaArcheryLaunched) && Bits().Has(eRegaliaPlateSunk)) {
        // No unlock: the input stays locked until the scene leaves for the archery.
        PushInputLock(true);
        m_hoverLoop.SetLoop(true);
        m_hoverLoop.Play();
        if (AdventureCharacter* charms = GetAgentFromScene<AdventureCharacter>(hv::HashString("CursedCharms"))) {
            if (hv::TileAnimation* anim = charms->GetTileAnimation()) {
                SeqLoopAnim(*anim, false);
                SeqAnim(*anim, "CursedCharms", false);
                SeqLoopAnim(*anim, true);
                SeqAnim(*anim, "CursedCharmsIdle", true);
            }
            SeqTamsraVO(m_VOs.charmsWake, nullptr, true);
        }
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eRegaliaArcheryLaunched, true));
        SeqMiniGame(hv::HashString("CursedCharms"), eMiniGameArchery, kNoDiagramObject, 0);
    }
    if (Bits().Has(eRegaliaAllPlaced)) {
        // An ending cut short before the quest ended: it runs again, without a new check.
        PushInputLock(true);
        // The combination is advanced again before the ending reruns; the lock pushed above is
        // released by CompletionScript.
        RegaliaItems::SetItemCombinationToNext();
        CompletionScript();
    }
}

// Callers must push an input lock first, because this ends with PopInputLock. The solved bit is
// set at once, while the quest's end and the next quest's start are queued after the wall lifts.
void PlaceTheRegaliaQuest::CompletionScript()
{
    SeqSfx(m_SFX.loudClick, false, true);
    SeqSfx(m_SFX.stonewallLifts, true, true);
    if (AdventureCharacter* wall = GetAgentFromScene<AdventureCharacter>(hv::HashString("FakeWall"))) {
        if (hv::TileAnimation* anim = wall->GetTileAnimation()) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "StoneWall_Lifts", false);
        }
    }
    SeqTamsraVO(m_VOs.wallLifts, nullptr, true);
    Bits().Set(eRegaliaSolved);
    SeqEndQuest(true, true);
    SeqStartQuest(eQuestGetTheGate2Key, true);
    PopInputLock();
}

// Plays the bats swooping across the doorway. On the first try it queues the launched bit and the
// bats' diagram; later tries play the narrator's line instead. Either way the manager's
// handled-base-case flag is set.
void PlaceTheRegaliaQuest::BatsBlock(AdventureCharacter& doorway, bool launchDiagram)
{
    PushInputLock(true);
    SeqSfx(m_SFX.multiBatsFlaps, true, true);
    if (AdventureCharacter* bats = GetAgentFromScene<AdventureCharacter>(hv::HashString("BatsBlocking"))) {
        if (hv::TileAnimation* anim = bats->GetTileAnimation()) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "bats_Fly_blockDoorway", false);
        }
    }
    if (launchDiagram) {
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eRegaliaBatDiagramLaunched, true));
        SeqPTT(hv::HashString("BatsBlocking"), kRgBatObject, kRgBatDiagram);
        doorway.PlayTouchPositive();
    } else {
        doorway.PlayTouchPositive();
        SeqNarratorVO(m_VOs.batsBlock, true);
    }
    GetParent()->SetHandledBaseCase(true);
    PopInputLock();
}

// Each branch either returns or falls through to the base handler. Holds are ignored where a
// branch tests held, and lines play only when no sequencer is busy.
void PlaceTheRegaliaQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    bool const idle = !IsAnySequencerBusy();
    bool const isTransition = dynamic_cast<Transition*>(&character) != nullptr;
    if (RgIs(character, "MumBear")) {
        if (held)
            return;
        character.GoWalkTo(kWalkAnywhere);
    } else if (RgIs(character, "FakeWall")) {
        if (held || !idle)
            return;
        SeqTamsraVO(m_VOs.wallTapped, nullptr, true);
    } else if (RgIs(character, "Altar") || RgIs(character, "Pillow0") || RgIs(character, "Pillow1") ||
               RgIs(character, "Pillow2")) {
        if (held || !idle)
            return;
        PushInputLock(true);
        // The first altar or pillow tap marks the altar seen. Later taps hint until all three
        // items are carried, then play the carried line.
        if (!Bits().Has(eRegaliaAltarSeen)) {
            SeqTamsraVO(m_VOs.altarFirst, nullptr, true);
            Bits().Set(eRegaliaAltarSeen);
        } else if (!Bits().Has(eRegaliaAllTaken)) {
            SeqNarratorVO(m_VOs.hintNotAllCarried, true);
        } else {
            SeqTamsraVO(m_VOs.altarAllCarried, nullptr, true);
        }
        PopInputLock();
    } else if (isTransition && RgIs(character, "SnakeRoomEntrance")) {
        if (held || !idle)
            return;
        // The bats block only after the altar is seen and until the mother bear chases them; the
        // diagram launches only if it is not already launched.
        if (Bits().Has(eRegaliaAltarSeen) && !Bits().Has(eRegaliaBatsChased))
            BatsBlock(character, !Bits().Has(eRegaliaBatDiagramLaunched));
    } else if (isTransition && RgIs(character, "AltarRoomEntrance")) {
        // Before the plate sinks, the handled-base-case flag is set, so the entrance is not
        // handled as an ordinary transition.
        if (!Bits().Has(eRegaliaPlateSunk))
            GetParent()->SetHandledBaseCase(true);
    } else if (isTransition && RgIs(character, "TabletRoomEntrance")) {
        // This entrance gets no handling here, not even the base's.
        return;
    } else if (RgIs(character, "Bats")) {
        if (held)
            return;
        if (!Bits().Has(eRegaliaBatsChased) && Bits().Has(eRegaliaBatDiagramPassed) && idle)
            SeqNarratorVO(m_VOs.batsBlock, true);
    } else if (RgIs(character, "CrownGrumvald") || RgIs(character, "Rod") || RgIs(character, "Orb")) {
        // Before the altar is seen, a regalia item gives the not-yet line, and the base handler is
        // skipped.
        if (!Bits().Has(eRegaliaAltarSeen)) {
            if (held || !idle)
                return;
            SeqNotYetLine(*this);
            return;
        }
    }
    AdventureQuest::OnTouch(character, point, held);
}

void PlaceTheRegaliaQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    if (!RgIs(character, "MumBear")) {
        AdventureQuest::OnReachedCharacter(character, id);
        return;
    }
    if (IsAnySequencerBusy())
        return;
    // Until the diagram is passed, or after the bats are chased, the bear only swaps ordinary
    // lines with the heroine.
    if (!Bits().Has(eRegaliaBatDiagramPassed) || Bits().Has(eRegaliaBatsChased)) {
        PushInputLock(true);
        SeqTamsraVO(m_VOs.mumReached, &character, true);
        SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        PopInputLock();
        AdventureQuest::OnReachedCharacter(character, id);
        return;
    }
    // The chased bit is set before the roar and the bats' flight play, so a second arrival takes
    // the ordinary branch.
    Bits().Set(eRegaliaBatsChased);
    PushInputLock(true);
    hv::TileAnimation* bear = character.GetTileAnimation();
    SeqTamsraVO(m_VOs.askMum, &character, true);
    SeqMumBearVO(m_SFX.bearAgrees, true);
    if (bear != nullptr)
        SeqLoopAnim(*bear, false);
    SeqMumBearVO(m_SFX.bearRoar, true);
    if (bear != nullptr)
        SeqAnim(*bear, "Mum_Idle", true);
    if (AdventureCharacter* bats = GetAgentFromScene<AdventureCharacter>(hv::HashString("BatsFleeing"))) {
        if (hv::TileAnimation* anim = bats->GetTileAnimation()) {
            anim->SetVisible(true);
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Bats_Fly_Panic", true);
        }
        SeqSfx(m_SFX.batFlaps, false, true);
    }
    if (bear != nullptr)
        SeqLoopAnim(*bear, true);
    SeqTamsraVO(m_VOs.batsFled, &character, true);
    PopInputLock();
    AdventureQuest::OnReachedCharacter(character, id);
}

void PlaceTheRegaliaQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success,
                                                  uint32_t object, uint32_t extra, bool)
{
    // A lost archery game sends the heroine to area 5 and clears the launched bit, so the next
    // entry to area 7 starts archery again.
    if (game == eMiniGameArchery) {
        if (!success) {
            TransitionToArena(5, 3, hv::Vector2(0.0f, 0.0f));
            Bits().Clear(eRegaliaArcheryLaunched);
        } else {
            SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
            Bits().Set(eRegaliaCharmsBeaten);
        }
    } else if (game == eMiniGameDiagrams) {
        // Any diagram result other than a first success with the launch pending clears the
        // launched bit, so the next doorway tap launches the diagram again.
        if (success && Bits().Has(eRegaliaBatDiagramLaunched) && !Bits().Has(eRegaliaBatDiagramPassed)) {
            Bits().Set(eRegaliaBatDiagramPassed);
            if (AdventureCharacter* bats = GetAgentFromScene<AdventureCharacter>(hv::HashString("BatsBlocking"))) {
                if (hv::TileAnimation* anim = bats->GetTileAnimation()) {
                    SeqLoopAnim(*anim, false);
                    SeqAnim(*anim, "bats_Fly_blockDoorway", true);
                }
            }
            SeqTamsraVO(m_VOs.batDiagramPassed, nullptr, true);
        } else {
            Bits().Clear(eRegaliaBatDiagramLaunched);
        }
    }
    // The base handler always receives true for its last argument, whatever was reported.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

// Before the altar is seen, the line is the unseen hint. While the bats block after their diagram,
// it is their line. Until all items are carried, it is the not-carried hint; after that, the
// carried hint.
void PlaceTheRegaliaQuest::OnPressedHintButton()
{
    std::string const* line = &m_VOs.hintAllCarried;
    if (!Bits().Has(eRegaliaAltarSeen))
        line = &m_VOs.hintAltarUnseen;
    else if (Bits().Has(eRegaliaBatDiagramPassed) && !Bits().Has(eRegaliaBatsChased))
        line = &m_VOs.batsBlock;
    else if (!Bits().Has(eRegaliaAllTaken))
        line = &m_VOs.hintNotAllCarried;
    SeqNarratorVO(*line, true);
}

void PlaceTheRegaliaQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const name = item.GetName();
    // Only the three regalia items count, and only when dropped on Pillow0, Pillow1 or Pillow2. A
    // pillow already holding any item refuses the drop, and the item stays in the satchel.
    if (name != "CrownGrumvald" && name != "Orb" && name != "Rod")
        return;
    for (int k = 0; k < 3; ++k) {
        if (character.GetName() != NumberedHash("Pillow", k))
            continue;
        if (Bits().Has(PillowBit(eRegaliaCrownOnPillow0, k)) || Bits().Has(PillowBit(eRegaliaOrbOnPillow0, k)) ||
            Bits().Has(PillowBit(eRegaliaRodOnPillow0, k)))
            return;
        PlayItemCA();
        PlaceRegaliaItem(name, k);
        if (AbstractAdventureInventory* satchel = GetInventory()) {
            unsigned short const slot = satchel->FindByName(name);
            // FindByName's result is used only when it lies inside the list.
            if (slot < satchel->GetListSize())
                satchel->Erase(slot);
        }
        return;
    }
}

// For example, k=2 shifts the pillow-0 mask two places to reach pillow 2. Any k outside 0 to 2
// gives no bit.
PlaceTheRegaliaQuest::Bit PlaceTheRegaliaQuest::PillowBit(Bit first, int k)
{
    return k >= 0 && k < 3 ? Bit::FromMask(first.Mask() << k) : Bit::None();
}

// Level4Quest moves the item's art onto the pillow. The first name in kRgItemsByName that the
// item's name contains gets its pillow and placed bits. The count of placed items then picks one
// of three lines.
void PlaceTheRegaliaQuest::PlaceRegaliaItem(std::string item, int pillow)
{
    PushInputLock(true);
    if (Level4Quest* base = QuestAs<Level4Quest>(GetParent(), eQuestLevel4))
        base->PositionPlacedRegalia(item, pillow);
    for (RgItem const& r : kRgItemsByName) {
        if (item.find(r.name) == std::string::npos)
            continue;
        Bits().Set(PillowBit(r.pillow0, pillow));
        Bits().Set(r.placed);
        break;
    }
    int n = 0;
    for (RgItem const& r : kRgItemsChecked)
        n += Bits().Has(r.placed) ? 1 : 0;
    if (n == 1)
        SeqTamsraVO(m_VOs.onePlaced, nullptr, true);
    else if (n == 2)
        SeqTamsraVO(m_VOs.twoPlaced, nullptr, true);
    else if (n == 3)
        SeqTamsraVO(m_VOs.threePlaced, nullptr, true);
    CheckIfPlacedAllRegalia();
    PopInputLock();
}

// The required pillows come from the current combination. Each item off its required pillow has
// its art removal and its return to the satchel queued, and its placed and pillow bits cleared. If
// everything is then still placed, the combination advances and the wall opens; otherwise the
// wrong-arrangement line plays.
void PlaceTheRegaliaQuest::CheckIfPlacedAllRegalia()
{
    int required[3];
    RegaliaItems::RequiredPillows(RegaliaItems::GetCurrentCombination(), required[0], required[1], required[2]);
    if (!Bits().Has(eRegaliaAllPlaced))
        return;
    SeqSfx(m_SFX.longGrind, false, true);
    for (int i = 0; i < 3; ++i) {
        RgItem const& r = kRgItemsChecked[i];
        if (Bits().Has(PillowBit(r.pillow0, required[i])))
            continue;
        for (int k = 0; k < 3; ++k) {
            // A removal is queued for every pillow the item's bits mark; RemoveRegaliaItem runs
            // with that pillow index when the sequencer reaches it.
            if (Bits().Has(PillowBit(r.pillow0, k)))
                GetGlobalSeq().AppendItem(new hvfw::ClassFuncSeqItemWithParam<int>(
                    &hvfw::ClassFuncWithParam<PlaceTheRegaliaQuest, int, &PlaceTheRegaliaQuest::RemoveRegaliaItem>,
                    this, k));
        }
        SeqAddItemToInventory(r.name, kRgItems, 0);
        Bits().Clear(r.placed);
        for (int k = 0; k < 3; ++k)
            Bits().Clear(PillowBit(r.pillow0, k));
    }
    if (Bits().Has(eRegaliaAllPlaced)) {
        RegaliaItems::SetItemCombinationToNext();
        PushInputLock(true);
        CompletionScript();
    } else {
        SeqTamsraVO(m_VOs.wrongArrangement, nullptr, true);
    }
}

// Does nothing when no agent with the numbered pillow name exists.
void PlaceTheRegaliaQuest::RemoveRegaliaItem(int pillow)
{
    AdventureCharacter* found = GetAgentFromScene<AdventureCharacter>(NumberedHash("Pillow", pillow));
    if (found != nullptr)
        zone4::Hold(found->GetTileAnimation(), "Pillow");
}

} // namespace game
