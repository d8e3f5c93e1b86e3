#ifndef GAME_ADVENTURE_LEVEL2QUEST3_H
#define GAME_ADVENTURE_LEVEL2QUEST3_H

#include <cstdint>

#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

// Zone 2's third story quest: the witch's seeds sown, tapped in, watered and blossoming
// on three plant spots. Per spot k (0 to 2): bit 8 + k seed lying, 11 + k tapped in,
// 20 + k blossoming; bit 7 the seeds given.
class TheMagicGardenQuest : public AdventureQuest {
public:
    static constexpr int kPlantSpots = 3;
    static constexpr unsigned long long kSeedsGiven = 0x80;

    TheMagicGardenQuest(uint32_t id, AdventureQuestManager* manager);
    ~TheMagicGardenQuest() override;

    // Spot k shows its sown or tapped-in seed; k outside 0 to 2 does nothing.
    void LoadSeed(int k);
    // Spot k shows its blossom when it has one; k outside 0 to 2 does nothing.
    void LoadFlower(int k);
    // The plant spots take the multi-tap sound once quest 7 has given the seeds.
    static void UpdateDirtSpotsToMultitapState(AdventureQuest* quest);

    // Spot k's bit of a per-spot family (8 seed, 11 tapped in, 20 blossom); 0 outside 0 to 2.
    static unsigned long long SpotMask(int first, int k);
};

} // namespace game

#endif
