/*
 * Brings the garden's three plant spots into line with the quest's condition bits: it sets each
 * spot's seed or blossom animation, and turns the spot's multi-tap sound on or off. Each spot is
 * found in the scene by the hash of "PlantSpot" plus its index. SpotMask turns the first bit of a
 * family and a spot index into the condition bit to test. LoadSeed and LoadFlower each act on one
 * spot and check its index first, logging any out-of-range call. UpdateDirtSpotsToMultitapState is
 * static and acts through whichever quest it is given.
 */
#include "src/common/activity/adventure/Level2Quest3.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"

namespace game {

namespace {

uint32_t const kGardenSeed = hv::HashString("Seed");
uint32_t const kGardenSeedPlanted = hv::HashString("Seed_Planted");
uint32_t const kGardenBlossom = hv::HashString("BlueFlower_Blossom");
// First condition bit of each per-spot family. Spot k uses the base plus k, so seeds take bits 8
// to 10, tapped-in seeds 11 to 13 and blossoms 20 to 22.
int const kGardenSeedBit = 8;
int const kGardenTappedBit = 11;
int const kGardenBlossomBit = 20;

uint32_t PlantSpotName(int k)
{
    // For k = 1 this hashes "PlantSpot1".
    return hv::HashString("PlantSpot" + std::to_string(k));
}

// Rests the animation on the last frame of the sequence at once.
void HoldLastFrame(hv::TileAnimation& anim, uint32_t sequence)
{
    anim.Hold(sequence);
    uint16_t const count = anim.GetTotalFrames();
    // With 12 frames the sequence plays from frame 11. A sequence with no frames plays from frame
    // 0 rather than from -1.
    anim.Play(sequence, count == 0 ? 0 : count - 1);
}

bool GardenSpotInRange(int k, char const* operation)
{
    if (k >= 0 && k < TheMagicGardenQuest::kPlantSpots)
        return true;
    // The operation name passed in tells which caller gave the bad index.
    hv::AutomationPrintf("TheMagicGardenQuest: %s of plant spot %d, which does not exist\n", operation, k);
    return false;
}

} // namespace

TheMagicGardenQuest::TheMagicGardenQuest(uint32_t id, AdventureQuestManager* manager) : AdventureQuest(26, id, manager)
{
}

TheMagicGardenQuest::~TheMagicGardenQuest() = default;

unsigned long long TheMagicGardenQuest::SpotMask(int first, int k)
{
    if (k < 0 || k >= kPlantSpots)
        return 0;
    // Example: first 11 and k 2 give bit 13, which is mask 0x2000.
    return static_cast<unsigned long long>(static_cast<long long>(static_cast<int32_t>(1u << (first + k))));
}

void TheMagicGardenQuest::LoadSeed(int k)
{
    if (!GardenSpotInRange(k, "LoadSeed"))
        return;
    hv::Character* spot = GetAgentFromScene<hv::Character>(PlantSpotName(k));
    hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr;
    if (anim == nullptr)
        return;
    // The tapped-in bit is checked first, so a spot with both bits shows the planted seed. A spot
    // with neither bit keeps whatever animation it already has.
    if (hasCondition(SpotMask(kGardenTappedBit, k)))
        HoldLastFrame(*anim, kGardenSeedPlanted);
    else if (hasCondition(SpotMask(kGardenSeedBit, k)))
        anim->Play(kGardenSeed, 0);
}

void TheMagicGardenQuest::LoadFlower(int k)
{
    if (!GardenSpotInRange(k, "LoadFlower") || !hasCondition(SpotMask(kGardenBlossomBit, k)))
        return;
    hv::Character* spot = GetAgentFromScene<hv::Character>(PlantSpotName(k));
    if (hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr)
        HoldLastFrame(*anim, kGardenBlossom);
}

void TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(AdventureQuest* quest)
{
    if (quest == nullptr || quest->GetParent() == nullptr)
        return;
    // The flag comes from the parent manager's record of the garden quest (bit 7, kSeedsGiven),
    // not from the quest passed in.
    bool const seedsGiven = quest->GetParent()->GetQuestHasFlag(eQuestTheMagicGarden, kSeedsGiven);
    for (int k = 0; k < kPlantSpots; ++k) {
        AdventureCharacter* spot = quest->GetAgentFromScene<AdventureCharacter>(PlantSpotName(k));
        // A spot missing from the scene is skipped, and the other spots are still updated.
        if (spot == nullptr)
            continue;
        if (seedsGiven)
            spot->EnableMultiTapSound();
        else
            spot->DisableMultiTapSound();
    }
}

} // namespace game
