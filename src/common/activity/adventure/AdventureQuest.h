#ifndef GAME_ADVENTURE_ADVENTUREQUEST_H
#define GAME_ADVENTURE_ADVENTUREQUEST_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "engine/agents/Agent.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Watch.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/Quest.h"
#include "src/common/activity/shell/GameBadge.h"

namespace hv {
class Character;
class RTTIBase;
class StreamingSound;
class TileAnimation;
struct CollisionInfo;
} // namespace hv

namespace game {

class AbstractAdventureInventory;
class AdventureCharacter;
class AdventureInventoryItem;
class AdventureQuestManager;
class AdventureScene;
class AdventureWalker;
class MumBear;
class StepUpChair;
enum MiniGameID : uint32_t;

// The twenty quests by id: zone z (0 to 4) owns 4z to 4z + 3, 4z being its base quest.
enum AdventureQuestIDs : uint32_t {
    eQuestLevel1 = 0,
    eQuestMumsPride = 1,
    eQuestBackHall = 2,
    eQuestGetRidOfTheGuards = 3,
    eQuestLevel2 = 4,
    eQuestWispHunt = 5,
    eQuestFindTheRing = 6,
    eQuestTheMagicGarden = 7,
    eQuestLevel3 = 8,
    eQuestFeedMum = 9,
    eQuestGetThatKitBack = 10,
    eQuestTheWitchesWishes = 11,
    eQuestLevel4 = 12,
    eQuestGetTheGate1Key = 13,
    eQuestPlaceTheRegalia = 14,
    eQuestGetTheGate2Key = 15,
    eQuestLevel5 = 16,
    eQuestGetToTheTriplets = 17,
    eQuestOpenTheTrophyRoom = 18,
    eQuestGetToTheTapestryRoom = 19,
    eQuestCount = 20,
};

// A quest of the adventure. Every quest of a zone scripts on one script, its zone's
// base quest's (GetGlobalSeq), so their steps run strictly one after another, and
// counts its input locks on the base quest too: only the push that finds the count at
// 0 locks the child's input, only the pop that brings it back to 0 unlocks it. The
// condition bits are written to the save file at every change.
//
// The handlers below are the defaults; a quest overrides what it cares about and
// often calls the default from its override. The scene, the heroine, the satchel
// and the stylus are the current adventure scene's: quests are only called while it
// is the current scene (without one the accessors answer null and the operations
// that need it do nothing).
class AdventureQuest : public Quest {
public:
    typedef hvfw::Sequencer::iterator iterator;

    AdventureQuest(int conditionCount, uint32_t id, AdventureQuestManager* manager);
    ~AdventureQuest() override;

    // Quest
    void setCondition(unsigned long long mask, bool on) override;
    void resetConditions() override;
    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;

    // Own handlers.
    virtual void InitializeBanlist();
    virtual void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held);
    virtual void OnHeld(AdventureCharacter& character, hv::Vector2 const& point);
    virtual void OnRelease(AdventureCharacter& character, hv::Vector2 const& point);
    virtual void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character);
    virtual void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point);
    virtual void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word);
    virtual void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word);
    virtual void OnItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word);
    virtual void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word);
    virtual void OnJournalClicked();
    // arena counts from 0.
    virtual void OnTransitionToArena(int arena);
    virtual void OnPressedHintButton();
    virtual void OnInteractableRubbed(AdventureCharacter& character);
    virtual void OnInteractableRubFail(AdventureCharacter& character);
    virtual void OnMultiTap(AdventureCharacter& character);
    virtual void OnMultiTapFail(AdventureCharacter& character, int taps);
    virtual void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info);
    virtual void OnReachedCharacter(AdventureCharacter& character, uint32_t id);
    virtual void OnReachFailed(AdventureCharacter& character, uint32_t id);
    // object is a labelled-diagram object (36: none). An override that has handled the
    // return calls this default with clearRecord true.
    virtual void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                        uint32_t extra, bool clearRecord);
    virtual void OnTamsraChairReach(StepUpChair& chair);
    // The condition set into the save record, then the whole save to the file.
    virtual void Save();
    // The condition set from the save record (and the developer's progress cheat).
    virtual void Load();

    // The drag tutorial and the diagrams' return line come once per program run; this
    // starts a new run (a test's).
    static void ResetOncePerRunLines();

    // Identity.
    uint32_t GetID() const { return GetId(); }
    AdventureQuestManager* GetParent();
    AdventureQuestManager const* GetParent() const;
    // The zone's base quest (this one for a base quest); null, with a diagnostic, when
    // the manager has no quest there.
    AdventureQuest* GetGlobalQuest();
    AdventureQuest const* GetGlobalQuest() const;
    // The zone's one script. A quest whose base quest is missing scripts on its own.
    hvfw::Sequencer& GetGlobalSeq();
    hvfw::Sequencer& GetSequencer() { return m_sequencer; }

    // The current adventure scene and what it holds; null without one.
    static AdventureScene* GetScene();
    static AdventureWalker* GetTamsra();
    static AbstractAdventureInventory* GetInventory();
    static hv::TileAnimation* GetStylus();

    // Busy tests: any active quest's script, or this quest's own, holds a step.
    bool IsAnySequencerBusy() const;
    bool IsSequencerBusy() const { return !m_sequencer.IsEmpty(); }

    // Input locks, counted on the base quest.
    void PushInputLock(bool stopWalker);
    void PopInputLock();
    iterator PrependPushInputLockSeq(bool stopWalker);
    iterator InsertPushInputLockSeq(iterator after, bool stopWalker);
    iterator InsertPopInputLockSeq(iterator after);
    void INTERNALPushSeqInputLock(bool stopWalker);
    void INTERNALPopSeqInputLock();
    // The counter of this very object.
    int GetInputLockStackSize() const { return m_inputLockStackSize; }
    void IncrementLockStackSize() { ++m_inputLockStackSize; }
    // Never below 0 (a pop at 0 is reported).
    void DecrementLockStackSize();
    bool InputLockStackIsEmpty() const { return m_inputLockStackSize == 0; }
    bool InputLockStackNotEmpty() const { return m_inputLockStackSize != 0; }

    // What the next item entering the satchel brings; each is set again once it came.
    void PlayVOOnItemPickup(bool on) { m_bPlayVOOnItemPickup = on ? 1 : 0; }
    void PlayTutorialOnItemPickup(bool on) { m_bPlayTutorialOnItemPickup = on ? 1 : 0; }
    void PlayPlacementOnItemPickup(bool on) { m_bPlayPlacementOnItemPickup = on ? 1 : 0; }
    bool GetPlayVOOnItemPickup() const { return m_bPlayVOOnItemPickup != 0; }
    bool GetPlayTutorialOnItemPickup() const { return m_bPlayTutorialOnItemPickup != 0; }
    bool GetPlayPlacementOnItemPickup() const { return m_bPlayPlacementOnItemPickup != 0; }

    // The answer to an item dropped in the world; the flag is the base quest's.
    void PlayItemCA();
    void PlayItemPopBackSFX();
    void DontPlayItemCA();
    void ResetFlagForItemCASFX();
    bool PlayedItemCASFX() const;

    // Agents of the current scene by name: the current area's first, then the global
    // arena's, each only when it is a T.
    template <class T>
    T* GetAgentFromScene(uint32_t nameHash)
    {
        if (T* found = dynamic_cast<T*>(FindSceneAgent(nameHash, true)))
            return found;
        return dynamic_cast<T*>(FindSceneAgent(nameHash, false));
    }
    template <class T>
    T* GetAgentFromScene(std::string const& name)
    {
        return GetAgentFromScene<T>(hv::HashString(name));
    }
    hv::Character* GetWitch();
    // Shows and makes touchable (or hides and makes untouchable) the character of that
    // name; false when neither arena has one.
    bool EnableAgentFromScene(uint32_t nameHash, bool enable);
    bool EnableAgentFromScene(std::string const& name, bool enable);
    bool DisableAgentFromScene(uint32_t nameHash);

    // Operations that act at once.
    unsigned short ManuallyAddItemToInventory(std::string const& name, std::string const& animData, long tag);
    unsigned short ManuallyAddItemToInventoryWithoutGotIt(std::string const& name, std::string const& animData,
                                                          long tag);
    // fact: a journal fact id (0 to 39).
    void TouchFactObject(int fact);
    void TransitionToArena(uint32_t arena, uint32_t entry);
    void TransitionToArena(uint32_t arena, uint32_t entry, hv::Vector2 point);
    bool CurrentTouchCollidesWithCharacter(AdventureCharacter* character);
    void SetStylusToScreen(hv::Vector3 const& p);
    void SetStylusToWorld(hv::Vector3 const& p);
    void LockInventory(bool lock);
    void StartLoopingStreamingSound(hv::StreamingSound* sound);
    void StopLoopingStreamingSound(hv::StreamingSound* sound);

    // Script builders
    // Each appends its steps to the zone's one script (the Insert forms insert after
    // the given step and return the last step they inserted). Defined beside their
    // steps, in AdventureQuestBuilders.cpp and the files of the classes they drive.
    void SeqTamsraVO(std::string const& vo, AdventureCharacter* faceTo, bool lock);
    iterator InsertSeqTamsraVO(iterator after, std::string const& vo, AdventureCharacter* faceTo, bool lock);
    void SeqVO(std::string const& vo);
    iterator InsertSeqVO(iterator after, std::string const& vo);
    void SeqNarratorVO(std::string const& vo, bool lock);
    iterator InsertSeqNarratorVO(iterator after, std::string const& vo, bool lock);
    void SeqWitchVO(std::string const& vo, bool lock);
    void SeqSfx(std::string const& sfx, bool noWait, bool lock);
    iterator InsertSeqSfx(iterator after, std::string const& sfx, bool noWait, bool lock);
    void SeqPlacementSFX();
    iterator InsertSeqPlacementSFX(iterator after);
    void SeqMumBearVO(std::string const& sfx, bool lock);
    void SeqMumLipflap(MumBear* bear, std::string const& anim);
    void SeqLoopStreamingSound(hv::StreamingSound& sound, bool start);
    void SeqAnimWhileListeningForSFX(std::vector<std::string> const& sfx, hv::TileAnimation& anim,
                                     std::string const& sequence);
    void SequenceJournalSparkle();
    void SeqAnim(hv::TileAnimation& anim, std::string const& sequence, bool noWait);
    void SeqWaitAnim(hv::TileAnimation& anim);
    void SeqLoopAnim(hv::TileAnimation& anim, bool loop);
    void SeqVisible(hv::TileAnimation& anim, bool visible);
    void SeqDelay(uint32_t ms);
    void SeqFade(bool fadeIn, uint32_t ms);
    void SeqFunction(boost::function<void()> fn);
    // A call on one of the scene's agents, made when the script reaches it. The script
    // may still wait when the agent's area goes, so the step holds the agent through a
    // Watch: gone by then, the call is skipped with a line naming what it was for (a
    // literal: the step keeps the pointer).
    template <class T, class F>
    hvfw::SequencerItem* AgentCallStep(T& agent, char const* what, F call);
    template <class T, class F>
    void SeqAgentCall(T& agent, char const* what, F call)
    {
        GetGlobalSeq().AppendItem(AgentCallStep(agent, what, call));
    }
    // The line of an agent call whose agent has gone.
    static void TellAgentGone(uint32_t quest, char const* what);
    void SeqTamsraStop();
    void SeqAwardBadge(GameBadge::eGameBadge badge, uint32_t itemId);
    void SeqDisableAgentFromScene(uint32_t nameHash);
    void SeqStartQuest(AdventureQuestIDs id, bool fresh);
    void SeqEndQuest(bool completed, bool popup);
    // The labelled-diagram object of a launch that names none.
    static constexpr uint32_t kNoDiagramObject = 36;
    // object is a labelled-diagram object; diagram a journal diagram id.
    void SeqMiniGame(uint32_t nameHash, MiniGameID game, uint32_t object, uint32_t extra);
    void SeqPTT(uint32_t nameHash, uint32_t object, uint32_t diagram);
    void SeqPrediction(std::string const& question, hv::TileAnimation* anim);
    void SeqTransitionToArena(uint32_t arena, uint32_t entry);
    void SeqQuestCompletePopUp();
    void SeqAddItemToInventory(std::string const& name, std::string const& animData, uint32_t tag);
    void SeqAddItemToInventoryWithoutGotIt(std::string const& name, std::string const& animData, uint32_t tag);
    void SeqRemoveItemFromInventory(AdventureInventoryItem& item);
    void SeqRemoveItemFromInventory(std::string const& name);
    void SeqCreateItem(std::string const& animData, std::string const& name, hv::Vector2 const& position,
                       uint32_t tag);
    void CreateItem(std::string const& name, std::string const& animData, hv::Vector2 const& position, uint32_t tag);
    void SeqShowInventory();
    void SeqHintTutorial();
    void SeqDefaultRubFail();
    void SeqDefaultMultiTapFail();
    // End of the script builders.

protected:
    // The agent of that name in the current area (current) or the global arena; null
    // without a scene, an arena or an agent of that name.
    static hv::Agent* FindSceneAgent(uint32_t nameHash, bool current);

    hvfw::Sequencer m_sequencer;
    uint8_t m_bPlayVOOnItemPickup;
    uint8_t m_bPlayTutorialOnItemPickup;
    uint8_t m_bPlayPlacementOnItemPickup;
    int32_t m_inputLockStackSize;
    uint8_t m_bPlayedItemCASFX;
};

template <class T, class F>
hvfw::SequencerItem* AdventureQuest::AgentCallStep(T& agent, char const* what, F call)
{
    hv::Watch<T> const watched(&agent);
    uint32_t const quest = GetID();
    return new hvfw::FunctionSeqItem(
        [watched, quest, what, call] {
            if (T* now = watched.Get())
                call(*now);
            else
                TellAgentGone(quest, what);
        },
        0);
}

// Holds the zone's input lock around the steps a handler appends: a push when made, the
// pop when it goes.
class ScopeInputLock {
public:
    explicit ScopeInputLock(AdventureQuest& quest) : m_Quest(quest) { m_Quest.PushInputLock(true); }
    ~ScopeInputLock() { m_Quest.PopInputLock(); }
    ScopeInputLock(ScopeInputLock const&) = delete;
    ScopeInputLock& operator=(ScopeInputLock const&) = delete;

private:
    AdventureQuest& m_Quest;
};

} // namespace game

#endif
