/*
 * Tests the quest manager: starting and ending quests, the progress bytes mirrored into the save,
 * the update loop while quests end or start one another, pause and resume order, and ids with no
 * quest. ScriptedQuest logs every callback to a shared list and can run one scripted action during
 * its update. The fixture registers quests A to E as ids 0 to 4 in a manager with 20 entries.
 * SaveBytes reads two bytes per id from the save, and the expectations treat the first as the
 * in-progress byte and the second as the complete byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "src/common/activity/adventure/Quest.h"
#include "src/common/activity/adventure/QuestManager.h"
#include "tests/game/adventure/AdventureSaveFixture.h"

namespace {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> s_Calls;
    return s_Calls;
}

// A quest that logs its life and runs a scripted action in its update.
class ScriptedQuest : public game::Quest {
public:
    ScriptedQuest(char name, uint32_t id, game::QuestManager* manager) : game::Quest(64, id, manager), m_cName(name) {}
    void OnStart(bool fresh) override
    {
        // IsStarting is captured during OnStart. The test expects it to be true there and false
        // once StartQuest returns.
        m_bStartingSeen = IsStarting();
        m_uBitsAtStart = GetBitset();
        Calls().push_back(std::string("start ") + m_cName + (fresh ? " fresh" : ""));
    }
    void OnUpdate(uint32_t) override
    {
        Calls().push_back(std::string("update ") + m_cName);
        if (m_onUpdate) {
            std::function<void()> action;
            // Swapping the action out before calling it empties m_onUpdate, so the action runs
            // only once, even if it causes another update.
            action.swap(m_onUpdate); // once
            action();
        }
    }
    void OnExit(bool completed, bool popup) override
    {
        // This entry shows what OnExit sees: the test cases expect the record to be already
        // updated and the quest to be still listed as active.
        game::QuestData const* data = GetManager()->GetQuestData(GetId());
        Calls().push_back(std::string("exit ") + m_cName + (completed ? " completed" : "") + (popup ? " popup" : "") +
                          " record " + std::to_string(data->inProgress) + std::to_string(data->complete) +
                          (GetManager()->IsQuestActive(GetId()) ? " active" : ""));
    }
    void OnPause() override { Calls().push_back(std::string("pause ") + m_cName); }
    void OnResume() override { Calls().push_back(std::string("resume ") + m_cName); }

    char m_cName;
    std::function<void()> m_onUpdate;
    bool m_bStartingSeen = false;
    unsigned long long m_uBitsAtStart = 0;
};

class QuestManagerTest : public AdventureSaveTest {
protected:
    void SetUp() override
    {
        AdventureSaveTest::SetUp();
        Calls().clear();
        for (uint32_t id = 0; id < 5; ++id) {
            // The quest is shared between the fixture and the manager, so Q() stays valid after
            // the manager drops it.
            m_Quests.push_back(boost::make_shared<ScriptedQuest>(static_cast<char>('A' + id), id, &m_Manager));
            m_Manager.SetEntry(id, m_Quests.back(), boost::make_shared<game::QuestData>());
        }
    }
    ScriptedQuest& Q(char name) { return *m_Quests[name - 'A']; }
    std::string SaveBytes(uint32_t id)
    {
        uint8_t const* bytes = Save().Bytes() + 1568 + 2 * id;
        return std::to_string(bytes[0]) + std::to_string(bytes[1]);
    }

    // The manager has 20 entries, but only ids 0 to 4 are filled, which is what the unknown-id
    // test relies on.
    game::QuestManager m_Manager{20};
    std::vector<boost::shared_ptr<ScriptedQuest>> m_Quests;
};

} // namespace

// An empty mask always counts as held. A mask counts only when all its bits are set, so 0x7 fails
// while 0x5 holds. Clearing 0x6 removes bit 0x4 and leaves 0x8000000000000001.
TEST_F(QuestManagerTest, ConditionSetsSetClearAndTestWholeMasks)
{
    ScriptedQuest& a = Q('A');
    EXPECT_TRUE(a.hasCondition(0));
    a.setCondition(0x5, true);
    a.setCondition(0x8000000000000000ull, true);
    EXPECT_TRUE(a.hasCondition(0x5));
    EXPECT_FALSE(a.hasCondition(0x7));
    a.setCondition(0x6, false);
    EXPECT_EQ(a.GetBitset(), 0x8000000000000001ull);
    a.resetConditions();
    EXPECT_EQ(a.GetBitset(), 0u);
}

// A start that is not fresh leaves the 0x30 bits and marks the save as "10" (in progress, not
// complete).
TEST_F(QuestManagerTest, StartingMirrorsTheProgressAndRunsOnStartWithTheStartingFlag)
{
    ScriptedQuest& b = Q('B');
    b.setCondition(0x30, true);
    m_Manager.StartQuest(1, false);
    EXPECT_EQ(b.m_uBitsAtStart, 0x30u) << "a start that is not fresh keeps the conditions";
    EXPECT_TRUE(b.m_bStartingSeen);
    EXPECT_FALSE(b.IsStarting());
    EXPECT_EQ(SaveBytes(1), "10");
    EXPECT_TRUE(m_Manager.IsQuestInProgress(1));

    ScriptedQuest& c = Q('C');
    c.setCondition(0x1, true);
    m_Manager.StartQuest(2, true);
    EXPECT_EQ(c.m_uBitsAtStart, 0u) << "a fresh start clears them before OnStart";
}

// Either way the quest leaves the active list. Only a completed end clears the in-progress byte
// and sets the complete byte.
TEST_F(QuestManagerTest, EndingCompletedOrNotLeavesTheRightBytesAndLeavesTheList)
{
    struct Case {
        bool completed;
        char const* save;
        char const* exitCall;
        bool inProgress, complete;
    } const cases[] = {
        {true, "01", "exit A completed popup record 01 active", false, true},
        {false, "10", "exit A popup record 10 active", true, false},
    };
    for (Case const& c : cases) {
        Calls().clear();
        m_Manager.StartQuest(0, true);
        m_Manager.EndQuest(0, c.completed, true);
        EXPECT_EQ(SaveBytes(0), c.save);
        EXPECT_EQ(Calls().back(), c.exitCall);
        EXPECT_EQ(m_Manager.IsQuestInProgress(0), c.inProgress);
        EXPECT_EQ(m_Manager.IsQuestComplete(0), c.complete);
        EXPECT_TRUE(m_Manager.GetActiveQuests().empty());
    }
}

// Ending A while only B runs still calls A's OnExit, without " active", and writes "01"; B stays
// in the list.
TEST_F(QuestManagerTest, EndingAQuestThatIsNotRunningStillExitsAndMirrors)
{
    m_Manager.StartQuest(1, true);
    m_Manager.EndQuest(0, true, false);
    EXPECT_EQ(Calls().back(), "exit A completed record 01");
    EXPECT_EQ(SaveBytes(0), "01");
    ASSERT_EQ(m_Manager.GetActiveQuests().size(), 1u);
    EXPECT_EQ(m_Manager.GetActiveQuests()[0].get(), &Q('B'));
}

// The second start logs exactly one diagnostic, and Update shows only one OnStart call.
TEST_F(QuestManagerTest, ASecondStartOfARunningQuestIsIgnoredWithADiagnostic)
{
    m_Manager.StartQuest(0, true);
    Q('A').setCondition(0x2, true);
    device::ClearDebugLines();
    m_Manager.StartQuest(0, true);
    EXPECT_EQ(m_Manager.GetActiveQuests().size(), 1u);
    EXPECT_EQ(Q('A').GetBitset(), 0x2u) << "the ignored start must not reset the conditions";
    EXPECT_EQ(device::DebugLines().size(), 1u);
    m_Manager.Update(33);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start A fresh", "update A"}));
}

// Any non-zero in-progress value is written to the save as 1.
TEST_F(QuestManagerTest, ProgressBytesAreWrittenAsZeroOrOne)
{
    // A record damaged in memory (any non-zero byte counts as set).
    *m_Manager.GetQuestData(3) = game::QuestData(false, false);
    m_Manager.GetQuestData(3)->inProgress = 7;
    m_Manager.EndQuest(3, false, false);
    EXPECT_EQ(SaveBytes(3), "10");
}

// Update is expected to index the list and reread its length after each quest. When A ends itself,
// [A,B,C] becomes [B,C] and the next index lands on C, so B waits until the next frame. When B
// ends A, the loop stops after B. A quest D started during the frame is updated in the same frame.
TEST_F(QuestManagerTest, UpdateWalksTheListReadingItsLengthAfresh)
{
    struct Case {
        char const* what;
        char actor; // whose update acts
        std::function<void(game::QuestManager&)> act;
        std::vector<std::string> frame1;
        std::vector<std::string> frame2;
    } const cases[] = {
        {"A ends B",
         'A',
         [](game::QuestManager& m) { m.EndQuest(1, true, false); },
         {"update A", "exit B completed record 01 active", "update C"},
         {"update A", "update C"}},
        {"A ends itself",
         'A',
         [](game::QuestManager& m) { m.EndQuest(0, true, false); },
         {"update A", "exit A completed record 01 active", "update C"},
         {"update B", "update C"}},
        {"B ends A",
         'B',
         [](game::QuestManager& m) { m.EndQuest(0, false, false); },
         {"update A", "update B", "exit A record 10 active"},
         {"update B", "update C"}},
        {"A starts D",
         'A',
         [](game::QuestManager& m) { m.StartQuest(3, true); },
         {"update A", "start D fresh", "update B", "update C", "update D"},
         {"update A", "update B", "update C", "update D"}},
    };
    for (Case const& c : cases) {
        // Each case gets its own manager with four quests, three of them started.
        game::QuestManager manager(20);
        std::vector<boost::shared_ptr<ScriptedQuest>> quests;
        for (uint32_t id = 0; id < 4; ++id) {
            quests.push_back(boost::make_shared<ScriptedQuest>(static_cast<char>('A' + id), id, &manager));
            manager.SetEntry(id, quests.back(), boost::make_shared<game::QuestData>());
        }
        for (uint32_t id = 0; id < 3; ++id)
            manager.StartQuest(id, true);
        game::QuestManager* m = &manager;
        auto act = c.act;
        // The lambda captures the manager's address and a copy of the case's action.
        quests[c.actor - 'A']->m_onUpdate = [m, act] { act(*m); };
        Calls().clear();
        manager.Update(33);
        EXPECT_EQ(Calls(), c.frame1) << c.what;
        Calls().clear();
        manager.Update(33);
        EXPECT_EQ(Calls(), c.frame2) << c.what;
    }
}

TEST_F(QuestManagerTest, PauseAndResumeReachEveryRunningQuestInStartOrder)
{
    m_Manager.StartQuest(2, true);
    m_Manager.StartQuest(0, true);
    Calls().clear();
    m_Manager.Pause();
    m_Manager.Resume();
    // Pause and resume both follow start order, C then A, not id order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pause C", "pause A", "resume C", "resume A"}));
}

TEST_F(QuestManagerTest, AnIdWithoutAQuestIsRefusedWithADiagnostic)
{
    device::ClearDebugLines();
    m_Manager.StartQuest(7, true); // registered count 20, entry empty
    // 25 is beyond the 20 entries; together with the empty entry 7, this gives two diagnostics and
    // no running quest.
    m_Manager.EndQuest(25, true, true);
    EXPECT_TRUE(m_Manager.GetActiveQuests().empty());
    EXPECT_EQ(device::DebugLines().size(), 2u);
    EXPECT_FALSE(m_Manager.IsQuestInProgress(25));
}
