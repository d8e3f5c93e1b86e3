#ifndef GAME_ADVENTURE_QUESTS_WISPHUNTQUEST_H
#define GAME_ADVENTURE_QUESTS_WISPHUNTQUEST_H

#include <cstdint>
#include <string>

#include "engine/core/Watch.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

class CounterHUD;
class Wisp;

// The quest's voice lines, in their listed order.
struct WispHuntQuestVOs {
    std::string openingHeroine1 = "KVHR0010";
    std::string openingHeroine2 = "KVHR0011";
    std::string hintBeforeWitch = "KVNA0914";
    std::string onTheWayToWitch = "KVHR0012"; // not played
    std::string witchHeroine1 = "KVHR0013";
    std::string witch1 = "KVWI0001";
    std::string witch2 = "KVWI0002";
    std::string witchHeroine2 = "KVHR0014";
    std::string witch3 = "KVWI0003";
    std::string bearHeroine1 = "KVHR0015b";
    std::string bearHeroine1Again = "KVHR0015b"; // not played
    std::string bearHeroine1Third = "KVHR0015b"; // not played
    std::string bearHeroine2 = "KVHR0016";
    std::string hintDuringHunt = "KVNA0246"; // also the bear scene's narrator line
    std::string counterLead = "KVNA0247";    // the wisp counter pressed: before the number
    std::string counterTail = "KVNA0248";    // after the number, unless one wisp is missing
    std::string counterAside = "KVNA0249";   // not played
    std::string lastWisp = "KVHR0018";
    std::string touchBear = "KVHR0300";
    std::string hintBeforeBear = "KVNA0915"; // between the witch scene and the bear scene
};

struct WispHuntSFX {
    WispHuntSFX();
    ~WispHuntSFX();

    std::string wispsAppear;
    std::string bearAlarmed;
    std::string reluctantBear;
    std::string bearAgrees;
    std::string wispRub;
    std::string bearRoar;
    std::string smugBear;
};

// Shows one wisp and lasts until it has come to rest, shown. The wisp may go with its
// area before: the step is then skipped, or ends, with a line.
class WispAppearSeqItem : public hvfw::SequencerItem {
public:
    explicit WispAppearSeqItem(Wisp& wisp);
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    hv::Watch<Wisp> m_Wisp;
};

// Zone 2's first story quest: the witch calls up twenty wisps and the heroine rubs each
// one away while a counter shows how many she has.
class WispHuntQuest : public AdventureQuest {
public:
    static constexpr int kWisps = 20;
    static constexpr AdventureQuestIDs kId = eQuestWispHunt;
    typedef QuestBit<WispHuntQuest> Bit;
    // Condition bits; wisp k's is WispBit(k). Bit 3 and those above 23 are never set.
    static constexpr Bit kEnteredArea1 = Bit::At(0);    // the heroine has entered area 1 (set by the zone's base quest)
    static constexpr Bit kWispsCalled = Bit::At(1);     // the witch has made the quest wisps appear
    static constexpr Bit kHuntOn = Bit::At(2);          // the bear has agreed: the hunt is on
    static constexpr Bit kWisp0Collected = Bit::At(4);  // wisp 0 collected
    static constexpr Bit kWisp1Collected = Bit::At(5);  // wisp 1 collected
    static constexpr Bit kWisp2Collected = Bit::At(6);  // wisp 2 collected
    static constexpr Bit kWisp3Collected = Bit::At(7);  // wisp 3 collected
    static constexpr Bit kWisp4Collected = Bit::At(8);  // wisp 4 collected
    static constexpr Bit kWisp5Collected = Bit::At(9);  // wisp 5 collected
    static constexpr Bit kWisp6Collected = Bit::At(10); // wisp 6 collected
    static constexpr Bit kWisp7Collected = Bit::At(11); // wisp 7 collected
    static constexpr Bit kWisp8Collected = Bit::At(12); // wisp 8 collected
    static constexpr Bit kWisp9Collected = Bit::At(13); // wisp 9 collected
    static constexpr Bit kWisp10Collected = Bit::At(14); // wisp 10 collected
    static constexpr Bit kWisp11Collected = Bit::At(15); // wisp 11 collected
    static constexpr Bit kWisp12Collected = Bit::At(16); // wisp 12 collected
    static constexpr Bit kWisp13Collected = Bit::At(17); // wisp 13 collected
    static constexpr Bit kWisp14Collected = Bit::At(18); // wisp 14 collected
    static constexpr Bit kWisp15Collected = Bit::At(19); // wisp 15 collected
    static constexpr Bit kWisp16Collected = Bit::At(20); // wisp 16 collected
    static constexpr Bit kWisp17Collected = Bit::At(21); // wisp 17 collected
    static constexpr Bit kWisp18Collected = Bit::At(22); // wisp 18 collected
    static constexpr Bit kWisp19Collected = Bit::At(23); // wisp 19 collected
    QuestBits<WispHuntQuest> Bits() { return QuestBits<WispHuntQuest>(*this); }
    QuestBitsView<WispHuntQuest> Bits() const { return QuestBitsView<WispHuntQuest>(*this); }

    WispHuntQuest(uint32_t id, AdventureQuestManager* manager);
    ~WispHuntQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnRelease(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void Save() override;
    void Load() override;

    // k outside 0 to 19 is no wisp of the hunt: not collected, and setting it does nothing.
    void SetWispCollected(int k);
    bool GetWispCollected(int k) const;
    int GetNumWispsCollected() const;
    bool HasAllWisps() const;
    // A press on the wisp counter: the missing number spoken; true when taken.
    bool HandleWispInput(CounterHUD& counter);
    void SeqWispsAppear();

    hvfw::Sequencer& GetWispSequencer() { return m_WispSequencer; }
    int GetHuntRubFailures() const { return m_iHuntRubFailures; }
    int GetEarlyRubFailures() const { return m_iEarlyRubFailures; }

    // Wisp k's bit, or none (with a diagnostic) outside the twenty.
    static Bit WispBit(int k);

private:
    void SetCounterToCollected();

    WispHuntQuestVOs m_VOs;
    WispHuntSFX m_SFX;
    hvfw::Sequencer m_WispSequencer;
    int m_iHuntRubFailures;
    int m_iEarlyRubFailures;
};

} // namespace game

#endif
