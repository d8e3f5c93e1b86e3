/*
 * Checks DecorationBase and DecorationPlayingState through a two-state Lantern whose states record
 * each animation they are entered with. A playing state's id comes from the animation it is built
 * with and does not change when SetAnimation later swaps the animation. The test expects a current
 * state to be entered again when its animation changes. Initialize enters the first state of a
 * table given through SetStateTable, and with no table enters none.
 */
#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"
#include "framework/world/DecorationBase.h"
#include "framework/world/DecorationPlayingState.h"

namespace {

// A playing state that starts its animation on entry, as a real decoration's would.
struct CountingPlay : hvfw::DecorationPlayingState {
    using hvfw::DecorationPlayingState::DecorationPlayingState;
    // Records the animation at each entry, so a restart shows as an extra element.
    void OnEnter() override { started.push_back(GetAnimation()); }
    std::vector<uint32_t> started;
};

// A decoration with two states, "Idle" first.
struct Lantern : hvfw::DecorationBase {
    explicit Lantern(hv::ContextPool& pool)
        : hvfw::DecorationBase(pool, nullptr), idle(*this, hv::HashString("Idle")), sway(*this, hv::HashString("Sway"))
    {
        GetStateMachine().AddState(&idle);
        GetStateMachine().AddState(&sway);
        // Idle comes first in the table, and the test expects Initialize to enter table[0].
        table[0] = &idle;
        table[1] = &sway;
    }
    void UseTable() { SetStateTable(table); }
    CountingPlay idle;
    CountingPlay sway;
    hv::StateBase* table[2];
};

hv::ContextPool g_pool{1, nullptr, nullptr, nullptr, nullptr, nullptr};

} // namespace

TEST(Decoration, PlayingStateIsFoundByItsAnimationAndRestartsOnANewOne)
{
    Lantern lantern(g_pool);
    uint32_t const idle = hv::HashString("Idle");
    EXPECT_EQ(lantern.idle.GetId(), idle);
    EXPECT_EQ(lantern.idle.GetAnimation(), idle);
    EXPECT_FALSE(lantern.idle.GetHorizontalFlip());
    EXPECT_EQ(lantern.idle.GetContext<hvfw::DecorationBase>(), &lantern);
    EXPECT_EQ(&lantern.idle.GetDecoration(), &lantern);
    EXPECT_TRUE(lantern.IsA<hv::Entity>());

    lantern.UseTable();
    lantern.Initialize();
    EXPECT_EQ(lantern.GetStateMachine().GetCurrentState(), &lantern.idle);
    ASSERT_EQ(lantern.idle.started.size(), 1u);

    uint32_t const flicker = hv::HashString("Flicker");
    // Changing the animation of the current state re-enters it, so started grows to {Idle,
    // Flicker}.
    lantern.idle.SetAnimation(flicker);
    EXPECT_EQ(lantern.idle.GetAnimation(), flicker);
    EXPECT_EQ(lantern.idle.GetId(), idle); // still found where it was stored
    EXPECT_EQ(lantern.idle.started, (std::vector<uint32_t>{idle, flicker}));

    lantern.GetStateMachine().SwitchToState(hv::HashString("Sway"));
    EXPECT_EQ(lantern.sway.started.size(), 1u);
    lantern.sway.SetHorizontalFlip(true);
    EXPECT_TRUE(lantern.sway.GetHorizontalFlip());
}

TEST(Decoration, TheBaseStatesDoNothingAndNoTableStartsNothing)
{
    Lantern lantern(g_pool);
    // A base playing state built with animation 5; its hooks are called directly to show they have
    // no effect.
    hvfw::DecorationPlayingState plain(lantern, 5);
    plain.SetAnimation(6); // the framework's own entry does nothing
    plain.OnUpdate(16);
    plain.OnAnimationEnded();
    plain.OnExit();
    EXPECT_EQ(plain.GetAnimation(), 6u);

    device::ClearDebugLines();
    // With no table, Initialize enters no state and writes exactly one debug line.
    lantern.Initialize();
    EXPECT_EQ(lantern.GetStateMachine().GetCurrentState(), nullptr);
    EXPECT_EQ(device::DebugLines().size(), 1u);
    lantern.SetPosition(hv::Vector3(hv::Fixed(3), hv::Fixed(4), hv::Fixed()));
    EXPECT_EQ(lantern.GetPosition(), hv::Vector3());
}
