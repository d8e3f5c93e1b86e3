#ifndef GAME_ADVENTURE_QUESTS_GETTOTHETAPESTRYROOMQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTOTHETAPESTRYROOMQUEST_H

#include <cstdint>
#include <string>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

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
    static constexpr AdventureQuestIDs kId = eQuestGetToTheTapestryRoom;
    typedef QuestBit<GetToTheTapestryRoomQuest> Bit;
    // Condition bits.
    static constexpr Bit kStarted = Bit::At(0);       // the quest has started (set at every start)
    static constexpr Bit kChestKeyTaken = Bit::At(1); // the chest key taken
    static constexpr Bit kUnusedBit2 = Bit::At(2);    // never set, never read
    // the first shelf bracket is down (only the progress cheat sets it)
    static constexpr Bit kBracket1Down = Bit::At(3);
    static constexpr Bit kBracket2Down = Bit::At(4);      // the second shelf bracket is down (likewise)
    static constexpr Bit kChestOnFloor = Bit::At(5);      // the chest lies on the floor (likewise)
    static constexpr Bit kChairPlaced = Bit::At(6);       // the chair placed under the shelf (set by the base quest)
    static constexpr Bit kChestOpen = Bit::At(7);         // the chest has been opened
    static constexpr Bit kHasLibraryKey = Bit::At(8);     // the heroine has the library key
    static constexpr Bit kHasGreenBook = Bit::At(9);      // the heroine has the green book
    static constexpr Bit kLibraryOpen = Bit::At(10);      // the library door is unlocked
    static constexpr Bit kShelfLooked = Bit::At(11);      // the heroine has looked at the bookshelf
    static constexpr Bit kHasRedBook = Bit::At(12);       // the heroine has the red book (set by the base quest)
    static constexpr Bit kCarriesCushion = Bit::At(13);   // the heroine carries the cushion
    static constexpr Bit kHasBlueBook = Bit::At(14);      // the heroine has the blue book
    static constexpr Bit kShelfOpen = Bit::At(15);        // the bookshelf is open
    static constexpr Bit kPathGameLaunched = Bit::At(16); // the path-building activity launched
    static constexpr Bit kPathGameWon = Bit::At(17);      // the triplets have won the path-building activity
    static constexpr Bit kHasTapestryKey = Bit::At(18);   // the heroine has the tapestry key
    static constexpr Bit kTapestryDoorFree = Bit::At(19); // the tapestry-room door is free (the archery won)
    static constexpr Bit kArcheryLineSaid = Bit::At(20);  // the archery-won line has been spoken
    static constexpr Bit kHasSewingKit = Bit::At(21);     // the heroine has the sewing kit
    static constexpr Bit kBlueSlotLow = Bit::At(22);      // the blue book's shelf slot, low bit
    static constexpr Bit kBlueSlotHigh = Bit::At(23);     // the blue book's shelf slot, high bit
    static constexpr Bit kRedSlotLow = Bit::At(24);       // the red book's shelf slot, low bit
    static constexpr Bit kRedSlotHigh = Bit::At(25);      // the red book's shelf slot, high bit
    static constexpr Bit kGreenSlotLow = Bit::At(26);     // the green book's shelf slot, low bit
    static constexpr Bit kGreenSlotHigh = Bit::At(27);    // the green book's shelf slot, high bit
    static constexpr Bit kTapestryRoomSeen = Bit::At(28); // the tapestry room has been entered
    QuestBits<GetToTheTapestryRoomQuest> Bits() { return QuestBits<GetToTheTapestryRoomQuest>(*this); }
    QuestBitsView<GetToTheTapestryRoomQuest> Bits() const { return QuestBitsView<GetToTheTapestryRoomQuest>(*this); }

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
    // The colour's two bits (high, low); false for an unknown colour.
    static bool BookBits(std::string const& colour, Bit& high, Bit& low);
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
