#ifndef HV_AGENTS_CONTEXTPOOLOWNER_H
#define HV_AGENTS_CONTEXTPOOLOWNER_H

namespace hv {

struct ContextPool;

// What the agent layer needs of a scene: the context pool its agents are built on.
// Scenes implement it, so agents and factories reach their scene's services without
// knowing the scene classes above them.
class ContextPoolOwner {
public:
    // Null for a scene that holds no agents.
    virtual ContextPool* GetContextPool() = 0;

protected:
    // Scenes are never deleted through this interface.
    ~ContextPoolOwner() = default;
};

} // namespace hv

#endif
