/*
 * Checks the rules hv::Agent keeps on its own: when the enable and disable hooks fire across Init,
 * Deinit and Enable; which keys HandleAction accepts, and how AttributeList and AgentStyle feed
 * pairs into it; the run key and physics hooks Entity adds; and the type records. It also covers
 * listener notification and what Destroy does with a parent, with a parent that deletes, with only
 * the scene's engine, and with no engine. Agents are built on a FakeScene pool, whose engine is
 * what a parentless Destroy reaches; the last test uses a pool with no agent context.
 */
#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/core/HashString.h"

#include <gtest/gtest.h>

#include <sstream>

using agents_test::CountingAgent;
using agents_test::CountingEntity;
using agents_test::FakeScene;
using agents_test::Log;

namespace {

// --- Life cycle --------------------------------------------------------------

struct LifeCycleCase {
    char const* ops; // I init, D deinit, + enable(true), - enable(false)
    int enableImpl;
    int disableImpl;
    bool initialised;
    bool enabled;
};

class AgentLifeCycle : public ::testing::TestWithParam<LifeCycleCase> {};

TEST_P(AgentLifeCycle, HooksRunOnlyOnTransitionsOfTheLiveState)
{
    LifeCycleCase const& c = GetParam();
    FakeScene scene;
    CountingAgent agent(scene.pool, "a");
    // Characters outside the four operations are ignored.
    for (char const* op = c.ops; *op != '\0'; ++op) {
        switch (*op) {
        case 'I': agent.Init(); break;
        case 'D': agent.Deinit(); break;
        case '+': agent.Enable(true); break;
        case '-': agent.Enable(false); break;
        }
    }
    EXPECT_EQ(agent.m_iEnableImpl, c.enableImpl) << c.ops;
    EXPECT_EQ(agent.m_iDisableImpl, c.disableImpl) << c.ops;
    EXPECT_EQ(agent.IsInitialised(), c.initialised) << c.ops;
    EXPECT_EQ(agent.IsEnabled(), c.enabled) << c.ops;
}

// Rows trace the hook counters. Init calls EnableImpl each time the agent is enabled, so "II"
// gives 2, and Enable calls a hook only after Init and only on a real change. In "I-+", Init
// enables (1), "-" disables (1) and "+" enables again (2). Deinit calls DisableImpl whenever the
// agent is enabled, even if it was never initialised, as "D" shows.
INSTANTIATE_TEST_SUITE_P(Table, AgentLifeCycle, ::testing::Values(
    LifeCycleCase{ "", 0, 0, false, true },
    LifeCycleCase{ "I", 1, 0, true, true },
    LifeCycleCase{ "II", 2, 0, true, true },        // Init does not look at the flag
    LifeCycleCase{ "-I", 0, 0, true, false },       // disabled before Init: not live
    LifeCycleCase{ "-I+", 1, 0, true, true },
    LifeCycleCase{ "I+", 1, 0, true, true },        // already enabled: no second hook
    LifeCycleCase{ "I-+", 2, 1, true, true },
    LifeCycleCase{ "+-+", 0, 0, false, true },      // never initialised: flags only
    LifeCycleCase{ "ID", 1, 1, false, true },
    LifeCycleCase{ "D", 0, 1, false, true },        // enabled, never initialised: hook runs
    LifeCycleCase{ "-D", 0, 0, false, false },      // disabled: no hook
    LifeCycleCase{ "ID+-", 1, 1, false, false }),
    [](::testing::TestParamInfo<AgentLifeCycle::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.ops);
    });

// --- Attributes -------------------------------------------------------------

struct ActionCase {
    uint32_t key;
    uint32_t value;
    // What HandleAction returns; name, index and enabled are the values read back afterwards.
    bool handled;
    uint32_t name;
    uint32_t index;
    bool enabled;
};

class AgentHandleAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(AgentHandleAction, BaseKeys)
{
    ActionCase const& c = GetParam();
    FakeScene scene;
    CountingAgent agent(scene.pool, "a");
    agent.Enable(false); // so that a non-zero enable value shows
    EXPECT_EQ(agent.HandleAction(c.key, c.value), c.handled);
    EXPECT_EQ(agent.GetName(), c.name);
    EXPECT_EQ(agent.GetIndex(), c.index);
    EXPECT_EQ(agent.IsEnabled(), c.enabled);
}

// "index" sets GetIndex and "enable" treats any non-zero value as true, so 5 enables. "id" sets
// GetName, while "run" belongs to Entity and an unknown key is refused. Untouched values read back
// as name 0 and index 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Table, AgentHandleAction, ::testing::Values(
    ActionCase{ hv::HashString("index"), 7, true, 0, 7, false },
    ActionCase{ hv::HashString("enable"), 5, true, 0, 0xFFFFFFFFu, true },
    ActionCase{ hv::HashString("enable"), 0, true, 0, 0xFFFFFFFFu, false },
    ActionCase{ hv::HashString("id"), 0xDEADBEEFu, true, 0xDEADBEEFu, 0xFFFFFFFFu, false },
    ActionCase{ hv::HashString("run"), 3, false, 0, 0xFFFFFFFFu, false },  // an entity's key
    ActionCase{ 12345u, 1, false, 0, 0xFFFFFFFFu, false }),
    [](::testing::TestParamInfo<AgentHandleAction::ParamType> const& info) {
        // Key and value are written in decimal, and the space between them becomes '_' in the row
        // name.
        return agents_test::RowName(info.index, std::to_string(info.param.key) + " " + std::to_string(info.param.value));
    });

TEST(AgentKeys, ConstantsAreTheHashesOfTheirNames)
{
    // Because the constants equal the hashes, the tables may use either form.
    EXPECT_EQ(hv::Agent::kKeyIndex, hv::HashString("index"));
    EXPECT_EQ(hv::Agent::kKeyEnable, hv::HashString("enable"));
    EXPECT_EQ(hv::Agent::kKeyId, hv::HashString("id"));
    EXPECT_EQ(hv::Entity::kKeyRun, hv::HashString("run"));
}

TEST(AttributeList, AppliesInOrderAndFindsTheFirstPair)
{
    FakeScene scene;
    CountingAgent agent(scene.pool, "a");
    hv::KeyValuePair const pairs[] = {
        { hv::Agent::kKeyId, 1 }, { 999u, 4 }, { hv::Agent::kKeyId, 2 }, { hv::Agent::kKeyEnable, 0 },
    };
    hv::AttributeList list(pairs, 4);
    // Pairs apply in order: id 1, then the unknown key 999 is ignored, then id 2 overwrites the
    // name, and enable 0 disables.
    list.Apply(&agent);
    EXPECT_EQ(agent.GetName(), 2u); // the later value wins
    EXPECT_FALSE(agent.IsEnabled());
    ASSERT_NE(list.FindAttribute(hv::Agent::kKeyId), nullptr);
    // FindAttribute returns the first pair with the key, so it sees value 1, not the applied 2.
    EXPECT_EQ(list.FindAttribute(hv::Agent::kKeyId)->m_uValue, 1u);
    EXPECT_EQ(list.FindAttribute(4242u), nullptr);

    hv::AttributeList empty;
    empty.Apply(&agent);
    EXPECT_EQ(empty.FindAttribute(hv::Agent::kKeyId), nullptr);
    // A list built with a count of 0 finds nothing even though pairs points at data.
    EXPECT_EQ(hv::AttributeList(pairs, 0).FindAttribute(hv::Agent::kKeyId), nullptr);
}

TEST(AgentStyle, EmptyStyleAppliesNothingAndPairsApplyInOrder)
{
    FakeScene scene;
    CountingAgent agent(scene.pool, "a");
    // A style with no pairs and a count of 0 leaves the index at its default.
    hv::AgentStyle none = { nullptr, 0, hv::HashString("Plain"), "Plain" };
    none.Apply(&agent);
    EXPECT_EQ(agent.GetIndex(), 0xFFFFFFFFu);

    hv::KeyValuePair const pairs[] = { { hv::Agent::kKeyIndex, 3 }, { hv::Agent::kKeyIndex, 4 } };
    hv::AgentStyle style = { pairs, 2, hv::HashString("Styled"), "Styled" };
    style.Apply(&agent);
    // Both pairs set the index in order, so 4, the later one, stays.
    EXPECT_EQ(agent.GetIndex(), 4u);
}

TEST(EntityKeys, RunIsKeptAndOtherKeysReachTheAgent)
{
    FakeScene scene;
    CountingEntity entity(scene.pool);
    EXPECT_EQ(entity.GetRun(), 0xFFFFFFFFu);
    EXPECT_TRUE(entity.HandleAction(hv::Entity::kKeyRun, 7));
    EXPECT_EQ(entity.GetRun(), 7u);
    // Keys other than run are passed on to the Agent handling, so id still sets the name.
    EXPECT_TRUE(entity.HandleAction(hv::Agent::kKeyId, 99));
    EXPECT_EQ(entity.GetName(), 99u);
    EXPECT_FALSE(entity.HandleAction(1u, 1));
}

TEST(EntityPhysicsHook, InThePhysicsEngineExactlyWhileLive)
{
    FakeScene scene;
    CountingEntity entity(scene.pool);
    entity.Enable(false);
    entity.Init();
    // Init adds the entity to physics only when it is enabled.
    EXPECT_FALSE(entity.m_bInPhysics); // disabled: not added by Init
    entity.Enable(true);
    EXPECT_TRUE(entity.m_bInPhysics);
    entity.Enable(false);
    EXPECT_FALSE(entity.m_bInPhysics);
    entity.Enable(true);
    entity.Deinit();
    EXPECT_FALSE(entity.m_bInPhysics);
    // The entity entered physics twice (the first Enable(true) and the re-enable) and left twice
    // (Enable(false) and Deinit).
    EXPECT_EQ(entity.m_iAdded, 2);
    EXPECT_EQ(entity.m_iRemoved, 2);
}

TEST(TypeRecords, ChainsOfTheAgentClasses)
{
    FakeScene scene;
    CountingEntity entity(scene.pool);
    hv::RTTIBase* base = &entity;
    // dynamic_downcast succeeds for the entity's own class and for its base class, and fails for
    // an unrelated one.
    EXPECT_NE(hv::dynamic_downcast<hv::Entity>(base), nullptr);
    EXPECT_NE(hv::dynamic_downcast<hv::Agent>(base), nullptr);
    CountingAgent agent(scene.pool, "a");
    EXPECT_EQ(hv::dynamic_downcast<hv::Entity>(static_cast<hv::RTTIBase*>(&agent)), nullptr);
    EXPECT_STREQ(hv::Agent::typeInfo.m_pName, "Agent");
    // The id is compared with a fixed literal, so any change to how the record's id is produced
    // shows up here.
    EXPECT_EQ(hv::Agent::typeInfo.m_uId, 0xCD17034u);
}

// --- Events -----------------------------------------------------------------

struct Recorder : hv::EventListener<hv::Agent> {
    // Records every notification, can remove itself from the source while being notified, and then
    // runs an optional callback.
    void OnEventOccurred(hv::Agent* source, hv::EventData const* data) override
    {
        ++events;
        lastSource = source;
        lastId = data->m_uEventId;
        lastValue = data->m_uValue;
        // Captured during the notification, so tests can see whether the source was already marked
        // invalid when listeners heard of it.
        sourceValidWhenTold = source->IsValid();
        if (removeSelf)
            source->RemoveEventListener(this);
        if (onEvent)
            onEvent(source);
    }
    int events = 0;
    hv::Agent* lastSource = nullptr;
    // Starting at 99 lets a real event id or value of 0 be told apart from no event at all.
    uint32_t lastId = 99;
    uint32_t lastValue = 99;
    bool sourceValidWhenTold = true;
    bool removeSelf = false;
    std::function<void(hv::Agent*)> onEvent;
};

TEST(EventSource, DuplicatesAndSelfRemovalDuringNotification)
{
    FakeScene scene;
    CountingAgent* agent = new CountingAgent(scene.pool, "a");
    Recorder twice, quitter, after;
    agent->AddEventListener(&twice);
    // The same listener may be added twice; a single removal takes out only one of its entries.
    agent->AddEventListener(&twice);
    agent->AddEventListener(&quitter);
    agent->AddEventListener(&after);
    agent->RemoveEventListener(&twice);  // one entry of two goes
    agent->RemoveEventListener(nullptr); // absent: nothing
    quitter.removeSelf = true;

    agent->NotifyListeners(agent, hv::EventData{ 4, 5 });
    EXPECT_EQ(twice.events, 1);
    EXPECT_EQ(quitter.events, 1);
    // quitter's removal of itself during the notification does not stop the listener added after
    // it from being notified.
    EXPECT_EQ(after.events, 1); // still told after the quitter left
    EXPECT_EQ(after.lastId, 4u);
    EXPECT_EQ(after.lastValue, 5u);
    // twice and after remain; quitter's and one of twice's entries are gone.
    EXPECT_EQ(agent->GetEventListeners().size(), 2u);
    delete agent;
}

TEST(AgentDestroy, WithParentTellsTheListenersThenTheParentAndDeletesNothing)
{
    struct Parent : CountingAgent {
        using CountingAgent::CountingAgent;
        void OnChildDestroyed(hv::Agent* child) override
        {
            children.push_back(child);
            m_pLog->push_back("p:child destroyed");
        }
        std::vector<hv::Agent*> children;
    };
    FakeScene scene;
    Log log;
    int deleted = 0;
    Parent parent(scene.pool, "p", &log);
    CountingAgent child(scene.pool, "c", &log, &deleted);
    child.SetParent(&parent);
    Recorder recorder;
    recorder.onEvent = [&](hv::Agent*) { log.push_back("listener told"); };
    child.AddEventListener(&recorder);

    // With a parent, Destroy notifies listeners with event id 0 and value 0, then calls the
    // parent's OnChildDestroyed, and deletes nothing itself.
    child.Destroy();
    // The agent is already invalid, so neither the listeners nor the parent hear of it again.
    child.Destroy(); // second call: nothing
    ASSERT_EQ(parent.children.size(), 1u);
    EXPECT_EQ(parent.children[0], &child);
    EXPECT_EQ(recorder.events, 1);
    EXPECT_EQ(recorder.lastId, 0u);
    EXPECT_EQ(recorder.lastValue, 0u);
    EXPECT_FALSE(child.IsValid());
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(log, (Log{ "listener told", "p:child destroyed" }));
}

TEST(AgentDestroy, WithAParentThatDeletesTheChildTellsTheListenersWhileTheChildExists)
{
    // An arena in miniature: an agent owning the container of its children,
    // which ends a child as soon as it hears of its destruction.
    struct Arena : CountingAgent {
        Arena(hv::ContextPool& pool, Log* log) : CountingAgent(pool, "arena", log), container(this) {}
        // Destroying the children here, in the body, runs before the member container is
        // destroyed.
        ~Arena() override { container.DestroyAllAgents(); }
        // Destroying the child from this hook means Destroy ends with the child deinitialised and
        // deleted.
        void OnChildDestroyed(hv::Agent* child) override { container.DestroyAgent(child); }
        hv::AgentContainer container;
    };
    FakeScene scene;
    Log log;
    int deleted = 0;
    Arena arena(scene.pool, &log);
    CountingAgent* child = new CountingAgent(scene.pool, "c", &log, &deleted);
    arena.container.AddAgent(child);
    Recorder recorder;
    int deletedWhenTold = -1;
    recorder.onEvent = [&](hv::Agent*) {
        deletedWhenTold = deleted;
        log.push_back("listener told");
    };
    child->AddEventListener(&recorder);

    child->Destroy();
    EXPECT_EQ(recorder.events, 1);
    EXPECT_EQ(deletedWhenTold, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(arena.container.GetNumAgents(), 0u);
    // The child was never initialised, yet DestroyAgent still runs its Deinit before deleting it,
    // and only after the listener was told.
    EXPECT_EQ(log, (Log{ "listener told", "c:deinit", "c:delete" }));
}

TEST(AgentDestroy, WithoutParentWhileIdleTellsListenersBeforeTheEngineDeletesIt)
{
    FakeScene scene;
    Log log;
    int deleted = 0;
    CountingAgent* agent = new CountingAgent(scene.pool, "a", &log, &deleted);
    agent->Init();
    scene.engine.AddAgent(agent);
    Recorder recorder;
    int deletedWhenTold = -1;
    recorder.onEvent = [&](hv::Agent*) { deletedWhenTold = deleted; };
    agent->AddEventListener(&recorder);

    agent->Destroy();
    EXPECT_EQ(recorder.events, 1);
    EXPECT_EQ(deletedWhenTold, 0);          // told while the agent still existed
    // The listener runs while the agent still exists, but IsValid already reports false.
    EXPECT_FALSE(recorder.sourceValidWhenTold);
    EXPECT_EQ(deleted, 1);                  // then removed, de-initialised, deleted
    EXPECT_EQ(scene.engine.GetNumAgents(), 0u);
    // No parent, so the scene's engine removes the agent, de-initialises it and deletes it at
    // once, because no update is in progress.
    EXPECT_EQ(log, (Log{ "a:init", "a:deinit", "a:delete" }));
}

TEST(AgentDestroy, WithoutParentDuringAnUpdateIsDeletedAfterTheUpdate)
{
    Log log; // outlives the scene, whose engine deletes what it still holds
    int deleted = 0;
    FakeScene scene;
    CountingAgent* a = new CountingAgent(scene.pool, "a", &log, &deleted);
    CountingAgent* b = new CountingAgent(scene.pool, "b", &log, &deleted);
    scene.engine.AddAgent(a);
    scene.engine.AddAgent(b);
    a->m_onUpdate = [&] { b->Destroy(); };

    scene.engine.Update(16);
    EXPECT_EQ(deleted, 1);
    // b destroyed during the engine's update is still updated in that frame; its Deinit and
    // deletion come after the update ends.
    EXPECT_EQ(log, (Log{ "a:update", "b:update", "b:deinit", "b:delete" }));
    EXPECT_EQ(scene.engine.GetNumAgents(), 1u);
}

TEST(AgentDestroy, WithoutAnAgentEngineOnlyTellsTheListeners)
{
    // The last field, which FakeScene fills with its agent context, is null here, so Destroy has
    // no engine to hand the agent to.
    hv::ContextPool bare = { 1, nullptr, nullptr, nullptr, nullptr, nullptr };
    int deleted = 0;
    CountingAgent* agent = new CountingAgent(bare, "a", nullptr, &deleted);
    Recorder recorder;
    agent->AddEventListener(&recorder);
    agent->Destroy();
    EXPECT_EQ(recorder.events, 1);
    EXPECT_EQ(deleted, 0);
    // Nothing else deleted the agent, so the test must.
    delete agent;
}

} // namespace
