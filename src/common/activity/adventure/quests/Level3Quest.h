#ifndef GAME_ADVENTURE_QUESTS_LEVEL3QUEST_H
#define GAME_ADVENTURE_QUESTS_LEVEL3QUEST_H

#include <cstdint>
#include <string>

#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

struct Level3SFX {
    Level3SFX();
    ~Level3SFX();

    std::string birdFliesBush;   // the tree's multi-tap
    std::string birdFliesTree;   // the bush's rub
    std::string poofRoof;
    std::string arrowReleased;
    std::string arrowHit;
    std::string treeTapFailed;   // "KVNAVS0002", through the sound path
    std::string bushRubFailed;   // "KVNAVS0003", through the sound path
    std::string heroineLine;
};

// Zone 3's base quest: it dresses every area of the zone from the story quests' bits on
// each entry, answers the zone's scenery and carries the zone's script. Its two ambient
// animations are timed on a private sequencer, so they never make the zone look busy.
class Level3Quest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestLevel3;
    static constexpr int kZoneIndex = 2;
    static constexpr uint32_t kAmbientMs = 2500;

    Level3Quest(uint32_t id, AdventureQuestManager* manager);
    ~Level3Quest() override;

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

    // The current area's quest wisps (shown "Idle" or hidden "Invisible"); every wisp of
    // the area gets the rub sound for its collection.
    void SpawnQuest3Wisps(bool show);
    // The same for the wisps that only show the way.
    void EnableBreadCrumbWisps(bool show);
    void ResetPlayingBushRubAnim();
    void ResetPlayingBushClickAnim();

    bool IsPlayingBushRubAnim() const { return m_bPlayingBushRubAnim; }
    bool IsPlayingBushClickAnim() const { return m_bPlayingBushClickAnim; }
    hvfw::Sequencer& GetAmbientSequencer() { return m_AmbientSeq; }
    Level3SFX const& GetSFX() const { return m_SFX; }

private:
    void SetWisps(bool questWisps, bool show);
    // The fall-through: the character's own reaction once quest 11 is over.
    void FallThrough(AdventureCharacter& character, hv::Vector2 const& point, bool held);
    void ShootTarget(AdventureCharacter& target);
    void SetUpArea(int arena);
    void HideAgent(char const* name);
    // Stops every further touch reaction on the agent, when the area holds it.
    void Quieten(char const* name);
    bool Satchel(char const* item);
    bool InProgress(uint32_t quest) const;
    bool Complete(uint32_t quest) const;
    void PlayAmbient(AdventureCharacter& character, char const* sequence, std::string const& sound, bool& flag,
                     void (*reset)(void*));
    void HoldAmbient(char const* name, char const* sequence);

    Level3SFX m_SFX;
    bool m_bPlayingBushRubAnim;
    bool m_bPlayingBushClickAnim;
    hvfw::Sequencer m_AmbientSeq;
};

} // namespace game

#endif
