// The garden quest's plant spots: weeds, seeds, taps, water and blossoms.
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Item source name passed both when a pulled weed is added and when the three seeds are added, so
// both items come from the same list.
char const kSpotItems[] = "InventoryItems";

} // namespace

// Matches the character's name hash against PlantSpot0, PlantSpot1 and PlantSpot2 in turn and
// returns the first match, so PlantSpot1 gives 1 and any other character, the witch included,
// gives -1.
int TheMagicGardenQuest::IsAPlantSpot(AdventureCharacter& character)
{
    for (int k = 0; k < kPlantSpots; ++k)
        if (character.GetName() == NumberedHash("PlantSpot", k))
            return k;
    return -1;
}

void TheMagicGardenQuest::SowingHint()
{
    // The lock lives for the whole scope, so opening the satchel and queuing the narrator's hint
    // both happen with input locked.
    ScopeInputLock lock(*this);
    SeqShowInventory();
    SeqNarratorVO(m_VOs.hintSowSeeds, true);
}

// Before this spot's weed is pulled, a touch queues a walk to pick it up. Once the witch has given
// the seeds, a touch on a spot still without a seed repeats the sowing hint instead. Anything else
// does nothing.
void TheMagicGardenQuest::TouchSpot(AdventureCharacter& spot, int k)
{
    if (!Bits().Has(SpotBit(kWeedPulled0, k)))
        GetGlobalSeq().AppendItem(new GoPickUpSeqItem(GetTamsra(), &spot));
    else if (Bits().Has(kSeedsGiven) && !Bits().Has(SpotBit(kSeedSown0, k)))
        SowingHint();
}

void TheMagicGardenQuest::ReachSpot(AdventureCharacter& spot, int k)
{
    // Weeds come out only until the third is in the satchel, and each spot gives up its weed only
    // once.
    if (!Bits().Has(kThreeWeeds) && !Bits().Has(SpotBit(kWeedPulled0, k))) {
        // The bit is set before the queued steps run, so a second arrival on the same spot falls
        // to the else branch instead of pulling again.
        Bits().Set(SpotBit(kWeedPulled0, k));
        SeqSfx(m_SFX[0], true, true);
        if (hv::TileAnimation* anim = spot.GetTileAnimation())
            SeqAnim(*anim, "WeedHole", true);
        SeqAddItemToInventory("WiltedWeed", kSpotItems, 0);
        spot.DisableHighlighting();
    } else if (Bits().Has(kSeedsGiven) && !Bits().Has(SpotBit(kSeedSown0, k))) {
        SowingHint();
    }
}

void TheMagicGardenQuest::WeedAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    // Every added weed counts, restored ones included.
    ++m_iWeedsCollected;
    // While items are being put back, each weed uses up one restore and plays no pickup line, then
    // falls through to the base handling and the diagram check.
    if (m_iWeedsToRestore != 0) {
        --m_iWeedsToRestore;
        PlayVOOnItemPickup(false);
    } else if (m_iWeedsCollected == 3) {
        // The third weed ends the weed stage and launches no diagram. Trace: weeds 1 and 2 each
        // launch the diagram until it is won, and weed 3 returns here.
        Bits().Set(kThreeWeeds);
        SeqTamsraVO(m_VOs.thirdWeed, nullptr, true);
        PlayVOOnItemPickup(false);
        AdventureQuest::OnItemAddedToInventory(item, slot, word);
        return;
    }
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    if (!Bits().Has(kWeedDiagramWon)) {
        // The diagram is relaunched for every counted weed until kWeedDiagramWon is set; the
        // pending bit marks a launch whose result is not back yet.
        Bits().Set(kWeedDiagramPending);
        PushInputLock(true);
        // A 500 ms pause under input lock comes before the minigame starts.
        GetGlobalSeq().AppendItem(new hvfw::WaitSeqItem(500));
        SeqMiniGame(hv::HashString("Weed"), eMiniGameDiagrams, kThistleObject, kThistleDiagram);
        PopInputLock();
    }
}

void TheMagicGardenQuest::AddSeedsToInventory()
{
    // Takes out three WiltedWeed entries, one name lookup each, then adds three seeds; with no
    // satchel only the adding is tried.
    if (AbstractAdventureInventory* satchel = GetInventory())
        for (int i = 0; i < 3; ++i)
            satchel->Erase(satchel->FindByName("WiltedWeed"));
    for (int i = 0; i < 3; ++i)
        ManuallyAddItemToInventory("Seed", kSpotItems, -1);
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound placement("SFX_Placement", true);
        sounds->Play(&placement, eEffectCategory, true);
    }
    // OnMultiTap counts this down, one for each seed tapped in.
    m_iSeedsToPlant = 3;
}

// Returns true when the spot used the dropped item, and false to leave the item to the caller.
bool TheMagicGardenQuest::DropOnSpot(AdventureInventoryItem& item, AdventureCharacter& spot, int k)
{
    std::string const name = item.GetName();
    hv::TileAnimation* anim = spot.GetTileAnimation();
    // A seed goes only onto a spot that has none yet.
    if (name == "Seed" && !Bits().Has(SpotBit(kSeedSown0, k))) {
        // Only the first seed plays the hint as a narrator line; later seeds play the same clip as
        // a plain voice sound.
        if (!m_bSeedHintPlayed) {
            m_bSeedHintPlayed = true;
            SeqNarratorVO(m_VOs.hintTapSeedIn, true);
        } else {
            GetGlobalSeq().AppendItem(
                new hvfw::PlayStreamingSoundSeqItem(m_VOs.hintTapSeedIn.c_str(), eVoiceCategory, 0, true, 100));
        }
        PlayItemCA();
        // OnMultiTap only accepts spots that have this sown bit.
        Bits().Set(SpotBit(kSeedSown0, k));
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->Erase(satchel->Find(&item));
        if (anim != nullptr)
            anim->Hold(hv::HashString("Seed"));
        return true;
    }
    // Magic water makes a spot blossom only after the watering task, and only once per spot.
    if (name == "CupOfMagicWater" && Bits().Has(kWateringTask) && !Bits().Has(SpotBit(kBlossom0, k))) {
        PushInputLock(true);
        PlayItemCA();
        SeqSfx(m_SFX[4], true, true);
        // Guarded so the count never drops below zero.
        if (m_iFlowersToWater > 0)
            --m_iFlowersToWater;
        Bits().Set(SpotBit(kBlossom0, k));
        spot.DisableHighlighting();
        if (anim != nullptr) {
            anim->SetLoop(false);
            SeqAnim(*anim, "BlueFlower_Blossom", false);
        }
        // The cup stays in the satchel until the last spot is watered: with three spots it is
        // erased on the third watering, when the count goes from 1 to 0.
        if (m_iFlowersToWater == 0) {
            Bits().Set(kAllBlossoming);
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->Erase(satchel->Find(&item));
            SeqTamsraVO(m_VOs.lastSpotWatered, nullptr, true);
        }
        PopInputLock();
        return true;
    }
    return false;
}

void TheMagicGardenQuest::OnMultiTap(AdventureCharacter& character)
{
    int const k = IsAPlantSpot(character);
    // Ignores non-spots, spots with no seed, and seeds already tapped in.
    if (k < 0 || !Bits().Has(SpotBit(kSeedSown0, k)) || Bits().Has(SpotBit(kSeedTappedIn0, k)))
        return;
    hv::TileAnimation* anim = character.GetTileAnimation();
    PushInputLock(true);
    // Set before the animation is queued, so a repeat multi-tap on this spot returns early.
    Bits().Set(SpotBit(kSeedTappedIn0, k));
    SeqSfx(m_SFX[1], true, true);
    // Vanish, then planted, each one waited on, so the planted picture shows only after the seed
    // is gone.
    if (anim != nullptr) {
        anim->SetLoop(false);
        anim->Hold(hv::HashString("Seed_vanish"));
        SeqAnim(*anim, "Seed_vanish", false);
        GetGlobalSeq().AppendItem(new hvfw::WaitOnAnimSeqItem(anim));
        SeqAnim(*anim, "Seed_Planted", false);
        GetGlobalSeq().AppendItem(new hvfw::WaitOnAnimSeqItem(anim));
    }
    character.DelayedDisableHighlighting();
    if (!m_bSeedPlantedLinePlayed) {
        SeqTamsraVO(m_VOs.firstSeedTappedIn, nullptr, true);
        m_bSeedPlantedLinePlayed = true;
    }
    // Starts at 3 from AddSeedsToInventory: taps bring it to 2, then 1, then 0, and the third tap
    // sets kAllSeedsTappedIn and plays the closing line.
    if (m_iSeedsToPlant > 0)
        --m_iSeedsToPlant;
    if (m_iSeedsToPlant == 0) {
        Bits().Set(kAllSeedsTappedIn);
        SeqTamsraVO(m_VOs.allSeedsTappedIn, nullptr, true);
    }
    PopInputLock();
}

void TheMagicGardenQuest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // Replays the tap hint only on a spot whose seed is sown but not yet tapped in; the tap count
    // is ignored.
    int const k = IsAPlantSpot(character);
    if (k >= 0 && Bits().Has(SpotBit(kSeedSown0, k)) && !Bits().Has(SpotBit(kSeedTappedIn0, k)))
        SeqNarratorVO(m_VOs.hintTapSeedIn, true);
}

// The spots as the zone's base quest shows them.


namespace {

// Sequence names hashed once and used by LoadSeed and LoadFlower to rebuild the spots' pictures.
uint32_t const kGardenSeed = hv::HashString("Seed");
uint32_t const kGardenSeedPlanted = hv::HashString("Seed_Planted");
uint32_t const kGardenBlossom = hv::HashString("BlueFlower_Blossom");

uint32_t PlantSpotName(int k)
{
    // Spot k's agent name; for example, k = 2 hashes "PlantSpot2".
    return hv::HashString("PlantSpot" + std::to_string(k));
}

// Rests the animation on the last frame of the sequence at once.
void HoldLastFrame(hv::TileAnimation& anim, uint32_t sequence)
{
    anim.Hold(sequence);
    // With no frames, the frame index stays 0 instead of count minus one.
    uint16_t const count = anim.GetTotalFrames();
    anim.Play(sequence, count == 0 ? 0 : count - 1);
}

bool GardenSpotInRange(int k, char const* operation)
{
    // An out-of-range k is reported through AutomationPrintf and refused.
    if (k >= 0 && k < TheMagicGardenQuest::kPlantSpots)
        return true;
    hv::AutomationPrintf("TheMagicGardenQuest: %s of plant spot %d, which does not exist\n", operation, k);
    return false;
}

} // namespace

TheMagicGardenQuest::Bit TheMagicGardenQuest::SpotBit(Bit first, int k)
{
    // A family's members sit in consecutive bits, so shifting the first member's mask by k gives
    // member k. For example, kSeedSown0 is At(8), so k = 1 gives At(9), which is kSeedSown1.
    if (k < 0 || k >= kPlantSpots)
        return Bit::None();
    return Bit::FromMask(first.Mask() << k);
}

void TheMagicGardenQuest::LoadSeed(int k)
{
    if (!GardenSpotInRange(k, "LoadSeed"))
        return;
    hv::Character* spot = GetAgentFromScene<hv::Character>(PlantSpotName(k));
    hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr;
    if (anim == nullptr)
        return;
    // Tapped-in takes precedence over sown, and a spot with neither bit keeps its picture.
    if (Bits().Has(SpotBit(kSeedTappedIn0, k)))
        HoldLastFrame(*anim, kGardenSeedPlanted);
    else if (Bits().Has(SpotBit(kSeedSown0, k)))
        anim->Play(kGardenSeed, 0);
}

void TheMagicGardenQuest::LoadFlower(int k)
{
    // Only blossomed spots are touched; they rest on the last frame of the blossom.
    if (!GardenSpotInRange(k, "LoadFlower") || !Bits().Has(SpotBit(kBlossom0, k)))
        return;
    hv::Character* spot = GetAgentFromScene<hv::Character>(PlantSpotName(k));
    if (hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr)
        HoldLastFrame(*anim, kGardenBlossom);
}

void TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(AdventureQuest* quest)
{
    // Without a quest or a parent, nothing changes.
    if (quest == nullptr || quest->GetParent() == nullptr)
        return;
    // The bits read are those on the given quest's parent, not on the quest itself.
    bool const seedsGiven = QuestBits<TheMagicGardenQuest>(quest->GetParent()).Has(kSeedsGiven);
    // Spots missing from the scene are skipped; each spot that is present plays the multi-tap
    // sound only after kSeedsGiven.
    for (int k = 0; k < kPlantSpots; ++k) {
        AdventureCharacter* spot = quest->GetAgentFromScene<AdventureCharacter>(PlantSpotName(k));
        if (spot == nullptr)
            continue;
        if (seedsGiven)
            spot->EnableMultiTapSound();
        else
            spot->DisableMultiTapSound();
    }
}

} // namespace game
