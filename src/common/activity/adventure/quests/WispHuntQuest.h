#ifndef GAME_ADVENTURE_QUESTS_WISPHUNTQUEST_H
#define GAME_ADVENTURE_QUESTS_WISPHUNTQUEST_H

#include <cstdint>
#include <string>

#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"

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

// Shows one wisp and lasts until it has come to rest, shown.
class WispAppearSeqItem : public hvfw::SequencerItem {
public:
    explicit WispAppearSeqItem(Wisp& wisp);
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    Wisp& m_Wisp;
};

// Zone 2's first story quest: the witch calls up twenty wisps and the heroine rubs each
// one away while a counter shows how many she has. Bits: 0 area 1 entered, 1 the wisps
// called, 2 the hunt on, 4 + k wisp k collected.
class WispHuntQuest : public AdventureQuest {
public:
    static constexpr int kWisps = 20;
    static constexpr unsigned long long kEnteredArea1 = 0x1;
    static constexpr unsigned long long kWispsCalled = 0x2;
    static constexpr unsigned long long kHuntOn = 0x4;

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

private:
    // The hunt's mask of wisp k, or 0 (with a diagnostic) outside the twenty.
    static unsigned long long WispMask(int k);
    void SetCounterToCollected();

    WispHuntQuestVOs m_VOs;
    WispHuntSFX m_SFX;
    hvfw::Sequencer m_WispSequencer;
    int m_iHuntRubFailures;
    int m_iEarlyRubFailures;
};

} // namespace game

#endif
