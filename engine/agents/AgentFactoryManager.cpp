/*
 * Keeps a scene's agent factories in a map keyed by element type id, and sends each level entry to
 * the factory registered for its type. The map's unique_ptrs delete whatever factories are still
 * stored when the manager is destroyed.
 */
#include "engine/agents/AgentFactoryManager.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentFactory.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

AgentFactoryManager::AgentFactoryManager() = default;

AgentFactoryManager::~AgentFactoryManager() = default;

void AgentFactoryManager::Register(AgentFactory* factory)
{
    if (factory == nullptr)
        return;
    // operator[] creates an empty slot for an id not seen before, so a first registration simply
    // fills it.
    std::unique_ptr<AgentFactory>& slot = m_factories[factory->GetElementTypeId()];
    // A replaced factory goes back to whoever still holds it, undeleted.
    if (slot.get() != factory)
        slot.release();
    slot.reset(factory);
}

void AgentFactoryManager::UnRegister(AgentFactory* factory)
{
    if (factory == nullptr)
        return;
    auto it = m_factories.find(factory->GetElementTypeId());
    if (it == m_factories.end())
        return;
    // Releasing before the erase keeps the map's unique_ptr from deleting the factory as the slot
    // is removed.
    it->second.release();
    m_factories.erase(it);
}

AgentFactory* AgentFactoryManager::GetFactory(uint32_t elementType) const
{
    auto it = m_factories.find(elementType);
    return it != m_factories.end() ? it->second.get() : nullptr;
}

Agent* AgentFactoryManager::CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes)
{
    if (entry == nullptr)
        return nullptr;
    AgentFactory* factory = GetFactory(entry->m_uElementType);
    // An unknown element type is reported and yields null rather than stopping the level load.
    if (factory == nullptr) {
        AutomationPrintf("No agent factory for element type 0x%08x", entry->m_uElementType);
        return nullptr;
    }
    // The factory's result is returned as it is, including null, and is not placed in any
    // container here.
    return factory->CreateAgent(entry, style, attributes);
}

} // namespace hv
