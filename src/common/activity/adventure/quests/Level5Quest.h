#ifndef GAME_ADVENTURE_QUESTS_LEVEL5QUEST_H
#define GAME_ADVENTURE_QUESTS_LEVEL5QUEST_H

#include <cstdint>
#include <memory>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace hv {
class TileAnimation;
}
namespace hvfw {
class AnimationListener;
}

namespace game {

class Barrel;

// The quest's voice lines, in their listed order.
struct Level5QuestVOs {
    std::string mirror = "KVHR0219";
    std::string trophyDoorFirst = "KVHR0233"; // the first try at the trophy door
    std::string trophyDoorLater = "KVNA0959b";
};

struct Level5QuestSfx {
    Level5QuestSfx();
    ~Level5QuestSfx();

    std::string DoorRattle;      // "SFX_DoorRattle"
    std::string ArrowHit;        // "SFX_ArrowHit"
    std::string DresserOpen;     // "SFX_DresserOpen"
    std::string DresserClose;    // "SFX_DresserClose"
    std::string ArrowReleased;   // "SFX_ArrowReleased"
    std::string ClothTarget;     // "SFX_ClothTarget"
    std::string BarrelBreaks;    // "SFX_BarrelBreaks"
};

// The castle's base quest: it dresses every area on entry from the bits of the castle's
// four quests and answers the standing objects no story owns (facts, diagrams, the well
// and the moat gate, the wardrobe, the mirror, barrels, targets, the locked trophy door,
// the chair, the bone and the red book).
class Level5Quest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestLevel5;
    typedef QuestBit<Level5Quest> Bit;
    // Condition bits.
    // A broken barrel's bit is its level index (BarrelMask).
    static constexpr Bit kWardrobeOpen = Bit::At(6);   // the wardrobe is open
    static constexpr Bit kWardrobeOpened = Bit::At(7); // the wardrobe has been opened at least once
    static constexpr Bit kTrophyTried = Bit::At(8);    // the heroine has tried the locked trophy door once
    static constexpr Bit kChairTaken = Bit::At(9);     // the chair taken into the satchel
    static constexpr Bit kChairPlaced = Bit::At(10);   // the chair placed under the chest shelf
    QuestBits<Level5Quest> Bits() { return QuestBits<Level5Quest>(*this); }
    QuestBitsView<Level5Quest> Bits() const { return QuestBitsView<Level5Quest>(*this); }

    Level5Quest(uint32_t id, AdventureQuestManager* manager);
    ~Level5Quest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t ms) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int area) override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnTamsraChairReach(StepUpChair& chair) override;
    void Save() override;
    void Load() override;

    // The bush's markers: "SFX_BushRustling" of type "SoundFX" plays that sound.
    void AnimListenerCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);
    hvfw::AnimationListener* GetBushListener() const { return m_pBushListener.get(); }

    // A barrel's bit: its level index 0 to 5 or 11 to 30 (6 to 10 are the fixed bits
    // above). False, with a diagnostic, for any other index.
    static bool BarrelBit(int index, Bit& bit);

private:
    // The character, or null with a diagnostic naming it.
    AdventureCharacter* Need(char const* name);
    void SetUpTorches();
    void SetUpBarrels();
    void SetUpArea(int area);
    void ClearWalkTarget();
    void TouchMoatGate(bool held);
    void TouchWardrobe(AdventureCharacter& wardrobe, bool held);
    void TouchMirror(bool held);
    void ShootFromWalkPoint(AdventureCharacter& target);
    void TouchTrophyDoor(bool held);
    void BreakBarrel(Barrel& barrel);
    void ReturnBone(AdventureInventoryItem& item);

    std::unique_ptr<hvfw::AnimationListener> m_pBushListener;
    Level5QuestVOs m_VOs;
    Level5QuestSfx m_Sfx;
};

} // namespace game

#endif
