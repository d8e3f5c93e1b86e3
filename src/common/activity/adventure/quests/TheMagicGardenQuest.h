#ifndef GAME_ADVENTURE_QUESTS_THEMAGICGARDENQUEST_H
#define GAME_ADVENTURE_QUESTS_THEMAGICGARDENQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace hv {
class AnimationEngine;
class TileAnimation;
} // namespace hv

namespace game {

// The quest's voice lines, in their listed order.
struct TheMagicGardenQuestVOs {
    std::string opening1 = "KVHR0038";
    std::string opening2 = "KVWI0008";
    std::string opening3 = "KVHR0039";
    std::string opening4 = "KVWI0009";
    std::string opening5 = "KVHR0040";
    std::string opening6 = "KVWI0010";
    std::string openingWeedShown = "KVWI0011";
    std::string mumTapped = "KVHR0302";
    std::string weedsAside = "KVHR0041";    // not played
    std::string hintPullWeeds = "KVNA0923"; // also the witch tapped after her reminder
    std::string stoneCircleEntered = "KVHR0042";
    std::string witchFirst1 = "KVWI0012";
    std::string reminderHeroine = "KVHR0043"; // the heroine's line of the first talk and of every reminder
    std::string witchFirst2 = "KVWI0013";
    std::string weedPulledAside = "KVHR0044"; // not played
    std::string thirdWeed = "KVHR0045";       // the third wilted weed in the satchel
    std::string hintGoToWitch = "KVNA0916";
    std::string seedsAside = "KVHR0046"; // not played
    std::string seeds1 = "KVWI0014";
    std::string seeds2 = "KVHR0047";
    std::string seeds3 = "KVWI0015";
    std::string seedsGivenAside = "KVHR0048"; // not played
    std::string hintPlantSeeds = "KVNA0924";
    std::string weedsReminder1 = "KVWI0016"; // also the seeds' reminder
    std::string weedsReminder2 = "KVWI0017";
    std::string hintSowSeeds = "KVNA1022";
    std::string hintTapSeedIn = "KVNA0252"; // also a seed dropped and a failed multi-tap on a sown spot
    std::string firstSeedTappedIn = "KVHR0049";
    std::string allSeedsTappedIn = "KVHR0050";
    std::string snow1 = "KVWI0018";
    std::string snow2 = "KVHR0051";
    std::string snow3 = "KVWI0019";
    std::string snowAside = "KVHR0052";     // not played
    std::string hintMeltSnow1 = "KVNA0925"; // also the snow scene's last line
    std::string hintMeltSnow2 = "KVNA0926";
    std::string snowReminder1 = "KVWI0020";
    std::string snowReminder2 = "KVWI0021";
    std::string snowMeltAside = "KVHR0053"; // not played
    std::string cupOfWater = "KVHR0054";
    std::string stoneCircleTask1 = "KVWI0022";
    std::string stoneCircleTask2 = "KVHR0056";
    std::string stoneCircleTask3 = "KVWI0023";
    std::string stoneCircleReminder1 = "KVWI0024";
    std::string stoneCircleReminder2 = "KVWI0025";
    std::string stoneCircleAside = "KVHR0057"; // not played
    std::string hintMakeMagicWater = "KVNA0927";
    std::string magicWater = "KVHR0058";
    std::string magicWaterAside = "KVHR0059"; // not played
    std::string watering1 = "KVWI0026";
    std::string watering2 = "KVHR0060";
    std::string watering3 = "KVWI0027";
    std::string wateringReminder1 = "KVWI0028";
    std::string wateringReminder2 = "KVWI0029";
    std::string wateringAside = "KVHR0061"; // not played
    std::string hintWaterSpots = "KVNA0928";
    std::string lastSpotWatered = "KVHR0062";
    std::string bloomingAside = "KVHR0063"; // not played
    std::string magicStone1 = "KVHR0064";
    std::string magicStone2 = "KVWI0030";
    std::string magicStone3 = "KVHR0065";
    std::string magicStone4 = "KVWI0031";
    std::string magicStone5 = "KVHR0066";
    std::string magicStone6 = "KVWI0032";
    std::string ending1 = "KVWI0033";
    std::string ending2 = "KVHR0067";
    std::string endingAside = "KVHR0068";     // not played
    std::string hintRideWithMum = "KVNA0929"; // also the witch tapped once the stone is given
    std::string zoneClosing1 = "KVHR0069";    // not played from the list: the zone base quest names the clip itself
    std::string ride1 = "KVHR0070";           // the mother bear reached for the ride
    std::string ride2 = "KVHR0071";
    std::string zoneClosing2 = "KVHR0072"; // not played from the list: the zone base quest names the clip itself
    std::string zoneClosing3 = "KVHR0073"; // not played from the list: the zone base quest names the clip itself
};

struct TheMagicGardenSFX {
    TheMagicGardenSFX();
    static constexpr int kCount = 7;
    std::vector<std::string> names;
    std::string const& operator[](int i) const { return names[static_cast<size_t>(i)]; }
};

// The last story quest of zone 2: the witch's garden tasks, handed out one at a time
// as the heroine walks up to her (weeds, seeds, snow, magic water, watering, the magic
// stone), then the mother bear's ride. The zone's base quest ends it after the ride.
class TheMagicGardenQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestTheMagicGarden;
    typedef QuestBit<TheMagicGardenQuest> Bit;
    // Condition bits; spot k's bit of a family is SpotBit(member 0, k).
    static constexpr Bit kStoneCircleEntered = Bit::At(0); // the heroine has stepped into the stone circle once
    static constexpr Bit kWeedPulled0 = Bit::At(1);        // spot 0's weed pulled
    static constexpr Bit kWeedPulled1 = Bit::At(2);        // spot 1's weed pulled
    static constexpr Bit kWeedPulled2 = Bit::At(3);        // spot 2's weed pulled
    static constexpr Bit kWeedDiagramPending = Bit::At(4); // the weed diagram launched, its result not yet back
    static constexpr Bit kWeedDiagramWon = Bit::At(5);     // the weed diagram won
    static constexpr Bit kThreeWeeds = Bit::At(6);         // three wilted weeds are in the satchel
    static constexpr Bit kSeedsGiven = Bit::At(7);         // the witch has given the seeds: the spots take multi-taps
    static constexpr Bit kSeedSown0 = Bit::At(8);          // a seed lies on spot 0
    static constexpr Bit kSeedSown1 = Bit::At(9);          // a seed lies on spot 1
    static constexpr Bit kSeedSown2 = Bit::At(10);         // a seed lies on spot 2
    static constexpr Bit kSeedTappedIn0 = Bit::At(11);     // spot 0's seed tapped into the dirt
    static constexpr Bit kSeedTappedIn1 = Bit::At(12);     // spot 1's seed tapped into the dirt
    static constexpr Bit kSeedTappedIn2 = Bit::At(13);     // spot 2's seed tapped into the dirt
    static constexpr Bit kAllSeedsTappedIn = Bit::At(14);  // all three seeds are planted
    static constexpr Bit kSnowGiven = Bit::At(15);         // the witch has given the cup of snow
    static constexpr Bit kSnowMelted = Bit::At(16);        // the snow has melted: the cup holds water
    static constexpr Bit kStoneCircleTask = Bit::At(17);   // the witch has sent the heroine to the stone circle
    static constexpr Bit kMagicWater = Bit::At(18);        // the water has turned magic at the stone circle
    static constexpr Bit kWateringTask = Bit::At(19);      // the witch has asked for the spots to be watered
    static constexpr Bit kBlossom0 = Bit::At(20);          // spot 0 watered: it blossoms
    static constexpr Bit kBlossom1 = Bit::At(21);          // spot 1 watered: it blossoms
    static constexpr Bit kBlossom2 = Bit::At(22);          // spot 2 watered: it blossoms
    static constexpr Bit kAllBlossoming = Bit::At(23);     // all three spots blossom
    static constexpr Bit kMagicStone = Bit::At(24);        // the witch has given the magic stone
    static constexpr Bit kRideWon = Bit::At(25);           // the ride from the mother bear has been won
    QuestBits<TheMagicGardenQuest> Bits() { return QuestBits<TheMagicGardenQuest>(*this); }
    QuestBitsView<TheMagicGardenQuest> Bits() const { return QuestBitsView<TheMagicGardenQuest>(*this); }
    static constexpr int kPlantSpots = 3;

    TheMagicGardenQuest(uint32_t id, AdventureQuestManager* manager);
    ~TheMagicGardenQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    // The spot number 0 to 2 of a "PlantSpot<k>", or -1.
    int IsAPlantSpot(AdventureCharacter& character);
    // The witch's exchange: three wilted weeds out, three seeds in.
    void AddSeedsToInventory();
    // Spot k's sown or tapped-in picture; its blossom. Spots the scene lacks, and k
    // outside 0 to 2, are skipped.
    void LoadSeed(int k);
    void LoadFlower(int k);
    // The spots' short tap series play the multi-tap sound once the seeds are given.
    static void UpdateDirtSpotsToMultitapState(AdventureQuest* quest);
    // Spot k's bit of a per-spot family (kWeedPulled0, kSeedSown0, kSeedTappedIn0,
    // kBlossom0); none outside 0 to 2.
    static Bit SpotBit(Bit first, int k);

    // State read by the tests and the zone's base quest.
    hv::TileAnimation* GetMagicStoneAnim() const { return m_pMagicStoneAnim; }
    hv::TileAnimation* GetCupOfWaterAnim() const { return m_pCupOfWaterAnim; }
    hv::TileAnimation* GetCupOfMagicWaterAnim() const { return m_pCupOfMagicWaterAnim; }
    int GetWeedsCollected() const { return m_iWeedsCollected; }
    int GetSeedsToPlant() const { return m_iSeedsToPlant; }
    int GetFlowersToWater() const { return m_iFlowersToWater; }
    int GetWeedsToRestore() const { return m_iWeedsToRestore; }
    bool IsWitchReminderGiven() const { return m_bWitchReminderGiven; }

private:
    void ReleaseAnimations();
    hv::TileAnimation* MakeAnimation(hv::AnimationEngine* engine, char const* data, char const* sequence);
    void RestoreItems();
    void TouchWitch(AdventureCharacter& witch);
    void ReachWitch(AdventureCharacter& witch);
    void WitchReminder(char const* first, char const* last, AdventureCharacter& witch);
    void SowingHint();
    // Plant-spot branches: true when the character was a spot and the handler is done
    // with it (the base handling as the branch says).
    void TouchSpot(AdventureCharacter& spot, int k);
    void ReachSpot(AdventureCharacter& spot, int k);
    bool DropOnSpot(AdventureInventoryItem& item, AdventureCharacter& spot, int k);
    void WeedAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word);
    void MeltSnow(AdventureInventoryItem& item, AdventureCharacter& sunlight);
    void MagicStoneAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word);

    TheMagicGardenQuestVOs m_VOs;
    TheMagicGardenSFX m_SFX;
    hv::TileAnimation* m_pMagicStoneAnim;
    hv::TileAnimation* m_pCupOfWaterAnim;
    hv::TileAnimation* m_pCupOfMagicWaterAnim;
    // The engine the three animations were added to (the scene's world engine, which
    // outlives the quests).
    hv::AnimationEngine* m_pAnimEngine;
    uint8_t m_iWeedsCollected;
    uint8_t m_iSeedsToPlant;
    uint8_t m_iFlowersToWater;
    uint8_t m_iWeedsToRestore;
    bool m_bWitchReminderGiven;
    bool m_bSeedHintPlayed;
    bool m_bSeedPlantedLinePlayed;
    bool m_bMagicStoneRestored;
};

} // namespace game

#endif
