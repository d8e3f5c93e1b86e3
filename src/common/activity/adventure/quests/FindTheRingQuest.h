#ifndef GAME_ADVENTURE_QUESTS_FINDTHERINGQUEST_H
#define GAME_ADVENTURE_QUESTS_FINDTHERINGQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

// Voice lines of the ring quest by role; some are carried for the journal's sake and
// never spoken here.
struct FindTheRingQuestVOs {
    FindTheRingQuestVOs();
    static constexpr int kCount = 40;
    std::vector<std::string> clips;
    std::string const& operator[](int i) const { return clips[static_cast<size_t>(i)]; }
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
    static constexpr unsigned long long kWitchTask = 0x1;
    static constexpr unsigned long long kTreeReached = 0x2;
    static constexpr unsigned long long kHorseflyAreaVisited = 0x4;
    static constexpr unsigned long long kArcheryPending = 0x8;
    static constexpr unsigned long long kCharmsBroken = 0x10;
    static constexpr unsigned long long kFlowerDiagramPending = 0x20;
    static constexpr unsigned long long kHorseflyInspected = 0x40;
    static constexpr unsigned long long kFlowerOwned = 0x80;
    static constexpr unsigned long long kHorseflyCaught = 0x100;
    static constexpr unsigned long long kSpiderDiagramDone = 0x200;
    static constexpr unsigned long long kRingFallen = 0x400;
    static constexpr unsigned long long kSpiderDiagramPending = 0x800;
    static constexpr unsigned long long kRingPickedUp = 0x1000;
    static constexpr unsigned long long kRingHandedOver = 0x2000;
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
