// The framework's small level agents (sound emitters, timers) and its command queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/KeyValuePair.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/extras/CommandManager.h"
#include "framework/extras/SoundAgent.h"
#include "framework/extras/TimerAgent.h"
#include "tests/engine/sound/SoundFixture.h"
#include "tests/framework/world/WorldFixture.h"

namespace {

using hvfw::SoundAgent;

// A world scene whose string table is a fixed list.
class StringTableScene : public world_test::TestScene {
public:
    // Ids past the end of the list return one shared static string, so the returned reference
    // stays valid after the call.
    std::string const& GetStringById(uint32_t id) const override
    {
        static std::string const none;
        return id < m_Lines.size() ? m_Lines[id] : none;
    }
    std::vector<std::string> m_Lines{"", "ping", "hum", "missing"};
};

class SoundAgentTest : public SoundTestBase {
protected:
    void SetUp() override
    {
        SoundTestBase::SetUp();
        // Both files are written before the group loads them by name.
        WriteWav("Audio/ping.wav", 5000);
        WriteWav("Audio/hum.wav", 5000);
        uint32_t ids[] = {SoundAgent::kCategory};
        uint32_t slots[] = {4};
        // The manager is created with one category, the agent's, and a slot count of 4.
        hv::SoundManager::Create(1, ids, slots);
        m_Group = std::make_unique<hv::SoundGroup>(1, "");
        ASSERT_NE(m_Group->Load("ping"), nullptr);
        ASSERT_NE(m_Group->Load("hum"), nullptr);
        m_Scene = std::make_unique<StringTableScene>();
        m_Scene->InitializeContextPool();
        m_Pool = hv::ContextPool();
        // The agents' pool is pointed at this world scene, which is how they reach its string
        // table.
        m_Pool.m_pScene = m_Scene.get();
    }
    void TearDown() override
    {
        // All sounds are stopped before the group that owns them is destroyed, and the group goes
        // before the manager.
        hv::SoundManager::sm_pInstance->StopAll();
        m_Group.reset();
        hv::SoundManager::Destroy();
        m_Scene.reset();
        SoundTestBase::TearDown();
    }
    // A live agent holding the sound of string-table line.
    std::unique_ptr<SoundAgent> Agent(uint32_t line)
    {
        // Init runs before fname is handled, and the key's answer is checked at once.
        std::unique_ptr<SoundAgent> a = std::make_unique<SoundAgent>(m_Pool);
        a->Init();
        EXPECT_TRUE(a->HandleAction(SoundAgent::kKeyFileName, line));
        return a;
    }
    hv::Sound* Ping() { return m_Group->GetSound("ping"); }

    std::unique_ptr<hv::SoundGroup> m_Group;
    std::unique_ptr<StringTableScene> m_Scene;
    hv::ContextPool m_Pool{};
};

TEST_F(SoundAgentTest, KeysActOnTheSharedSoundAndTheTransportOnesOnlyWhileEnabled)
{
    struct Case {
        char const* name;
        uint32_t key;
        uint32_t value;
        bool enabled;
        bool playingAfter;
    };
    Case const cases[] = {
        {"play", SoundAgent::kKeyPlay, 0, true, true},
        {"play, disabled", SoundAgent::kKeyPlay, 0, false, false},
        {"stop", SoundAgent::kKeyStop, 0, true, false},
        {"stop, disabled", SoundAgent::kKeyStop, 0, false, true},
        {"pause", SoundAgent::kKeyPause, 0, true, false},
        {"pause, disabled", SoundAgent::kKeyPause, 0, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SoundAgent> a = Agent(1);
        ASSERT_EQ(a->GetSound(), Ping());
        // Stop and pause need a sound that is playing, so these cases first play it through the
        // agent.
        if (c.key != SoundAgent::kKeyPlay) {
            ASSERT_TRUE(a->HandleAction(SoundAgent::kKeyPlay, 0));
        }
        a->Enable(c.enabled);
        // Disabling stops the sound, so for the disabled cases it is restarted through the manager
        // directly, and the agent stays disabled when the key arrives.
        if (c.key != SoundAgent::kKeyPlay && !c.enabled) {
            ASSERT_TRUE(hv::SoundManager::sm_pInstance->Play(Ping(), SoundAgent::kCategory, false)) << "disabling stopped it";
        }
        EXPECT_TRUE(a->HandleAction(c.key, c.value));
        EXPECT_EQ(Ping()->IsPlaying() && !Ping()->IsPaused(), c.playingAfter);
        // Pauses are counted, so Resume repeats until the count is zero, and the next case starts
        // from a sound that is neither playing nor paused.
        hv::SoundManager::sm_pInstance->StopAll();
        Ping()->Stop();
        while (Ping()->GetPauseCount() > 0)
            Ping()->Resume();
    }
    // The settings reach the sound on a disabled agent too.
    std::unique_ptr<SoundAgent> a = Agent(1);
    a->Enable(false);
    EXPECT_TRUE(a->HandleAction(SoundAgent::kKeyVolume, 33));
    // The pan travels as uint32_t and is read back as -20, so negative pans survive the cast.
    EXPECT_TRUE(a->HandleAction(SoundAgent::kKeyPan, static_cast<uint32_t>(-20)));
    EXPECT_TRUE(a->HandleAction(SoundAgent::kKeyPriority, 7));
    EXPECT_TRUE(a->HandleAction(SoundAgent::kKeyLoop, 1));
    EXPECT_EQ(Ping()->GetVolume(), 33u);
    EXPECT_EQ(Ping()->GetPan(), -20);
    EXPECT_EQ(Ping()->GetPriority(), 7u);
    EXPECT_TRUE(Ping()->GetLoop());
    // Other keys go to the agent's base.
    EXPECT_FALSE(a->HandleAction(0x12345678u, 1));
}

TEST_F(SoundAgentTest, WithoutASoundEveryKeyIsAnsweredAndDoesNothing)
{
    struct Case {
        char const* name;
        uint32_t line;
    };
    // None of these lines finds a sound, yet every key must still be answered true.
    Case const cases[] = {{"an empty line", 0}, {"a name no group holds", 3}, {"past the table", 99}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SoundAgent> a = Agent(c.line);
        EXPECT_EQ(a->GetSound(), nullptr);
        for (uint32_t key : {SoundAgent::kKeyPlay, SoundAgent::kKeyVolume, SoundAgent::kKeyStop,
                             SoundAgent::kKeyResume})
            EXPECT_TRUE(a->HandleAction(key, 50));
        EXPECT_FALSE(Ping()->IsPlaying());
    }
    // A scene that is not a world scene has no string table.
    hv::ContextPool bare{};
    // bare is never given a scene, unlike m_Pool, so the agent cannot read a string table and logs
    // one line saying so.
    SoundAgent a(bare);
    a.Init();
    // Cleared just before, so the count covers only this fname.
    device::ClearDebugLines();
    EXPECT_TRUE(a.HandleAction(SoundAgent::kKeyFileName, 1));
    EXPECT_EQ(a.GetSound(), nullptr);
    EXPECT_EQ(DebugLinesWith("needs a world scene").size(), 1u);
}

TEST_F(SoundAgentTest, TwoAgentsNamingOneSoundShareIt)
{
    std::unique_ptr<SoundAgent> first = Agent(1);
    std::unique_ptr<SoundAgent> second = Agent(1);
    ASSERT_EQ(first->GetSound(), second->GetSound());
    first->HandleAction(SoundAgent::kKeyPlay, 0);
    second->HandleAction(SoundAgent::kKeyVolume, 12);
    EXPECT_EQ(first->GetSound()->GetVolume(), 12u);
    second->HandleAction(SoundAgent::kKeyStop, 0);
    EXPECT_FALSE(Ping()->IsPlaying()) << "the second stops what the first started";
    // A later "fname" replaces the sound without stopping the old one.
    first->HandleAction(SoundAgent::kKeyPlay, 0);
    // Switching to hum leaves ping playing, because nothing stops the old sound.
    first->HandleAction(SoundAgent::kKeyFileName, 2);
    EXPECT_EQ(first->GetSound(), m_Group->GetSound("hum"));
    EXPECT_TRUE(Ping()->IsPlaying());
}

TEST_F(SoundAgentTest, DisablingStopsEnablingDoesNotRestartAndDeletionLeavesItPlaying)
{
    std::unique_ptr<SoundAgent> a = Agent(1);
    a->HandleAction(SoundAgent::kKeyPlay, 0);
    a->Enable(false);
    EXPECT_FALSE(Ping()->IsPlaying());
    a->Enable(true);
    EXPECT_FALSE(Ping()->IsPlaying());

    a->HandleAction(SoundAgent::kKeyPlay, 0);
    a->Deinit();
    EXPECT_FALSE(Ping()->IsPlaying()) << "deinitialising a live agent stops it";

    std::unique_ptr<SoundAgent> b = Agent(1);
    b->HandleAction(SoundAgent::kKeyPlay, 0);
    // Destroying the agent does not stop the sound, unlike Deinit above.
    b.reset();
    EXPECT_TRUE(Ping()->IsPlaying()) << "the group's sound outlives the agent";
}

TEST_F(SoundAgentTest, TheFactoryAppliesTheStyleThenTheEntryThenInitialises)
{
    hvfw::SoundAgentFactory factory;
    EXPECT_EQ(factory.GetElementTypeId(), hv::HashString("Sound"));
    hv::KeyValuePair const stylePairs[] = {{SoundAgent::kKeyFileName, 1}, {SoundAgent::kKeyVolume, 10}};
    hv::AgentStyle const style{stylePairs, 2, 0, "s"};
    struct Case {
        char const* name;
        bool styled;
        std::vector<hv::KeyValuePair> pairs;
        bool playing;
        uint32_t volume;
    };
    Case const cases[] = {
        {"the entry's volume wins, then play", true, {{SoundAgent::kKeyVolume, 20}, {SoundAgent::kKeyPlay, 0}}, true,
         20},
        {"play before fname", false, {{SoundAgent::kKeyPlay, 0}, {SoundAgent::kKeyFileName, 1}}, false, 20},
    };
    hv::AgentEntry entry;
    // The loop's entry is given the scene; orphan below is not, and the test expects no agent from
    // it.
    entry.m_pScene = m_Scene.get();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        hv::AttributeList const attributes(c.pairs.data(), static_cast<uint32_t>(c.pairs.size()));
        std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, c.styled ? &style : nullptr, attributes));
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->IsInitialised());
        EXPECT_EQ(agent->GetParent(), nullptr);
        EXPECT_EQ(static_cast<SoundAgent*>(agent.get())->GetSound(), Ping());
        EXPECT_EQ(Ping()->IsPlaying(), c.playing);
        EXPECT_EQ(Ping()->GetVolume(), c.volume);
        hv::SoundManager::sm_pInstance->StopAll();
        Ping()->Stop();
    }
    hv::AttributeList const none;
    hv::AgentEntry orphan;
    EXPECT_EQ(factory.CreateAgent(&orphan, nullptr, none), nullptr);
}

// Timers: which updates call back.
std::vector<int> g_TimerCalls;
// Records the int behind the context pointer, so each test can check that the pointer given to
// TimerAgent comes back unchanged.
void RecordTimer(void* context, uint32_t)
{
    g_TimerCalls.push_back(*static_cast<int*>(context));
}

TEST(TimerAgentTest, CallbacksByPeriodUpdatesAndTime)
{
    struct Case {
        char const* name;
        double period;
        bool repeat;
        int time; // "time" seconds, -1 none
        uint32_t dt;
        int updates;
        std::vector<int> fires; // 1-based updates that call back
    };
    // Each update takes dt × 65536 / 1000 raw off the timer. 500 ms takes 32768, half a second, so
    // 2.0 runs out every fourth update. 700 ms takes 45875; two updates take 91750, past 65536,
    // and the overshoot is not carried, so the timer fires every second update. time 5 by 1000 ms
    // fires at 5, then the 2.0 period gives 7 and 9. time 0 fires on the first update. The
    // one-shot's 600 ms takes 39321 raw per update, so it fires at 2 and never again.
    Case const cases[] = {
        {"2.0 by 500 ms", 2.0, true, -1, 500, 12, {4, 8, 12}},
        {"1.0 by 700 ms restarts in full", 1.0, true, -1, 700, 6, {2, 4, 6}},
        {"time 5 then the period", 2.0, true, 5, 1000, 9, {5, 7, 9}},
        {"time 0", 2.0, true, 0, 100, 2, {1}},
        {"one-shot", 1.0, false, -1, 600, 6, {2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        hv::ContextPool pool{};
        int context = 42;
        // The period is built from raw units, so 2.0 becomes 131072 raw.
        hvfw::TimerAgent timer(pool, hv::Fixed::FromRaw(static_cast<int32_t>(c.period * 65536)), c.repeat,
                               &RecordTimer, &context);
        timer.Init();
        if (c.time >= 0) {
            EXPECT_TRUE(timer.HandleAction(hvfw::TimerAgent::kKeyTime, static_cast<uint32_t>(c.time)));
        }
        std::vector<int> fires;
        for (int u = 1; u <= c.updates; ++u) {
            g_TimerCalls.clear();
            timer.Update(c.dt);
            if (!g_TimerCalls.empty()) {
                fires.push_back(u);
                EXPECT_EQ(g_TimerCalls, std::vector<int>{42}) << "the caller's context";
            }
        }
        EXPECT_EQ(fires, c.fires);
    }
}

TEST(TimerAgentTest, DisablingHoldsTheTimeAndARunOutOneShotFiresAgainOnEnable)
{
    hv::ContextPool pool{};
    int context = 1;
    hvfw::TimerAgent timer(pool, hv::Fixed(1), false, &RecordTimer, &context);
    // After Init, 400 ms takes 26214 raw, leaving 39322, and a 5000 ms update while disabled takes
    // nothing. Once enabled again, 600 ms takes 39321, and the next 100 ms update fires the timer.
    timer.Update(2000);
    EXPECT_EQ(timer.GetTimer().m_rRemaining, hv::Fixed(1)) << "not counting before Init";
    timer.Init();
    timer.Update(400);
    timer.Enable(false);
    timer.Update(5000);
    EXPECT_FALSE(timer.GetTimer().IsRunning());
    EXPECT_EQ(timer.GetTimer().m_rRemaining, hv::Fixed(1) - hv::Fixed::FromRaw(400 * 65536 / 1000));
    timer.Enable(true);
    g_TimerCalls.clear();
    timer.Update(600);
    EXPECT_TRUE(g_TimerCalls.empty()) << "a raw unit is left: the milliseconds truncate";
    timer.Update(100);
    EXPECT_EQ(g_TimerCalls.size(), 1u);
    // Run out: disable and enable, and even a zero-length update fires.
    timer.Enable(false);
    timer.Enable(true);
    g_TimerCalls.clear();
    timer.Update(0);
    EXPECT_EQ(g_TimerCalls.size(), 1u);
}

TEST(TimerAgentTest, TimeBeyondSixteenBitsIsClamped)
{
    hv::ContextPool pool{};
    int context = 0;
    hvfw::TimerAgent timer(pool, hv::Fixed(1), true, &RecordTimer, &context);
    // 40000 × 65536 does not fit in int32_t, and 32767 is the largest whole value the 16.16 timer
    // can hold.
    EXPECT_TRUE(timer.HandleAction(hvfw::TimerAgent::kKeyTime, 40000));
    EXPECT_EQ(timer.GetTimer().m_rRemaining, hv::Fixed(32767));
    EXPECT_GT(timer.GetTimer().m_rRemaining, hv::Fixed(0));
    EXPECT_EQ(timer.GetTimer().m_rPeriod, hv::Fixed(1)) << "the period is not changed";
    EXPECT_EQ(timer.GetTypeInfo()->m_uId, hv::HashString("TimerAgent"));
}

// Commands: which reach the handler, per Update.
class QueueingManager : public hvfw::CommandManager {
public:
    // Records every command and answers true. While requeue is set, command 5 queues 9 from inside
    // the handler, and only once.
    bool HandleCommand(uint32_t command) override
    {
        handled.push_back(command);
        if (command == 5 && requeue) {
            requeue = false;
            Run(9);
        }
        return true;
    }
    std::vector<uint32_t> handled;
    bool requeue = false;
};

TEST(CommandManagerTest, OneCommandPerUpdateInOrder)
{
    QueueingManager m;
    m.Update(16);
    EXPECT_TRUE(m.handled.empty());
    m.Run(5);
    m.Run(7);
    m.Run(5);
    // Three commands take three updates, one each and in order; the fourth update finds the queue
    // empty.
    std::vector<std::vector<uint32_t>> const after = {{5}, {5, 7}, {5, 7, 5}, {5, 7, 5}};
    for (std::vector<uint32_t> const& want : after) {
        m.Update(0);
        EXPECT_EQ(m.handled, want);
    }
    // A command queued by its handler waits behind what was queued before it.
    m.handled.clear();
    // 9 is queued while 5 is being handled, after 6 was already waiting, so the three updates give
    // 5, 6 and then 9.
    m.requeue = true;
    m.Run(5);
    m.Run(6);
    m.Update(1000);
    EXPECT_EQ(m.handled, (std::vector<uint32_t>{5}));
    m.Update(1000);
    m.Update(1000);
    EXPECT_EQ(m.handled, (std::vector<uint32_t>{5, 6, 9}));
}

TEST(CommandManagerTest, TheBaseHandlesNothingAndStillTakesTheCommand)
{
    hvfw::CommandManager base;
    // The base answers false, yet Update still takes its command off the queue.
    EXPECT_FALSE(base.HandleCommand(3));
    base.Run(3);
    base.Update(0);
    EXPECT_EQ(base.GetQueuedCount(), 0u);
    QueueingManager dropped;
    dropped.Run(1);
    dropped.Run(2);
    // Commands that are run but never updated stay queued.
    EXPECT_EQ(dropped.GetQueuedCount(), 2u);
    // Neither manager made here is expected to set the static instance.
    EXPECT_EQ(hvfw::CommandManager::sm_pInstance, nullptr);
}

} // namespace
