#ifndef HV_PHYSICS_COLLISIONPOOLMAP_H
#define HV_PHYSICS_COLLISIONPOOLMAP_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/physics/InteractionType.h"

namespace hv {

class CollisionPool;
class PhysicsEngine;

// A scene's pools by the hash of their name. The map owns them and registers
// each new one with the engine.
class CollisionPoolMap
{
public:
    explicit CollisionPoolMap(PhysicsEngine& engine);
    virtual ~CollisionPoolMap();

    CollisionPoolMap(CollisionPoolMap const&) = delete;
    CollisionPoolMap& operator=(CollisionPoolMap const&) = delete;

    CollisionPool* GetPool(uint32_t id) const;
    // An existing name returns its pool unchanged (colour and stacking ignored).
    CollisionPool* AddDefinition(std::string const& name, uint32_t colour, bool stacking);
    // One direction: pool A drives the sweep and its hulls come first.
    void SetInteraction(uint32_t idA, uint32_t idB, InteractionType::eInteractionType type);
    // Takes every pool out of the engine and deletes it. Refused inside a step.
    void Destroy();

    size_t GetPoolCount() const { return m_pools.size(); }

private:
    std::map<uint32_t, std::unique_ptr<CollisionPool>> m_pools;
    PhysicsEngine& m_engine;
};

} // namespace hv

#endif
