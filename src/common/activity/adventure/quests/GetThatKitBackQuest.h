#ifndef GAME_ADVENTURE_QUESTS_GETTHATKITBACKQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTHATKITBACKQUEST_H

#include <cstdint>
#include <string>

#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

class Wisp;

// The quest's voice lines, in their listed order.
struct GetThatKitBackQuestVOs {
    std::string wispsAppear = "KVHR0104";
    std::string mumTapped = "KVHR0304";
    std::string hintWisps = "KVNA0914";
    std::string hintWitch = "KVNA0938";
    std::string witchTalk1 = "KVWI0034";
    std::string witchTalk2 = "KVHR0077b";
    std::string witchTalk3 = "KVWI0035";
    std::string witchTalk4 = "KVHR0107";
    std::string hintHole = "KVNA0939";
    std::string holeInspected = "KVHR0109";
    std::string holeInspectedAlt = "KVHR0109_alt"; // not played
    std::string hintClover = "KVNA0940";
    std::string archeryStarts = "KVHR0112";
    std::string archeryWon = "KVHR0113"; // said at the next start
    std::string hintCloverToHole = "KVNA0941";
    std::string hintKit = "KVNA0942";
    std::string cloverOnHole = "KVHR0116";
    std::string kitObtained = "KVHR0118"; // said at the next start
    std::string hintDone = "KVNA0916";
    std::string witchBeforeClover = "KVWI0035b"; // the witch tapped after the hole is inspected
};

struct GetThatKitBackSFX {
    GetThatKitBackSFX();
    ~GetThatKitBackSFX();

    std::string wispRub;
    std::string hoverLoop;
    std::string rabbitHole;
};

// Sets the current area's first wisp appearing and every other one idle; done at once.
class SeqQuest2WispsAppearSeqItem : public hvfw::SequencerItem {
public:
    SeqQuest2WispsAppearSeqItem() : hvfw::SequencerItem(0) {}
    void Initialize() override;
};

// Quest 10: the sewing kit out of the rabbit hole. The wisps lead to the witch, who sets
// the task; the hole is inspected, the cursed charms broken in archery, the clover
// labelled and given to the rabbit, and the kit taken with the rabbit's diagram.
class GetThatKitBackQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestGetThatKitBack;
    typedef QuestBit<GetThatKitBackQuest> Bit;
    // Condition bits.
    static constexpr Bit kAreaReached = Bit::At(0);           // area 1 reached
    static constexpr Bit kTrailOver = Bit::At(1);             // the wisp trail is over
    static constexpr Bit kTaskSet = Bit::At(2);               // the witch has set the task
    static constexpr Bit kHoleInspected = Bit::At(3);         // the hole has been inspected
    static constexpr Bit kArcheryPending = Bit::At(4);        // the archery launched, its result not yet back
    static constexpr Bit kArcheryWon = Bit::At(5);            // the archery won
    static constexpr Bit kArcheryAcknowledged = Bit::At(6);   // the archery win acknowledged
    static constexpr Bit kCloverDiagramPending = Bit::At(7);  // the clover diagram launched, its result not yet back
    static constexpr Bit kCloverDiagramWon = Bit::At(8);      // the clover diagram won
    static constexpr Bit kCloverHeld = Bit::At(9);            // the clover put into the satchel
    static constexpr Bit kCloverGiven = Bit::At(10);          // the clover given to the hole
    static constexpr Bit kRabbitDiagramPending = Bit::At(11); // the rabbit diagram launched, its result not yet back
    static constexpr Bit kRabbitDiagramWon = Bit::At(12);     // the rabbit diagram won
    static constexpr Bit kKitObtained = Bit::At(13);          // the sewing kit obtained: the quest's end queued
    QuestBits<GetThatKitBackQuest> Bits() { return QuestBits<GetThatKitBackQuest>(*this); }
    QuestBitsView<GetThatKitBackQuest> Bits() const { return QuestBitsView<GetThatKitBackQuest>(*this); }

    GetThatKitBackQuest(uint32_t id, AdventureQuestManager* manager);
    ~GetThatKitBackQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    GetThatKitBackQuestVOs const& GetVOs() const { return m_VOs; }
    GetThatKitBackSFX const& GetSFX() const { return m_SFX; }
    hv::StreamingSound& GetHoverLoop() { return m_HoverLoop; }
    hvfw::Sequencer& GetPrivateSequencer() { return m_PrivateSeq; }

private:
    void QueueStartAndEnd();

    GetThatKitBackQuestVOs m_VOs;
    GetThatKitBackSFX m_SFX;
    hv::StreamingSound m_HoverLoop;
    hvfw::Sequencer m_PrivateSeq;
};

} // namespace game

#endif
