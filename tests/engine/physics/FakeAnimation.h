#ifndef TESTS_ENGINE_PHYSICS_FAKEANIMATION_H
#define TESTS_ENGINE_PHYSICS_FAKEANIMATION_H

// A stand-in for the tile animation, as the physics layer sees it: a position,
// rectangle series given relative to the position (so they move with it), an
// optional feet point, and a record of the engine it joined.

#include <cstddef>
#include <map>
#include <memory>
#include <set>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/physics/Character.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsAnimData.h"
#include "engine/agents/HitTestable.h"
#include "engine/physics/PhysicsAnimation.h"
#include "engine/physics/PhysicsEngine.h"
#include "PhysicsTestUtil.h"

namespace phys_test {

// What every animation made from one data shares with the test.
struct AnimScript
{
    std::map<uint32_t, hv::Rectangle> rects; // current frame, relative to the position
    std::set<uint32_t> otherSequenceRects;   // series only a sequence not playing defines
    bool feet = false;
    int alive = 0;
    int created = 0;
    int inEngines = 0; // joins minus leaves over all its animations
};

class FakeAnimation : public hv::PhysicsAnimation, public hv::HitTestable
{
public:
    explicit FakeAnimation(AnimScript* script) : m_pScript(script) { ++m_pScript->alive; }
    ~FakeAnimation() override { --m_pScript->alive; }

    hv::TileAnimation* GetTileAnimation() override { return reinterpret_cast<hv::TileAnimation*>(this); }
    hv::Animation* GetDrawable() override { return reinterpret_cast<hv::Animation*>(this); }
    hv::HitTestable* GetHitTestable() override { return this; }
    bool HitTest(hv::Vector2 const&) const override { return false; }
    void JoinAnimationEngine(hv::AnimationEngine* engine) override
    {
        ++joins;
        ++m_pScript->inEngines;
        engines.insert(engine);
    }
    void LeaveAnimationEngine(hv::AnimationEngine* engine) override
    {
        ++leaves;
        --m_pScript->inEngines;
        engines.erase(engine);
    }
    void SetPosition(hv::Vector3 const& p) override
    {
        position = p;
        ++placements;
    }
    void SetPosition(hv::Vector2 const& p) override { SetPosition(hv::Vector3(p, position.z)); }
    hv::Vector3 const& GetPositionReference() const override { return position; }
    bool HasPointSeries(uint32_t series, uint32_t sequence) const override
    {
        return m_pScript->feet && series == 0x7C852D29u && sequence == kCurrentSequence;
    }
    void SetAnchor(uint32_t series) override { anchor = series; }
    void SetAnchorEnabled(bool enabled) override { anchorEnabled = enabled; }
    hv::Rectangle GetRect(uint32_t series, int frame, uint32_t sequence) const override
    {
        if (frame >= 0 || sequence != kCurrentSequence)
            return hv::Rectangle();
        auto it = m_pScript->rects.find(series);
        if (it == m_pScript->rects.end())
            return hv::Rectangle();
        hv::Rectangle const& r = it->second;
        return hv::Rectangle(r.left + position.x, r.top + position.y, r.right + position.x, r.bottom + position.y);
    }
    bool AnySequenceHasRectSeries(uint32_t series) const override
    {
        return m_pScript->rects.count(series) != 0 || m_pScript->otherSequenceRects.count(series) != 0;
    }

    hv::Vector3 position;
    int placements = 0;
    int joins = 0;
    int leaves = 0;
    std::set<hv::AnimationEngine*> engines;
    uint32_t anchor = 0;
    bool anchorEnabled = false;

private:
    AnimScript* m_pScript;
};

class FakeAnimData : public hv::PhysicsAnimData
{
public:
    std::unique_ptr<hv::PhysicsAnimation> CreatePhysicsAnimation() override
    {
        ++script.created;
        return std::make_unique<FakeAnimation>(&script);
    }
    AnimScript script;
};

inline hv::Rectangle Rect(double l, double t, double r, double b)
{
    return hv::Rectangle(F(l), F(t), F(r), F(b));
}

// A scene's physics and animation services as a character reaches them. The
// animation engine is only ever compared, never used: a token address stands in.
struct FakeScene
{
    hv::PhysicsEngine engine;
    hv::CollisionPoolMap pools;
    hv::PhysicsContext physicsContext;
    // Aligned as any object, so the token's address is a sound pointer of any type.
    alignas(std::max_align_t) int animationEngineToken = 0;
    hv::AnimationContext animationContext;
    hv::ContextPool pool;

    FakeScene()
        : engine(F(1), 64), pools(engine), physicsContext{&engine, &pools},
          animationContext{static_cast<hv::AnimationEngine*>(static_cast<void*>(&animationEngineToken)), nullptr},
          pool{1, nullptr, &animationContext, &animationContext, &physicsContext, nullptr}
    {
    }
    hv::AnimationEngine* AnimationEngine() { return animationContext.m_pAnimationEngine; }
    bool HasParticle(hv::Particle const* p) const
    {
        int n = 0;
        for (hv::Particle* q : engine.m_particles)
            n += q == p ? 1 : 0;
        return n == 1;
    }
};

// A character whose box is in one pool (when it has one) while it is live, as the
// game's walkers keep theirs. The base can no longer reach the removal: it leaves
// while whole.
class PooledCharacter : public hv::Character
{
public:
    PooledCharacter(hv::ContextPool& context, hv::PhysicsAnimData* data, hv::CollisionPool* pool = nullptr)
        : hv::Character(context, data), m_pPool(pool)
    {
    }
    ~PooledCharacter() override { Enable(false); }
    void Update(uint32_t) override {}
    void AddToPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->addHull(GetCollisionHull());
        hv::Character::AddToPhysicsEngine();
    }
    void RemoveFromPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->removeHull(GetCollisionHull());
        hv::Character::RemoveFromPhysicsEngine();
    }

    hv::CollisionPool* m_pPool;
};

} // namespace phys_test

#endif
