#ifndef GAME_ADVENTURE_QUESTS_FINDTHERINGQUEST_H
#define GAME_ADVENTURE_QUESTS_FINDTHERINGQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

// The quest's voice lines, in their listed order.
struct FindTheRingQuestVOs {
    std::string opening = "KVHR0019"; // not played
    std::string hintMeetWitch = "KVNA0916";
    std::string witchFirst1 = "KVHR0020";
    std::string witchFirst2 = "KVWI0004";
    std::string witchFirst3 = "KVHR0021";
    std::string witchFirst4 = "KVWI0005";
    std::string mumTapped = "KVHR0301";
    std::string witchAgain1 = "KVWI0006";
    std::string witchAgain2 = "KVHR0043";
    std::string witchAgain3 = "KVWI0052";
    std::string hintGoToTree = "KVNA0917";
    std::string onTheWayToTree = "KVHR0022";      // not played
    std::string treeReached = "KVHR0023";         // also a long hold on the tree before the spider diagram
    std::string hintInspectHorsefly = "KVNA0918"; // no flower yet either
    std::string treeAside1 = "KVHR0024";          // not played
    std::string treeAside2 = "KVHR0025";          // not played
    std::string horseflyInspected = "KVHR0026";
    std::string hintFindFlower = "KVNA0919";
    std::string charmsAppear = "KVHR0028";
    std::string charmsAside = "KVHR0029";        // not played
    std::string flowerAside = "KVHR0030";        // not played
    std::string hintCatchHorsefly = "KVNA0920";  // the flower held
    std::string horseflyAside = "KVHR0031";      // not played
    std::string horseflyWithFlower = "KVNA0250"; // the horsefly tapped while the flower is held
    std::string hintSowSeeds = "KVNA1022";       // not played
    std::string horseflyCaught = "KVHR0032";     // not played
    std::string hintSpiderDiagram = "KVNA0921";  // the horsefly caught
    std::string spiderAside = "KVHR0033";        // not played
    std::string hintRingInTree1 = "KVNA0922";
    std::string hintRingInTree2 = "KVNA0251";
    std::string spiderDone = "KVHR0034";
    std::string spiderDoneAgain = "KVHR0034";      // not played
    std::string ringFalls = "KVHR0035";            // not played
    std::string hintRingInTree2Again = "KVNA0251"; // not played
    std::string hintTakeRingToWitch = "KVNA0916";  // the ring picked up
    std::string ringTaken = "KVHR0036";            // not played
    std::string ringToWitch = "KVHR0037";          // not played
    std::string witchGetsRing = "KVWI0007";
    std::string afterCatch = "KVNA0921"; // the horsefly or the tree tapped after the catch
    std::string hintRingFallen = "KVNA0251c";
};

struct FindTheRingSFX {
    FindTheRingSFX();
    static constexpr int kCount = 3;
    std::vector<std::string> names;
    std::string const& operator[](int i) const { return names[static_cast<size_t>(i)]; }
};

// The second story quest of zone 2: the ring out of the spider's tree, handed to the
// witch. The horsefly is caught with the flower and dropped on the tree so that the
// spider leaves the ring alone; rubbing the tree then drops it.
class FindTheRingQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestFindTheRing;
    typedef QuestBit<FindTheRingQuest> Bit;
    // Condition bits.
    static constexpr Bit kWitchTask = Bit::At(0);             // the witch has given the task
    static constexpr Bit kTreeReached = Bit::At(1);           // the heroine has reached the tree
    static constexpr Bit kHorseflyAreaVisited = Bit::At(2);   // area 2 visited since the last cursed-charms scene
    static constexpr Bit kArcheryPending = Bit::At(3);        // the archery launched, its result not yet back
    static constexpr Bit kCharmsBroken = Bit::At(4);          // the cursed charms broken
    static constexpr Bit kFlowerDiagramPending = Bit::At(5);  // the flower diagram launched, its result not yet back
    static constexpr Bit kHorseflyInspected = Bit::At(6);     // the horsefly inspected
    static constexpr Bit kFlowerOwned = Bit::At(7);           // the flower diagram won: the flower owned
    static constexpr Bit kHorseflyCaught = Bit::At(8);        // the horsefly caught
    static constexpr Bit kSpiderDiagramDone = Bit::At(9);     // the spider diagram won
    static constexpr Bit kRingFallen = Bit::At(10);           // the ring has fallen from the tree
    static constexpr Bit kSpiderDiagramPending = Bit::At(11); // the spider diagram launched, its result not yet back
    static constexpr Bit kRingPickedUp = Bit::At(12);         // the ring picked up
    static constexpr Bit kRingHandedOver = Bit::At(13);       // the ring handed to the witch
    QuestBits<FindTheRingQuest> Bits() { return QuestBits<FindTheRingQuest>(*this); }
    QuestBitsView<FindTheRingQuest> Bits() const { return QuestBitsView<FindTheRingQuest>(*this); }
    // The walk that ends in the hand-over.
    static constexpr uint32_t kRingDroppedOnWitch = hv::HashString("RingDroppedOnWitch");

    FindTheRingQuest(uint32_t id, AdventureQuestManager* manager);
    ~FindTheRingQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnRelease(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    hv::StreamingSound& GetHorseflyLoop() { return m_HorseflyLoop; }
    hv::StreamingSound& GetHoverLoop() { return m_HoverLoop; }

private:
    void HandOverRing(AdventureCharacter& witch);
    void CursedCharmsScene(AdventureCharacter* charms);
    void HorseflyScene(AdventureCharacter& horsefly);
    void TouchHorsefly(AdventureCharacter& horsefly);
    void ReleaseTree(AdventureCharacter& tree);

    FindTheRingQuestVOs m_VOs;
    FindTheRingSFX m_SFX;
    hv::StreamingSound m_HorseflyLoop;
    hv::StreamingSound m_HoverLoop;
};

struct FindTheRingQuestFunctions {
    // The catch, run as a script step once the heroine has taken the horsefly: the
    // flower she gave leaves the satchel (known by its serial number, so that another
    // item made meanwhile is never taken for it), and the horsefly goes in.
    static void HandleDroppedOnHorsefly(AdventureQuest* quest, uint32_t flowerSerial);
};

} // namespace game

#endif
