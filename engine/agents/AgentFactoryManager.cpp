#include "engine/agents/AgentFactoryManager.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentFactory.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

AgentFactoryManager::AgentFactoryManager() = default;

AgentFactoryManager::~AgentFactoryManager()
{
    for (std::map<uint32_t, AgentFactory*>::value_type& entry : m_factories)
        delete entry.second;
    m_factories.clear();
}

void AgentFactoryManager::Register(AgentFactory* factory)
{
    if (factory == nullptr)
        return;
    m_factories[factory->GetElementTypeId()] = factory;
}

void AgentFactoryManager::UnRegister(AgentFactory* factory)
{
    if (factory == nullptr)
        return;
    m_factories.erase(factory->GetElementTypeId());
}

AgentFactory* AgentFactoryManager::GetFactory(uint32_t elementType) const
{
    std::map<uint32_t, AgentFactory*>::const_iterator it = m_factories.find(elementType);
    return it != m_factories.end() ? it->second : nullptr;
}

Agent* AgentFactoryManager::CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes)
{
    if (entry == nullptr)
        return nullptr;
    AgentFactory* factory = GetFactory(entry->m_uElementType);
    if (factory == nullptr) {
        AutomationPrintf("No agent factory for element type 0x%08x", entry->m_uElementType);
        return nullptr;
    }
    return factory->CreateAgent(entry, style, attributes);
}

} // namespace hv
