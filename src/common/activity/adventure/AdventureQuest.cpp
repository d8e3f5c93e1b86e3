/*
 * Quests come in groups of four ids, where the id with its low two bits cleared is the base quest.
 * The base quest's script, input-lock count and item-answer flag are shared by the whole group.
 * Every condition change is written to the save at once. OnStart loads the conditions and replays
 * the stored minigame launch record through OnReturnedFromMinigame. The default handlers pass
 * touches and arrivals on to the characters and queue input locks, satchel display, voice lines
 * and scene exits on the group's script.
 */
#include "src/common/activity/adventure/AdventureQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

char const kQuestProgressCheat[] = "Activate Quest Progress Cheat";
char const kQuestFirstConditions[] = "Activate first X conditions";
char const kQuestAutoComplete[] = "Automatically Complete Minigames";
char const kQuestItemUseSfx[] = "SFX_QuestItemUse";
char const kQuestSnapbackSfx[] = "SFX_Snapback";
char const kQuestDiagramsReturnLine[] = "KVNAVS0029b";
const uint32_t kQuestClipPriority = 100;

// Plays the named sound as an effect and stays silent when there is no sound manager.
void QuestPlayAtOnce(char const* name)
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    hv::StreamingSound sound(name, true);
    sounds->Play(&sound, eEffectCategory, true);
}

// Set when the program starts; each once cleared stays so until it is restarted.
bool g_bDiagramsLineFirstTimePerPowerOn = true;
bool g_bDragTutorialPerPowerOn = true;

} // namespace

// Makes the next diagrams win and the next item pickup play their one-time lines again.
void AdventureQuest::ResetOncePerRunLines()
{
    g_bDiagramsLineFirstTimePerPowerOn = true;
    g_bDragTutorialPerPowerOn = true;
}

AdventureQuest::AdventureQuest(int conditionCount, uint32_t id, AdventureQuestManager* manager)
    : Quest(conditionCount, id, manager),
      m_sequencer(),
      m_bPlayVOOnItemPickup(1),
      m_bPlayTutorialOnItemPickup(1),
      m_bPlayPlacementOnItemPickup(1),
      m_inputLockStackSize(0),
      m_bPlayedItemCASFX(0)
{
}

// Drops whatever is still queued on this quest's own script.
AdventureQuest::~AdventureQuest()
{
    m_sequencer.Empty();
}

// --- identity and access ------------------------------------------------------

AdventureQuestManager* AdventureQuest::GetParent()
{
    // Assumes the manager really is an AdventureQuestManager.
    return static_cast<AdventureQuestManager*>(GetManager());
}

AdventureQuestManager const* AdventureQuest::GetParent() const
{
    return static_cast<AdventureQuestManager const*>(GetManager());
}

AdventureQuest* AdventureQuest::GetGlobalQuest()
{
    // For example, id 6 gives base 4, looked up in the manager, and id 4 returns itself.
    uint32_t const base = GetId() & ~3u;
    if (base == GetId())
        return this;
    AdventureQuestManager* manager = GetParent();
    AdventureQuest* quest = manager != nullptr ? manager->GetAdventureQuest(base) : nullptr;
    // Returns null with a diagnostic; the callers below then fall back to this quest.
    if (quest == nullptr)
        hv::AutomationPrintf("AdventureQuest: quest %u has no base quest %u\n", static_cast<unsigned>(GetId()),
                             static_cast<unsigned>(base));
    return quest;
}

AdventureQuest const* AdventureQuest::GetGlobalQuest() const
{
    return const_cast<AdventureQuest*>(this)->GetGlobalQuest();
}

hvfw::Sequencer& AdventureQuest::GetGlobalSeq()
{
    AdventureQuest* base = GetGlobalQuest();
    // All four quests of a group append to one script here, so their items run in a single order.
    return base != nullptr ? base->m_sequencer : m_sequencer;
}

AdventureScene* AdventureQuest::GetScene()
{
    hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
    // Null whenever the current scene is not an adventure scene.
    return scenes != nullptr ? hv::dynamic_downcast<AdventureScene>(scenes->GetScene()) : nullptr;
}

AdventureWalker* AdventureQuest::GetTamsra()
{
    AdventureScene* scene = GetScene();
    return scene != nullptr ? &scene->GetWalker() : nullptr;
}

AbstractAdventureInventory* AdventureQuest::GetInventory()
{
    AdventureScene* scene = GetScene();
    return scene != nullptr ? &scene->GetInventory() : nullptr;
}

hv::TileAnimation* AdventureQuest::GetStylus()
{
    AdventureScene* scene = GetScene();
    return scene != nullptr ? scene->GetStylus() : nullptr;
}

bool AdventureQuest::IsAnySequencerBusy() const
{
    AdventureQuestManager const* manager = GetParent();
    // With a manager, any busy quest counts; without one, only this quest's own script does.
    return manager != nullptr ? manager->IsAnyQuestBusy() : IsSequencerBusy();
}

// --- conditions and the save ----------------------------------------------------

void AdventureQuest::setCondition(unsigned long long mask, bool on)
{
    Quest::setCondition(mask, on);
    Save();
}

void AdventureQuest::resetConditions()
{
    // Does not save. Load relies on this and then calls the base setCondition directly, so loading
    // never writes the save back.
    Quest::resetConditions();
}

void AdventureQuest::Save()
{
    GameSaveGame* saveGame = GameSaveGame::s_pSaveGame;
    if (saveGame == nullptr)
        return;
    // Stores the whole bitset under this quest's id and writes all save data. With no save game,
    // nothing happens.
    saveGame->GetData().Set(GameSaveData::kQuestConditions, GetId(), static_cast<int64_t>(GetBitset()));
    saveGame->WriteAllData();
}

void AdventureQuest::Load()
{
    resetConditions();
    if (GameSaveData const* save = Current::SaveData())
        Quest::setCondition(static_cast<unsigned long long>(save->Get(GameSaveData::kQuestConditions, GetId())), true);
    hv::Settings const* settings = hv::Settings::s_pSettings;
    if (settings == nullptr || !settings->GetBoolValue(kQuestProgressCheat))
        return;
    uint32_t const count = settings->GetU32Value(kQuestFirstConditions);
    // Every pass goes through this class's setCondition and so saves. For example, a count of 2
    // sets bits 0, 1 and 2.
    for (uint32_t i = 0; i <= count; ++i) {
        // A 32-bit mask: from bit 32 on the call sets nothing (but still saves).
        uint32_t const mask = i < 32 ? (1u << i) : 0u;
        setCondition(mask, true);
    }
}

// --- life cycle -----------------------------------------------------------------

void AdventureQuest::OnStart(bool /*fresh*/)
{
    // Loads first so the conditions are in place before the launch record is handled.
    Load();
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return;
    // The pending flag is cleared before the sparkle is queued, so a later start does not queue it
    // again.
    if (save->IsSet(GameSaveData::kJournalSparklePending)) {
        save->Set(GameSaveData::kJournalSparklePending, 0);
        SequenceJournalSparkle();
    }
    uint32_t const hash = static_cast<uint32_t>(save->Get(GameSaveData::kLaunchHash));
    MiniGameID const game = static_cast<MiniGameID>(save->Get(GameSaveData::kLaunchGame));
    uint32_t const object = static_cast<uint32_t>(save->Get(GameSaveData::kLaunchObject));
    uint32_t const extra = static_cast<uint32_t>(save->Get(GameSaveData::kLaunchExtra));
    bool success = save->IsSet(GameSaveData::kLaunchResult);
    // The auto-complete setting turns any stored result into a success.
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(kQuestAutoComplete))
        success = true;
    // Passing false keeps the launch record in the save.
    OnReturnedFromMinigame(hash, game, success, object, extra, false);
}

void AdventureQuest::OnUpdate(uint32_t dt)
{
    m_sequencer.Update(dt);
}

void AdventureQuest::OnExit(bool completed, bool popup)
{
    if (completed && popup)
        SeqQuestCompletePopUp();
    uint32_t const id = GetId();
    // Only the last quest of a group goes on: id 7 passes because (7 + 1) % 4 == 0, while id 6
    // returns here.
    if ((id + 1) % 4 != 0)
        return;
    AdventureScene* scene = GetScene();
    // Without a scene the zone is taken as id / 4, so id 7 gives zone 1.
    uint32_t const zone = scene != nullptr ? scene->GetCurrentZone() : id / 4;
    if (GameSaveData* save = Current::SaveData()) {
        save->Set(GameSaveData::kQuestComplete, id, 1);
        save->Set(GameSaveData::kZoneComplete, zone, 1);
    }
    // These three quests leave the scene through DoneScene, queued behind whatever the group's
    // script already holds; every other closing quest queues the "LevelEnd" riding minigame
    // instead.
    if (id == eQuestGetRidOfTheGuards || id == eQuestTheMagicGarden || id == eQuestGetToTheTapestryRoom) {
        typedef hvfw::ClassFuncSeqItemWithParam<hvfw::ExitReason::eExitReason> Done;
        GameSceneManager* scenes = Current::Scenes();
        if (scenes == nullptr) {
            hv::AutomationPrintf("AdventureQuest: quest %u ends its zone without a scene manager\n",
                                 static_cast<unsigned>(id));
            return;
        }
        GetGlobalSeq().AppendItem(new Done(
            &hvfw::ClassFuncWithParam<GameSceneManager, hvfw::ExitReason::eExitReason, &GameSceneManager::DoneScene>,
            scenes, hvfw::ExitReason::eFinished, 0));
    } else {
        SeqMiniGame(hv::HashString("LevelEnd"), eMiniGameRiding, kNoDiagramObject, 0);
    }
}

void AdventureQuest::OnReturnedFromMinigame(uint32_t, MiniGameID game, bool success, uint32_t, uint32_t,
                                            bool clearRecord)
{
    // This voice line plays only after the first diagrams win since the program started or since
    // ResetOncePerRunLines.
    if (game == eMiniGameDiagrams && success && g_bDiagramsLineFirstTimePerPowerOn) {
        g_bDiagramsLineFirstTimePerPowerOn = false;
        GetGlobalSeq().AppendItem(new hvfw::PlayStreamingSoundSeqItem(kQuestDiagramsReturnLine, eVoiceCategory, 0,
                                                                      false, kQuestClipPriority));
    }
    // The five launch fields are zeroed only when the caller asks.
    if (!clearRecord)
        return;
    if (GameSaveData* save = Current::SaveData()) {
        save->Set(GameSaveData::kLaunchHash, 0);
        save->Set(GameSaveData::kLaunchGame, 0);
        save->Set(GameSaveData::kLaunchObject, 0);
        save->Set(GameSaveData::kLaunchExtra, 0);
        save->Set(GameSaveData::kLaunchResult, 0);
    }
}

// --- default handlers ------------------------------------------------------------

void AdventureQuest::InitializeBanlist() {}

// The manager's handled flag lets only the first quest that reaches this default pass a touch on;
// the flag is set after forwarding. Without a manager, every call forwards.
void AdventureQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    AdventureQuestManager* manager = GetParent();
    if (manager != nullptr && manager->HasHandledBaseCase())
        return;
    if (held)
        character.OnHeld(point);
    else
        character.OnTouch(point);
    if (manager != nullptr)
        manager->SetHandledBaseCase(true);
}

void AdventureQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    OnTouch(character, point, true);
}

void AdventureQuest::OnRelease(AdventureCharacter& character, hv::Vector2 const& point)
{
    character.OnRelease(point);
}

void AdventureQuest::DroppedItemOnCharacter(AdventureInventoryItem&, AdventureCharacter&) {}

void AdventureQuest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&)
{
    // Plays the snapback sound and also marks the item answer as given for the group.
    PlayItemPopBackSFX();
}

void AdventureQuest::OnItemDropped(AdventureInventoryItem&, hv::Vector2, uint32_t) {}

void AdventureQuest::OnItemPickedUp(AdventureInventoryItem&, uint32_t) {}

void AdventureQuest::OnItemSlotClicked(unsigned short, hv::Vector2, uint32_t) {}

// Builds one block at the front of the group's script: push a lock, show the satchel, the
// placement sound, the one-time tutorial, then pop the lock. Each insert goes after the iterator
// returned by the previous one, so the block keeps this order and runs before anything already
// queued. Between quest starts, only the lock and the satchel display are added.
void AdventureQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short, uint32_t)
{
    hvfw::Sequencer& script = GetGlobalSeq();
    AbstractAdventureInventory* satchel = GetInventory();
    iterator at = PrependPushInputLockSeq(true);
    if (satchel != nullptr)
        at = script.InsertAfter(at, new ShowInventorySeqItem(AbstractAdventureInventory::kVisible, satchel));
    if (!IsStarting()) {
        if (item.HasProperty(1))
            PlayVOOnItemPickup(false);
        at = InsertSeqPlacementSFX(at);
    }
    // The tutorial plays once per run and only while this quest's flag is 1. The three flags are
    // reset to 1 at the end, so turning one off lasts for a single pickup.
    if (!IsStarting() && g_bDragTutorialPerPowerOn && m_bPlayTutorialOnItemPickup != 0) {
        g_bDragTutorialPerPowerOn = false;
        at = InsertSeqNarratorVO(at, AbstractAdventureInventory::WhenYouWantTamsraToUseAnItem, true);
        if (satchel != nullptr)
            at = script.InsertAfter(
                at, new hvfw::FunctionSeqItem(boost::bind(&AbstractAdventureInventory::HighlightAll, satchel, true), 0));
        at = InsertSeqNarratorVO(at, AbstractAdventureInventory::AndReleasedItOnTheSpotWhereYouWantToUseIt, true);
        if (satchel != nullptr)
            at = script.InsertAfter(
                at, new hvfw::FunctionSeqItem(boost::bind(&AbstractAdventureInventory::HighlightAll, satchel, false), 0));
    }
    InsertPopInputLockSeq(at);
    m_bPlayVOOnItemPickup = 1;
    m_bPlayTutorialOnItemPickup = 1;
    m_bPlayPlacementOnItemPickup = 1;
}

void AdventureQuest::OnJournalClicked()
{
    // The journal is ignored while any quest's script is running.
    if (IsAnySequencerBusy())
        return;
    if (AdventureScene* scene = GetScene())
        scene->TransitionToJournal();
}

void AdventureQuest::OnTransitionToArena(int) {}

void AdventureQuest::OnPressedHintButton() {}

void AdventureQuest::OnInteractableRubbed(AdventureCharacter&) {}

void AdventureQuest::OnInteractableRubFail(AdventureCharacter&) {}

void AdventureQuest::OnMultiTap(AdventureCharacter&) {}

void AdventureQuest::OnMultiTapFail(AdventureCharacter&, int) {}

void AdventureQuest::OnWalkerCollision(hv::RTTIBase&, hv::CollisionInfo const&) {}

void AdventureQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t)
{
    // For an item, this reaches its current state's OnReached.
    character.OnReached();
}

void AdventureQuest::OnReachFailed(AdventureCharacter&, uint32_t) {}

void AdventureQuest::OnTamsraChairReach(StepUpChair&) {}

// --- input locks -----------------------------------------------------------------

void AdventureQuest::PushInputLock(bool stopWalker)
{
    // The lock is taken only when the script reaches this item, not at the time of the call.
    GetGlobalSeq().AppendItem(
        new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::INTERNALPushSeqInputLock, this, stopWalker), 0));
}

void AdventureQuest::PopInputLock()
{
    GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::INTERNALPopSeqInputLock, this), 0));
}

AdventureQuest::iterator AdventureQuest::PrependPushInputLockSeq(bool stopWalker)
{
    // The returned position lets later inserts chain after this push.
    return GetGlobalSeq().Prepend(
        new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::INTERNALPushSeqInputLock, this, stopWalker), 0));
}

AdventureQuest::iterator AdventureQuest::InsertPushInputLockSeq(iterator after, bool stopWalker)
{
    return GetGlobalSeq().InsertAfter(
        after, new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::INTERNALPushSeqInputLock, this, stopWalker), 0));
}

AdventureQuest::iterator AdventureQuest::InsertPopInputLockSeq(iterator after)
{
    return GetGlobalSeq().InsertAfter(
        after, new hvfw::FunctionSeqItem(boost::bind(&AdventureQuest::INTERNALPopSeqInputLock, this), 0));
}

void AdventureQuest::INTERNALPushSeqInputLock(bool stopWalker)
{
    // The count lives on the base quest, so a push and a pop made by different quests of one group
    // still pair up.
    AdventureQuest* base = GetGlobalQuest();
    if (base == nullptr)
        base = this;
    bool const wasEmpty = base->InputLockStackIsEmpty();
    AdventureScene* scene = GetScene();
    AdventureWalker* heroine = scene != nullptr ? &scene->GetWalker() : nullptr;
    // Only the first push, when the count is 0, locks the scene and disables the heroine's input;
    // nested pushes only count.
    if (wasEmpty) {
        if (scene != nullptr)
            scene->LockInput();
        if (heroine != nullptr) {
            heroine->SetInputDisabled(true);
            heroine->SetIgnoreStuck(false);
        }
    }
    // Clears the walk target and sends her to where she already stands, which halts her.
    if (stopWalker && scene != nullptr) {
        scene->SetWalkTarget(nullptr, AdventureScene::kNoId);
        hv::Vector3 const p = heroine->GetPosition();
        heroine->WalkTo(hv::Vector2(p.x, p.y), false);
        if (wasEmpty)
            heroine->SetKeepWalking(false);
    }
    base->IncrementLockStackSize();
}

void AdventureQuest::INTERNALPopSeqInputLock()
{
    AdventureQuest* base = GetGlobalQuest();
    if (base == nullptr)
        base = this;
    // Input comes back only at zero: push, push, pop still leaves it locked, and the second pop
    // unlocks it.
    base->DecrementLockStackSize();
    if (!base->InputLockStackIsEmpty())
        return;
    if (AdventureScene* scene = GetScene()) {
        scene->UnlockInput();
        scene->GetWalker().SetInputDisabled(false);
    }
}

void AdventureQuest::DecrementLockStackSize()
{
    if (m_inputLockStackSize <= 0) {
        // A pop without its push: the count stays 0, so the next push still locks.
        hv::AutomationPrintf("AdventureQuest: quest %u pops an input lock it does not hold\n",
                             static_cast<unsigned>(GetId()));
        m_inputLockStackSize = 0;
        return;
    }
    --m_inputLockStackSize;
}

// --- the item-drop answer ------------------------------------------------------------

void AdventureQuest::PlayItemCA()
{
    // Marks the answer as given before playing, so the flag is set even when there is no sound
    // manager.
    DontPlayItemCA();
    QuestPlayAtOnce(kQuestItemUseSfx);
}

void AdventureQuest::PlayItemPopBackSFX()
{
    DontPlayItemCA();
    QuestPlayAtOnce(kQuestSnapbackSfx);
}

// Records that the drop has been answered without playing anything, so PlayedItemCASFX reports
// true for the whole group.
void AdventureQuest::DontPlayItemCA()
{
    AdventureQuest* base = GetGlobalQuest();
    (base != nullptr ? base : this)->m_bPlayedItemCASFX = 1;
}

// Clears the group's flag so the next drop starts unanswered.
void AdventureQuest::ResetFlagForItemCASFX()
{
    AdventureQuest* base = GetGlobalQuest();
    (base != nullptr ? base : this)->m_bPlayedItemCASFX = 0;
}

bool AdventureQuest::PlayedItemCASFX() const
{
    AdventureQuest const* base = GetGlobalQuest();
    return (base != nullptr ? base : this)->m_bPlayedItemCASFX != 0;
}

} // namespace game
