#ifndef GAME_ADVENTURE_QUEST_H
#define GAME_ADVENTURE_QUEST_H

#include <cstdint>

namespace game {

class QuestManager;

// A scripted piece of the story whose whole state is a set of 64 condition bits.
// Its life-cycle operations are empty here; the quests fill them in.
class Quest {
public:
    Quest(int conditionCount, uint32_t id, QuestManager* manager);
    virtual ~Quest();
    Quest(Quest const&) = delete;
    Quest& operator=(Quest const&) = delete;

    // Sets (on) or clears every bit of the mask.
    virtual void setCondition(unsigned long long mask, bool on);
    virtual void resetConditions();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnStart(bool fresh);
    virtual void OnUpdate(uint32_t dt);
    virtual void OnExit(bool completed, bool popup);

    // Every bit of the mask set (true for an empty mask).
    bool hasCondition(unsigned long long mask) const { return (m_uConditions & mask) == mask; }
    unsigned long long GetBitset() const { return m_uConditions; }
    uint32_t GetId() const { return m_uId; }
    int GetConditionCount() const { return m_iConditionCount; }
    // True only while the manager runs OnStart.
    bool IsStarting() const { return m_bStarting != 0; }
    QuestManager* GetManager() const { return m_pManager; }

private:
    friend class QuestManager;

    int32_t m_iConditionCount;
    uint8_t m_bStarting;
    uint64_t m_uConditions;
    uint32_t m_uId;
    QuestManager* m_pManager;
};

} // namespace game

#endif
