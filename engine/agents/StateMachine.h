#ifndef HV_AGENTS_STATEMACHINE_H
#define HV_AGENTS_STATEMACHINE_H

#include <cstdint>
#include <map>

namespace hv {

class StateBase;

// Runs exactly one of an object's states. The states belong to the owner
// unless the owner sets m_bDeleteStates, in which case the machine deletes
// them when it is destroyed.
class StateMachine {
public:
    StateMachine();
    virtual ~StateMachine();

    // Stores the state under its id, replacing (not deleting) one stored there.
    void AddState(StateBase* state);
    // The same as AddState: it also replaces.
    void AddStateIfAbsent(StateBase* state);
    StateBase* GetState(uint32_t id) const;
    bool ContainsState(uint32_t id) const;
    // Makes the state current and enters it; a state current before is not exited.
    void InitStateMachine(StateBase* state);
    // The same for a stored state; nothing for an id with no state.
    void InitStateMachine(uint32_t id);
    void ExecuteStateOnEnter(StateBase* state);
    void ExecuteStateOnEnter(uint32_t id);
    StateBase* DispatchState(uint32_t id) const;
    // Exits the current state and enters the stored one, at once. Nothing for
    // the current id, an id with no state, or a machine not yet started.
    void SwitchToState(uint32_t id);
    // Runs the current state; nothing before the machine is started.
    void Update(uint32_t dt);
    // Takes the state out of the map and returns it (null when none); a
    // current state stays current.
    StateBase* RemoveState(uint32_t id);
    void DeleteState(uint32_t id);

    StateBase* GetCurrentState() const { return m_pCurrent; }

    bool m_bDeleteStates;

private:
    StateMachine(StateMachine const&) = delete;
    StateMachine& operator=(StateMachine const&) = delete;

    StateBase* m_pCurrent;
    std::map<uint32_t, StateBase*> m_states;
};

} // namespace hv

#endif
