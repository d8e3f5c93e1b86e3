#ifndef GAME_ADVENTURE_QUESTS_OPENTHETROPHYROOMQUEST_H
#define GAME_ADVENTURE_QUESTS_OPENTHETROPHYROOMQUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

// The quest's voice lines, in their listed order.
struct OpenTheTrophyRoomQuestVOs {
    std::string tripletsAgree = "KVHR0248";
    std::string hintTriplets = "KVNA0967";
    std::string tripletsGame = "KVHR0250";
    std::string gameWonA = "KVHR0251";
    std::string gameWonB = "KVHR0252";
    std::string tripletsAgain = "KVHR0253";
    std::string hintFlagstone = "KVNA0968";
    std::string dirtpileFail = "KVHR0255";
    std::string boneFound = "KVHR0256";
    std::string flagstoneFirst = "KVHR0257";
    std::string hintDig = "KVNA0504";
    std::string hintKeyLies = "KVNA0949b";
    std::string keyTaken = "KVHR0261";
    std::string hintTrophyDoor = "KVNA0969";
    std::string libraryWrongKey = "KVNA0965";
    std::string wrongKey = "KVNA0970";
    std::string chestWrongKey = "KVNA0971";
    std::string chestOutOfReach = "KVHR0264";
    std::string hintTryDoor = "KVNA0967b";
};

struct OpenTheTrophyRoomSFX {
    OpenTheTrophyRoomSFX();
    ~OpenTheTrophyRoomSFX();

    std::string TripletsAgreeable;   // "SFX_TripletsAgreeable"
    std::string TripletsEnthused;    // "SFX_TripletsEnthused"
    std::string TripletsAmused;      // "SFX_TripletsAmused"
    std::string DiggingLoop;         // "SFX_DiggingLoop"
    std::string LockClickDoor;       // "SFX_LockClickDoor"
    std::string FlagstoneCrash;      // "SFX_FlagstoneCrash"
};

// The castle's second story: the triplets' path game won for a lever, the flagstone
// levered over and dug for the trophy key, the bone dug out of the dirt pile, the trophy
// door opened. Entering the trophy room hands over to the last story.
class OpenTheTrophyRoomQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestOpenTheTrophyRoom;
    typedef QuestBit<OpenTheTrophyRoomQuest> Bit;
    // Condition bits.
    static constexpr Bit kGamePending = Bit::At(0);      // the triplets' game launched, its result not yet back
    static constexpr Bit kGameWon = Bit::At(1);          // the triplets' game won: the lever earned
    static constexpr Bit kFlagstoneFlipped = Bit::At(2); // the flagstone levered over
    static constexpr Bit kKeyDugOut = Bit::At(3);        // dug under the flagstone: the trophy key lies there
    static constexpr Bit kKeyTaken = Bit::At(4);         // the trophy key picked up
    static constexpr Bit kTrophyDoorOpen = Bit::At(5);   // the trophy door is open
    static constexpr Bit kBoneDugUp = Bit::At(6);        // the bone dug up by the dirt pile
    static constexpr Bit kBoneTaken = Bit::At(7);        // the bone is in the satchel (cleared when it is dropped)
    QuestBits<OpenTheTrophyRoomQuest> Bits() { return QuestBits<OpenTheTrophyRoomQuest>(*this); }
    QuestBitsView<OpenTheTrophyRoomQuest> Bits() const { return QuestBitsView<OpenTheTrophyRoomQuest>(*this); }

    OpenTheTrophyRoomQuest(uint32_t id, AdventureQuestManager* manager);
    ~OpenTheTrophyRoomQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t ms) override;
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
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    uint32_t GetFlagstoneTaps() const { return m_uFlagstoneTaps; }

private:
    void TouchFlagstone(AdventureCharacter& flagstone, hv::Vector2 const& point, bool held);
    void ReachTriplets(AdventureCharacter& triplets);
    void SetUpArea5();

    OpenTheTrophyRoomQuestVOs m_VOs;
    OpenTheTrophyRoomSFX m_Sfx;
    uint32_t m_uFlagstoneTaps;
};

} // namespace game

#endif
