/*
 * Owns a scene's pools, keyed by the hash of their name, and keeps the engine's pool list in step
 * with the map. Each new pool is registered with the engine when it is created, and every pool is
 * unregistered before the map deletes it. Interactions can be declared only between pools already
 * defined.
 */
#include "engine/physics/CollisionPoolMap.h"

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

CollisionPoolMap::CollisionPoolMap(PhysicsEngine& engine) : m_pools(), m_engine(engine) {}

CollisionPoolMap::~CollisionPoolMap()
{
    Destroy();
}

CollisionPool* CollisionPoolMap::GetPool(uint32_t id) const
{
    auto it = m_pools.find(id);
    return it == m_pools.end() ? nullptr : it->second.get();
}

CollisionPool* CollisionPoolMap::AddDefinition(std::string const& name, uint32_t colour, bool stacking)
{
    // Two names with the same hash share one pool.
    uint32_t const id = HashString(name);
    CollisionPool* pool = GetPool(id);
    if (pool != nullptr)
        return pool;
    std::unique_ptr<CollisionPool>& slot = m_pools[id];
    slot = std::make_unique<CollisionPool>(m_engine, colour, stacking);
    pool = slot.get();
    m_engine.AddCollisionPool(pool);
    return pool;
}

void CollisionPoolMap::SetInteraction(uint32_t idA, uint32_t idB, InteractionType::eInteractionType type)
{
    CollisionPool* const a = GetPool(idA);
    CollisionPool* const b = GetPool(idB);
    // If either id is unknown, the call does nothing.
    if (a != nullptr && b != nullptr)
        a->interactsWith(*b, type);
}

void CollisionPoolMap::Destroy()
{
    if (m_engine.IsInStep()) {
        // The pools are still being swept: deleting them now would leave the
        // engine with dangling entries. Keeping them is the lesser harm.
        AutomationPrintf("Physics: collision pools cannot be destroyed during a step\n");
        return;
    }
    // Each pool leaves the engine's list before clear deletes it; outside a step the pool's
    // destructor also asks the engine to remove it.
    for (auto& entry : m_pools)
        m_engine.RemoveCollisionPool(entry.second.get());
    m_pools.clear();
}

} // namespace hv
