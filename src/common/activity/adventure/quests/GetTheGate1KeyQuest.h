#ifndef GAME_ADVENTURE_QUESTS_GETTHEGATE1KEYQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTHEGATE1KEYQUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/SoundMarkerListener.h"

namespace hv {
class AnimationEngine;
class TileAnimation;
} // namespace hv
namespace game {

// The quest's voice lines, in their listed order.
struct GetTheGate1KeyQuestVOs {
    std::string intro1 = "KVHR0145";
    std::string intro2 = "KVHR0146";
    std::string mumTapped = "KVHR0306";
    std::string hintGateUnseen = "KVNA0946b";
    std::string altarRoom = "KVHR0150";    // not played
    std::string firstAreaOne = "KVHR0151"; // also the grate or the scale tapped before the gate is seen
    std::string gateSeen = "KVHR0152";     // the first tap on the gate
    std::string gateLocked = "KVNA0947";   // the gate tapped without the key; the hint until the pillar is noticed
    std::string pillarNoticed = "KVHR0154";
    std::string rockHint = "KVNA0948";
    std::string pillarTapped = "KVHR0156";
    std::string arrowBounced = "KVHR0157";
    std::string arrowBouncedNarrator = "KVNA0251b";
    std::string alcoveTapped = "KVHR0158";
    std::string oneRock = "KVHR0161";
    std::string twoRocks = "KVHR0162";
    std::string threeRocks = "KVHR0163";
    std::string fourRocks = "KVHR0164";
    std::string fiveRocks = "KVHR0165"; // the grate has risen
    std::string hintTakeKey = "KVNA0949";
    std::string hintUseKey = "KVNA0950"; // also the gate tapped with the key
};

struct GetTheGate1KeySFX {
    std::string mumWorry = "SFX_MumWorry";
    std::string mumCareful = "SFX_MumCareful";
    std::string barrelGrain = "SFX_BarrelGrain";
    std::string unused;
    std::string arrowReleased = "SFX_ArrowReleased";
    std::string arrowBounce = "SFX_ArrowBounce";
    std::string arrowStone = "SFX_ArrowStone";
    std::string rockClatters = "SFX_RockClatters";
    std::string rockClang = "SFX_RockClang";
    std::string shortGrind = "SFX_ShortGrind";
    std::string longGrind = "SFX_LongGrind";
    std::string grateRises = "SFX_GrateRises";
    std::string gateSwingsOpen = "SFX_GateSwingsOpen";
};

// Zone 4's first story quest: five rocks weigh down the scale, the grate rises, its key
// opens gate 1.
class GetTheGate1KeyQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestGetTheGate1Key;
    typedef QuestBit<GetTheGate1KeyQuest> Bit;
    // Condition bits; rock k's (1 to 5) are RockTakenBit(k) and RockOnScaleBit(k).
    static constexpr Bit kGateSeen = Bit::At(0);       // gate 1 has been looked at
    static constexpr Bit kAreaOneEntered = Bit::At(1); // area 1 has been entered once
    static constexpr Bit kPillarNoticed = Bit::At(2);  // the pillar has been noticed
    static constexpr Bit kRock1Taken = Bit::At(3);     // "Rock1" picked up
    static constexpr Bit kRock2Taken = Bit::At(4);     // "Rock2" picked up
    static constexpr Bit kRock3Taken = Bit::At(5);     // "Rock3" picked up
    static constexpr Bit kPillarRubbed = Bit::At(6);   // the pillar rubbed: "Rock4" has fallen out
    static constexpr Bit kRock4Taken = Bit::At(7);     // "Rock4" picked up
    static constexpr Bit kChairTaken = Bit::At(8);     // "Chair" picked up
    static constexpr Bit kChairPlaced = Bit::At(9);    // the chair placed at the alcove
    static constexpr Bit kRock5Taken = Bit::At(10);    // "Rock5" taken from the alcove
    // set by no event (the progress cheat can): the alcove and chair stay quiet
    static constexpr Bit kNeverSet = Bit::At(11);
    static constexpr Bit kRock1OnScale = Bit::At(12); // "Rock1" on the scale
    static constexpr Bit kRock2OnScale = Bit::At(13); // "Rock2" on the scale
    static constexpr Bit kRock3OnScale = Bit::At(14); // "Rock3" on the scale
    static constexpr Bit kRock4OnScale = Bit::At(15); // "Rock4" on the scale
    static constexpr Bit kRock5OnScale = Bit::At(16); // "Rock5" on the scale
    static constexpr Bit kKeyTaken = Bit::At(17);     // the key taken from under the grate
    static constexpr Bit kGateOpened = Bit::At(18);   // the key used on gate 1: the quest is ending
    // Several at once.
    // the five rocks on the scale
    static constexpr Bit kAllOnScale = kRock1OnScale | kRock2OnScale | kRock3OnScale | kRock4OnScale | kRock5OnScale;
    QuestBits<GetTheGate1KeyQuest> Bits() { return QuestBits<GetTheGate1KeyQuest>(*this); }
    QuestBitsView<GetTheGate1KeyQuest> Bits() const { return QuestBitsView<GetTheGate1KeyQuest>(*this); }
    // Rock k's (1 to 5) bits; none for another k.
    static Bit RockTakenBit(int k);
    static Bit RockOnScaleBit(int k);

    GetTheGate1KeyQuest(uint32_t id, AdventureQuestManager* manager);
    ~GetTheGate1KeyQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnTamsraChairReach(StepUpChair& chair) override;
    void Save() override;
    void Load() override;

    void InitListener(hv::TileAnimation* anim);
    void DestroyListener();
    void AnimationListenerCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);
    // k when the item is "Rock<k>" (1 to 5), else 0.
    unsigned long IsARock(AdventureInventoryItem& item);
    static unsigned long RockNumber(std::string const& name);

    hv::TileAnimation* GetArrowAnimation() const { return m_pArrowAnim; }
    hvfw::AnimationListener* GetListener() const { return m_markers.Listener(); }
    bool PillarHintGiven() const { return m_bPillarHintGiven; }

private:
    void DropArrow();
    int PlacedCount() const;

    GetTheGate1KeyQuestVOs m_VOs;
    GetTheGate1KeySFX m_SFX;
    bool m_bPillarHintGiven;
    bool m_bAlcoveTried;
    hv::TileAnimation* m_pArrowAnim;
    hv::AnimationEngine* m_pArrowEngine;
    SoundMarkerListener m_markers;
};

} // namespace game

#endif
