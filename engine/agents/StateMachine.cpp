/*
 * Keeps states in a map by id, plus a pointer to the current one. InitStateMachine must run before
 * SwitchToState or Update do anything, and a switch always exits the old state before entering the
 * new. The ExecuteStateOnEnter and DispatchState forms only forward to InitStateMachine and
 * GetState.
 */
#include "engine/agents/StateMachine.h"

#include "engine/agents/StateBase.h"

namespace hv {

StateMachine::StateMachine()
    : m_bDeleteStates(false), m_pCurrent(nullptr)
{
}

StateMachine::~StateMachine()
{
    // Deletes every state still in the map; states taken out earlier with RemoveState are not
    // deleted here.
    if (m_bDeleteStates) {
        for (std::map<uint32_t, StateBase*>::value_type& entry : m_states)
            delete entry.second;
    }
}

void StateMachine::AddState(StateBase* state)
{
    if (state != nullptr)
        m_states[state->GetId()] = state;
}

void StateMachine::AddStateIfAbsent(StateBase* state)
{
    AddState(state);
}

StateBase* StateMachine::GetState(uint32_t id) const
{
    std::map<uint32_t, StateBase*>::const_iterator it = m_states.find(id);
    return it != m_states.end() ? it->second : nullptr;
}

bool StateMachine::ContainsState(uint32_t id) const
{
    return m_states.find(id) != m_states.end();
}

void StateMachine::InitStateMachine(StateBase* state)
{
    if (state == nullptr)
        return;
    m_pCurrent = state;
    state->OnEnter();
}

void StateMachine::InitStateMachine(uint32_t id)
{
    InitStateMachine(GetState(id));
}

void StateMachine::ExecuteStateOnEnter(StateBase* state)
{
    InitStateMachine(state);
}

void StateMachine::ExecuteStateOnEnter(uint32_t id)
{
    InitStateMachine(id);
}

StateBase* StateMachine::DispatchState(uint32_t id) const
{
    return GetState(id);
}

void StateMachine::SwitchToState(uint32_t id)
{
    if (m_pCurrent == nullptr || m_pCurrent->GetId() == id)
        return;
    // Looked up before anything is exited, so an unknown id leaves the current state running
    // untouched.
    StateBase* next = DispatchState(id);
    if (next == nullptr)
        return;
    // Exit runs while the old state is still current, then the pointer moves, then the new state
    // enters.
    m_pCurrent->OnExit();
    m_pCurrent = next;
    next->OnEnter();
}

void StateMachine::Update(uint32_t dt)
{
    if (m_pCurrent != nullptr)
        m_pCurrent->OnUpdate(dt);
}

StateBase* StateMachine::RemoveState(uint32_t id)
{
    std::map<uint32_t, StateBase*>::iterator it = m_states.find(id);
    if (it == m_states.end())
        return nullptr;
    StateBase* state = it->second;
    m_states.erase(it);
    return state;
}

void StateMachine::DeleteState(uint32_t id)
{
    // Null for an unknown id, in which case the delete below does nothing.
    StateBase* state = RemoveState(id);
    // A deleted current state would be run by the next Update.
    if (state == m_pCurrent)
        m_pCurrent = nullptr;
    delete state;
}

} // namespace hv
