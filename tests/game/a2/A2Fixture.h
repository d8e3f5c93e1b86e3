#ifndef TESTS_GAME_A2_A2FIXTURE_H
#define TESTS_GAME_A2_A2FIXTURE_H

// The archery pieces on a stage of their own: an activity scene with the physics the
// archery field uses (time step 1.0, no damping, the pools "Arrow" and "Ground", notify
// only), on the scene harness's services and the placeholder title's art, under the
// manual clock. The stage is not the scene manager's: the test calls everything.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/InteractionType.h"
#include "framework/app/ActivityScene.h"
#include "tests/support/SceneHarness.h"

class A2Stage : public hvfw::ActivityScene {
public:
    explicit A2Stage(bool arrowPool = true) : hvfw::ActivityScene(false)
    {
        hv::CollisionPoolMap& pools = GetCollisionPoolMap();
        if (arrowPool)
            pools.AddDefinition("Arrow", 0x00FF00FFu, false);
        pools.AddDefinition("Ground", 0xFF0000FFu, false);
        pools.SetInteraction(hv::HashString("Arrow"), hv::HashString("Ground"), hv::InteractionType::eNotify);
        GetPhysicsEngine().SetDamping(hv::Fixed(1));
    }
    // One physics step around the caller's pre- and post-step work.
    void Step() { GetPhysicsEngine().step(1); }
};

class A2PiecesTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
        m_pStage.reset(new A2Stage());
    }
    void TearDown() override
    {
        m_pStage.reset();
        SceneHarness::TearDown();
    }

    A2Stage& Stage() { return *m_pStage; }
    hv::ContextPool& Pool() { return *Stage().GetContextPool(); }
    hv::TileAnimData* Data(char const* name) { return Stage().GetAnimDataMap().GetAnimData(name); }

    static hv::Vector2 At(double x, double y)
    {
        return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(x * 65536.0)),
                           hv::Fixed::FromRaw(static_cast<int32_t>(y * 65536.0)));
    }
    static hv::Vector2 XY(hv::Vector3 const& v) { return hv::Vector2(v.x, v.y); }

    std::unique_ptr<A2Stage> m_pStage;
};

#endif
