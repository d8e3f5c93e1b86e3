#ifndef HVFW_WORLD_ARENAGUARD_H
#define HVFW_WORLD_ARENAGUARD_H

namespace hv {
class Agent;
}

namespace hvfw {

// How an arena tells whether one of its agents guards it. The guards are the
// framework's platformer characters, a layer above the world: the platformer
// character installs the answer when the first one is made, so an arena that never
// held one has no guards.
class ArenaGuard {
public:
    virtual ~ArenaGuard() = default;
    // True when the agent guards the arena that holds it.
    virtual bool IsGuarding(hv::Agent const& agent) const = 0;

    static ArenaGuard const* s_pInstance;
};

} // namespace hvfw

#endif
