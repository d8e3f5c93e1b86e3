#ifndef HV_PHYSICS_PHYSICSENGINE_H
#define HV_PHYSICS_PHYSICSENGINE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Prealloc.h"
#include "engine/physics/ProjectedHull.h"

namespace hv {

struct Particle;
class AbstractConstraint;
class CollisionPool;
class HeightMap;
class AgentContainer;

// The 2D point-mass engine of a scene. One step is one time step: pending
// global forces, Verlet integration, then rounds of constraints and pool
// collision. It owns none of its particles, constraints or pools. Changes go
// through queues: applied at once while idle, and at the end of the step when
// requested from inside it (by a collision listener, say).
class PhysicsEngine
{
public:
    Vector3 m_vGlobalForce;        // next step: scaled by each particle's inverse mass
    Vector3 m_vGlobalAcceleration; // next step: added unscaled
    Fixed m_rTimeStepSquared;
    std::vector<CollisionPool*> m_pools;
    std::vector<CollisionPool*> m_poolAddQueue;
    std::vector<CollisionPool*> m_poolRemoveQueue;
    std::vector<Particle*> m_particles;
    std::vector<Particle*> m_particleAddQueue;
    std::vector<Particle*> m_particleRemoveQueue;
    std::vector<AbstractConstraint*> m_constraints;
    std::vector<AbstractConstraint*> m_constraintAddQueue;
    std::vector<AbstractConstraint*> m_constraintRemoveQueue;
    Fixed m_rDamping;              // factor on each displacement; 1.0 is none
    bool m_bDraw;
    bool m_bInStep;

    PhysicsEngine(Fixed timeStep, uint32_t nodeCount);
    virtual ~PhysicsEngine();

    PhysicsEngine(PhysicsEngine const&) = delete;
    PhysicsEngine& operator=(PhysicsEngine const&) = delete;

    void step(uint8_t iterations);
    // Pools collect garbage, then removals, then additions, each queue taken
    // from its back (queued A, B, C joins as C, B, A).
    void ProcessAllocation();

    // Queue the change (once), applied at once unless a step is running. A
    // request cancels an opposite one still waiting in the queues.
    void AddParticle(Particle* particle);
    void AddConstraint(AbstractConstraint* constraint);
    void AddCollisionPool(CollisionPool* pool);
    void RemoveParticle(Particle* particle);
    void RemoveConstraint(AbstractConstraint* constraint);
    void RemoveCollisionPool(CollisionPool* pool);

    // Containers whose requests wait while a step runs: an agent destroyed by
    // a collision listener is deleted after the step, not under the sweep.
    // Their queues are processed right after the step.
    void AddAgentContainer(AgentContainer* container);
    void RemoveAgentContainer(AgentContainer* container);

    void SetDamping(Fixed damping) { m_rDamping = damping; }
    Fixed GetDamping() const { return m_rDamping; }
    void SetDebugDraw(bool draw) { m_bDraw = draw; }
    bool GetDebugDraw() const { return m_bDraw; }
    bool IsInStep() const { return m_bInStep; }
    Prealloc<ProjectedHull>& GetNodePool() { return m_nodePool; }
    // The engine owns the height map; null (the default) means none.
    void SetHeightMap(std::unique_ptr<HeightMap> heightMap);
    HeightMap* GetHeightMap() const { return m_pHeightMap.get(); }

    // Debug drawing, only with cheats enabled and the draw flag (or the
    // "Draw Physics" setting) on.
    void Draw();
    void Draw(Vector2& offset);

    void applyGlobalForces();
    void integrate();
    void satisfyConstraints();
    void checkCollisions();
    void clearResolveFlags();
    void checkResolveFlags();

private:
    void HoldContainers();
    void ReleaseContainers();
    // The device's developer mode: debug drawing shows nothing without it.
    static bool AreCheatsEnabled();

    std::unique_ptr<HeightMap> m_pHeightMap;
    Prealloc<ProjectedHull> m_nodePool; // the pools' list nodes

    std::vector<AgentContainer*> m_containers;
    std::vector<AgentContainer*> m_heldContainers;
};

} // namespace hv

#endif
