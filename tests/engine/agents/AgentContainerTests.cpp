/*
 * Checks how hv::AgentContainer queues the adds, removals and destructions asked for during an
 * update, and how hv::AgentEngine deletes what it holds. The QueueTable fixture builds five
 * counting agents that share one log and one deletion counter. It holds three of them in a
 * container owned by a sixth agent, and turns short request strings into container calls made from
 * inside a's update. Held reads the container's list, while UpdatedThisFrame and alive scan the
 * shared log. The table rows and the single tests then compare those readings with the expected
 * updates, held lists and deletion counts.
 */
#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using agents_test::CountingAgent;
using agents_test::CountingEntity;
using agents_test::FakeScene;
using agents_test::Log;

namespace {

// A container of named counting agents "a".."e"; a, b, c are held at first,
// d and e exist but are not held. Requests are written as "+d" (add), "-c"
// (remove), "xb" (destroy) and run inside a's update.
class QueueTable : public ::testing::Test {
protected:
    // owner is declared before container, so it already exists when the container takes its
    // address; every held agent is later expected to report owner as its parent.
    QueueTable() : container(&owner)
    {
        // All five agents are heap objects that write to the shared log and bump the shared
        // counter from their destructors; only a, b and c are handed to the container.
        for (char n : std::string("abcde"))
            agents[n] = new CountingAgent(scene.pool, std::string(1, n), &log, &deleted);
        for (char n : std::string("abc"))
            container.AddAgent(agents[n]);
    }

    ~QueueTable() override
    {
        // The destructor body runs before any member is destroyed, so log and deleted are still
        // there for the agents' destructors. The container deletes what it holds, and every agent
        // whose ":delete" line is already logged is skipped, so no agent is deleted twice.
        container.DestroyAllAgents();
        for (auto& entry : agents)
            if (alive(entry.first)) // held ones are gone by now
                delete entry.second;
    }

    // An agent counts as alive until its destructor has logged "<name>:delete".
    bool alive(char n) const
    {
        for (std::string const& line : log)
            if (line == std::string(1, n) + ":delete")
                return false;
        return true;
    }

    void Request(std::string const& requests)
    {
        // Requests are three-character steps: an operation, a name and a separator. For "+d -d",
        // i=0 reads '+','d', i=3 reads '-','d', and i=6 fails 7 < 5 and stops; the i + 1 bound
        // lets the last step lack a trailing space, and an empty string runs nothing.
        for (size_t i = 0; i + 1 < requests.size(); i += 3) {
            CountingAgent* target = agents[requests[i + 1]];
            // An unknown operation character falls through and does nothing.
            switch (requests[i]) {
            case '+': container.AddAgent(target); break;
            case '-': container.RemoveAgent(target); break;
            case 'x': container.DestroyAgent(target); break;
            }
        }
    }

    std::string Held() const
    {
        std::string names;
        // Names come out in list order, so a row such as "bca" also checks where a re-added agent
        // lands.
        for (hv::Agent* agent : container.GetAgents())
            names += static_cast<CountingAgent*>(agent)->m_sName;
        return names;
    }

    std::string UpdatedThisFrame() const
    {
        std::string names;
        // A one-letter name plus ":update" is exactly 8 characters, which keeps longer names out;
        // ":delete" lines are also 8 long but fail the compare.
        for (std::string const& line : log)
            if (line.size() == 8 && line.compare(1, 7, ":update") == 0)
                names += line[0];
        return names;
    }

    // scene comes first so its pool outlives the owner and every agent built from it.
    FakeScene scene;
    CountingAgent owner{ scene.pool, "owner" };
    hv::AgentContainer container;
    std::map<char, CountingAgent*> agents;
    Log log;
    int deleted = 0;
};

struct QueueCase {
    char const* requests; // made during a's update
    char const* updated;  // agents updated in that frame
    char const* held;     // the list afterwards
    // The value of the shared counter after the frame, before teardown deletes anything.
    int deleted;
};

class QueuesDuringUpdate : public QueueTable, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuesDuringUpdate, AppliedAfterTheUpdateRemovalsDestructionsAdditions)
{
    QueueCase const& c = GetParam();
    // c is a reference to the parameter, which stays valid for the whole Update call.
    agents['a']->m_onUpdate = [&] { Request(c.requests); };
    container.Update(33);
    EXPECT_EQ(UpdatedThisFrame(), c.updated) << c.requests;
    EXPECT_EQ(Held(), c.held) << c.requests;
    EXPECT_EQ(deleted, c.deleted) << c.requests;
    // After the queues are applied, each held agent, including one removed and re-added, has the
    // owner as parent and a single listener, so a re-add does not leave a duplicate hook.
    for (hv::Agent* agent : container.GetAgents()) {
        EXPECT_EQ(agent->GetParent(), &owner);
        EXPECT_EQ(agent->GetEventListeners().size(), 1u);
    }
}

// The rows follow the order in the test name: removals, then destructions, then additions. That is
// why "+d -d" still holds d, "-a +a" appends a after b and c, and "xb +b" never brings b back.
// Rows are named by RowName, so "+d -d" becomes r03_plusd_minusd.
INSTANTIATE_TEST_SUITE_P(Table, QueuesDuringUpdate, ::testing::Values(
    QueueCase{ "", "abc", "abc", 0 },
    QueueCase{ "+d", "abc", "abcd", 0 },           // added: not updated this frame
    QueueCase{ "-c", "abc", "ab", 0 },             // removed later in the list: still updated
    QueueCase{ "+d -d", "abc", "abcd", 0 },        // removal runs first and finds nothing
    QueueCase{ "-a +a", "abc", "bca", 0 },         // moves to the end
    QueueCase{ "+a", "abc", "abc", 0 },            // held already: once only
    QueueCase{ "xb", "abc", "ac", 1 },
    QueueCase{ "xb xb", "abc", "ac", 1 },          // queued twice, deleted once
    QueueCase{ "+d xd", "abc", "abc", 1 },         // destroyed before it could join
    QueueCase{ "xb +b", "abc", "ac", 1 },          // never re-added once deleted
    QueueCase{ "-b xb", "abc", "ac", 1 },
    QueueCase{ "xd", "abc", "abc", 1 }),           // not held: deleted all the same
    [](::testing::TestParamInfo<QueuesDuringUpdate::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.requests);
    });

TEST_F(QueueTable, RemovedAgentIsDetachedButAlive)
{
    agents['a']->m_onUpdate = [&] { container.RemoveAgent(agents['b']); };
    container.Update(0);
    EXPECT_EQ(agents['b']->GetParent(), nullptr);
    EXPECT_TRUE(agents['b']->GetEventListeners().empty());
    // b stays alive here, so the fixture's destructor deletes it.
    EXPECT_TRUE(alive('b'));
}

TEST_F(QueueTable, PausedContainerUpdatesNobodyButAppliesItsQueues)
{
    // SetUpdating(true) makes requests queue as they would inside an update, and clearing it does
    // not apply them, as the following "abc" shows.
    container.SetUpdating(true);
    container.AddAgent(agents['d']);
    container.RemoveAgent(agents['a']);
    container.SetUpdating(false);
    EXPECT_EQ(Held(), "abc");
    container.Pause();
    // Even paused, Update applies the queue: a is removed and d appended, giving "bcd", while no
    // agent is updated.
    container.Update(16);
    EXPECT_EQ(UpdatedThisFrame(), "");
    EXPECT_EQ(Held(), "bcd");
    container.Resume();
    container.Update(16);
    EXPECT_EQ(UpdatedThisFrame(), "bcd");
    EXPECT_EQ(agents['b']->m_uLastDt, 16u);
}

TEST_F(QueueTable, DisabledAgentIsSkippedButKept)
{
    agents['b']->Enable(false);
    container.Update(16);
    EXPECT_EQ(UpdatedThisFrame(), "ac");
    EXPECT_EQ(Held(), "abc");
}

TEST_F(QueueTable, RequestsMadeWhileQueuesAreAppliedHappenAtOnce)
{
    // b's Deinit, run by the destroy step, removes c and adds d: both at once.
    agents['b']->m_onDeinit = [&] {
        // These calls run inside b's Deinit, which the destroy step calls after b has left the
        // list; they take effect at once, so the list already reads "ad".
        container.RemoveAgent(agents['c']);
        container.AddAgent(agents['d']);
        EXPECT_EQ(Held(), "ad");
    };
    agents['a']->m_onUpdate = [&] { container.DestroyAgent(agents['b']); };
    container.Update(16);
    EXPECT_EQ(Held(), "ad");
    EXPECT_EQ(agents['c']->GetParent(), nullptr);
}

TEST_F(QueueTable, DestroyAllDeletesWithoutDeinitAndSurvivesDestructorsThatDestroyOthers)
{
    for (char n : std::string("abc"))
        agents[n]->Init();
    // a's destructor destroys c, which the container still holds.
    agents['a']->m_onDelete = [&] { container.DestroyAgent(agents['c']); };
    container.DestroyAllAgents();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(Held(), "");
    // Only c may log a deinit, because a's destructor sent it through DestroyAgent; the
    // destroy-all pass itself de-initialises nobody.
    for (std::string const& line : log) {
        if (line != "c:deinit") {
            EXPECT_EQ(line.find("deinit"), std::string::npos) << line;
        }
    }
}

TEST_F(QueueTable, DeinitAllKeepsTheAgents)
{
    for (char n : std::string("abc"))
        agents[n]->Init();
    container.DeinitAllAgents();
    EXPECT_EQ(Held(), "abc");
    for (char n : std::string("abc")) {
        EXPECT_FALSE(agents[n]->IsInitialised());
        // Each agent was initialised and enabled, so leaving the live state runs DisableImpl
        // exactly once.
        EXPECT_EQ(agents[n]->m_iDisableImpl, 1);
    }
}

TEST_F(QueueTable, Lookups)
{
    agents['a']->HandleAction(hv::Agent::kKeyId, 77);
    agents['c']->HandleAction(hv::Agent::kKeyId, 77);
    // HandleAction with kKeyId sets the name that GetAgentByName matches; a and c both carry 77,
    // and the scan meets a first.
    EXPECT_EQ(container.GetAgentByName(77), agents['a']); // first added wins
    EXPECT_EQ(container.GetAgentByName(78), nullptr);
    // Ids are list positions, so 2 is c (a=0, b=1) and 3 is past the end.
    EXPECT_EQ(container.GetAgentById(2), agents['c']);
    EXPECT_EQ(container.GetAgentById(3), nullptr);
    EXPECT_EQ(container.GetAgentByName<CountingAgent>(77), agents['a']);
    // The typed lookup finds a by name but rejects it, because CountingAgent is not an hv::Entity.
    EXPECT_EQ(container.GetAgentByName<hv::Entity>(77), nullptr);

    hv::AgentContainer empty(nullptr, 0);
    EXPECT_EQ(empty.GetAgentById(0), nullptr);
}

TEST(AgentContainerTypes, GetAgentsByTypeAppendsWithoutClearing)
{
    FakeScene scene;
    hv::AgentContainer container(nullptr);
    CountingEntity* e1 = new CountingEntity(scene.pool);
    CountingAgent* plain = new CountingAgent(scene.pool, "p");
    CountingEntity* e2 = new CountingEntity(scene.pool);
    container.AddAgent(e1);
    container.AddAgent(plain);
    container.AddAgent(e2);

    std::vector<hv::Entity*> found;
    container.GetAgentsByType(found);
    container.GetAgentsByType(found);
    // Each call appends the two entities in list order and skips the plain agent, so two calls
    // give e1, e2, e1, e2.
    EXPECT_EQ(found, (std::vector<hv::Entity*>{ e1, e2, e1, e2 }));
    container.DestroyAllAgents();
}

TEST(AgentContainerLife, ADestroyedContainerUnhooksTheAgentsItStillHolds)
{
    FakeScene scene;
    int deleted = 0;
    CountingAgent owner(scene.pool, "owner");
    CountingAgent* agent = new CountingAgent(scene.pool, "a", nullptr, &deleted);
    {
        hv::AgentContainer container(&owner);
        container.AddAgent(agent);
        ASSERT_EQ(agent->GetEventListeners().size(), 1u);
        ASSERT_EQ(agent->GetParent(), &owner);
    }
    // Leaving the scope destroyed the container, which dropped its listener from the agent and
    // cleared the agent's parent without deleting it.
    EXPECT_TRUE(agent->GetEventListeners().empty());
    EXPECT_EQ(agent->GetParent(), nullptr);
    // Its end now reaches neither the container that is gone nor that
    // container's owner, but the scene's engine, which deletes it.
    agent->Destroy();
    EXPECT_EQ(deleted, 1);
}

TEST(AgentEngine, DeletingTheEngineDeletesItsAgentsWithoutDeinit)
{
    FakeScene scene;
    Log log;
    int deleted = 0;
    {
        hv::AgentEngine engine;
        for (char const* n : { "a", "b" }) {
            CountingAgent* agent = new CountingAgent(scene.pool, n, &log, &deleted);
            agent->Init();
            engine.AddAgent(agent);
            // The engine sets no parent on the agents it holds.
            EXPECT_EQ(agent->GetParent(), nullptr);
        }
    }
    EXPECT_EQ(deleted, 2);
    // The engine's destruction deletes both agents in the order they were added and runs no
    // Deinit; log and deleted are declared outside the block so they outlive it.
    EXPECT_EQ(log, (Log{ "a:init", "b:init", "a:delete", "b:delete" }));
}

} // namespace
