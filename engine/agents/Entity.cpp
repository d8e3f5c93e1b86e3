/*
 * The common base for placed agents: it registers its type under Agent's, handles the run key, and
 * ties enabling and disabling to the physics add and remove hooks, which are empty here.
 */
#include "engine/agents/Entity.h"

#include "engine/core/HashString.h"

namespace hv {

const TypeInfo Entity::typeInfo("Entity", &Agent::typeInfo);

Entity::Entity(ContextPool& pool)
    : Agent(pool)
{
}

Entity::~Entity() = default;

TypeInfo const* Entity::GetTypeInfo() const
{
    return &typeInfo;
}

bool Entity::HandleAction(uint32_t key, uint32_t value)
{
    // A consumed key returns true so that Agent's handler never sees it.
    if (key == kKeyRun) {
        SetRun(value);
        return true;
    }
    return Agent::HandleAction(key, value);
}

HitTestable* Entity::GetAnimation() { return nullptr; }
void Entity::PrePhysics() {}
void Entity::PostPhysics() {}
void Entity::AddToPhysicsEngine() {}
void Entity::RemoveFromPhysicsEngine() {}
// Enabling only calls the hook, so a subclass changes what going live does by overriding
// AddToPhysicsEngine.
void Entity::EnableImpl() { AddToPhysicsEngine(); }
void Entity::DisableImpl() { RemoveFromPhysicsEngine(); }

} // namespace hv
