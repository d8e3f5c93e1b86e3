/*
 * The scene's root agent container, built with no owner; it destroys the agents it still holds and
 * passes unload preparation on to each one.
 */
#include "engine/agents/AgentEngine.h"

#include "engine/agents/Agent.h"

namespace hv {

AgentEngine::AgentEngine()
    : AgentContainer(nullptr)
{
}

AgentEngine::~AgentEngine()
{
    DestroyAllAgents();
}

void AgentEngine::PrepareForUnload()
{
    std::vector<Agent*>& agents = GetAgents();
    // Null slots in the list are skipped rather than called.
    for (size_t i = 0; i < agents.size(); ++i)
        if (agents[i] != nullptr)
            agents[i]->PrepareForUnload();
}

void AgentEngine::OutputDebugInformation() {}

} // namespace hv
