#ifndef HVFW_EXTRAS_COMMANDMANAGER_H
#define HVFW_EXTRAS_COMMANDMANAGER_H

#include <cstdint>
#include <list>

namespace hvfw {

// A first-in, first-out queue of a title's command ids. Each Update hands at most one
// command to HandleCommand, which the title's derived manager implements; the command
// leaves the queue first, so a handler may queue more (they wait for a later Update).
class CommandManager {
public:
    // Set and read only by titles.
    static CommandManager* sm_pInstance;

    CommandManager();
    // Queued commands are dropped unhandled.
    virtual ~CommandManager();
    CommandManager(CommandManager const&) = delete;
    CommandManager& operator=(CommandManager const&) = delete;

    // dt is not used: one command per call, however long the frame.
    virtual void Update(uint32_t dt);
    virtual void Run(uint32_t command);
    // The base handles nothing. The result is not used by Update.
    virtual bool HandleCommand(uint32_t command);

    size_t GetQueuedCount() const { return m_Queue.size(); }

private:
    std::list<uint32_t> m_Queue;
};

} // namespace hvfw

#endif
