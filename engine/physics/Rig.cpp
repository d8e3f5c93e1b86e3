/*
 * Owns a set of particles, constraints and hulls and moves them into and out of the engine and
 * their collision pools as a group. The Track methods take each object over through a unique_ptr
 * and hand back the raw pointer. enlist and delist both go through Join, which adds or removes
 * every particle and constraint with the engine and every hull with its recorded pool, then
 * records the enlisted flag. setPool keeps a hull's pool membership in step with that flag.
 * Deletion always delists first, and the setters loop over every tracked particle or hull.
 */
#include "engine/physics/Rig.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// Appends an object not yet tracked; one tracked already stays with its first
// owner, and the second must not delete it.
template <class T>
T* TrackOnce(std::vector<std::unique_ptr<T>>& tracked, std::unique_ptr<T> object)
{
    // A null object returns null and nothing is tracked; finding a duplicate takes a linear scan
    // over everything tracked.
    T* const raw = object.get();
    if (raw == nullptr)
        return nullptr;
    for (std::unique_ptr<T> const& t : tracked) {
        if (t.get() == raw) {
            AutomationPrintf("Physics: rig asked to track an object twice\n");
            // Releasing keeps this parameter from deleting the object when the function returns,
            // which would leave the existing entry pointing at freed memory.
            static_cast<void>(object.release());
            return raw;
        }
    }
    tracked.push_back(std::move(object));
    return raw;
}

} // namespace

Rig::Rig(PhysicsEngine* engine) : m_pEngine(engine), m_particles(), m_constraints(), m_hulls(), m_bEnlisted(false) {}

Rig::~Rig()
{
    deleteTracked();
}

bool Rig::NeedsEngine() const
{
    // A null engine with no particles and no constraints also gives false: Join's engine loops
    // then run over empty vectors and never call through the null pointer.
    if (m_pEngine != nullptr || (m_particles.empty() && m_constraints.empty()))
        return false;
    AutomationPrintf("Physics: a rig without an engine leaves its particles and constraints out\n");
    return true;
}

void Rig::enlist()
{
    if (!m_bEnlisted)
        Join(true);
}

void Rig::delist()
{
    if (m_bEnlisted)
        Join(false);
}

void Rig::Join(bool join)
{
    // Particles and constraints one by one: the engine applies each request at
    // once unless a step runs.
    if (!NeedsEngine()) {
        for (std::unique_ptr<Particle> const& p : m_particles)
            join ? m_pEngine->AddParticle(p.get()) : m_pEngine->RemoveParticle(p.get());
        for (std::unique_ptr<AbstractConstraint> const& c : m_constraints)
            join ? m_pEngine->AddConstraint(c.get()) : m_pEngine->RemoveConstraint(c.get());
    }
    // A hull whose recorded pool is null is skipped both ways, yet the flag below is still set.
    for (auto& entry : m_hulls) {
        CollisionPool* const pool = entry.second.pool;
        if (pool != nullptr)
            join ? pool->addHull(entry.second.hull.get()) : pool->removeHull(entry.second.hull.get());
    }
    m_bEnlisted = join;
}

void Rig::deleteTracked()
{
    // Delisting first makes the engine and the pools drop their pointers before the objects behind
    // them are freed.
    delist();
    // Constraints go before hulls and particles because they hold the particles they join.
    for (std::unique_ptr<AbstractConstraint>& c : m_constraints)
        c.reset();
    m_constraints.clear();
    for (auto& entry : m_hulls)
        entry.second.hull.reset();
    m_hulls.clear();
    for (std::unique_ptr<Particle>& p : m_particles)
        p.reset();
    m_particles.clear();
}

void Rig::setPool(AbstractHull* hull, CollisionPool* pool)
{
    std::map<AbstractHull const*, TrackedHull>::iterator it = m_hulls.find(hull);
    if (it == m_hulls.end()) {
        AutomationPrintf("Physics: rig asked to move a hull it does not track\n");
        return;
    }
    // Only an enlisted rig's hulls are in pools: moving one that is not would
    // put it in a pool that the next enlist adds it to again.
    if (m_bEnlisted && it->second.pool != nullptr)
        it->second.pool->removeHull(hull);
    it->second.pool = pool;
    // A null pool leaves the hull in no pool at all; it still belongs to the rig and a later
    // setPool can place it again.
    if (m_bEnlisted && pool != nullptr)
        pool->addHull(hull);
}

Particle* Rig::TrackParticle(std::unique_ptr<Particle> particle)
{
    return TrackOnce(m_particles, std::move(particle));
}

AbstractConstraint* Rig::TrackConstraint(std::unique_ptr<AbstractConstraint> constraint)
{
    return TrackOnce(m_constraints, std::move(constraint));
}

AbstractHull* Rig::TrackHull(std::unique_ptr<AbstractHull> hull, CollisionPool* pool)
{
    AbstractHull* const h = hull.get();
    if (h == nullptr)
        return nullptr;
    std::map<AbstractHull const*, TrackedHull>::iterator it = m_hulls.find(h);
    if (it != m_hulls.end()) {
        // Already ours: one entry per hull, and the second owner must not delete it.
        AutomationPrintf("Physics: rig asked to track an object twice\n");
        static_cast<void>(hull.release());
        return h;
    }
    // The key is the hull's own address, so the map's order is address order and the lookups in
    // setPool and GetPool need only the pointer.
    m_hulls.emplace(h, TrackedHull{std::move(hull), pool});
    return h;
}

CollisionPool* Rig::GetPool(AbstractHull const* hull) const
{
    std::map<AbstractHull const*, TrackedHull>::const_iterator it = m_hulls.find(hull);
    // A tracked hull with no pool also returns null, so null alone does not show whether the hull
    // is tracked.
    return it != m_hulls.end() ? it->second.pool : nullptr;
}

void Rig::setVelocity(Vector3 const& velocity)
{
    // Velocity is the gap between the current and old positions: a particle at (10,0,0) given
    // (2,0,0) gets old position (8,0,0), so the next step carries it on by 2. Fixed particles are
    // set too.
    for (std::unique_ptr<Particle> const& p : m_particles)
        p->m_vOldPosition = p->m_vPosition - velocity;
}

void Rig::addForce(Vector3 const& force)
{
    // Adds to whatever force each particle has already gathered rather than replacing it.
    for (std::unique_ptr<Particle> const& p : m_particles)
        p->m_vForce += force;
}

void Rig::setFixed(bool fixed)
{
    for (std::unique_ptr<Particle> const& p : m_particles)
        p->m_bFixed = fixed;
}

void Rig::setFriction(Fixed friction)
{
    // Friction and elasticity belong to the hulls, so particles and constraints are left
    // unchanged.
    for (auto& entry : m_hulls)
        entry.second.hull->m_rFriction = friction;
}

void Rig::setElasticity(Fixed elasticity)
{
    for (auto& entry : m_hulls)
        entry.second.hull->m_rElasticity = elasticity;
}

} // namespace hv
