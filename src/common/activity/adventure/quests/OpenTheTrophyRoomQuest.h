#ifndef GAME_ADVENTURE_QUESTS_OPENTHETROPHYROOMQUEST_H
#define GAME_ADVENTURE_QUESTS_OPENTHETROPHYROOMQUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

struct OpenTheTrophyRoomQuestVOs {
    OpenTheTrophyRoomQuestVOs();
    ~OpenTheTrophyRoomQuestVOs();

    std::string TripletsAgree;     // 0 "KVHR0248"
    std::string HintTriplets;      // 1 "KVNA0967"
    std::string TripletsGame;      // 2 "KVHR0250"
    std::string GameWonA;          // 3 "KVHR0251"
    std::string GameWonB;          // 4 "KVHR0252"
    std::string TripletsAgain;     // 5 "KVHR0253"
    std::string HintFlagstone;     // 6 "KVNA0968"
    std::string DirtpileFail;      // 7 "KVHR0255"
    std::string BoneFound;         // 8 "KVHR0256"
    std::string FlagstoneFirst;    // 9 "KVHR0257"
    std::string HintDig;           // 10 "KVNA0504"
    std::string HintKeyLies;       // 11 "KVNA0949b"
    std::string KeyTaken;          // 12 "KVHR0261"
    std::string HintTrophyDoor;    // 13 "KVNA0969"
    std::string LibraryWrongKey;   // 14 "KVNA0965"
    std::string WrongKey;          // 15 "KVNA0970"
    std::string ChestWrongKey;     // 16 "KVNA0971"
    std::string ChestOutOfReach;   // 17 "KVHR0264"
    std::string HintTryDoor;       // 18 "KVNA0967b"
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
    QuestBits<OpenTheTrophyRoomQuest> Bits() const { return QuestBits<OpenTheTrophyRoomQuest>(*this); }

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
