/*
 * Checks hv::StateMachine and hv::StateBase through LoggingState, a state that records each enter,
 * exit and update in a shared log and can count its own deletion. The fixture registers three
 * states without initialising the machine, so each test chooses the first state through
 * InitStateMachine. The tests cover switching rules, switches made from inside an update, a second
 * Init and calls made before any Init. They also cover removing, replacing and deleting states,
 * whether the machine deletes its states, and a state's transition list and typed context lookup.
 */
#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/StateBase.h"
#include "engine/agents/StateMachine.h"
#include "engine/core/HashString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// Owner and Other are two unrelated RTTI types: a state built on an Owner must find it through
// GetContext<Owner> and not through GetContext<Other>.
struct Owner : hv::RTTIBase {
    static const hv::TypeInfo typeInfo;
    hv::TypeInfo const* GetTypeInfo() const override { return &typeInfo; }
};
const hv::TypeInfo Owner::typeInfo("StateTestOwner", &hv::RTTIBase::typeInfo);

struct Other : hv::RTTIBase {
    static const hv::TypeInfo typeInfo;
    hv::TypeInfo const* GetTypeInfo() const override { return &typeInfo; }
};
const hv::TypeInfo Other::typeInfo("StateTestOther", &hv::RTTIBase::typeInfo);

// Logs "enter", "exit" and "update <dt>" with its name. When m_uSwitchTo is non-zero, each update
// asks m_pMachine to switch, so m_pMachine must be set before that.
class LoggingState : public hv::StateBase {
public:
    LoggingState(hv::RTTIBase& owner, char const* name, Log& log, int* deleted = nullptr)
        : hv::StateBase(owner, hv::HashString(name)), m_sName(name), m_rLog(log), m_pDeleted(deleted)
    {
    }
    // Counts its deletion through m_pDeleted when one is given, which lets the ownership tests
    // tell whether the machine deleted it.
    ~LoggingState() override
    {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }
    void OnEnter() override { m_rLog.push_back("enter " + m_sName); }
    void OnExit() override { m_rLog.push_back("exit " + m_sName); }
    void OnUpdate(uint32_t dt) override
    {
        m_rLog.push_back("update " + m_sName + " " + std::to_string(dt));
        if (m_uSwitchTo != 0)
            m_pMachine->SwitchToState(m_uSwitchTo);
    }

    std::string m_sName;
    Log& m_rLog;
    int* m_pDeleted;
    uint32_t m_uSwitchTo = 0;
    hv::StateMachine* m_pMachine = nullptr;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so owner and log exist before the states built
    // from them; the machine, declared last, is destroyed before the states.
    StateMachineTest()
        : idle(owner, "Idle", log), walk(owner, "Walk", log), jump(owner, "Jump", log)
    {
        machine.AddState(&idle);
        machine.AddState(&walk);
        machine.AddState(&jump);
    }

    Owner owner;
    Log log;
    LoggingState idle;
    LoggingState walk;
    LoggingState jump;
    hv::StateMachine machine;
};

// target is the state asked for, expected the log lines the switch writes, and current the state
// that must be current afterwards.
struct SwitchCase {
    char const* target;
    Log expected;
    char const* current;
};

class SwitchRules : public StateMachineTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRules, FromIdle)
{
    SwitchCase const& c = GetParam();
    machine.InitStateMachine(hv::HashString("Idle"));
    // The log is cleared after Init so that only the switch's own lines are compared.
    log.clear();
    machine.SwitchToState(hv::HashString(c.target));
    EXPECT_EQ(log, c.expected) << c.target;
    ASSERT_NE(machine.GetCurrentState(), nullptr);
    EXPECT_EQ(machine.GetCurrentState()->GetId(), hv::HashString(c.current)) << c.target;
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchRules, ::testing::Values(
    SwitchCase{ "Walk", { "exit Idle", "enter Walk" }, "Walk" },
    SwitchCase{ "Idle", {}, "Idle" },          // the current state is not re-entered
    SwitchCase{ "Swim", {}, "Idle" }),        // no such state: nothing
    [](::testing::TestParamInfo<SwitchRules::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.target);
    });

TEST_F(StateMachineTest, SwitchFromInsideUpdateHappensAtOnce)
{
    machine.InitStateMachine(hv::HashString("Idle"));
    idle.m_pMachine = &machine;
    // Idle's first update switches to Jump: the exit and enter lines follow its update line at
    // once, and the next update already runs Jump.
    idle.m_uSwitchTo = hv::HashString("Jump");
    machine.Update(16);
    machine.Update(17);
    EXPECT_EQ(log, (Log{ "enter Idle", "update Idle 16", "exit Idle", "enter Jump", "update Jump 17" }));
}

// Idle lists only Walk as a transition, yet switching to Jump succeeds. This test also uses the
// Init overload that takes a state pointer.
TEST_F(StateMachineTest, TransitionListsAreNotConsulted)
{
    idle.AddTransition(hv::HashString("Walk"));
    machine.InitStateMachine(&idle);
    machine.SwitchToState(hv::HashString("Jump"));
    EXPECT_EQ(machine.GetCurrentState(), &jump);
}

// Init on Walk enters Walk without exiting Idle, and Init with an id that is not registered
// changes nothing and logs nothing.
TEST_F(StateMachineTest, SecondInitEntersWithoutExiting)
{
    machine.InitStateMachine(hv::HashString("Idle"));
    machine.InitStateMachine(hv::HashString("Walk"));
    machine.InitStateMachine(hv::HashString("Nothing"));
    EXPECT_EQ(log, (Log{ "enter Idle", "enter Walk" }));
    EXPECT_EQ(machine.GetCurrentState(), &walk);
}

// Before Init there is no current state: the switch does not enter Walk and the update runs
// nothing.
TEST_F(StateMachineTest, CallsBeforeInitAreIgnored)
{
    machine.SwitchToState(hv::HashString("Walk"));
    machine.Update(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

// RemoveState returns the removed state, and null once the id is no longer registered; the machine
// keeps its current state and still updates it.
TEST_F(StateMachineTest, RemovedCurrentStateStaysCurrentAndRuns)
{
    machine.InitStateMachine(hv::HashString("Idle"));
    EXPECT_EQ(machine.RemoveState(hv::HashString("Idle")), &idle);
    EXPECT_EQ(machine.RemoveState(hv::HashString("Idle")), nullptr);
    EXPECT_FALSE(machine.ContainsState(hv::HashString("Idle")));
    machine.Update(1);
    EXPECT_EQ(log.back(), "update Idle 1");
}

// After idle2 takes the Idle id, AddStateIfAbsent(&idle) leaves idle registered under that id, as
// this test expects.
TEST_F(StateMachineTest, AddStateReplacesUnderTheSameId)
{
    LoggingState idle2(owner, "Idle", log);
    machine.AddState(&idle2);
    EXPECT_EQ(machine.GetState(hv::HashString("Idle")), &idle2);
    machine.AddStateIfAbsent(&idle);
    EXPECT_EQ(machine.GetState(hv::HashString("Idle")), &idle);
}

TEST(StateMachineOwnership, DeleteFlagDecidesWhetherStatesAreDeleted)
{
    Owner owner;
    Log log;
    int deleted = 0;
    {
        hv::StateMachine machine;
        // With m_bDeleteStates set, the machine deletes both states it holds when it goes out of
        // scope, without calling OnExit on the current one. Without the flag the count stays at 2
        // and kept is left alone.
        machine.m_bDeleteStates = true;
        machine.AddState(new LoggingState(owner, "A", log, &deleted));
        machine.AddState(new LoggingState(owner, "B", log, &deleted));
        machine.InitStateMachine(hv::HashString("A"));
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(log, (Log{ "enter A" })); // no exit on destruction

    LoggingState kept(owner, "K", log, &deleted);
    {
        hv::StateMachine machine;
        machine.AddState(&kept);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(StateMachineOwnership, DeletingTheCurrentStateLeavesNoDanglingState)
{
    Owner owner;
    Log log;
    int deleted = 0;
    hv::StateMachine machine;
    machine.AddState(new LoggingState(owner, "A", log, &deleted));
    machine.InitStateMachine(hv::HashString("A"));
    // DeleteState deletes the current state; the second call finds no A and deletes nothing, so
    // the count is one.
    machine.DeleteState(hv::HashString("A"));
    machine.DeleteState(hv::HashString("A"));
    EXPECT_EQ(deleted, 1);
    machine.Update(1); // must not run the deleted state
    EXPECT_EQ(log, (Log{ "enter A" }));
}

// AddTransition keeps duplicates: after two adds and one remove, X is still valid, and a second
// remove clears it. Removing keeps the order of the rest, so 1, 2, 3 less 2 gives 1, 3.
TEST(StateBase, TransitionsAndContext)
{
    Owner owner;
    Log log;
    LoggingState state(owner, "S", log);
    uint32_t const x = hv::HashString("X");
    state.AddTransition(x);
    state.AddTransition(x);
    state.RemoveTransition(x);
    EXPECT_TRUE(state.IsValidTransition(x));
    state.RemoveTransition(x);
    EXPECT_FALSE(state.IsValidTransition(x));
    state.RemoveTransition(x); // absent: nothing
    state.AddTransition(1);
    state.AddTransition(2);
    state.AddTransition(3);
    state.RemoveTransition(2);
    EXPECT_EQ(state.GetTransitions(), (std::vector<uint32_t>{ 1, 3 }));
    state.ClearAllTransitions();
    EXPECT_TRUE(state.GetTransitions().empty());

    // GetContext returns the owner only when it is of the asked type or derives from it; RTTIBase
    // is a base of Owner, so that lookup finds the owner.
    EXPECT_EQ(state.GetContext<Owner>(), &owner);
    EXPECT_EQ(state.GetContext<Other>(), nullptr);
    EXPECT_NE(state.GetContext<hv::RTTIBase>(), nullptr);
    EXPECT_NE(hv::dynamic_downcast<hv::StateBase>(static_cast<hv::RTTIBase*>(&state)), nullptr);
}

} // namespace
