#ifndef GAME_ADVENTURE_QUESTS_PLACETHEREGALIAQUEST_H
#define GAME_ADVENTURE_QUESTS_PLACETHEREGALIAQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

// The quest's voice lines, in their listed order.
struct PlaceTheRegaliaQuestVOs {
    std::string hintAltarUnseen = "KVNA0946";
    std::string mumReached = "KVHR0307";
    std::string plateSinks = "KVHR0170";
    std::string charmsWake = "KVHR0171";
    std::string archeryWon = "KVHR0172";
    std::string wallTapped = "KVHR0173";        // the false wall
    std::string altarFirst = "KVHR0174";        // the first tap on the altar or a pillow
    std::string hintNotAllCarried = "KVNA0951"; // also the altar tapped
    std::string batDiagramPassed = "KVHR0176";
    std::string batsBlock = "KVNA0952"; // the hint, the bats or the doorway tapped while the bats block it
    std::string askMum = "KVHR0178";    // to chase the bats
    std::string batsFled = "KVHR0180";
    std::string rodTaken = "KVHR0182";
    std::string crownTaken = "KVHR0183";
    std::string orbTaken = "KVHR0184";
    std::string allTaken = "KVHR0185";
    std::string hintAllCarried = "KVNA0953";
    std::string altarAllCarried = "KVHR0186";
    std::string onePlaced = "KVHR0187";
    std::string twoPlaced = "KVHR0188";
    std::string threePlaced = "KVHR0189";
    std::string wrongArrangement = "KVHR0190";
    std::string wallLifts = "KVHR0191";
};

struct PlaceTheRegaliaSFX {
    PlaceTheRegaliaSFX();
    ~PlaceTheRegaliaSFX();
    std::string shortGrind;
    std::string hoverLoop;
    std::string multiBatsFlaps;
    std::string bearAgrees;
    std::string bearRoar;
    std::string batFlaps;
    std::string loudClick;
    std::string longGrind;
    std::string stonewallLifts;
};

// The order the altar asks of the crown, rod and orb: one of six, drawn without repeats
// from a shuffle whose seed and read position live in the save's random list 6, so it
// stays put until the altar is solved.
namespace RegaliaItems {
constexpr uint32_t kSaveList = 6;
constexpr int kCombinations = 6;
// The six combinations in the order the seed shuffles them.
std::vector<int> Shuffled(uint32_t seed);
// The current combination for a stored seed and position (a position past the end counts
// as the end: the first of the shuffle again).
int CombinationFor(uint32_t seed, uint32_t position);
// The save's current combination.
int GetCurrentCombination();
// The pillows (0 to 2) combination c wants the crown, the rod and the orb on.
void RequiredPillows(int c, int& crown, int& rod, int& orb);
// Moves the saved combination on by one; after the sixth a new seed is drawn.
void SetItemCombinationToNext();
} // namespace RegaliaItems

// Zone 4's second story quest: the plate, the charms, the bats, and the three regalia laid
// on the altar's pillows in the order of the saved combination.
class PlaceTheRegaliaQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestPlaceTheRegalia;
    typedef QuestBit<PlaceTheRegaliaQuest> Bit;
    // Condition bits; an item's bit on pillow k is PillowBit(its pillow-0 bit, k).
    static constexpr Bit eRegaliaPlateSunk = Bit::At(0);          // the pressure plate has sunk: the altar room is open
    static constexpr Bit eRegaliaArcheryLaunched = Bit::At(1);    // the archery against the cursed charms launched
    static constexpr Bit eRegaliaCharmsBeaten = Bit::At(2);       // the cursed charms beaten
    static constexpr Bit eRegaliaAltarSeen = Bit::At(3);          // the altar has been seen
    static constexpr Bit eRegaliaRodTaken = Bit::At(4);           // the rod picked up
    static constexpr Bit eRegaliaCrownTaken = Bit::At(5);         // the crown picked up
    static constexpr Bit eRegaliaOrbTaken = Bit::At(6);           // the orb picked up
    static constexpr Bit eRegaliaAllTaken = Bit::At(7);           // all three regalia picked up
    static constexpr Bit eRegaliaBatDiagramLaunched = Bit::At(8); // the bat diagram launched from the blocked doorway
    static constexpr Bit eRegaliaBatDiagramPassed = Bit::At(9);   // the bat diagram passed
    static constexpr Bit eRegaliaBatsChased = Bit::At(10);        // the mother bear has chased the bats away
    static constexpr Bit eRegaliaRodPlaced = Bit::At(11);         // the rod lies on a pillow
    static constexpr Bit eRegaliaRodOnPillow0 = Bit::At(12);      // the rod on pillow 0
    static constexpr Bit eRegaliaRodOnPillow1 = Bit::At(13);      // the rod on pillow 1
    static constexpr Bit eRegaliaRodOnPillow2 = Bit::At(14);      // the rod on pillow 2
    static constexpr Bit eRegaliaCrownPlaced = Bit::At(15);       // the crown lies on a pillow
    static constexpr Bit eRegaliaCrownOnPillow0 = Bit::At(16);    // the crown on pillow 0
    static constexpr Bit eRegaliaCrownOnPillow1 = Bit::At(17);    // the crown on pillow 1
    static constexpr Bit eRegaliaCrownOnPillow2 = Bit::At(18);    // the crown on pillow 2
    static constexpr Bit eRegaliaOrbPlaced = Bit::At(19);         // the orb lies on a pillow
    static constexpr Bit eRegaliaOrbOnPillow0 = Bit::At(20);      // the orb on pillow 0
    static constexpr Bit eRegaliaOrbOnPillow1 = Bit::At(21);      // the orb on pillow 1
    static constexpr Bit eRegaliaOrbOnPillow2 = Bit::At(22);      // the orb on pillow 2
    static constexpr Bit eRegaliaSolved = Bit::At(25);            // the regalia placed right: the quest is ending
    // Several at once.
    // the three regalia on pillows
    static constexpr Bit eRegaliaAllPlaced = eRegaliaCrownPlaced | eRegaliaRodPlaced | eRegaliaOrbPlaced;
    QuestBits<PlaceTheRegaliaQuest> Bits() { return QuestBits<PlaceTheRegaliaQuest>(*this); }
    QuestBitsView<PlaceTheRegaliaQuest> Bits() const { return QuestBitsView<PlaceTheRegaliaQuest>(*this); }
    // Pillow k's (0 to 2) bit of an item whose pillow-0 bit is first; none for another k.
    static Bit PillowBit(Bit first, int k);

    PlaceTheRegaliaQuest(uint32_t id, AdventureQuestManager* manager);
    ~PlaceTheRegaliaQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    void CheckIfPickedUpAllRegalia();
    void PlaceRegaliaItem(std::string item, int pillow);
    void CheckIfPlacedAllRegalia();
    void RemoveRegaliaItem(int pillow);

    hv::StreamingSound& GetHoverLoop() { return m_hoverLoop; }

private:
    void CompletionScript();
    void BatsBlock(AdventureCharacter& doorway, bool launchDiagram);

    PlaceTheRegaliaQuestVOs m_VOs;
    PlaceTheRegaliaSFX m_SFX;
    hv::StreamingSound m_hoverLoop;
};

// Quest 14's masks by the name the rest of the game gives them.
typedef PlaceTheRegaliaQuest::Bit PlaceTheRegaliaFlags;

} // namespace game

#endif
