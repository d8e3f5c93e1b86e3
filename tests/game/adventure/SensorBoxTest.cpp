/*
 * Builds a sensor box through its factory inside a minimal level whose fake scene registers a
 * "SensorBox" collision pool, then checks the attributes it took and that its hull joins that pool
 * and leaves it when the agent is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPoolOwner.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/SensorBoxFactory.h"
#include "tests/engine/physics/FakeAnimation.h"

namespace {

// A level is only a context-pool owner whose pool comes from the fake scene, enough for the
// factory to place the box.
struct AdventureLevel : hv::ContextPoolOwner {
    phys_test::FakeScene services;
    hv::CollisionPool* boxes = services.pools.AddDefinition("SensorBox", 0xFF000000u, false);
    hv::ContextPool* GetContextPool() override { return &services.pool; }
};

} // namespace

TEST(SensorBox, TheFactoryPutsEveryBoxInTheSensorBoxPoolWithItsSensorId)
{
    AdventureLevel level;
    game::SensorBoxFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), hv::HashString("SensorBox"));
    hv::AgentEntry entry;
    entry.m_uElementType = factory.GetElementTypeId();
    entry.m_vPosition = fixedtest::V3(100, 80, 0);
    entry.m_pScene = &level;
    hv::KeyValuePair const pairs[] = {
        {hv::Agent::kKeyId, 9}, {hvfw::Volume::kKeyWidth, 32}, {hvfw::Volume::kKeyHeight, 64}};
    // The entry's scene pointer is how the factory reaches the level's pools; the attribute list
    // holds three pairs, so its count is 3.
    std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, nullptr, hv::AttributeList(pairs, 3)));
    auto* box = hv::dynamic_downcast<game::SensorBox>(agent.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsA<hvfw::Volume>());
    EXPECT_EQ(box->GetTypeInfo()->m_uId, hv::HashString("SensorBox"));
    EXPECT_EQ(box->GetSensorId(), 9u);
    EXPECT_EQ(box->GetName(), 9u); // "id" reaches the agent as well
    EXPECT_EQ(box->GetWidth(), fixedtest::F(32));
    EXPECT_EQ(box->GetHeight(), fixedtest::F(64));
    EXPECT_EQ(box->GetPoolId(), game::SensorBox::kPoolId);
    EXPECT_TRUE(level.boxes->Contains(&box->GetHull()));
    // Destroying the agent must take its hull out of the pool, leaving it empty.
    agent.reset();
    EXPECT_EQ(level.boxes->GetCount(), 0u);
}
