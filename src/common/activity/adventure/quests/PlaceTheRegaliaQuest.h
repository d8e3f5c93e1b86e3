#ifndef GAME_ADVENTURE_QUESTS_PLACETHEREGALIAQUEST_H
#define GAME_ADVENTURE_QUESTS_PLACETHEREGALIAQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"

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

enum PlaceTheRegaliaFlags : unsigned long long {
    eRegaliaPlateSunk = 0x1,
    eRegaliaArcheryLaunched = 0x2,
    eRegaliaCharmsBeaten = 0x4,
    eRegaliaAltarSeen = 0x8,
    eRegaliaRodTaken = 0x10,
    eRegaliaCrownTaken = 0x20,
    eRegaliaOrbTaken = 0x40,
    eRegaliaAllTaken = 0x80,
    eRegaliaBatDiagramLaunched = 0x100,
    eRegaliaBatDiagramPassed = 0x200,
    eRegaliaBatsChased = 0x400,
    eRegaliaRodPlaced = 0x800,
    eRegaliaRodOnPillow0 = 0x1000,
    eRegaliaCrownPlaced = 0x8000,
    eRegaliaCrownOnPillow0 = 0x10000,
    eRegaliaOrbPlaced = 0x80000,
    eRegaliaOrbOnPillow0 = 0x100000,
    eRegaliaSolved = 0x2000000,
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

} // namespace game

#endif
