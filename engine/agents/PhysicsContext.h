#ifndef HV_AGENTS_PHYSICSCONTEXT_H
#define HV_AGENTS_PHYSICSCONTEXT_H

namespace hv {

class PhysicsEngine;
class CollisionPoolMap;

// A scene's physics engine and its collision pools. Entities that take part
// in physics reach the engine through this record when they go live.
struct PhysicsContext {
    PhysicsEngine* m_pPhysicsEngine;
    CollisionPoolMap* m_pCollisionPoolMap;
};

} // namespace hv

#endif
