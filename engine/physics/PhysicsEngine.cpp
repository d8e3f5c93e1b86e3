/*
 * Steps a Verlet particle world: each step integrates the particles, then runs a given number of
 * iterations of constraint solving and pool collisions. Additions and removals of particles,
 * constraints and pools go through queues. Outside a step they are applied at once; during one
 * they wait until its start or end, so listeners called mid-step never change the lists being
 * swept. Agent containers are held in an updating state across a step, so their own changes queue
 * up; afterwards they are released and told to process their queues.
 */
#include "engine/physics/PhysicsEngine.h"

#include <algorithm>

#include "engine/agents/AgentContainer.h"
#include "engine/core/Settings.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/Particle.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

template <class T>
bool Contains(std::vector<T*> const& v, T* object)
{
    return std::find(v.begin(), v.end(), object) != v.end();
}

template <class T>
bool EraseFirst(std::vector<T*>& v, T* object)
{
    typename std::vector<T*>::iterator it = std::find(v.begin(), v.end(), object);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

// Queues an addition unless it cancels a pending removal of an object that is still active; a
// duplicate request is queued only once.
template <class T>
void QueueAdd(T* object, std::vector<T*>& active, std::vector<T*>& addQueue, std::vector<T*>& removeQueue)
{
    if (object == nullptr)
        return;
    // Remove then add of an active object: nothing changes.
    if (EraseFirst(removeQueue, object) && Contains(active, object))
        return;
    if (!Contains(addQueue, object))
        addQueue.push_back(object);
}

template <class T>
void QueueRemove(T* object, std::vector<T*>& addQueue, std::vector<T*>& removeQueue)
{
    if (object == nullptr)
        return;
    // Add then remove: the addition never happens, so an owner may delete the
    // object as soon as it has asked for its removal.
    if (EraseFirst(addQueue, object))
        return;
    // A removal is queued even for an object that is not active; ApplyRemovals then has nothing to
    // erase.
    if (!Contains(removeQueue, object))
        removeQueue.push_back(object);
}

template <class T>
void ApplyRemovals(std::vector<T*>& active, std::vector<T*>& queue)
{
    while (!queue.empty()) {
        EraseFirst(active, queue.back());
        queue.pop_back();
    }
}

// Both apply loops drain from the back, so additions queued as A then B are appended as B then A.
template <class T>
void ApplyAdditions(std::vector<T*>& active, std::vector<T*>& queue)
{
    while (!queue.empty()) {
        active.push_back(queue.back());
        queue.pop_back();
    }
}

} // namespace

// The time step is stored squared for the integrator: a step of 0.5 gives 0.25. Damping starts at
// 1.0, which leaves velocity undamped.
PhysicsEngine::PhysicsEngine(Fixed timeStep, uint32_t nodeCount)
    : m_vGlobalForce(), m_vGlobalAcceleration(), m_rTimeStepSquared(timeStep * timeStep), m_rDamping(1),
      m_bDraw(false), m_bInStep(false), m_nodePool(nodeCount)
{
    m_particles.reserve(2000);
}

PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::SetHeightMap(std::unique_ptr<HeightMap> heightMap)
{
    m_pHeightMap = std::move(heightMap);
}

void PhysicsEngine::step(uint8_t iterations)
{
    if (m_bInStep) {
        // A listener stepping the engine again would sweep lists that are mid-sweep.
        AutomationPrintf("Physics: step requested inside a step, ignored\n");
        return;
    }
    // Changes made between steps are applied before the guard is set, so this step sees them.
    ProcessAllocation();
    m_bInStep = true;
    HoldContainers();
    applyGlobalForces();
    integrate();
    // With zero iterations the particles still integrate, but no constraint or collision runs.
    for (uint32_t i = 0; i < iterations; ++i) {
        clearResolveFlags();
        satisfyConstraints();
        checkCollisions();
        checkResolveFlags();
    }
    m_bInStep = false;
    // Requests made by listeners during the step take effect here, after the guard is cleared.
    ProcessAllocation();
    ReleaseContainers();
}

void PhysicsEngine::ProcessAllocation()
{
    // Pools collect garbage first. Removals are applied before additions, for pools, then
    // particles, then constraints.
    for (size_t i = 0; i < m_pools.size(); ++i)
        m_pools[i]->CollectGarbage();
    ApplyRemovals(m_pools, m_poolRemoveQueue);
    ApplyRemovals(m_particles, m_particleRemoveQueue);
    ApplyRemovals(m_constraints, m_constraintRemoveQueue);
    ApplyAdditions(m_pools, m_poolAddQueue);
    ApplyAdditions(m_particles, m_particleAddQueue);
    ApplyAdditions(m_constraints, m_constraintAddQueue);
}

void PhysicsEngine::AddParticle(Particle* particle)
{
    QueueAdd(particle, m_particles, m_particleAddQueue, m_particleRemoveQueue);
    // Outside a step the request takes effect at once.
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::AddConstraint(AbstractConstraint* constraint)
{
    QueueAdd(constraint, m_constraints, m_constraintAddQueue, m_constraintRemoveQueue);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::AddCollisionPool(CollisionPool* pool)
{
    QueueAdd(pool, m_pools, m_poolAddQueue, m_poolRemoveQueue);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemoveParticle(Particle* particle)
{
    QueueRemove(particle, m_particleAddQueue, m_particleRemoveQueue);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemoveConstraint(AbstractConstraint* constraint)
{
    QueueRemove(constraint, m_constraintAddQueue, m_constraintRemoveQueue);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemoveCollisionPool(CollisionPool* pool)
{
    QueueRemove(pool, m_poolAddQueue, m_poolRemoveQueue);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::AddAgentContainer(AgentContainer* container)
{
    if (container != nullptr && !Contains(m_containers, container))
        m_containers.push_back(container);
}

void PhysicsEngine::RemoveAgentContainer(AgentContainer* container)
{
    EraseFirst(m_containers, container);
    // A container removed during a step is nulled in the held list rather than erased, so
    // ReleaseContainers' indexing stays valid.
    for (AgentContainer*& held : m_heldContainers) {
        if (held == container)
            held = nullptr;
    }
}

void PhysicsEngine::HoldContainers()
{
    m_heldContainers.clear();
    for (AgentContainer* container : m_containers) {
        // One that is already updating belongs to a pass of its owner, who applies its queues.
        if (!container->IsUpdating()) {
            container->SetUpdating(true);
            m_heldContainers.push_back(container);
        }
    }
}

void PhysicsEngine::ReleaseContainers()
{
    // Every held container leaves the updating state before any queue is processed.
    for (AgentContainer* container : m_heldContainers) {
        if (container != nullptr)
            container->SetUpdating(false);
    }
    // Processing may destroy agents that unregister other held containers.
    for (size_t i = 0; i < m_heldContainers.size(); ++i) {
        AgentContainer* const container = m_heldContainers[i];
        if (container == nullptr)
            continue;
        // The entry is cleared before its queues run. The size is re-read on each pass, so entries
        // that RemoveAgentContainer nulls meanwhile are skipped.
        m_heldContainers[i] = nullptr;
        container->ProcessQueues();
    }
    m_heldContainers.clear();
}

void PhysicsEngine::applyGlobalForces()
{
    Fixed const zero;
    if (m_vGlobalForce.x != zero || m_vGlobalForce.y != zero) {
        for (Particle* p : m_particles) {
            Fixed const inv = p->m_rInvMass;
            // The one-shot force is scaled by each particle's inverse mass: (0, 10, 0) on inverse
            // mass 0.5 adds (0, 5, 0). The acceleration below is added unscaled, and each is
            // cleared once applied.
            p->m_vForce += Vector3(m_vGlobalForce.x * inv, m_vGlobalForce.y * inv, m_vGlobalForce.z * inv);
        }
        m_vGlobalForce = Vector3();
    }
    if (m_vGlobalAcceleration.x != zero || m_vGlobalAcceleration.y != zero) {
        for (Particle* p : m_particles)
            p->m_vForce += m_vGlobalAcceleration;
        m_vGlobalAcceleration = Vector3();
    }
}

void PhysicsEngine::integrate()
{
    for (Particle* p : m_particles)
        p->update(m_rTimeStepSquared, m_rDamping);
}

void PhysicsEngine::satisfyConstraints()
{
    for (AbstractConstraint* c : m_constraints)
        c->resolve();
}

void PhysicsEngine::checkCollisions()
{
    // Every pool projects before any pool collides, so each pair meets up-to-date projections.
    for (CollisionPool* pool : m_pools)
        pool->projectPool();
    for (CollisionPool* pool : m_pools)
        pool->collide();
    for (CollisionPool* pool : m_pools)
        pool->collideWithHeightMap();
}

void PhysicsEngine::clearResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->clearResolveFlags();
}

void PhysicsEngine::checkResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->checkResolveFlags();
}

void PhysicsEngine::Draw()
{
    if (!AreCheatsEnabled())
        return;
    // This overload draws only when the engine flag is set, and always with a zero offset.
    if (!m_bDraw)
        return;
    Vector2 offset;
    Draw(offset);
}

void PhysicsEngine::Draw(Vector2& offset)
{
    if (!AreCheatsEnabled())
        return;
    bool const setting = Settings::s_pSettings != nullptr && Settings::s_pSettings->GetBoolValue("Draw Physics");
    // Either the engine flag or the "Draw Physics" setting turns the drawing on.
    if (!m_bDraw && !setting)
        return;
    for (CollisionPool* pool : m_pools)
        pool->Draw(offset);
    for (Particle* p : m_particles)
        p->Draw(offset, 0x800080C8u);
    for (AbstractConstraint* c : m_constraints)
        c->Draw(offset, 0x00FF00C8u);
}

} // namespace hv
