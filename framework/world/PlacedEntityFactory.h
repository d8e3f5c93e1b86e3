#ifndef HVFW_WORLD_PLACEDENTITYFACTORY_H
#define HVFW_WORLD_PLACEDENTITYFACTORY_H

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
    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;

protected:
    // A new entity of the factory's kind on the scene's services.
    virtual hv::Entity* NewEntity(hv::ContextPool& pool) = 0;
};

} // namespace hvfw

#endif
