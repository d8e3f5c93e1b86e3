/*
 * Runs zone 2's base quest. Each area is dressed on entry from the bits of WispHuntQuest,
 * FindTheRingQuest and TheMagicGardenQuest. Touches and gestures are answered from the scenery
 * table and from fixed agent names, and the rest is left to the base class. Warp picks a random
 * area and sets m_bWarping; the next OnTransitionToArena reads and clears it to play the arrival
 * lines. m_iLastWarpDestination keeps two warps in a row from landing in the same area. Entering
 * area 5 once the garden ride is won queues the closing scene, which ends the garden quest.
 */
#include "src/common/activity/adventure/quests/Level2Quest.h"

#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/FindTheRingQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"

namespace game {

namespace {

// The zone index passed to SeqShootTarget by Shoot.
int const kZone2Index = 1;

// The zone's journal facts and labelled diagrams, by agent name.
struct SceneryRow {
    // Hashed on every lookup by TouchScenery and OnTouch, so a renamed agent silently stops
    // matching its row.
    char const* agent;
    // TouchFactObject gets this number when it is 0 or more. At -1 the row's object and diagram go
    // to SeqPTT instead.
    int fact;        // -1: a diagram
    // Used only when fact is -1; fact rows leave it and diagram at 0.
    uint32_t object;
    uint32_t diagram;
};
// Scanned front to back, so the first row whose name matches wins. Touching "Potato" (fact -1)
// gives SeqPTT(name, 3, 7); touching "Frog" gives TouchFactObject(9).
SceneryRow const kZone2Scenery[] = {
    {"BirchTree", 8, 0, 0},    {"Mushroom", 11, 0, 0},    {"Birdegg", 15, 0, 0},
    {"Frog", 9, 0, 0},         {"Seedling", 14, 0, 0},    {"Rabbit", 10, 0, 0},
    {"Butterfly", 13, 0, 0},   {"Potato", -1, 3, 7},      {"Fern", -1, 4, 8},
    {"MushroomPTT", -1, 10, 9}, {"Woodpecker", -1, 17, 11}, {"ButterflyPTT", -1, 28, 12},
    {"RabbitHole", -1, 33, 13}, {"TreePTT", -1, 34, 14},
};

// Hashed once at start-up and compared against GetName() in OnTouch, Warp and the gesture
// handlers.
uint32_t const kL2Warp = hv::HashString("Warp");
uint32_t const kL2Flower = hv::HashString("Quest2Flower");
uint32_t const kL2Shootable = hv::HashString("Shootable");
uint32_t const kL2Horsefly = hv::HashString("Horsefly");
uint32_t const kL2RubbyBush = hv::HashString("RubbyBush");
uint32_t const kL2TreeWalnut = hv::HashString("TreeWalnut");
// The rustle sequence; OnInteractableRubbed reads it to tell that a rustle is already showing.
uint32_t const kL2BushCA = hv::HashString("Bush_CA");

// The story quests whose bits dress the zone.
typedef FindTheRingQuest Ring;
typedef TheMagicGardenQuest Garden;

} // namespace

// Only teleport is played in this file, by Warp.
Level2SFX::Level2SFX() : arrowReleased("SFX_ArrowReleased"), arrowHit("SFX_ArrowHit"), teleport("SFX_Teleport") {}

Level2SFX::~Level2SFX() = default;

// -1 means no warp has happened yet, so the first Warp skips its repeat check.
Level2Quest::Level2Quest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_SFX(), m_iLastWarpDestination(-1), m_bWarping(false)
{
}

Level2Quest::~Level2Quest() = default;

void Level2Quest::OnStart(bool fresh) { AdventureQuest::OnStart(fresh); }
void Level2Quest::OnUpdate(uint32_t dt) { AdventureQuest::OnUpdate(dt); }
void Level2Quest::OnExit(bool completed, bool popup) { AdventureQuest::OnExit(completed, popup); }
void Level2Quest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}
void Level2Quest::Save() { AdventureQuest::Save(); }
void Level2Quest::Load() { AdventureQuest::Load(); }
void Level2Quest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&) {}
void Level2Quest::OnItemAddedToInventory(AdventureInventoryItem&, unsigned short, uint32_t) {}
void Level2Quest::OnReachedCharacter(AdventureCharacter&, uint32_t) {}

// Marks the touch as handled on the manager, so the base case does not also answer it. With no
// manager it does nothing.
void Level2Quest::ClaimTouch()
{
    if (GetParent() != nullptr)
        GetParent()->SetHandledBaseCase(true);
}

// Queues a random "not yet" narrator line from TamsraVOs.
void Level2Quest::NotYetLine() { SeqNarratorVO(TamsraVOs::GetRandomNotYetVO(), true); }

// ---- helpers

int Level2Quest::IsAPlantSpot(AdventureCharacter& character)
{
    // Tries PlantSpot 0 to kPlantSpots-1 in order and returns the first number whose hash matches
    // the agent's name.
    for (int k = 0; k < kPlantSpots; ++k)
        if (character.GetName() == NumberedHash("PlantSpot", k))
            return k;
    return -1;
}

int Level2Quest::IsAStoneCircleRock(AdventureCharacter& character)
{
    // Matches only numbers 2 to 6; any other numbered stone gives -1.
    for (int k = kFirstStone; k <= kLastStone; ++k)
        if (character.GetName() == NumberedHash("Stone0", k))
            return k;
    return -1;
}

// Only the current area's wisps change, and quest wisps are left alone. With no scene or area this
// does nothing.
void Level2Quest::EnableBreadCrumbWisps(bool on)
{
    AdventureScene* scene = GetScene();
    hvfw::Arena* area = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    if (area == nullptr)
        return;
    std::vector<Wisp*> wisps;
    area->GetAgentsByType(wisps);
    for (Wisp* wisp : wisps)
        if (!wisp->IsForQuest())
            wisp->SetState(on ? Wisp::kIdle : Wisp::kInvisible);
}

// Works on the global arena, not the current one. Before the witch calls the wisps, bread-crumb
// wisps are idle and quest wisps hidden; afterwards it is the reverse. A collected quest wisp
// stays hidden either way, and with no WispHuntQuest none counts as collected.
void Level2Quest::LoadQuest1Wisps()
{
    AdventureScene* scene = GetScene();
    hvfw::Arena* global = scene != nullptr ? scene->GetGlobalArena() : nullptr;
    if (global == nullptr)
        return;
    WispHuntQuest* hunt = QuestAs<WispHuntQuest>(GetParent(), eQuestWispHunt);
    bool const called = QuestBits<WispHuntQuest>(GetParent()).Has(WispHuntQuest::kWispsCalled);
    std::vector<Wisp*> wisps;
    global->GetAgentsByType(wisps);
    for (Wisp* wisp : wisps) {
        if (!wisp->IsForQuest()) {
            wisp->SetState(called ? Wisp::kInvisible : Wisp::kIdle);
            continue;
        }
        bool const collected = hunt != nullptr && hunt->GetWispCollected(static_cast<int32_t>(wisp->GetIndex()));
        wisp->SetState(!collected && called ? Wisp::kIdle : Wisp::kInvisible);
    }
}

void Level2Quest::EnableWeeds(bool on)
{
    // Weeds 0 to 4; a missing weed is skipped. Only collision changes.
    for (int i = 0; i < kWeeds; ++i)
        if (hv::Character* weed = GetAgentFromScene<hv::Character>(NumberedHash("Weed", i)))
            weed->SetCollidable(on);
}

void Level2Quest::DisableStoneCircleRocksHighlighting()
{
    for (int k = kFirstStone; k <= kLastStone; ++k)
        if (AdventureCharacter* rock = GetAgentFromScene<AdventureCharacter>(NumberedHash("Stone0", k)))
            rock->DisableHighlighting();
}

// The checks below are not exclusive, so several can apply to one spot in order. For example, a
// weeded spot before seeds are given plays WeedHole and loses its highlight.
void Level2Quest::CheckPlantSpot(int k)
{
    if (k < 0 || k >= kPlantSpots) {
        hv::AutomationPrintf("Level2Quest: plant spot %d does not exist\n", k);
        return;
    }
    AdventureQuestManager* manager = GetParent();
    // Nothing is dressed once the garden quest is complete, or when there is no manager.
    if (manager == nullptr || manager->IsQuestComplete(eQuestTheMagicGarden))
        return;
    TheMagicGardenQuest* gardenQuest = QuestAs<TheMagicGardenQuest>(manager, eQuestTheMagicGarden);
    QuestBits<Garden> const garden(manager);
    AdventureCharacter* spot = GetAgentFromScene<AdventureCharacter>(NumberedHash("PlantSpot", k));
    if (garden.Has(Garden::SpotBit(Garden::kWeedPulled0, k))) {
        hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr;
        if (anim != nullptr)
            anim->Play(hv::HashString("WeedHole"), 0);
        if (spot != nullptr && !garden.Has(Garden::kSeedsGiven))
            spot->DisableHighlighting();
    }
    // A seed tapped in before the watering task stops inviting touches.
    if (garden.Has(Garden::SpotBit(Garden::kSeedTappedIn0, k)) && !garden.Has(Garden::kWateringTask) && spot != nullptr)
        spot->DisableHighlighting();
    // Sown but not yet blossomed: only the seed is loaded, and the return skips the blossom step.
    if (garden.Has(Garden::SpotBit(Garden::kSeedSown0, k)) && !garden.Has(Garden::SpotBit(Garden::kBlossom0, k))) {
        if (gardenQuest != nullptr)
            gardenQuest->LoadSeed(k);
        return;
    }
    if (garden.Has(Garden::SpotBit(Garden::kBlossom0, k))) {
        if (gardenQuest != nullptr)
            gardenQuest->LoadFlower(k);
        if (spot != nullptr)
            spot->DisableHighlighting();
    }
}

// ---- the warp

void Level2Quest::Warp()
{
    // The draw is unsigned, so adding 1 keeps area 0 out of every warp.
    uint32_t n = hv::GameHost::GetRandomU32(kAreas) + 1;
    hv::Character* stone = GetAgentFromScene<hv::Character>(kL2Warp);
    hv::Vector2 const position = stone != nullptr ? stone->GetPosition().xy() : hv::Vector2();
    if (stone == nullptr)
        hv::AutomationPrintf("Level2Quest: no Warp in the scene; the heroine arrives with no walk-to point\n");
    // Redraws until the area differs from the previous warp's, so two warps in a row never land in
    // the same area.
    if (m_iLastWarpDestination != -1)
        while (static_cast<int>(n) == m_iLastWarpDestination)
            n = hv::GameHost::GetRandomU32(kAreas) + 1;
    m_iLastWarpDestination = static_cast<int>(n);
    // Picks an entry point from a draw of 10. Area 3: r 7 or more gives entry 2, r 4 to 6 gives 1,
    // lower gives 0; r = 5 enters at 1. Areas 2 and 5: even r gives 1, odd gives 0. Any other area
    // uses 0.
    uint32_t const r = hv::GameHost::GetRandomU32(10);
    uint32_t entry = 0;
    if (n == 3)
        entry = r >= 7 ? 2 : (r >= 4 ? 1 : 0);
    else if (n == 2 || n == 5)
        entry = r % 2 == 0 ? 1 : 0;
    SeqSfx(m_SFX.teleport, false, true);
    // Must be set before the transition so OnTransitionToArena plays the arrival lines. The warp
    // stone's position goes along as the heroine's walk-to point.
    m_bWarping = true;
    TransitionToArena(n, entry, position);
}

// ---- areas

void Level2Quest::OnTransitionToArena(int arena)
{
    // The base runs first, then dirt spots and the global wisps are refreshed before the per-area
    // dressing below.
    AdventureQuest::OnTransitionToArena(arena);
    TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(this);
    LoadQuest1Wisps();
    AdventureQuestManager* manager = GetParent();
    QuestBits<WispHuntQuest> const hunt(manager);
    QuestBits<Ring> const ring(manager);
    QuestBits<Garden> const garden(manager);
    // Consumes the warp flag. The stone-circle line, when due, is queued ahead of the general
    // arrival line.
    if (m_bWarping) {
        m_bWarping = false;
        if (garden.Has(Garden::kStoneCircleTask))
            SeqTamsraVO("KVHR0005", nullptr, true);
        SeqTamsraVO("KVHR0004", nullptr, true);
    }
    bool const ringDone = manager != nullptr && manager->IsQuestComplete(eQuestFindTheRing);
    bool const gardenOn = manager != nullptr && manager->IsQuestInProgress(eQuestTheMagicGarden);
    // Weeds collide only while the ring quest is complete and the garden quest is running.
    EnableWeeds(ringDone && gardenOn);
    switch (arena) {
    case 0: {
        // Area 0's bread crumbs stay until area 1 has been entered.
        EnableBreadCrumbWisps(!hunt.Has(WispHuntQuest::kEnteredArea1));
        AdventureCharacter* tree = GetAgentFromScene<AdventureCharacter>("Quest2Tree");
        hv::TileAnimation* anim = tree != nullptr ? tree->GetTileAnimation() : nullptr;
        if (anim == nullptr) {
            hv::AutomationPrintf("Level2Quest: no Quest2Tree in area 0 to dress\n");
        } else {
            // Starts from Idle1. After the spider diagram it shows Idle2, or Ring_Gone_Idle once
            // the ring has fallen.
            char const* sequence = "Spider_Level_Idle1";
            if (ring.Has(Ring::kSpiderDiagramDone))
                sequence = ring.Has(Ring::kRingFallen) ? "Ring_Gone_Idle" : "Spider_Level_Idle2";
            anim->Play(hv::HashString(sequence), 0);
        }
        if (garden.Has(Garden::kRideWon))
            EnableAgentFromScene("MumBear", false);
        break;
    }
    case 1:
        // Recorded before the wisps are set, so area 0 stops showing its bread crumbs from now on.
        hunt.Set(WispHuntQuest::kEnteredArea1);
        EnableBreadCrumbWisps(!hunt.Has(WispHuntQuest::kWispsCalled));
        // Plant spots 0, 1 and 2 are in areas 1, 2 and 5.
        CheckPlantSpot(0);
        if (garden.Has(Garden::kMagicStone))
            EnableAgentFromScene("Witch", false);
        break;
    case 2:
        if (ring.Has(Ring::kHorseflyCaught))
            EnableAgentFromScene("Horsefly", false);
        if (AdventureCharacter* sun = GetAgentFromScene<AdventureCharacter>("Sunlight")) {
            sun->DisableInteraction();
            sun->DisableHighlighting();
        }
        CheckPlantSpot(1);
        break;
    case 3:
        // The charms show only while the ring quest runs and they are not yet broken.
        if (manager == nullptr || !manager->IsQuestInProgress(eQuestFindTheRing))
            EnableAgentFromScene("CursedCharms", false);
        else
            EnableAgentFromScene("CursedCharms", !ring.Has(Ring::kCharmsBroken));
        if (ring.Has(Ring::kFlowerOwned))
            EnableAgentFromScene("Quest2Flower", false);
        break;
    case 5:
        DisableStoneCircleRocksHighlighting();
        CheckPlantSpot(2);
        // MumBear is absent from area 5 until the ride is won. After that, each entry here plays
        // the closing scene again.
        if (!garden.Has(Garden::kRideWon))
            EnableAgentFromScene("MumBear", false);
        else
            PlayClosingScene();
        break;
    default:
        break;
    }
}

void Level2Quest::PlayClosingScene()
{
    PushInputLock(true);
    PushInputLock(false);
    EnableAgentFromScene("MumBear", true);
    SeqDelay(2000);
    // Deferred so the Warp position is read and the walk starts only when the sequence reaches
    // this step.
    SeqFunction([this]() {
        AdventureWalker* heroine = GetTamsra();
        hv::Character* stone = GetAgentFromScene<hv::Character>(kL2Warp);
        if (heroine == nullptr || stone == nullptr) {
            hv::AutomationPrintf("Level2Quest: the closing walk has no heroine or no Warp\n");
            return;
        }
        heroine->WalkTo(stone->GetPosition().xy(), true);
    });
    SeqTamsraVO("KVHR0072", nullptr, true);
    SeqMumBearVO("SFX_MumSpirit", true);
    SeqTamsraVO("KVHR0073", nullptr, true);
    // Ending the garden quest is queued after the closing lines.
    if (AdventureQuest* garden = GetParent() != nullptr ? GetParent()->GetAdventureQuest(eQuestTheMagicGarden) : nullptr)
        garden->SeqEndQuest(true, false);
    else
        hv::AutomationPrintf("Level2Quest: no quest 7 to end after the closing scene\n");
}

// ---- touches

bool Level2Quest::TouchScenery(uint32_t name, bool held)
{
    // Returns true only for a matching row touched while held or busy, telling OnTouch to stop at
    // once. A non-matching name, or a row that has played, returns false.
    for (SceneryRow const& row : kZone2Scenery) {
        if (name != hv::HashString(row.agent))
            continue;
        if (held || IsAnySequencerBusy())
            return true;
        if (row.fact >= 0)
            TouchFactObject(row.fact);
        else
            SeqPTT(name, row.object, row.diagram);
        return false;
    }
    return false;
}

void Level2Quest::OnTouch(AdventureCharacter& character, hv::Vector2 const&, bool held)
{
    uint32_t const name = character.GetName();
    AdventureQuestManager* manager = GetParent();
    QuestBits<Ring> const ring(manager);
    QuestBits<Garden> const garden(manager);
    // Any branch that queues something returns early while held or busy.
    bool const busy = held || IsAnySequencerBusy();
    bool isScenery = false;
    // Any match sets the flag; later rows cannot clear it.
    for (SceneryRow const& row : kZone2Scenery)
        isScenery = isScenery || name == hv::HashString(row.agent);
    int const spot = IsAPlantSpot(character);
    if (isScenery) {
        if (TouchScenery(name, held))
            return;
    } else if (name == kL2Warp) {
        if (busy)
            return;
        // The stone warps only before the magic stone is won. With the stone but before the ride
        // it gives a line; after the ride it does nothing.
        if (!garden.Has(Garden::kMagicStone) && !garden.Has(Garden::kRideWon))
            Warp();
        else if (garden.Has(Garden::kMagicStone) && !garden.Has(Garden::kRideWon))
            SeqTamsraVO("KVHR0069", nullptr, true);
    } else if (name == kL2Flower) {
        // Outside the ring quest's flower phase, the flower is claimed, even while busy, so the
        // base case stays out.
        bool const ringsFlower = manager != nullptr && manager->IsQuestInProgress(eQuestFindTheRing) &&
                                 ring.Has(Ring::kTreeReached | Ring::kHorseflyInspected);
        if (!ringsFlower) {
            ClaimTouch();
            if (busy)
                return;
            character.PlayTouchPositive();
            NotYetLine();
            return;
        }
    } else if (spot >= 0 && (manager == nullptr || !manager->IsQuestComplete(eQuestFindTheRing))) {
        if (busy)
            return;
        if (manager != nullptr && manager->IsQuestInProgress(eQuestFindTheRing) && ring.Has(Ring::kHorseflyInspected) &&
            !ring.Has(Ring::kFlowerOwned))
            SeqNarratorVO("KVNA0919b", true);
        else if (manager == nullptr || !manager->IsQuestInProgress(eQuestTheMagicGarden))
            NotYetLine();
    } else if (spot >= 0) {
        // After the ring quest, a spot is claimed while waiting for seeds or for magic water.
        if (garden.Has(Garden::SpotBit(Garden::kWeedPulled0, spot)) && !garden.Has(Garden::kSeedsGiven))
            ClaimTouch();
        if (garden.Has(Garden::SpotBit(Garden::kSeedTappedIn0, spot)) && !garden.Has(Garden::kMagicWater))
            ClaimTouch();
    } else if (name == kL2Shootable) {
        if (!busy)
            Shoot(character);
    } else if (name == kL2Horsefly) {
        if (!ring.Has(Ring::kTreeReached)) {
            if (busy)
                return;
            NotYetLine();
        }
    }
    // Stone-circle rocks are always claimed unless an earlier branch returned.
    if (IsAStoneCircleRock(character) != -1)
        ClaimTouch();
}

void Level2Quest::Shoot(AdventureCharacter& target) { SeqShootTarget(*this, target, kZone2Index); }

// ---- gestures

void Level2Quest::OnInteractableRubbed(AdventureCharacter& character)
{
    if (character.GetName() != kL2RubbyBush)
        return;
    hv::TileAnimation* anim = character.GetTileAnimation();
    // A bush already on Bush_CA is mid-rustle and is not restarted.
    if (anim == nullptr || anim->GetCurrentSequenceHash() == kL2BushCA)
        return;
    PushInputLock(true);
    SeqSfx("SFX_BushRustling", true, true);
    // Looping stops for the one-shot rustle, then resumes on the idle Bush sequence.
    SeqLoopAnim(*anim, false);
    SeqAnim(*anim, "Bush_CA", false);
    SeqAnim(*anim, "Bush", true);
    SeqLoopAnim(*anim, true);
    PopInputLock();
}

void Level2Quest::OnInteractableRubFail(AdventureCharacter& character)
{
    if (character.GetName() == kL2RubbyBush && !IsAnySequencerBusy())
        SeqDefaultRubFail();
}

void Level2Quest::OnMultiTap(AdventureCharacter& character)
{
    if (character.GetName() != kL2TreeWalnut || IsAnySequencerBusy())
        return;
    hv::TileAnimation* anim = character.GetTileAnimation();
    if (anim == nullptr)
        return;
    PushInputLock(true);
    SeqLoopAnim(*anim, false);
    SeqSfx("SFX_WalnutsDrop", true, true);
    SeqAnim(*anim, "TreeDropWalnut", false);
    SeqAnim(*anim, "TreeIdle", true);
    SeqLoopAnim(*anim, true);
    PopInputLock();
}

void Level2Quest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // Unlike the rub fail, this plays even while a sequencer is busy.
    if (character.GetName() == kL2TreeWalnut)
        SeqDefaultMultiTapFail();
}

} // namespace game
