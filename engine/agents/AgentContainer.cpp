#include "engine/agents/AgentContainer.h"

#include "engine/agents/Agent.h"
#include "engine/agents/Entity.h"

#include <algorithm>

namespace hv {

namespace {

constexpr uint32_t kDefaultReserve = 10;

} // namespace

AgentContainer::AgentContainer(Agent* owner)
    : m_pOwner(owner), m_bPaused(false), m_bUpdating(false)
{
    Reserve(kDefaultReserve);
}

AgentContainer::AgentContainer(Agent* owner, uint32_t reserve)
    : m_pOwner(owner), m_bPaused(false), m_bUpdating(false)
{
    Reserve(reserve);
}

AgentContainer::~AgentContainer()
{
    // Agents still held outlive the container: they must not call back into it.
    for (Agent* agent : m_agents) {
        if (agent == nullptr)
            continue;
        agent->RemoveEventListener(this);
        if (agent->GetParent() == m_pOwner)
            agent->SetParent(nullptr);
    }
}

void AgentContainer::Reserve(uint32_t reserve)
{
    m_agents.reserve(reserve);
    m_addQueue.reserve(reserve);
    m_destroyQueue.reserve(reserve);
    m_removeQueue.reserve(reserve);
}

void AgentContainer::OnEventOccurred(Agent*, EventData const*) {}
void AgentContainer::OnChildDestroyed(Agent*) {}
void AgentContainer::Pause() { m_bPaused = true; }
void AgentContainer::Resume() { m_bPaused = false; }

void AgentContainer::Update(uint32_t dt)
{
    if (!m_bPaused) {
        m_bUpdating = true;
        // Every request is queued meanwhile, so the list cannot change; the
        // size is read anew all the same.
        for (size_t i = 0; i < m_agents.size(); ++i) {
            Agent* agent = m_agents[i];
            if (agent != nullptr && agent->IsEnabled())
                agent->Update(dt);
        }
        m_bUpdating = false;
    }
    ProcessQueues();
}

Agent* AgentContainer::GetAgentById(uint32_t position)
{
    return position < m_agents.size() ? m_agents[position] : nullptr;
}

Agent* AgentContainer::GetAgentByName(uint32_t name)
{
    return GetAgentByName(m_agents, name);
}

Agent* AgentContainer::GetAgentByName(std::vector<Agent*>& list, uint32_t name)
{
    for (Agent* agent : list)
        if (agent != nullptr && agent->GetName() == name)
            return agent;
    return nullptr;
}

void AgentContainer::AddAgent(Agent* agent)
{
    if (m_bUpdating)
        m_addQueue.push_back(agent);
    else
        DoAddAgent(agent);
}

void AgentContainer::RemoveAgent(Agent* agent)
{
    if (m_bUpdating)
        m_removeQueue.push_back(agent);
    else
        DoRemoveAgent(agent);
}

void AgentContainer::DestroyAgent(Agent* agent)
{
    if (m_bUpdating)
        m_destroyQueue.push_back(agent);
    else
        DoDestroyAgent(agent);
}

void AgentContainer::DoAddAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    if (std::find(m_agents.begin(), m_agents.end(), agent) != m_agents.end())
        return;
    m_agents.push_back(agent);
    agent->SetParent(m_pOwner);
    agent->AddEventListener(this);
}

void AgentContainer::DoRemoveAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    std::vector<Agent*>::iterator it = std::find(m_agents.begin(), m_agents.end(), agent);
    if (it == m_agents.end())
        return;
    m_agents.erase(it);
    agent->SetParent(nullptr);
    agent->RemoveEventListener(this);
}

void AgentContainer::DoDestroyAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    DoRemoveAgent(agent);
    agent->Deinit();
    // A queued request for a deleted agent would touch freed memory: an
    // agent queued for adding and destroyed in the same update never joins.
    ForgetQueued(agent);
    delete agent;
}

void AgentContainer::ForgetQueued(Agent* agent)
{
    for (std::vector<Agent*>* queue : { &m_addQueue, &m_removeQueue, &m_destroyQueue })
        std::replace(queue->begin(), queue->end(), agent, static_cast<Agent*>(nullptr));
}

void AgentContainer::ProcessQueues()
{
    // Entries of agents deleted meanwhile have been nulled; the queues are
    // read by index because a request may null a later entry.
    for (size_t i = 0; i < m_removeQueue.size(); ++i)
        if (m_removeQueue[i] != nullptr)
            DoRemoveAgent(m_removeQueue[i]);
    m_removeQueue.clear();

    for (size_t i = 0; i < m_destroyQueue.size(); ++i)
        if (m_destroyQueue[i] != nullptr)
            DoDestroyAgent(m_destroyQueue[i]);
    m_destroyQueue.clear();

    for (size_t i = 0; i < m_addQueue.size(); ++i)
        if (m_addQueue[i] != nullptr)
            DoAddAgent(m_addQueue[i]);
    m_addQueue.clear();
}

void AgentContainer::DeinitAllAgents()
{
    ProcessQueues();
    for (size_t i = 0; i < m_agents.size(); ++i)
        if (m_agents[i] != nullptr)
            m_agents[i]->Deinit();
}

void AgentContainer::DestroyAllAgents()
{
    ProcessQueues();
    // Taken from the front one at a time: an agent's destructor may remove or
    // destroy another agent of this container, which then is no longer found
    // here instead of being deleted twice.
    while (!m_agents.empty()) {
        Agent* agent = m_agents.front();
        m_agents.erase(m_agents.begin());
        if (agent == nullptr)
            continue;
        agent->SetParent(nullptr);
        agent->RemoveEventListener(this);
        ForgetQueued(agent);
        delete agent;
    }
}

void AgentContainer::RemoveAllAgents()
{
    m_agents.clear();
    m_addQueue.clear();
    m_destroyQueue.clear();
    m_removeQueue.clear();
}

Entity* AgentContainer::FindEntityAtPoint(Vector2 const& point)
{
    for (Agent* agent : m_agents) {
        Entity* entity = dynamic_downcast<Entity>(static_cast<RTTIBase*>(agent));
        if (entity == nullptr || !entity->IsEnabled())
            continue;
        HitTestable const* animation = entity->GetAnimation();
        if (animation != nullptr && animation->HitTest(point))
            return entity;
    }
    return nullptr;
}

} // namespace hv
