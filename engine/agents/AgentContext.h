#ifndef HV_AGENTS_AGENTCONTEXT_H
#define HV_AGENTS_AGENTCONTEXT_H

namespace hv {

class AgentEngine;

// A scene's agent engine, as its agents reach it.
struct AgentContext {
    AgentEngine* m_pAgentEngine;
};

} // namespace hv

#endif
