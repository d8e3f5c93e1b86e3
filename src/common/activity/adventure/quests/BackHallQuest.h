#ifndef GAME_ADVENTURE_QUESTS_BACKHALLQUEST_H
#define GAME_ADVENTURE_QUESTS_BACKHALLQUEST_H

#include <cstdint>
#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"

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
    enum Conditions : unsigned long long {
        eBackHallEntered = 0x1,
        eKeyOutOfReach = 0x2,
        eBrokenBowTaken = 0x4,
        eBackHallStarted = 0x8,
        eWardrobeTapTutorialShown = 0x10,
        eBowWardrobeOpened = 0x20,
        eBowMended = 0x40,
        eBrokenBowUsed = 0x80,
        eArcheryWon = 0x100,
        eKeyShotDown = 0x200,
        eKeyTaken = 0x400,
        eBackDoorUnlocked = 0x800,
        eWorkbenchSeen = 0x1000,
    };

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
    bool Has(unsigned long long mask) const { return hasCondition(mask); }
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
