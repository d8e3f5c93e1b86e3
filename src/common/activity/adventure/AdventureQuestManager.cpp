/*
 * Builds one quest object per id from a process-wide constructor table, seeds each quest's
 * in-progress and complete flags from the save record, and registers both with the base
 * QuestManager through SetEntry. Scene and satchel events fan out through Dispatch to the quests
 * in m_Active, in order, with each quest held by a shared_ptr for its call. A failed rub instead
 * walks a snapshot from last to first. The flag helpers go through Require, which logs and returns
 * null for an id without a quest. SetQuest rewrites conditions and progress in memory and in the
 * save, writes the save out, then starts the zone's base quest before the target. A hint press
 * plays a sound, notifies the quests, logs, and bumps a saved counter that can award an
 * achievement.
 */
#include "src/common/activity/adventure/AdventureQuestManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestClassConstructor.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Settings key switched off at the end of SetQuest.
char const kManagerQuestCheats[] = "Activate Quest Cheats";
// Sound name played as a streaming sound on each hint press.
char const kManagerHintSfx[] = "h_QUIL_HintButtonSfx_6";

// The quest classes by id, taken from the quests' own table when first read; tests put
// their own classes in.
AdventureQuestManager::Constructor* QuestClasses()
{
    // Function-local static, filled on the first call from QuestClassConstructor for every id.
    // SetConstructor edits it in place, so a change lasts for the process. Only managers built
    // afterwards see the change, because the manager's constructor reads the table once per id.
    static struct Table {
        AdventureQuestManager::Constructor entries[AdventureQuestManager::kQuestCount];
        Table()
        {
            for (uint32_t id = 0; id < AdventureQuestManager::kQuestCount; ++id)
                entries[id] = QuestClassConstructor(id);
        }
    } table;
    return table.entries;
}

} // namespace

// Builds an AdventureQuest for id with 0 as its first argument; its signature matches Constructor,
// so it can sit in the table.
AdventureQuest* AdventureQuestManager::ConstructPlainQuest(uint32_t id, AdventureQuestManager* manager)
{
    return new AdventureQuest(0, id, manager);
}

// An out-of-range id is logged and returns null without touching the table. Otherwise the entry is
// swapped and the old one returned, so the caller can put it back later.
AdventureQuestManager::Constructor AdventureQuestManager::SetConstructor(uint32_t id, Constructor constructor)
{
    if (id >= kQuestCount) {
        hv::AutomationPrintf("AdventureQuestManager: no quest id %u to give a class\n", static_cast<unsigned>(id));
        return nullptr;
    }
    Constructor const previous = QuestClasses()[id];
    QuestClasses()[id] = constructor;
    return previous;
}

// Null both for an out-of-range id and for an id whose entry is empty.
AdventureQuestManager::Constructor AdventureQuestManager::GetConstructor(uint32_t id)
{
    return id < kQuestCount ? QuestClasses()[id] : nullptr;
}

AdventureQuestManager::AdventureQuestManager() : QuestManager(kQuestCount), m_bHandledBaseCase(0)
{
    // With no save data, every QuestData stays (false, false).
    GameSaveData const* save = Current::SaveData();
    for (uint32_t id = 0; id < kQuestCount; ++id) {
        hv::AutomationPrintf("Constructing quest %u\n", static_cast<unsigned>(id));
        boost::shared_ptr<Quest> quest;
        // A null constructor leaves quest empty, but SetEntry is still called, so the id keeps its
        // data slot.
        if (Constructor make = QuestClasses()[id])
            quest.reset(make(id, this));
        else
            hv::AutomationPrintf("AdventureQuestManager: quest %u has no class yet\n", static_cast<unsigned>(id));
        boost::shared_ptr<QuestData> data(new QuestData(false, false));
        if (save != nullptr) {
            // Stored as 1 or 0 from the save's bits for this id.
            data->inProgress = save->IsSet(GameSaveData::kQuestInProgress, id) ? 1 : 0;
            data->complete = save->IsSet(GameSaveData::kQuestComplete, id) ? 1 : 0;
        }
        SetEntry(id, quest, data);
    }
}

AdventureQuestManager::~AdventureQuestManager() = default;

// Logs with the operation's name; the caller still receives null and must check it.
AdventureQuest* AdventureQuestManager::Require(uint32_t id, char const* operation) const
{
    AdventureQuest* quest = GetAdventureQuest(id);
    if (quest == nullptr)
        hv::AutomationPrintf("AdventureQuestManager: %s of quest %u, which does not exist\n", operation,
                             static_cast<unsigned>(id));
    return quest;
}

// An id past the registry, or an entry without a quest, gives an empty pointer. The static cast
// relies on every stored quest coming from a Constructor, which returns AdventureQuest*.
boost::shared_ptr<AdventureQuest> AdventureQuestManager::GetQuest(uint32_t id) const
{
    if (id >= m_Registry.size())
        return boost::shared_ptr<AdventureQuest>();
    return boost::static_pointer_cast<AdventureQuest>(m_Registry[id].first);
}

AdventureQuest* AdventureQuestManager::GetAdventureQuest(uint32_t id) const
{
    return id < m_Registry.size() ? static_cast<AdventureQuest*>(m_Registry[id].first.get()) : nullptr;
}

// The front of m_Active is the earliest started quest. After SetQuest, that is the zone's base
// quest.
AdventureQuest* AdventureQuestManager::GetGlobalQuest() const
{
    return m_Active.empty() ? nullptr : static_cast<AdventureQuest*>(m_Active.front().get());
}

// Stops at the first active quest whose sequencer is busy; with no active quests the answer is
// false.
bool AdventureQuestManager::IsAnyQuestBusy() const
{
    for (boost::shared_ptr<Quest> const& quest : m_Active)
        if (static_cast<AdventureQuest const*>(quest.get())->IsSequencerBusy())
            return true;
    return false;
}

// An unknown id is logged and yields false.
bool AdventureQuestManager::GetQuestHasFlag(uint32_t id, unsigned long long mask) const
{
    AdventureQuest const* quest = Require(id, "flag test");
    return quest != nullptr && quest->hasCondition(mask);
}

// An unknown id is logged and the change dropped.
void AdventureQuestManager::SetQuestFlag(uint32_t id, unsigned long long mask, bool on)
{
    if (AdventureQuest* quest = Require(id, "flag change"))
        quest->setCondition(mask, on);
}

void AdventureQuestManager::LoadQuestBitset(uint32_t id)
{
    if (AdventureQuest* quest = Require(id, "condition load"))
        quest->Load();
}

template <class Fn>
void AdventureQuestManager::Dispatch(Fn fn)
{
    for (size_t i = 0; i < m_Active.size(); ++i) {
        // Held for the call: the quest may end itself inside it.
        boost::shared_ptr<Quest> const quest = m_Active[i];
        // The cast assumes every active quest is an AdventureQuest.
        fn(static_cast<AdventureQuest&>(*quest));
    }
}

void AdventureQuestManager::OnTouch(AdventureCharacter& character, hv::Vector2 const& point)
{
    // Cleared before the quests see the touch. HasHandledBaseCase afterwards then reflects only
    // what this event's handlers set through SetHandledBaseCase.
    m_bHandledBaseCase = 0;
    // The trailing false is passed for every touch dispatched from here.
    Dispatch([&](AdventureQuest& q) { q.OnTouch(character, point, false); });
}

void AdventureQuestManager::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    m_bHandledBaseCase = 0;
    Dispatch([&](AdventureQuest& q) { q.OnHeld(character, point); });
}

void AdventureQuestManager::OnRelease(AdventureCharacter& character, hv::Vector2 const& point)
{
    m_bHandledBaseCase = 0;
    Dispatch([&](AdventureQuest& q) { q.OnRelease(character, point); });
}

// Unlike touch, held and release, the item and other events leave m_bHandledBaseCase as it was.
void AdventureQuestManager::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    Dispatch([&](AdventureQuest& q) { q.DroppedItemOnCharacter(item, character); });
}

void AdventureQuestManager::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    Dispatch([&](AdventureQuest& q) { q.DroppedItemOnFloor(item, point); });
}

void AdventureQuestManager::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    Dispatch([&](AdventureQuest& q) { q.OnItemDropped(item, at, word); });
}

void AdventureQuestManager::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    Dispatch([&](AdventureQuest& q) { q.OnItemPickedUp(item, word); });
}

void AdventureQuestManager::OnItemSlotClicked(unsigned short slot, hv::Vector2 at, uint32_t word)
{
    Dispatch([&](AdventureQuest& q) { q.OnItemSlotClicked(slot, at, word); });
}

void AdventureQuestManager::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    Dispatch([&](AdventureQuest& q) { q.OnItemAddedToInventory(item, slot, word); });
}

void AdventureQuestManager::OnJournalClicked()
{
    Dispatch([&](AdventureQuest& q) { q.OnJournalClicked(); });
}

void AdventureQuestManager::OnTransitionToArena(int arena)
{
    Dispatch([&](AdventureQuest& q) { q.OnTransitionToArena(arena); });
}

void AdventureQuestManager::OnInteractableRubbed(AdventureCharacter& character)
{
    Dispatch([&](AdventureQuest& q) { q.OnInteractableRubbed(character); });
}

void AdventureQuestManager::OnInteractableRubFail(AdventureCharacter& character)
{
    // Last to first, over the quests active when it began; one ended meanwhile is
    // passed over.
    std::vector<boost::shared_ptr<Quest>> const snapshot = m_Active;
    // The i-- > 0 form counts down without unsigned underflow: size 3 visits 2, 1, 0, and an empty
    // snapshot runs zero times.
    for (size_t i = snapshot.size(); i-- > 0;) {
        // A quest ended by a handler earlier in this pass is skipped. A quest started during the
        // pass is not in the snapshot, so it is not called.
        if (std::find(m_Active.begin(), m_Active.end(), snapshot[i]) == m_Active.end())
            continue;
        static_cast<AdventureQuest&>(*snapshot[i]).OnInteractableRubFail(character);
    }
}

void AdventureQuestManager::OnMultiTap(AdventureCharacter& character)
{
    Dispatch([&](AdventureQuest& q) { q.OnMultiTap(character); });
}

void AdventureQuestManager::OnMultiTapFail(AdventureCharacter& character, int taps)
{
    Dispatch([&](AdventureQuest& q) { q.OnMultiTapFail(character, taps); });
}

void AdventureQuestManager::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info)
{
    Dispatch([&](AdventureQuest& q) { q.OnWalkerCollision(other, info); });
}

void AdventureQuestManager::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    Dispatch([&](AdventureQuest& q) { q.OnReachedCharacter(character, id); });
}

void AdventureQuestManager::OnReachFailed(AdventureCharacter& character, uint32_t id)
{
    Dispatch([&](AdventureQuest& q) { q.OnReachFailed(character, id); });
}

void AdventureQuestManager::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                                   uint32_t extra)
{
    // The trailing false is fixed for returns dispatched from here.
    Dispatch([&](AdventureQuest& q) { q.OnReturnedFromMinigame(nameHash, game, success, object, extra, false); });
}

void AdventureQuestManager::OnTamsraChairReach(StepUpChair& chair)
{
    Dispatch([&](AdventureQuest& q) { q.OnTamsraChairReach(chair); });
}

void AdventureQuestManager::OnPressedHintButton()
{
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound sound(kManagerHintSfx, true);
        sounds->Play(&sound, eEffectCategory, true);
    }
    Dispatch([&](AdventureQuest& q) { q.OnPressedHintButton(); });
    // The logger is optional; the hint is recorded with 0 and an empty string.
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance)
        logger->LogHint(0, "");
    // Counted after the quests have handled the press.
    IncrementHintPressCount();
}

void AdventureQuestManager::IncrementHintPressCount()
{
    GameSaveData* save = Current::SaveData();
    // Without save data nothing is counted and no achievement is checked.
    if (save == nullptr)
        return;
    // Worked case: a saved 14 becomes 15, and 15 >= 15 awards. Every later press passes the test
    // too, so the award call repeats on each of them.
    uint32_t const count = static_cast<uint32_t>(save->Get(GameSaveData::kHintPresses)) + 1u;
    save->Set(GameSaveData::kHintPresses, count);
    if (static_cast<int32_t>(count) >= kHintsForAchievement) {
        // Awarded through the scene manager when one exists, otherwise through GameBadge directly.
        if (GameSceneManager* scenes = Current::Scenes())
            scenes->AwardAchievement(GameBadge::eAchievementHints);
        else
            GameBadge::AwardAchievement(GameBadge::eAchievementHints);
    }
}

// Empties the sequencer of every quest that has an object, whether it is active or not.
void AdventureQuestManager::EmptyScripts()
{
    for (uint32_t id = 0; id < kQuestCount; ++id)
        if (AdventureQuest* quest = GetAdventureQuest(id))
            quest->GetSequencer().Empty();
}

// An out-of-range id is logged and nothing changes.
void AdventureQuestManager::SetQuest(uint32_t id)
{
    if (id >= kQuestCount) {
        hv::AutomationPrintf("AdventureQuestManager: no quest %u to jump to\n", static_cast<unsigned>(id));
        return;
    }
    // The running quests are dropped from the active list here, without EndQuest.
    m_Active.clear();
    // Rounds down to a multiple of 4, the zone's base id; for example, id 10 gives base 8.
    uint32_t const base = id & ~3u;
    GameSaveData* save = Current::SaveData();
    for (uint32_t k = 0; k < kQuestCount; ++k) {
        // Base ids below id are left wholly untouched: conditions, QuestData and save. For id 10,
        // ids 0, 4 and 8 are skipped; 1–3, 5–7 and 9 are marked done; 10–19 are reset.
        if (k < id && k % 4 == 0)
            continue;
        AdventureQuest* quest = GetAdventureQuest(k);
        QuestData* data = GetQuestData(k);
        bool const done = k < id;
        // A done quest with an object keeps its saved condition record as it is here. A done id
        // without an object gets the low 32 bits written straight into the record below.
        if (quest != nullptr) {
            quest->resetConditions();
            if (done)
                quest->setCondition(0x00000000FFFFFFFFull, true);
        }
        // The record too: the fresh start's Load would read the old bits back.
        if (save != nullptr && !done)
            save->Set(GameSaveData::kQuestConditions, k, 0);
        else if (save != nullptr && quest == nullptr)
            save->Set(GameSaveData::kQuestConditions, k, static_cast<int64_t>(0x00000000FFFFFFFFull));
        // Every quest reached here ends up not in progress. Done ones are marked complete, both in
        // QuestData and in the save.
        QuestData const progress(false, done);
        if (data != nullptr)
            *data = progress;
        if (save != nullptr)
            save->SetQuest(k, progress);
    }
    // Written after every record is updated, so the whole jump is saved at once.
    if (GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->WriteAllData();
    // Base first, so it is at the front of m_Active for GetGlobalQuest. When id is itself a
    // multiple of 4, both calls name the same quest.
    StartQuest(base, true);
    StartQuest(id, true);
    if (hv::Settings::s_pSettings != nullptr)
        hv::Settings::s_pSettings->SetBoolValue(kManagerQuestCheats, false);
}

} // namespace game
