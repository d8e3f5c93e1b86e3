#ifndef GAME_ADVENTURE_QUESTS_LEVEL2QUEST_H
#define GAME_ADVENTURE_QUESTS_LEVEL2QUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

struct Level2SFX {
    Level2SFX();
    ~Level2SFX();

    std::string arrowReleased;
    std::string arrowHit;
    std::string teleport;
};

// Zone 2's base quest: it carries the zone's script, dresses each of the six areas from
// the bits of quests 5, 6 and 7, answers the zone's scenery (facts, diagrams, targets,
// the warp stone, the rustling bush, the walnut tree) and plays the zone's closing walk.
// It has no bits of its own.
class Level2Quest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestLevel2;
    static constexpr int kPlantSpots = 3;
    static constexpr int kFirstStone = 2;
    static constexpr int kLastStone = 6;
    static constexpr int kWeeds = 5;
    static constexpr int kAreas = 6;

    Level2Quest(uint32_t id, AdventureQuestManager* manager);
    ~Level2Quest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void Save() override;
    void Load() override;

    // Every wisp of the global arena shown or hidden from quest 5's bits: an uncollected
    // quest wisp shows once the witch has called them, a bread-crumb wisp until then.
    void LoadQuest1Wisps();
    // The current area's bread-crumb wisps "Idle" (on) or "Invisible" (off).
    void EnableBreadCrumbWisps(bool on);
    // Sends the heroine to a random area (never the number the previous warp chose).
    void Warp();
    // The weeds' collision, not their look.
    void EnableWeeds(bool on);
    // Plant spot k dressed from quest 7's bits; k outside 0 to 2 does nothing.
    void CheckPlantSpot(int k);
    void DisableStoneCircleRocksHighlighting();
    // k for plant spot k (0 to 2), else -1.
    int IsAPlantSpot(AdventureCharacter& character);
    // 2 to 6 for the stone-circle rock of that number, else -1.
    int IsAStoneCircleRock(AdventureCharacter& character);

    int GetLastWarpDestination() const { return m_iLastWarpDestination; }
    bool IsWarping() const { return m_bWarping; }
    Level2SFX const& GetSFX() const { return m_SFX; }

private:
    bool TouchScenery(uint32_t name, bool held);
    void Shoot(AdventureCharacter& target);
    void PlayClosingScene();
    void NotYetLine();
    void ClaimTouch();

    Level2SFX m_SFX;
    int m_iLastWarpDestination;
    bool m_bWarping;
};

} // namespace game

#endif
