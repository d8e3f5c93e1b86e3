#ifndef GAME_ADVENTURE_QUESTMANAGER_H
#define GAME_ADVENTURE_QUESTMANAGER_H

#include <cstdint>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "src/common/activity/shell/save/QuestData.h"

namespace game {

class Quest;

// Owns every quest by id with its progress record, keeps the quests that run in the
// order they were started, starts and ends them, hands them pause, resume and the
// frame's update, and mirrors each progress record into the save.
//
// The walks over the running quests go by position and read the list's length again
// at every step: a quest started during a walk is reached in it; one ended during it
// leaves at once.
class QuestManager {
public:
    typedef std::pair<boost::shared_ptr<Quest>, boost::shared_ptr<QuestData>> Entry;

    explicit QuestManager(int count);
    virtual ~QuestManager();
    QuestManager(QuestManager const&) = delete;
    QuestManager& operator=(QuestManager const&) = delete;

    // A quest already running is not started again (every event would reach it twice).
    virtual void StartQuest(uint32_t id, bool fresh);
    // Without completed the quest stays in progress.
    virtual void EndQuest(uint32_t id, bool completed, bool popup);
    virtual void Pause();
    virtual void Resume();
    virtual void Update(uint32_t dt);

    bool IsQuestInProgress(uint32_t id) const;
    bool IsQuestComplete(uint32_t id) const;
    bool IsQuestActive(uint32_t id) const;

    // The derived manager fills every entry before use.
    void SetEntry(uint32_t id, boost::shared_ptr<Quest> const& quest, boost::shared_ptr<QuestData> const& data);
    Quest* GetQuest(uint32_t id) const;
    QuestData* GetQuestData(uint32_t id) const;
    size_t GetQuestCount() const { return m_Registry.size(); }
    std::vector<boost::shared_ptr<Quest>> const& GetActiveQuests() const { return m_Active; }

protected:
    std::vector<Entry> m_Registry;
    std::vector<boost::shared_ptr<Quest>> m_Active;

private:
    // The entry of id when it holds a quest and its record; null, with a diagnostic, else.
    Entry const* Lookup(uint32_t id, char const* operation) const;
    // Its two bytes into the save's progress table (in memory).
    static void MirrorToSave(uint32_t id, QuestData const& data);
};

} // namespace game

#endif
