#ifndef HV_PHYSICS_CHARACTER_H
#define HV_PHYSICS_CHARACTER_H

#include <cstdint>
#include <memory>

#include "engine/agents/Entity.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace hv {

class Animation;
class AnimationEngine;
class PhysicsEngine;
class PhysicsAnimation;
class PhysicsAnimData;
class TileAnimation;

// An entity seen as one tile animation that moves and collides as one particle
// with one box hull. The animation decides where the character is drawn and
// how big it is: before each physics step the particle and the box follow the
// animation's collision rectangle, after the step the animation follows the
// particle. Going live puts the animation into the scene's first animation
// engine and the particle into its physics engine; putting the hull into a
// pool is the subclass's choice (around AddToPhysicsEngine). A subclass that
// does so takes its hull out again in its own destructor: this one can only
// reach its own RemoveFromPhysicsEngine.
class Character : public Entity
{
public:
    static const TypeInfo typeInfo;

    static constexpr uint32_t kCollisionSeries = 0x5C651AB1u; // "Collision"
    static constexpr uint32_t kFeetSeries = 0x7C852D29u;      // "Feet"

    // Builds the animation from the data and places it at the origin (by its
    // feet when it has them); registers nothing until Init.
    Character(ContextPool& pool, PhysicsAnimData* data);
    // Leaves both engines if live, then deletes the animation.
    ~Character() override;

    TypeInfo const* GetTypeInfo() const override;
    // Sets up the particle and the box, goes live if enabled, then sizes the box
    // to the animation. A second Init leaves the engines before entering them again.
    void Init() override;
    HitTestable* GetAnimation() override;
    // The animation's; the particle follows at the next PrePhysics.
    void SetPosition(Vector3 const& position) override;
    Vector3 GetPosition() const override;
    void PrePhysics() override;
    void PostPhysics() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual TileAnimation* GetTileAnimation();
    virtual Vector3 GetPosition();
    // The animation's stored position, for a follower such as a camera.
    virtual Vector3 const& GetPositionReference() const;
    // Keeps the depth.
    virtual void SetPosition(Vector2 const& position);
    virtual void SetDepth(Fixed depth);
    virtual Fixed GetDepth();
    virtual RectangleHull* GetCollisionHull();
    virtual RectangleHull const* GetCollisionHull() const;
    // Units per step.
    virtual Vector3 GetVelocity();
    virtual void SetVelocity(Vector3 velocity);
    // The z velocity becomes 0.
    virtual void SetVelocity(Vector2 velocity);
    // x and y stop; z keeps moving.
    virtual void KillVelocity();
    // Each contact of the hull; nothing here.
    virtual void OnCollision(CollisionInfo const& info);
    virtual void InitializePhysics();
    virtual void AddToAnimationEngine();
    virtual void RemoveFromAnimationEngine();
    // Moves the particle (keeping its velocity) to the centre of the collider
    // rectangle of the current frame and sizes the box to it.
    virtual void SizeCollisionToAnimRect();

    void InitTileAnimation(PhysicsAnimData* data);
    void UnloadTileAnimation();
    // Takes effect at the next SizeCollisionToAnimRect.
    void SetCollider(uint32_t series);
    // Makes the point series the animation's anchor.
    void SetRegistration(uint32_t series);
    void SetCollidable(bool collidable);

    PhysicsAnimation* GetPhysicsAnimation() const { return m_pTileAnimation.get(); }
    Particle& GetParticle() { return m_particle; }
    Vector3 const& GetAnimationOffset() const { return m_vAnimationOffset; }
    uint32_t GetCollider() const { return m_uColliderSeries; }
    uint32_t GetRegistration() const { return m_uRegistrationSeries; }
    bool IsCollidable() const { return m_bCollidable; }

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    // At rest at the origin, mass 1.0, marked moved.
    void ResetParticle();
    // Live: in the engines.
    bool IsShown() const;
    PhysicsEngine* GetPhysicsEngine() const;
    AnimationEngine* GetAnimationEngine() const;

    Particle m_particle;
    RectangleHull m_collisionHull;
    CollisionNotifier m_collisionNotifier;
    Vector3 m_vAnimationOffset;   // animation position minus particle position
    std::unique_ptr<PhysicsAnimation> m_pTileAnimation;
    uint32_t m_uColliderSeries;
    uint32_t m_uRegistrationSeries;
    bool m_bCollidable;
    Vector3 m_vNoAnimationPosition; // what the position queries report without an animation
};

} // namespace hv

#endif
