#ifndef HVFW_WORLD_PLACEDENTITYFACTORY_H
#define HVFW_WORLD_PLACEDENTITYFACTORY_H

#include <cstdint>

#include "engine/agents/AgentFactory.h"

namespace hv {
class Entity;
struct ContextPool;
} // namespace hv

namespace hvfw {

// The shape every level-entity factory of the framework shares: build the
// entity on the entry's scene, place it, make the arena that will hold it its
// parent, apply the style and then the entry's own attributes (which win), and
// initialise it.
class PlacedEntityFactory : public hv::AgentFactory {
public:
    // The factory of one element whose entity is built as TEntity(pool, kArgs...):
    // all a plain entity's factory differs in.
    template <class TEntity, uint32_t kTypeId, uint32_t... kArgs>
    class Of;

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;

protected:
    // A new entity of the factory's kind on the scene's services.
    virtual hv::Entity* NewEntity(hv::ContextPool& pool) = 0;
};

template <class TEntity, uint32_t kTypeId, uint32_t... kArgs>
class PlacedEntityFactory::Of : public PlacedEntityFactory {
public:
    static constexpr uint32_t kElementTypeId = kTypeId;

    uint32_t GetElementTypeId() const override { return kTypeId; }

protected:
    hv::Entity* NewEntity(hv::ContextPool& pool) override { return new TEntity(pool, kArgs...); }
};

} // namespace hvfw

#endif
