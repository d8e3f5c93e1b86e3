#ifndef HV_AGENTS_AGENTFACTORYMANAGER_H
#define HV_AGENTS_AGENTFACTORYMANAGER_H

#include <cstdint>
#include <map>
#include <memory>

namespace hv {

class Agent;
class AgentFactory;
class AttributeList;
struct AgentEntry;
struct AgentStyle;

// A scene's factories by element id. The manager owns what is registered.
class AgentFactoryManager {
public:
    AgentFactoryManager();
    // Deletes every factory still registered.
    virtual ~AgentFactoryManager();

    // Stores the factory under its element id. A factory it replaces is no
    // longer owned here.
    virtual void Register(AgentFactory* factory);
    // Erases whatever is stored under the factory's element id; nothing is deleted.
    virtual void UnRegister(AgentFactory* factory);
    // The agent built by the factory of the entry's element type; null, with a
    // diagnostic, when no factory serves that type.
    virtual Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes);

    AgentFactory* GetFactory(uint32_t elementType) const;

private:
    AgentFactoryManager(AgentFactoryManager const&) = delete;
    AgentFactoryManager& operator=(AgentFactoryManager const&) = delete;

    std::map<uint32_t, std::unique_ptr<AgentFactory>> m_factories;
};

} // namespace hv

#endif
