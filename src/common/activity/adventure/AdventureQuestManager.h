#ifndef GAME_ADVENTURE_ADVENTUREQUESTMANAGER_H
#define GAME_ADVENTURE_ADVENTUREQUESTMANAGER_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/QuestManager.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryEventListener.h"

namespace hv {
class RTTIBase;
struct CollisionInfo;
} // namespace hv

namespace game {

class AdventureCharacter;
class AdventureInventoryItem;
class AdventureQuest;
class StepUpChair;
enum MiniGameID : uint32_t;

// Owns the twenty quests of the adventure and hands every game event of the adventure
// to the active quests in the order they were started (the zone's base quest first; a
// failed rub goes from the last to the first). It answers the scene's questions about
// them and counts the hint presses.
//
// The quests are made from a table of constructors by id. An id without a class has no
// quest: it is reported once when the manager is built, skipped by every dispatch, and
// the operations on it are refused with a diagnostic. Each zone's base id (0, 4, 8, 12,
// 16) has at least a plain AdventureQuest, which carries the zone's script.
class AdventureQuestManager : public QuestManager, public AdventureInventoryEventListener {
public:
    typedef AdventureQuest* (*Constructor)(uint32_t id, AdventureQuestManager* manager);

    static constexpr uint32_t kQuestCount = 20;
    static constexpr int kHintsForAchievement = 15;

    AdventureQuestManager();
    ~AdventureQuestManager() override;

    // The class made for id from now on (null: no quest); the one it replaces is
    // returned. Tests put their own quests in with it.
    static Constructor SetConstructor(uint32_t id, Constructor constructor);
    static Constructor GetConstructor(uint32_t id);
    // The plain quest every zone's base id has until its class comes.
    static AdventureQuest* ConstructPlainQuest(uint32_t id, AdventureQuestManager* manager);
    template <class T>
    static AdventureQuest* Construct(uint32_t id, AdventureQuestManager* manager)
    {
        return new T(id, manager);
    }

    // StartQuest, EndQuest and the others of QuestManager refuse an id without a
    // quest, with a diagnostic.

    // The satchel's events (it calls the manager after the scene).
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnJournalClicked() override;
    using AdventureInventoryEventListener::OnItemDropped;
    using AdventureInventoryEventListener::OnItemPickedUp;

    // The scene's events.
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point);
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point);
    void OnRelease(AdventureCharacter& character, hv::Vector2 const& point);
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character);
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point);
    void OnTransitionToArena(int arena);
    void OnInteractableRubbed(AdventureCharacter& character);
    void OnInteractableRubFail(AdventureCharacter& character);
    void OnMultiTap(AdventureCharacter& character);
    void OnMultiTapFail(AdventureCharacter& character, int taps);
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info);
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id);
    void OnReachFailed(AdventureCharacter& character, uint32_t id);
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra);
    void OnTamsraChairReach(StepUpChair& chair);
    // The hint sound, every active quest's hint, the usage-log record, the count.
    void OnPressedHintButton();

    bool HasHandledBaseCase() const { return m_bHandledBaseCase != 0; }
    void SetHandledBaseCase(bool on) { m_bHandledBaseCase = on ? 1 : 0; }
    bool IsAnyQuestBusy() const;
    // The first active quest (the zone's base quest); null when none is active.
    AdventureQuest* GetGlobalQuest() const;
    // Null for an id without a quest.
    boost::shared_ptr<AdventureQuest> GetQuest(uint32_t id) const;
    AdventureQuest* GetAdventureQuest(uint32_t id) const;
    bool GetQuestHasFlag(uint32_t id, unsigned long long mask) const;
    void SetQuestFlag(uint32_t id, unsigned long long mask, bool on);
    void LoadQuestBitset(uint32_t id);
    // The developer's jump to a story quest.
    void SetQuest(uint32_t id);
    void IncrementHintPressCount();
    // Every quest's script emptied (the scene goes, with the agents they point at).
    void EmptyScripts();

private:
    // Calls fn on every active quest, first to last; the length is read again at every
    // step, so a quest started meanwhile is reached too.
    template <class Fn>
    void Dispatch(Fn fn);
    // Quest id of the table, or null with a diagnostic naming the operation.
    AdventureQuest* Require(uint32_t id, char const* operation) const;

    uint8_t m_bHandledBaseCase;
};

} // namespace game

#endif
