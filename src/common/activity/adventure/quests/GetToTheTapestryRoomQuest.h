#ifndef GAME_ADVENTURE_QUESTS_GETTOTHETAPESTRYROOMQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTOTHETAPESTRYROOMQUEST_H

#include <cstdint>
#include <string>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

// Where a book lies on the library shelf: 0 off the shelf, else its slot 1 to 3.
typedef uint32_t BookState;

// The quest's voice lines, in their listed order.
struct GetToTheTapestryRoomQuestVOs {
    std::string hintChestKey = "KVNA0972";
    std::string tapestryDoorLocked = "KVHR0266";
    std::string chestKeyTaken = "KVHR0267";
    std::string hintChair = "KVNA0973";
    std::string hintAfterChair = "KVNA0974";    // not played
    std::string libraryWrongKeyA = "KVNA0965";  // the chest key on the library door
    std::string wrongKeyB = "KVNA0975";         // the second line after libraryWrongKeyA or tapestryWrongKeyA
    std::string tapestryWrongKeyA = "KVNA0976"; // the chest key or the library key on the tapestry-room door
    std::string chestOutOfReach = "KVHR0264";
    std::string chairAside = "KVHR0271"; // not played
    std::string climbChair = "KVHR0273";
    std::string hintChest = "KVNA0977";
    std::string chestOpens = "KVHR0275";
    std::string libraryKeyWrongB = "KVNA0978"; // the library key on the tapestry-room door, second line
    std::string shelfFirst = "KVHR0277";
    std::string hintShelf = "KVNA0979"; // also the closed bookshelf tapped again
    std::string cushionLifted = "KVHR0279";
    std::string slotTaken = "KVNA0980";
    std::string wrongOrder = "KVHR0281";
    std::string shelfOpens = "KVHR0282";
    std::string shelfOpen = "KVHR0283";
    std::string hintTriplets = "KVNA0981";
    std::string tripletsGame = "KVHR0285";
    std::string tripletsLift = "KVHR0286";
    std::string tripletsGive = "KVHR0287";
    std::string tripletsAgain = "KVHR0253";
    std::string hintCharms = "KVNA0982"; // also the tapestry-room door tapped with its key, the archery not yet won
    std::string charmsAppear = "KVHR0289";
    std::string archeryWon = "KVHR0290";
    std::string hintTapestry = "KVNA0983";
    std::string sewingKit = "KVHR0292";
    std::string lastLine = "KVHR0293"; // of the story
    std::string hintLibraryDoor = "KVNA0978b";
};

struct GetToTheTapestryRoomSFX {
    GetToTheTapestryRoomSFX();
    ~GetToTheTapestryRoomSFX();

    std::string DoorRattle;          // "SFX_DoorRattle"
    std::string ChestLock;           // "SFX_ChestLock"
    std::string ArrowHit;            // "SFX_ArrowHit"
    std::string ChestDrops;          // "SFX_ChestDrops"
    std::string DoorOpens;           // "SFX_DoorOpens"
    std::string SecretClick;         // "SFX_SecretClick"
    std::string BookcaseGrind;       // "SFX_BookcaseGrind"
    std::string TripletsAgreeable;   // "SFX_TripletsAgreeable"
    std::string CreepyHoverLoop;     // "SFX_CreepyHoverLoop"
    std::string BearFight;           // "SFX_BearFight"
};

// The castle's last story: the chest opened from the chair, the library and its
// bookshelf, the triplets' second game and the tapestry key, the cursed charms, the
// tapestry room and the sewing kit that ends the story.
class GetToTheTapestryRoomQuest : public AdventureQuest {
public:
    enum : unsigned long long {
        kStarted = 0x1,
        kChestKeyTaken = 0x2,
        kBracket1Down = 0x8,
        kBracket2Down = 0x10,
        kChestOnFloor = 0x20,
        kChairPlaced = 0x40,
        kChestOpen = 0x80,
        kHasLibraryKey = 0x100,
        kHasGreenBook = 0x200,
        kLibraryOpen = 0x400,
        kShelfLooked = 0x800,
        kHasRedBook = 0x1000,
        kCarriesCushion = 0x2000,
        kHasBlueBook = 0x4000,
        kShelfOpen = 0x8000,
        kPathGameLaunched = 0x10000,
        kPathGameWon = 0x20000,
        kHasTapestryKey = 0x40000,
        kTapestryDoorFree = 0x80000,
        kArcheryLineSaid = 0x100000,
        kHasSewingKit = 0x200000,
        kTapestryRoomSeen = 0x10000000,
    };

    GetToTheTapestryRoomQuest(uint32_t id, AdventureQuestManager* manager);
    ~GetToTheTapestryRoomQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int area) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void OnTamsraChairReach(StepUpChair& chair) override;
    void Save() override;
    void Load() override;

    // The bookshelf.
    BookState GetBookState(std::string colour);
    void SetBookState(std::string colour, BookState state);
    void ShowBook(BookState state, std::string colour);
    void HideBook(std::string colour);
    void CheckBookDraggedOnSlot(unsigned long slot, std::string colour);
    void CheckBookPositions();

    void PutCushionBackInPlace();

    // The triplets' key scene the library queues once.
    static void seqTripletsAnimStuff(AdventureQuest* quest);

private:
    bool BaseHas(unsigned long long mask);
    // The colour's two bits (high, low); false for an unknown colour.
    static bool BookMasks(std::string const& colour, unsigned long long& high, unsigned long long& low);
    void HoldSlot(BookState slot, std::string const& sequence);
    void ReachTriplets(AdventureCharacter& triplets);
    void ReachTapestryDoor(AdventureCharacter& door);
    void EndTheStory();
    void OpenChestOnFloor(AdventureInventoryItem& key);
    void DropChestKey(AdventureInventoryItem& item, AdventureCharacter& character);
    void SetUpLibrary();

    GetToTheTapestryRoomQuestVOs m_VOs;
    GetToTheTapestryRoomSFX m_SFX;

public:
    std::string const m_BookColours[3];
    int32_t const m_NumBookSlots;
    hv::StreamingSound m_CreepyHoverLoop;
};

} // namespace game

#endif
