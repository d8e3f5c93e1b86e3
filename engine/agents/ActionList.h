#ifndef HV_AGENTS_ACTIONLIST_H
#define HV_AGENTS_ACTIONLIST_H

#include "engine/agents/Action.h"

#include <cstdint>

namespace hv {

struct AgentContext;

// A non-owning view of a run of actions; the arena that read them keeps the
// array.
class ActionList {
public:
    ActionList();
    ActionList(AgentContext* context, uint32_t count, Action* actions);

    AgentContext* GetContext() const { return m_pContext; }
    uint32_t GetCount() const { return m_uCount; }
    Action* GetActions() const { return m_pActions; }
    // The action at index i, or null past the end.
    Action* GetAction(uint32_t i) const { return i < m_uCount && m_pActions ? &m_pActions[i] : nullptr; }

private:
    AgentContext* m_pContext;
    uint32_t m_uCount;
    Action* m_pActions;
};

} // namespace hv

#endif
