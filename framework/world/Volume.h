#ifndef HVFW_WORLD_VOLUME_H
#define HVFW_WORLD_VOLUME_H

#include <cstdint>

#include "engine/agents/Entity.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace hv {
class CollisionPool;
class PhysicsEngine;
} // namespace hv

namespace hvfw {

// An invisible box in the physics world that hears what touches it: a particle
// with a box hull in one named collision pool of the scene. Derived sensors
// react in OnCollision.
class Volume : public hv::Entity {
public:
    static const hv::TypeInfo typeInfo;

    static constexpr uint32_t kKeyWidth = 0x10a3b0a5u;  // "width"
    static constexpr uint32_t kKeyHeight = 0x01d688deu; // "height"
    static constexpr uint32_t kKeyPool = 0x7c9c60dfu;   // "pool"
    static constexpr uint32_t kKeyFixed = 0x0f706335u;  // "fixed"

    // poolId: the hash of the pool's name in the scene's pool map; 0 for none.
    // The volume owns its hull unless another owner is given.
    Volume(hv::ContextPool& pool, uint32_t poolId);
    Volume(hv::ContextPool& pool, uint32_t poolId, hv::RTTIBase* owner);
    // A volume still in the engine leaves it first, so neither the engine nor
    // the pool keeps a pointer into a deleted object.
    ~Volume() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    // Moving the volume adds no velocity to it.
    void SetPosition(hv::Vector3 const& position) override;
    hv::Vector3 GetPosition() const override;
    // Both do nothing when they would repeat themselves, or without a physics engine.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual void SetWidth(hv::Fixed width);
    virtual void SetHeight(hv::Fixed height);
    virtual hv::Fixed GetWidth() const;
    virtual hv::Fixed GetHeight() const;
    // Each contact of the hull; nothing here.
    virtual void OnCollision(hv::CollisionInfo const& info);
    // Only with a physics engine and a pool named.
    virtual void AddToPhysicsEngineManually();
    virtual void RemoveFromPhysicsEngineManually();

    bool IsInPhysicsEngine() const { return m_bInPhysicsEngine; }
    uint32_t GetPoolId() const { return m_uPoolId; }
    hv::RectangleHull& GetHull() { return m_hull; }
    hv::Particle& GetParticle() { return m_particle; }

private:
    hv::PhysicsEngine* GetPhysicsEngine() const;
    hv::CollisionPool* GetPool() const;

    hv::Particle m_particle;
    hv::RectangleHull m_hull;
    hv::CollisionNotifier m_notifier;
    uint32_t m_uPoolId;
    hv::Vector3 m_vPosition;
    bool m_bInPhysicsEngine;
};

} // namespace hvfw

#endif
