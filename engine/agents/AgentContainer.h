#ifndef HV_AGENTS_AGENTCONTAINER_H
#define HV_AGENTS_AGENTCONTAINER_H

#include "engine/agents/Agent.h"
#include "engine/core/EventListener.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace hv {

class Entity;

// An ordered list of agents, updated once per frame. Additions, removals and
// destructions requested while the container updates are queued and applied
// after the update (removals, then destructions, then additions), so the list
// never changes under a running update.
class AgentContainer : public EventListener<Agent> {
public:
    explicit AgentContainer(Agent* owner);
    AgentContainer(Agent* owner, uint32_t reserve);

    void OnEventOccurred(Agent* source, EventData const* data) override;
    // Owners destroy their agents first; agents still held are unhooked (this
    // container leaves their listener lists, and they lose its owner as parent),
    // not deleted.
    virtual ~AgentContainer();
    virtual void OnChildDestroyed(Agent* child);
    virtual void Pause();
    virtual void Resume();
    virtual void Update(uint32_t dt);
    // The agent at that position of the list, or null past the end.
    virtual Agent* GetAgentById(uint32_t position);
    virtual Agent* GetAgentByName(uint32_t name);
    virtual void DoAddAgent(Agent* agent);
    virtual void DoRemoveAgent(Agent* agent);
    virtual void DoDestroyAgent(Agent* agent);
    // The first agent of the list whose name is name, or null.
    virtual Agent* GetAgentByName(std::vector<Agent*>& list, uint32_t name);

    void AddAgent(Agent* agent);
    void RemoveAgent(Agent* agent);
    void DestroyAgent(Agent* agent);
    void ProcessQueues();
    void DeinitAllAgents();
    void DestroyAllAgents();
    // Forgets every agent and request without touching the agents.
    void RemoveAllAgents();
    // The first enabled entity of the list, front to back, whose animation the point
    // hits; null when none does.
    Entity* FindEntityAtPoint(Vector2 const& point);

    // Appends to out, in list order, every agent that is a T; out is not cleared.
    template <class T>
    void GetAgentsByType(std::vector<T*>& out);
    // The first agent that is a T and has the name, or null.
    template <class T>
    T* GetAgentByName(uint32_t name);

    std::vector<Agent*>& GetAgents() { return m_agents; }
    std::vector<Agent*> const& GetAgents() const { return m_agents; }
    uint32_t GetNumAgents() const { return static_cast<uint32_t>(m_agents.size()); }
    Agent* GetOwner() const { return m_pOwner; }
    bool IsPaused() const { return m_bPaused; }
    // While set, requests are queued. Update sets it around the agents'
    // updates; owners set it around other passes over the agents (an arena
    // creating its agents, the physics step) so requests made then wait too.
    bool IsUpdating() const { return m_bUpdating; }
    void SetUpdating(bool updating) { m_bUpdating = updating; }

private:
    AgentContainer(AgentContainer const&) = delete;
    AgentContainer& operator=(AgentContainer const&) = delete;

    void Reserve(uint32_t reserve);
    // Drops every queued request for an agent that is about to be deleted.
    void ForgetQueued(Agent* agent);

    std::vector<Agent*> m_agents;
    std::vector<Agent*> m_addQueue;
    std::vector<Agent*> m_destroyQueue;
    std::vector<Agent*> m_removeQueue;
    Agent* m_pOwner;
    bool m_bPaused;
    bool m_bUpdating;
};

template <class T>
void AgentContainer::GetAgentsByType(std::vector<T*>& out)
{
    for (Agent* agent : m_agents) {
        T* t = dynamic_downcast<T>(static_cast<RTTIBase*>(agent));
        if (t != nullptr)
            out.push_back(t);
    }
}

template <class T>
T* AgentContainer::GetAgentByName(uint32_t name)
{
    for (Agent* agent : m_agents) {
        T* t = dynamic_downcast<T>(static_cast<RTTIBase*>(agent));
        if (t != nullptr && agent->GetName() == name)
            return t;
    }
    return nullptr;
}

} // namespace hv

#endif
