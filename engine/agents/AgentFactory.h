#ifndef HV_AGENTS_AGENTFACTORY_H
#define HV_AGENTS_AGENTFACTORY_H

#include <cstdint>

namespace hv {

class Agent;
class AttributeList;
struct AgentEntry;
struct AgentStyle;

// Creator of one kind of agent. A factory builds the agent on the entry's
// scene, then: position, parent, the style's pairs, the entry's pairs, Init.
// The result is not yet in any container; it may be null.
class AgentFactory {
public:
    virtual Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes) = 0;
    virtual uint32_t GetElementTypeId() const = 0;
    virtual ~AgentFactory();
};

} // namespace hv

#endif
