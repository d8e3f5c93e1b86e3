#ifndef GAME_ADVENTURE_QUESTS_GETTOTHETRIPLETSQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTOTHETRIPLETSQUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

// The quest's voice lines, in their listed order; the castle's base quest and the trophy-room
// story speak a few of them too.
struct GetToTheTripletsQuestVOs {
    std::string arrival1 = "KVHR0220";
    std::string arrival2 = "KVHR0221";
    std::string mumWorried = "KVHR0222"; // the mother bear tapped before she hides
    std::string moatBeforeBush = "KVHR0223";
    std::string drawbridge = "KVHR0224";
    std::string hintBush = "KVNA0958";
    std::string bushHide = "KVHR0298";
    std::string bushHidden = "KVHR0226";
    std::string bushAgain = "KVHR0227";     // the bush tapped with the mother bear in it
    std::string moatAfterBush = "KVHR0228"; // also a hint
    std::string gateFirstBefore = "KVHR0229";
    std::string gateFirstAfter = "KVHR0230";
    std::string hintDoor = "KVNA0959";
    std::string libraryLocked = "KVHR0232";
    std::string dogDanced = "KVHR0235";
    std::string doorLocked = "KVHR0237"; // the triplets' door tapped
    std::string hintMeat = "KVNA0960";
    std::string hintFeed = "KVNA0961";
    std::string dogEats = "KVHR0240"; // also a hint
    std::string keyWon = "KVHR0241";
    std::string wrongDoorB = "KVNA0964"; // the triplets' key on a wrong door, second line
    std::string hintKey = "KVNA0962";
    std::string trophyWrongKey = "KVNA0963";
    std::string libraryWrongKey = "KVNA0965";
    std::string doorNeedsKey = "KVNA0966";
    std::string doorUnlocked = "KVHR0245";
    std::string knock = "KVNA0503"; // also a hint
    std::string knocked = "KVHR0246";
    std::string doorOpen = "KVHR0247";
};

struct GetToTheTripletsSFX {
    GetToTheTripletsSFX();
    ~GetToTheTripletsSFX();

    std::string MumConcern;      // "SFX_MumConcern"
    std::string MumBush;         // "SFX_MumBush"
    std::string BushRustling;    // "SFX_BushRustling"
    std::string DoorRattle;      // "SFX_DoorRattle"
    std::string DogBark;         // "SFX_DogBark"
    std::string DogsBreakfast;   // "SFX_DogsBreakfastLoop"
    std::string KeyClicks;       // "SFX_KeyClicks"
    std::string DoorKnock;       // "SFX_DoorKnock"
};

// The castle's first story: the mother bear hides in a bush, the dog is fed and its
// diagram won for the triplets' key, the triplets' door is unlocked and knocked open.
// Entering the room behind it hands over to the trophy-room story.
class GetToTheTripletsQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestGetToTheTriplets;
    typedef QuestBit<GetToTheTripletsQuest> Bit;
    // Condition bits.
    static constexpr Bit kBearHidden = Bit::At(0);     // the mother bear has hidden in the bush
    static constexpr Bit kGateCrossed = Bit::At(1);    // the moat gate has been crossed (set by the base quest)
    static constexpr Bit kDogFact = Bit::At(2);        // the dog fact found (the dog danced)
    static constexpr Bit kDoorTried = Bit::At(3);      // the triplets' door found locked
    static constexpr Bit kMeatTaken = Bit::At(4);      // the meat picked up
    static constexpr Bit kMeatGiven = Bit::At(5);      // the meat given to the dog
    static constexpr Bit kDiagramPending = Bit::At(6); // the dog's diagram launched, its result not yet back
    static constexpr Bit kKeyRewarded = Bit::At(7);    // the key reward given
    static constexpr Bit kHasKey = Bit::At(8);         // the heroine has the triplets' key
    static constexpr Bit kDoorUnlocked = Bit::At(9);   // the triplets' door unlocked
    static constexpr Bit kToldToKnock = Bit::At(10);   // the heroine has been told to knock
    static constexpr Bit kDoorOpen = Bit::At(11);      // the triplets' door knocked open
    QuestBits<GetToTheTripletsQuest> Bits() { return QuestBits<GetToTheTripletsQuest>(*this); }
    QuestBitsView<GetToTheTripletsQuest> Bits() const { return QuestBitsView<GetToTheTripletsQuest>(*this); }

    GetToTheTripletsQuest(uint32_t id, AdventureQuestManager* manager);
    ~GetToTheTripletsQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int area) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    GetToTheTripletsQuestVOs const& GetVOs() const { return m_VOs; }

private:
    void TouchTripletsDoor(AdventureCharacter& door, hv::Vector2 const& point);
    void TouchDog(AdventureCharacter& dog);

    GetToTheTripletsQuestVOs m_VOs;
    GetToTheTripletsSFX m_Sfx;
};

} // namespace game

#endif
