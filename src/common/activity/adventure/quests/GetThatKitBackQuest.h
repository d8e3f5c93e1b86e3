#ifndef GAME_ADVENTURE_QUESTS_GETTHATKITBACKQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTHATKITBACKQUEST_H

#include <cstdint>
#include <string>

#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"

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
    static constexpr unsigned long long kAreaReached = 0x1;
    static constexpr unsigned long long kTrailOver = 0x2;
    static constexpr unsigned long long kTaskSet = 0x4;
    static constexpr unsigned long long kHoleInspected = 0x8;
    static constexpr unsigned long long kArcheryPending = 0x10;
    static constexpr unsigned long long kArcheryWon = 0x20;
    static constexpr unsigned long long kArcheryAcknowledged = 0x40;
    static constexpr unsigned long long kCloverDiagramPending = 0x80;
    static constexpr unsigned long long kCloverDiagramWon = 0x100;
    static constexpr unsigned long long kCloverHeld = 0x200;
    static constexpr unsigned long long kCloverGiven = 0x400;
    static constexpr unsigned long long kRabbitDiagramPending = 0x800;
    static constexpr unsigned long long kRabbitDiagramWon = 0x1000;
    static constexpr unsigned long long kKitObtained = 0x2000;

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
