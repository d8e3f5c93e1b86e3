#ifndef HV_AGENTS_CONTEXTPOOL_H
#define HV_AGENTS_CONTEXTPOOL_H

#include <cstdint>

namespace hv {

class Scene;
struct AgentContext;
struct AnimationContext;
struct PhysicsContext;

// A scene's services, filled by the scene once before any agent exists. It
// points to the scene's context records, not to the engines themselves.
struct ContextPool {
    uint8_t m_uReady;
    Scene* m_pScene;
    AnimationContext* m_pAnimationContext;
    AnimationContext* m_pSecondAnimationContext;
    PhysicsContext* m_pPhysicsContext;
    AgentContext* m_pAgentContext; // null in a scene without an agent engine
};

} // namespace hv

#endif
