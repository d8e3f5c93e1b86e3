/*
 * Carries out the garden quest's per-spot seed, blossom and multi-tap updates, building spot names
 * and sequence hashes from strings on each call. The spot is found as "PlantSpot" plus its index,
 * and its condition bits decide whether to rest or play an animation. An index out of range
 * returns without logging.
 */
#include "src/common/activity/adventure/Level2Quest3.h"

#include <string>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"

namespace game {

namespace {

AdventureCharacter* GardenSpot(AdventureQuest& quest, int k)
{
    // For k = 2 the name is "PlantSpot2", converted at the call.
    return quest.GetAgentFromScene<AdventureCharacter>(std::string("PlantSpot") + std::to_string(k));
}

// Rests the animation on the last frame of the sequence without playing it through.
void RestOnLastFrame(hv::TileAnimation& anim, char const* sequence)
{
    uint32_t const hash = hv::HashString(sequence);
    anim.Hold(hash);
    int32_t const frames = anim.GetTotalFrames();
    // The frame count is signed here, so 0 frames gives frame 0 and 5 frames gives frame 4.
    anim.Play(hash, frames > 0 ? frames - 1 : 0);
}

} // namespace

void TheMagicGardenQuest::LoadSeed(int k)
{
    if (k < 0 || k >= kSpotCount)
        return;
    AdventureCharacter* spot = GardenSpot(*this, k);
    hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr;
    if (anim == nullptr)
        return;
    // Tapped-in outranks sown, so a spot with both bits rests on the planted frame. A spot with
    // neither bit keeps its current animation.
    if (hasCondition(SpotMask(kSeedTappedIn0, k)))
        RestOnLastFrame(*anim, "Seed_Planted");
    else if (hasCondition(SpotMask(kSeedSown0, k)))
        anim->Play(hv::HashString("Seed"), 0);
}

void TheMagicGardenQuest::LoadFlower(int k)
{
    // The range is checked before the blossom bit, so SpotMask is only asked for valid spots.
    if (k < 0 || k >= kSpotCount || !hasCondition(SpotMask(kBlossom0, k)))
        return;
    AdventureCharacter* spot = GardenSpot(*this, k);
    if (hv::TileAnimation* anim = spot != nullptr ? spot->GetTileAnimation() : nullptr)
        RestOnLastFrame(*anim, "BlueFlower_Blossom");
}

void TheMagicGardenQuest::UpdateDirtSpotsToMultitapState(AdventureQuest* quest)
{
    if (quest == nullptr)
        return;
    // One flag read here decides the sound for every spot found.
    bool const seedsGiven = quest->GetParent()->GetQuestHasFlag(eQuestTheMagicGarden, kSeedsGiven);
    for (int k = 0; k < kSpotCount; ++k) {
        AdventureCharacter* spot = GardenSpot(*quest, k);
        if (spot == nullptr)
            continue;
        if (seedsGiven)
            spot->EnableMultiTapSound();
        else
            spot->DisableMultiTapSound();
    }
}

} // namespace game
