/*
 * Run appends an id to the back of the queue. Update takes the oldest id out before handing it to
 * HandleCommand, so one id leaves per call. The base handler ignores every id.
 */
#include "framework/extras/CommandManager.h"

namespace hvfw {

CommandManager* CommandManager::sm_pInstance = nullptr;

CommandManager::CommandManager() = default;

CommandManager::~CommandManager() = default;

void CommandManager::Update(uint32_t)
{
    if (m_Queue.empty())
        return;
    uint32_t const command = m_Queue.front();
    m_Queue.pop_front();
    HandleCommand(command);
}

void CommandManager::Run(uint32_t command)
{
    m_Queue.push_back(command);
}

bool CommandManager::HandleCommand(uint32_t)
{
    return false;
}

} // namespace hvfw
