/*
 * Builds a small platform-game world for the extras' tests and tears it down again. SetUp writes
 * the "Hero" animation to the title folder and loads it, then defines five collision pools and
 * sets how "Body" meets each of the other four. MakeCharacter and AddBox put live characters and
 * fixed boxes into that world. Step runs one frame over every character, and CountLines searches
 * the debug output that SetUp cleared. TearDown works in reverse order: characters first, then the
 * box hulls out of their pools, then the animation data and the path registry.
 */
#ifndef TESTS_FRAMEWORK_EXTRAS_EXTRASFIXTURE_H
#define TESTS_FRAMEWORK_EXTRAS_EXTRASFIXTURE_H

// A small platform-game physics world for the extras' tests: one real tile animation
// ("Hero"), a physics engine with the pools a platform game keeps, fixed boxes placed
// in them, and platformer characters whose states write down what reaches them.
//   "Walk" 3 frames, "Collision" (-8, -32)-(8, 0) on each (a 16 x 32 box whose bottom
//          is the position), "Head" (4, -30) on frames 0 and 1 only,
//          "SoundFX" 3, 0, 0 and "StateMarkers" 5, 0, 7.
//   "Idle" 1 frame, the same box, no head point, no markers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/PlatformerCharacterState.h"
#include "tests/framework/AnimFixture.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FixedPointHelpers.h"
#include "tests/support/content/TileAnimWriter.h"

namespace extras_test {

using fixedtest::F;
using fixedtest::Raw;
using fixedtest::V2;
using fixedtest::V3;
using hv::Fixed;
using hv::Vector2;
using hv::Vector3;

// The hashes are computed at compile time; kLayer hashes "Body", so it equals Id("Body"), the id
// of the body pool.
inline constexpr uint32_t kWalk = hv::HashString("Walk");
inline constexpr uint32_t kIdle = hv::HashString("Idle");
inline constexpr uint32_t kHead = hv::HashString("Head");
inline constexpr uint32_t kLayer = hv::HashString("Body");
inline constexpr uint32_t kStand = hv::HashString("Stand");
inline constexpr uint32_t kRun = hv::HashString("Run");

// What reached a character's states, in order ("enter Stand", "sound 3", ...).
struct Journal {
    // Callbacks in the order they arrived. Both of a character's states write here, so a move from
    // one state to the other reads as one sequence.
    std::vector<std::string> events;
    // Per-frame updates are only counted, so they do not crowd the event list.
    int updates = 0;
};

// A state that records each callback it receives. Its state id is the hash of its name, so "Stand"
// gets kStand and "Run" gets kRun.
class RecordingState : public hvfw::PlatformerCharacterState {
public:
    // The journal is held by reference and must outlive the state. In TestCharacter the two state
    // members are declared after journal, so they are destroyed before it.
    RecordingState(hvfw::PlatformerCharacter& owner, char const* name, Journal& journal)
        : hvfw::PlatformerCharacterState(owner, hv::HashString(name)), m_sName(name), m_rJournal(journal)
    {
    }
    void OnEnter() override { Note("enter " + m_sName); }
    void OnExit() override { Note("exit " + m_sName); }
    void OnUpdate(uint32_t) override { ++m_rJournal.updates; }
    void OnAnimEnd() override { Note("animend"); }
    void OnStateMarker(uint32_t v) override { Note("state " + std::to_string(v)); }
    void OnSoundCallback(uint32_t v) override { Note("sound " + std::to_string(v)); }

private:
    void Note(std::string const& s) { m_rJournal.events.push_back(s); }
    std::string m_sName;
    Journal& m_rJournal;
};

// A platformer character with two states (or none), its box in a pool while live,
// and a count of its deaths.
class TestCharacter : public hvfw::PlatformerCharacter {
public:
    // A null pool keeps the character's hull out of every test pool; withStates decides whether
    // the state machine gets any states.
    TestCharacter(hv::ContextPool& context, hv::PhysicsAnimData* data, hv::CollisionPool* pool, bool withStates)
        : hvfw::PlatformerCharacter(context, data), m_pPool(pool), m_bWithStates(withStates)
    {
    }
    // Disabling runs in this destructor body, while the object is still a TestCharacter, so
    // virtual calls made from it reach these overrides and not only the base's.
    ~TestCharacter() override { Enable(false); }

    // The states are owned here through unique pointers, and the state machine is handed raw
    // pointers to them. Without states nothing is added, and InitStateMachine below does nothing
    // either.
    void SetStateMachineStates() override
    {
        if (!m_bWithStates)
            return;
        m_pStand.reset(new RecordingState(*this, "Stand", journal));
        m_pRun.reset(new RecordingState(*this, "Run", journal));
        m_StateMachine.AddState(m_pStand.get());
        m_StateMachine.AddState(m_pRun.get());
    }
    // Stand is the starting state; this needs SetStateMachineStates to have created it first, or
    // the pointer is null.
    void InitStateMachine() override
    {
        if (m_bWithStates)
            m_StateMachine.InitStateMachine(m_pStand.get());
    }
    // Counts each death before the base's handling runs.
    void Die(hv::RTTIBase* source) override
    {
        ++deaths;
        hvfw::PlatformerCharacter::Die(source);
    }
    // The hull enters the test pool before the base registers the character;
    // RemoveFromPhysicsEngine mirrors this and takes it out of the pool first.
    void AddToPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->addHull(GetCollisionHull());
        hvfw::PlatformerCharacter::AddToPhysicsEngine();
    }
    void RemoveFromPhysicsEngine() override
    {
        if (m_pPool != nullptr)
            m_pPool->removeHull(GetCollisionHull());
        hvfw::PlatformerCharacter::RemoveFromPhysicsEngine();
    }
    void SetRunWord(uint32_t run) { SetRun(run); }

    Journal journal;
    int deaths = 0;

private:
    hv::CollisionPool* m_pPool;
    bool m_bWithStates;
    std::unique_ptr<RecordingState> m_pStand;
    std::unique_ptr<RecordingState> m_pRun;
};

// A fixed box standing in a pool, as level geometry is.
struct StaticBox {
    // The hull is initialised with a pointer to this particle, so the two share one heap object
    // whose address never moves.
    hv::Particle particle;
    hv::RectangleHull hull;
    hv::CollisionPool* pool = nullptr;
};

class ExtrasTest : public DeviceTest {
protected:
    // Members are initialised in declaration order, so the engine exists before the pool map built
    // on it, and both exist before the contexts that point at them.
    ExtrasTest()
        : m_Engine(Fixed(1), 256), m_Pools(m_Engine), m_PhysicsContext{&m_Engine, &m_Pools},
          m_Context{1, nullptr, nullptr, nullptr, &m_PhysicsContext, nullptr}
    {
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        // The registry is created before the animation is written and loaded, and TearDown
        // destroys it only after the data is released.
        hv::PathRegistry::Create();
        WriteHero();
        m_pData.reset(new hv::TileAnimData("Hero", false, true));
        ASSERT_TRUE(m_pData->IsLoaded());
        // Interactions are set only from Body. Ladder gets eNotify, while Ground, the passthrough
        // platform and Wall get eResolveAndNotify.
        m_pBody = m_Pools.AddDefinition("Body", 0xFFFFFFFFu, false);
        m_pGround = m_Pools.AddDefinition("Ground", 0xFFFFFFFFu, false);
        m_pPassthrough = m_Pools.AddDefinition("passthroughPlatform", 0xFFFFFFFFu, false);
        m_pWall = m_Pools.AddDefinition("Wall", 0xFFFFFFFFu, false);
        m_pLadder = m_Pools.AddDefinition("Ladder", 0xFFFFFFFFu, false);
        using IT = hv::InteractionType;
        m_Pools.SetInteraction(Id("Body"), Id("Ground"), IT::eResolveAndNotify);
        m_Pools.SetInteraction(Id("Body"), Id("passthroughPlatform"), IT::eResolveAndNotify);
        m_Pools.SetInteraction(Id("Body"), Id("Wall"), IT::eResolveAndNotify);
        m_Pools.SetInteraction(Id("Body"), Id("Ladder"), IT::eNotify);
        // Clearing here leaves only the test's own lines for CountLines.
        device::ClearDebugLines();
    }

    void TearDown() override
    {
        // Characters go first, so their destructors take their hulls out of the pools while the
        // pools and the engine still exist. The box hulls are then removed, and ProcessAllocation
        // runs before the boxes that own them are freed.
        m_Characters.clear();
        for (std::unique_ptr<StaticBox>& box : m_Boxes)
            box->pool->removeHull(&box->hull);
        m_Engine.ProcessAllocation();
        m_Boxes.clear();
        m_pData.reset();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }

    static uint32_t Id(char const* name) { return hv::HashString(name); }

    // A character whose box bottom is at (x, y), live, playing "Walk" at 10 frames a second.
    TestCharacter& MakeCharacter(double x, double y, bool withStates = true, hv::CollisionPool* pool = nullptr)
    {
        // Walk is played without looping, so it ends after its third frame, 300 ms in at 10 frames
        // a second. The position is set before Init, and one PrePhysics call readies the character
        // for the first Step. The returned reference stays valid until TearDown, because each
        // character has its own heap object.
        m_Characters.emplace_back(new TestCharacter(m_Context, m_pData.get(), pool, withStates));
        TestCharacter& c = *m_Characters.back();
        hv::TileAnimation* anim = c.GetTileAnimation();
        anim->SetFramesPerSecond(Fixed(10));
        anim->SetLoop(false);
        anim->Play(kWalk, 0);
        c.SetPosition(V3(x, y));
        c.Init();
        c.PrePhysics();
        return c;
    }

    // A fixed box centred at (cx, cy).
    hv::RectangleHull& AddBox(hv::CollisionPool* pool, double cx, double cy, double w, double h)
    {
        // Each box has its own heap object, so the hull pointer handed to the pool survives the
        // vector growing.
        m_Boxes.emplace_back(new StaticBox());
        StaticBox& box = *m_Boxes.back();
        box.particle = hv::Particle(V3(cx, cy));
        box.particle.m_bFixed = true;
        box.hull.Initialize(&box.particle, F(w), F(h), Fixed(0), Fixed(0), nullptr, nullptr, Fixed(1000));
        box.pool = pool;
        pool->addHull(&box.hull);
        m_Engine.ProcessAllocation();
        return box.hull;
    }

    // One frame as a platform-game scene runs it.
    void Step()
    {
        // Every character's PrePhysics runs before the single engine step, and every PostPhysics
        // runs after it.
        for (auto& c : m_Characters)
            c->PrePhysics();
        m_Engine.step(1);
        for (auto& c : m_Characters)
            c->PostPhysics();
    }

    // A line that holds the text twice still counts only once.
    static int CountLines(char const* text)
    {
        int n = 0;
        for (std::string const& line : device::DebugLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    hv::PhysicsEngine m_Engine;
    hv::CollisionPoolMap m_Pools;
    hv::PhysicsContext m_PhysicsContext;
    hv::ContextPool m_Context;
    std::unique_ptr<hv::TileAnimData> m_pData;
    hv::CollisionPool* m_pBody = nullptr;
    hv::CollisionPool* m_pGround = nullptr;
    hv::CollisionPool* m_pPassthrough = nullptr;
    hv::CollisionPool* m_pWall = nullptr;
    hv::CollisionPool* m_pLadder = nullptr;
    std::vector<std::unique_ptr<StaticBox>> m_Boxes;
    std::vector<std::unique_ptr<TestCharacter>> m_Characters;

private:
    // The box series is copied into Walk before it is cut down to one rect for Idle, so Walk keeps
    // three rects. The head series lists two points, which covers frames 0 and 1 only.
    void WriteHero()
    {
        content::AnimSequence walk = animfixture::OneTileSequence(kWalk, kLayer, 3);
        content::AnimRectSeries box{hv::Character::kCollisionSeries, std::vector<content::AnimRect>(3, {-8, -32, 8, 0})};
        walk.rects.push_back(box);
        walk.points.push_back({kHead, {{4, -30}, {4, -30}}});
        walk.markers.push_back({hvfw::PlatformerCharacter::kSoundFXSeries, {3, 0, 0}});
        walk.markers.push_back({hvfw::PlatformerCharacter::kStateMarkersSeries, {5, 0, 7}});
        content::AnimSequence idle = animfixture::OneTileSequence(kIdle, kLayer, 1);
        box.rects.resize(1);
        idle.rects.push_back(box);

        content::TileAnimDesc d = animfixture::WhiteTiles(kLayer);
        d.sequences = {walk, idle};
        // If the write fails, the assertion returns only from this helper. SetUp carries on, and
        // the IsLoaded assertion then fails.
        ASSERT_TRUE(content::TileAnimWriter::Write(TitleFolder() + "/AnimData", "Hero", d));
    }
};

} // namespace extras_test

#endif
