#ifndef GAME_ADVENTURE_QUESTS_GETTHEGATE1KEYQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTHEGATE1KEYQUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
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
    // Rock k (1 to 5) on the scale is bit 11 + k.
    static constexpr unsigned long long kGateSeen = 0x1;
    static constexpr unsigned long long kAreaOneEntered = 0x2;
    static constexpr unsigned long long kPillarNoticed = 0x4;
    static constexpr unsigned long long kPillarRubbed = 0x40;
    static constexpr unsigned long long kChairPlaced = 0x200;
    static constexpr unsigned long long kRock5Taken = 0x400;
    static constexpr unsigned long long kNeverSet = 0x800;
    static constexpr unsigned long long kAllOnScale = 0x1F000;
    static constexpr unsigned long long kKeyTaken = 0x20000;
    static constexpr unsigned long long kGateOpened = 0x40000;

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
