#ifndef GAME_ADVENTURE_QUESTS_BACKHALLQUEST_H
#define GAME_ADVENTURE_QUESTS_BACKHALLQUEST_H

#include <cstdint>
#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

// The quest's voice lines, in their listed order.
struct BackHallQuestVOs {
    std::string backHallEntered = "KVHRVS0044";
    std::string backHallEnteredNarrator = "KVNAVS0073"; // not played
    std::string backDoorLocked = "KVHRVS0044b";
    std::string backDoorLockedNarrator = "KVNA0895"; // also the hint before the key is tried
    std::string backDoorLockedAside = "KVHRVS0045";  // not played
    std::string hintSearchWardrobes = "KVNA0896";
    std::string mumTappedBeforeKey = "KVHRVS0046";
    std::string keyOutOfReach = "KVHRVS0047"; // the first tap on the hanging key
    std::string keyTappedWithoutBow1 = "KVHRVS0048";
    std::string keyOutOfReachNarrator = "KVNA0895b";
    std::string keyTappedWithoutBow2 = "KVHRVS0049";
    std::string hintFindWorkbench = "KVNA0897";
    std::string keyTappedWithBow1 = "KVHRVS0050";
    std::string keyTappedWithBow2 = "KVHRVS0051";
    std::string wardrobeStuck = "KVHRVS0052";      // a failed multi-tap on a wardrobe, before the tap-quickly tutorial
    std::string tapQuickly = "KVNAVS0074";         // the tutorial; later failed multi-taps on a wardrobe; a hint
    std::string bowFoundInWardrobe = "KVHRVS0053"; // the zone base quest speaks it
    std::string hintTakeBow = "KVNA0898";
    std::string brokenBowTaken = "KVHRVS0054";
    std::string brokenBowAside1 = "KVHRVS0055"; // not played
    std::string brokenBowAside2 = "KVHRVS0056"; // not played
    std::string hintMendBow = "KVNA0899";       // not played
    std::string brokenBowAside3 = "KVHRVS0057"; // not played
    std::string hintBowOnWorkbench = "KVNAVS0075";
    std::string workbenchNarrator = "KVNAVS0076"; // not played
    std::string targetMultiTapped = "KVNAVS0077"; // with the bow mended
    std::string stylusTutorial = "KVNAVS0062";
    std::string bowMendedNarrator = "KVNAVS0078"; // the mending's last line; the hint until archery is won
    std::string archeryNarrator = "KVNAVS0079";   // not played
    std::string bowOnWorkbench = "KVHRVS0058";
    std::string bowMended = "KVHRVS0059";
    std::string archeryWon = "KVHRVS0060";
    std::string hintShootKey = "KVNA0900";
    std::string beforeKeyShot = "KVHRVS0061"; // not played
    std::string keyShotDown = "KVHRVS0062";
    std::string hintPickUpKey = "KVNA0901"; // also a door of area 1 tapped while the key lies on the floor
    std::string keyOnFloor = "KVHRVS0063";  // not played
    std::string keyTaken = "KVHRVS0064";
    std::string keyTakenAside = "KVHRVS0065";   // not played
    std::string backDoorWithKey = "KVNAVS0080"; // the back door tapped with the key in the satchel
    std::string workbenchWithoutBow = "KVNA0898b";
    std::string hintSearchWardrobesElsewhere = "KVNA0896b";
    std::string wardrobeRoomEntered = "KVNA0896c"; // while the bow's wardrobe is still shut
    std::string hintUseKey = "KVNAVS0080b";        // also the mother bear tapped with the key in the satchel
    std::string targetWithoutBow = "KVNA0889";
};

struct BackHallQuestSfx {
    BackHallQuestSfx();
    ~BackHallQuestSfx();
    std::string DoorRattle;
    std::string FixingBow;
    std::string KeyHit;
    std::string KeyClatter;
    std::string DoorOpens;
};

// Shows (or hides) a character of the scene by name when the script reaches it.
class EnableAgentFromSceneSeqItem : public hvfw::SequencerItem {
public:
    EnableAgentFromSceneSeqItem(AdventureQuest* quest, uint32_t nameHash, bool enable, uint32_t id = 0);
    ~EnableAgentFromSceneSeqItem() override;
    void Initialize() override;

private:
    AdventureQuest* m_pQuest;
    uint32_t m_uNameHash;
    uint8_t m_bEnable;
};

// Zone 1's second story: the back hall's locked door, the broken bow, the archery and
// the key shot down from its hook.
class BackHallQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestBackHall;
    typedef QuestBit<BackHallQuest> Bit;
    // Condition bits.
    static constexpr Bit eBackHallEntered = Bit::At(0);          // the heroine walked into the back hall
    static constexpr Bit eKeyOutOfReach = Bit::At(1);            // the key was tapped before the archery was won
    static constexpr Bit eBrokenBowTaken = Bit::At(2);           // the broken bow went into the satchel
    static constexpr Bit eBackHallStarted = Bit::At(3);          // set on every start
    static constexpr Bit eWardrobeTapTutorialShown = Bit::At(4); // the tap-quickly tutorial on a wardrobe has run
    static constexpr Bit eBowWardrobeOpened = Bit::At(5);        // wardrobe 2 opened with the bow inside (base quest)
    static constexpr Bit eBowMended = Bit::At(6);                // the bow was mended
    static constexpr Bit eBrokenBowUsed = Bit::At(7);            // the broken bow was used up
    static constexpr Bit eArcheryWon = Bit::At(8);               // the archery was won
    static constexpr Bit eKeyShotDown = Bit::At(9);              // the key was shot down
    static constexpr Bit eKeyTaken = Bit::At(10);                // the key went into the satchel
    static constexpr Bit eBackDoorUnlocked = Bit::At(11);        // the key opened the back door
    static constexpr Bit eWorkbenchSeen = Bit::At(12);           // the workbench was tapped
    QuestBits<BackHallQuest> Bits() { return QuestBits<BackHallQuest>(*this); }
    QuestBitsView<BackHallQuest> Bits() const { return QuestBitsView<BackHallQuest>(*this); }

    BackHallQuest(unsigned long id, AdventureQuestManager* manager);
    ~BackHallQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnRelease(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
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

    void SeqArcheryGame();

    BackHallQuestVOs const& GetVOs() const { return m_VOs; }
    BackHallQuestSfx const& GetSfx() const { return m_Sfx; }
    uint32_t GetKeyTapLineState() const { return m_uKeyTapLineState; }
    void SetKeyTapLineState(uint32_t state) { m_uKeyTapLineState = state; }
    bool GetArea2Visited() const { return m_bArea2Visited != 0; }

private:
    void Tail(AdventureCharacter& character, hv::Vector2 const& point, bool held);
    void TouchKey(AdventureCharacter& key, hv::Vector2 const& point, bool held);
    bool SeqShootKey(AdventureCharacter& key);
    void SeqShootTarget(AdventureCharacter& target);
    void SeqWardrobeTutorial(AdventureCharacter& wardrobe);
    void SeqMendBow(AdventureCharacter& workbench);
    void SeqOpenBackDoor(AdventureInventoryItem& key, AdventureCharacter& door);

    BackHallQuestVOs m_VOs;
    BackHallQuestSfx m_Sfx;
    uint32_t m_uKeyTapLineState;
    uint8_t m_bArea2Visited;
};

} // namespace game

#endif
