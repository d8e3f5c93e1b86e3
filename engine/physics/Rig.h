#ifndef HV_PHYSICS_RIG_H
#define HV_PHYSICS_RIG_H

#include <map>
#include <memory>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

struct Particle;
class AbstractConstraint;
class AbstractHull;
class CollisionPool;
class PhysicsEngine;

// Several physics bodies handled as one: the particles, constraints and hulls
// (each with its pool) that an owner hands over join and leave the engine and
// their pools together, take settings together, and are deleted together.
// What is tracked while enlisted joins at the next enlist after a delist.
class Rig
{
public:
    // The engine may be null for a rig that tracks only hulls.
    explicit Rig(PhysicsEngine* engine);
    // Delists, then deletes everything tracked.
    virtual ~Rig();

    Rig(Rig const&) = delete;
    Rig& operator=(Rig const&) = delete;

    // Every tracked particle's velocity (position change per step).
    virtual void setVelocity(Vector3 const& velocity);
    virtual void addForce(Vector3 const& force);
    virtual void setFixed(bool fixed);
    virtual void setFriction(Fixed friction);
    virtual void setElasticity(Fixed elasticity);

    // Particles and constraints are queued with the engine (applied at once
    // unless a step runs), hulls go to their pools in address order. Both are
    // idempotent.
    void enlist();
    void delist();
    // Delists, then deletes constraints, hulls and particles, in that order, so
    // nothing outlives a particle it refers to.
    void deleteTracked();
    // Moves a tracked hull to another pool: at once while enlisted, at the next
    // enlist otherwise.
    void setPool(AbstractHull* hull, CollisionPool* pool);

    // The rig takes ownership; the pointer is handed back for the owner's use.
    Particle* TrackParticle(std::unique_ptr<Particle> particle);
    AbstractConstraint* TrackConstraint(std::unique_ptr<AbstractConstraint> constraint);
    AbstractHull* TrackHull(std::unique_ptr<AbstractHull> hull, CollisionPool* pool);

    bool IsEnlisted() const { return m_bEnlisted; }
    size_t GetParticleCount() const { return m_particles.size(); }
    size_t GetConstraintCount() const { return m_constraints.size(); }
    size_t GetHullCount() const { return m_hulls.size(); }
    // The pool recorded for a tracked hull; null for one not tracked.
    CollisionPool* GetPool(AbstractHull const* hull) const;

private:
    struct TrackedHull
    {
        std::unique_ptr<AbstractHull> hull;
        CollisionPool* pool;
    };
    bool NeedsEngine() const;
    // Every tracked body into (true) or out of the engine and the pools.
    void Join(bool join);

    PhysicsEngine* m_pEngine;
    std::vector<std::unique_ptr<Particle>> m_particles;
    std::vector<std::unique_ptr<AbstractConstraint>> m_constraints;
    std::map<AbstractHull const*, TrackedHull> m_hulls; // by address
    bool m_bEnlisted;
};

} // namespace hv

#endif
