/*
 * Keeps a registry, indexed by quest id and sized at construction, of pairs holding a shared quest
 * and its shared progress record, plus the list of running quests. StartQuest and EndQuest go
 * through Lookup, which refuses an id that lacks either half. They update the record, mirror it
 * into the save and add the quest to, or remove it from, the running list. Pause, Resume and
 * Update call the matching hook on each running quest. m_bStarting is raised only around OnStart,
 * which lets a quest tell a start from its later updates.
 */
#include "src/common/activity/adventure/QuestManager.h"

#include <algorithm>

#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/Quest.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

// A count of zero or less gives an empty registry, in which every id is refused.
QuestManager::QuestManager(int count) : m_Registry(count > 0 ? static_cast<size_t>(count) : 0)
{
}

QuestManager::~QuestManager()
{
    // The running list goes first, then the registry.
    m_Active.clear();
    m_Registry.clear();
}

void QuestManager::SetEntry(uint32_t id, boost::shared_ptr<Quest> const& quest,
                            boost::shared_ptr<QuestData> const& data)
{
    if (id >= m_Registry.size()) {
        hv::AutomationPrintf("QuestManager: no quest id %u (%u quests)\n", static_cast<unsigned>(id),
                             static_cast<unsigned>(m_Registry.size()));
        return;
    }
    // A second SetEntry on the same id replaces the first.
    m_Registry[id] = Entry(quest, data);
}

QuestManager::Entry const* QuestManager::Lookup(uint32_t id, char const* operation) const
{
    // An entry with only one half set is treated as missing.
    if (id >= m_Registry.size() || !m_Registry[id].first || !m_Registry[id].second) {
        hv::AutomationPrintf("QuestManager: %s of quest %u, which does not exist\n", operation,
                             static_cast<unsigned>(id));
        return nullptr;
    }
    return &m_Registry[id];
}

Quest* QuestManager::GetQuest(uint32_t id) const
{
    // Unlike Lookup, these two accessors print nothing; an unknown id simply gives null.
    return id < m_Registry.size() ? m_Registry[id].first.get() : nullptr;
}

QuestData* QuestManager::GetQuestData(uint32_t id) const
{
    return id < m_Registry.size() ? m_Registry[id].second.get() : nullptr;
}

void QuestManager::MirrorToSave(uint32_t id, QuestData const& data)
{
    if (GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->GetData().SetQuest(id, data);
}

bool QuestManager::IsQuestActive(uint32_t id) const
{
    Quest const* quest = GetQuest(id);
    // Matching is by pointer, and an id with no quest matches nothing.
    for (boost::shared_ptr<Quest> const& active : m_Active)
        if (quest != nullptr && active.get() == quest)
            return true;
    return false;
}

void QuestManager::StartQuest(uint32_t id, bool fresh)
{
    Entry const* entry = Lookup(id, "start");
    if (entry == nullptr)
        return;
    if (IsQuestActive(id)) {
        hv::AutomationPrintf("QuestManager: quest %u is running already; not started again\n",
                             static_cast<unsigned>(id));
        return;
    }
    // Copies: OnStart may do anything to the registry's entry.
    boost::shared_ptr<Quest> const quest = entry->first;
    boost::shared_ptr<QuestData> const data = entry->second;
    // Without fresh, the condition bits stay as they were, so a resumed quest keeps its progress.
    if (fresh)
        quest->resetConditions();
    *data = QuestData(true, false);
    MirrorToSave(id, *data);
    m_Active.push_back(quest);
    quest->m_bStarting = 1;
    quest->OnStart(fresh);
    quest->m_bStarting = 0;
}

void QuestManager::EndQuest(uint32_t id, bool completed, bool popup)
{
    Entry const* entry = Lookup(id, "end");
    if (entry == nullptr)
        return;
    boost::shared_ptr<Quest> const quest = entry->first;
    boost::shared_ptr<QuestData> const data = entry->second;
    // The record is set before OnExit so the hook already sees the quest as complete.
    if (completed)
        *data = QuestData(false, true);
    quest->OnExit(completed, popup);
    // Only 0 and 1 are written, whatever the record held.
    MirrorToSave(id, QuestData(data->inProgress != 0, data->complete != 0));
    // The first matching entry is removed. A quest that was not running still gets OnExit and
    // still has its record written.
    std::vector<boost::shared_ptr<Quest>>::iterator it = std::find(m_Active.begin(), m_Active.end(), quest);
    if (it != m_Active.end())
        m_Active.erase(it);
}

void QuestManager::Pause()
{
    for (size_t i = 0; i < m_Active.size(); ++i) {
        boost::shared_ptr<Quest> const quest = m_Active[i];
        quest->OnPause();
    }
}

void QuestManager::Resume()
{
    for (size_t i = 0; i < m_Active.size(); ++i) {
        boost::shared_ptr<Quest> const quest = m_Active[i];
        quest->OnResume();
    }
}

void QuestManager::Update(uint32_t dt)
{
    for (size_t i = 0; i < m_Active.size(); ++i) {
        // Held for the call: the quest may end itself inside it.
        boost::shared_ptr<Quest> const quest = m_Active[i];
        quest->OnUpdate(dt);
    }
}

bool QuestManager::IsQuestInProgress(uint32_t id) const
{
    QuestData const* data = GetQuestData(id);
    // An unknown id reads as not in progress.
    return data != nullptr && data->inProgress != 0;
}

bool QuestManager::IsQuestComplete(uint32_t id) const
{
    QuestData const* data = GetQuestData(id);
    return data != nullptr && data->complete != 0;
}

} // namespace game
