#ifndef HV_AGENTS_ENTITY_H
#define HV_AGENTS_ENTITY_H

#include "engine/agents/Agent.h"
#include "engine/agents/HitTestable.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace hv {

// An agent with a place in the world. An entity is in the scene's physics
// engine exactly while it is live (enabled and initialised): going live calls
// AddToPhysicsEngine, leaving calls RemoveFromPhysicsEngine. Both are empty
// here; classes that carry particles and hulls reach the engine through
// GetContextPool().m_pPhysicsContext and override them.
class Entity : public Agent {
public:
    static const TypeInfo typeInfo;

    static constexpr uint32_t kKeyRun = 0x0b88a75au; // "run"

    explicit Entity(ContextPool& pool);
    ~Entity() override;

    TypeInfo const* GetTypeInfo() const override;
    // Takes the run key; every other key goes to Agent.
    bool HandleAction(uint32_t key, uint32_t value) override;

    // The animation the entity shows, or null; used for hit tests. Classes that show
    // one override it returning their hv::Animation (a HitTestable) directly.
    virtual HitTestable* GetAnimation();
    virtual void SetPosition(Vector3 const& position) = 0;
    virtual Vector3 GetPosition() const = 0;
    // Called by the entity's arena around the scene's physics step while the
    // entity is enabled.
    virtual void PrePhysics();
    virtual void PostPhysics();
    virtual void AddToPhysicsEngine();
    virtual void RemoveFromPhysicsEngine();

protected:
    void EnableImpl() override;
    void DisableImpl() override;
};

} // namespace hv

#endif
