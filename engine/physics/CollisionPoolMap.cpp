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
    std::map<uint32_t, CollisionPool*>::const_iterator it = m_pools.find(id);
    return it == m_pools.end() ? nullptr : it->second;
}

CollisionPool* CollisionPoolMap::AddDefinition(std::string const& name, uint32_t colour, bool stacking)
{
    uint32_t const id = HashString(name);
    CollisionPool* pool = GetPool(id);
    if (pool != nullptr)
        return pool;
    pool = new CollisionPool(m_engine, colour, stacking);
    m_pools[id] = pool;
    m_engine.AddCollisionPool(pool);
    return pool;
}

void CollisionPoolMap::SetInteraction(uint32_t idA, uint32_t idB, InteractionType::eInteractionType type)
{
    CollisionPool* const a = GetPool(idA);
    CollisionPool* const b = GetPool(idB);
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
    for (std::map<uint32_t, CollisionPool*>::iterator it = m_pools.begin(); it != m_pools.end(); ++it) {
        m_engine.RemoveCollisionPool(it->second);
        delete it->second;
    }
    m_pools.clear();
}

} // namespace hv
