/*
 * Checks hvfw::Arena, read from level text made by LevelWriter::ArenaText and then inspected
 * through its getters, agents and action lists. The fixture enters a TestScene and registers its
 * factories before any arena is read. Its destructor expects the live-agent counter g_iLive back
 * at zero, so every test must leave no agent alive. The tests follow an arena's life: the body is
 * read into records, Load builds agents from them, Execute sends actions to entry slots, Update
 * and the physics hooks run, and Unload or deletion ends it. A parameterised table checks that
 * damaged bodies are refused and keep nothing.
 */
#include "tests/framework/world/WorldFixture.h"

#include "framework/world/SpawnPoint.h"
#include "framework/world/StyleManager.h"

#include "device/Device.h"

#include <memory>
#include <sstream>

namespace {

using content::LevelAction;
using content::LevelArena;
using content::LevelEntry;
using content::LevelWriter;
using world_test::g_iLive;
using world_test::Prop;
using world_test::TestScene;

// Attribute keys for the tests; their values only need to differ so that each pair can be told
// apart in a prop's m_Actions.
uint32_t const kA = 11, kB = 22, kC = 33;

// Two props and a marker: attributes 2 + 1 + 0, one action list of two actions.
LevelArena SmallArena()
{
    LevelArena a;
    // Each edge differs and one is negative, so a swapped or sign-losing getter shows up in the
    // first test.
    a.left = -16;
    a.right = 300;
    a.top = 4;
    a.bottom = 200;
    // Fields as used here: element type id, name, style id, x, y, then key/value attributes; (10,
    // 20) is where Load puts the first prop.
    a.entries.push_back(LevelEntry{ world_test::kProp, "first", 0, 10, 20, { { kA, 1 }, { kB, -2 } } });
    a.entries.push_back(LevelEntry{ world_test::kProp, "second", 0, 30, 40, { { kC, 3 } } });
    a.entries.push_back(LevelEntry{ world_test::kMarker, "m", 0, 0, 0, {} });
    // Each action is entry index, key and value: the first sends kA=7 to entry 1, the second kB=-8
    // to entry 0.
    a.actionLists.push_back({ LevelAction{ 1, kA, 7 }, LevelAction{ 0, kB, -8 } });
    return a;
}

class ArenaTest : public ::testing::Test {
protected:
    // Factories are registered before any arena reads, because an entry whose type has no factory
    // loads no agent (see the NoFactoryYet test).
    ArenaTest() { m_Scene.Enter(); m_Scene.RegisterFactories(); }
    // A nonzero count here means a test left agents alive after its arena was gone.
    ~ArenaTest() override { EXPECT_EQ(g_iLive, 0) << "agents outlived their arena"; }

    // The stream goes out of scope on return, so everything the tests check later must have been
    // taken during construction.
    std::unique_ptr<hvfw::Arena> Read(std::string const& body)
    {
        std::istringstream in(body);
        return std::make_unique<hvfw::Arena>(m_Scene, in);
    }

    Prop* PropAt(hvfw::Arena& arena, uint32_t i)
    {
        // The agent is cast up to RTTIBase so dynamic_downcast can check its type; callers test
        // the result against null before use.
        return hv::dynamic_downcast<Prop>(static_cast<hv::RTTIBase*>(arena.GetAgentById(i)));
    }

    TestScene m_Scene;
};

TEST_F(ArenaTest, BodyRecordsShareOneAttributeArrayAndOneActionArray)
{
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(SmallArena()));
    ASSERT_TRUE(arena->IsRead());
    EXPECT_EQ(arena->GetLeft(), -16);
    EXPECT_EQ(arena->GetRight(), 300);
    EXPECT_EQ(arena->GetTop(), 4);
    EXPECT_EQ(arena->GetBottom(), 200);
    EXPECT_EQ(arena->GetArenaIndex(), -1);
    ASSERT_EQ(arena->GetNumEntries(), 3u);
    // Attributes of all entries sit in one array, 2 + 1 + 0 = 3, so the second entry's single
    // attribute is at index 2.
    ASSERT_EQ(arena->GetAttributes().size(), 3u);
    EXPECT_EQ(arena->GetAttributes()[2].m_uKey, kC); // the second entry's one attribute
    EXPECT_EQ(arena->GetEntry(1).m_vPosition, hv::Vector3(hv::Fixed(30), hv::Fixed(40), hv::Fixed(0)));
    // The entry record points back at the arena as its agent container.
    EXPECT_EQ(arena->GetEntry(1).m_pContainer, static_cast<hv::AgentContainer*>(arena.get()));
    ASSERT_EQ(arena->GetNumActionLists(), 1u);
    hv::ActionList& list = arena->GetActionList(0);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAction(1)->m_iValue, -8);
    // The list is bound to the scene's agent context when it is read.
    EXPECT_EQ(list.GetContext(), &m_Scene.m_AgentContext);
    EXPECT_EQ(arena->GetNumAgents(), 0u) << "parsing creates no agent";
}

TEST_F(ArenaTest, LoadCreatesInEntryOrderOnceAndUnloadKeepsTheRecords)
{
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(SmallArena()));
    // Load is called twice, and the second call must not add agents: three entries give three
    // agents, not six.
    arena->Load();
    arena->Load();
    ASSERT_EQ(arena->GetNumAgents(), 3u);
    EXPECT_EQ(g_iLive, 3);
    Prop* first = PropAt(*arena, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_vPosition.x, hv::Fixed(10));
    EXPECT_EQ(first->m_Actions, (std::vector<std::pair<uint32_t, int32_t>>{ { kA, 1 }, { kB, -2 } }));
    EXPECT_EQ(PropAt(*arena, 1)->m_Actions, (std::vector<std::pair<uint32_t, int32_t>>{ { kC, 3 } }));
    // Loaded agents take the arena itself as their parent.
    EXPECT_EQ(first->GetParent(), static_cast<hv::Agent*>(arena.get()));

    // Unload destroys the agents but keeps the parsed records, so the next Load rebuilds the same
    // three.
    arena->Unload();
    EXPECT_EQ(arena->GetNumAgents(), 0u);
    EXPECT_EQ(g_iLive, 0);
    arena->Load();
    EXPECT_EQ(g_iLive, 3) << "the same records build the agents anew";
    EXPECT_EQ(PropAt(*arena, 1)->m_Actions.size(), 1u);
    // Resetting deletes the arena while it is still loaded; its destructor must destroy the agents
    // for g_iLive to return to zero.
    arena.reset();
    EXPECT_EQ(g_iLive, 0) << "deleting a loaded arena destroys its agents";
}

TEST_F(ArenaTest, StylesApplyBeforeTheEntrysAttributes)
{
    hv::KeyValuePair const pairs[] = { { kC, 5 } };
    // Style 77 holds one pair, kC=5; entry p names it and adds kA=9 itself, so the prop must see
    // kC=5 first and then kA=9.
    m_Scene.m_Styles[77] = hv::AgentStyle{ pairs, 1, 77, "Style" };
    LevelArena a;
    a.entries.push_back(LevelEntry{ world_test::kProp, "p", 77, 0, 0, { { kA, 9 } } });
    a.entries.push_back(LevelEntry{ world_test::kProp, "q", 12345, 0, 0, {} }); // no such style
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(a));
    arena->Load();
    EXPECT_EQ(PropAt(*arena, 0)->m_Actions, (std::vector<std::pair<uint32_t, int32_t>>{ { kC, 5 }, { kA, 9 } }));
    // An unknown style id adds nothing, and the entry still loads.
    EXPECT_TRUE(PropAt(*arena, 1)->m_Actions.empty());
}

TEST_F(ArenaTest, ExecuteSendsEachActionToItsAgentAndSkipsIndicesPastTheEntries)
{
    LevelArena a = SmallArena();
    // In the second list, entry 3 is past the three entries and 0xFFFFFFFF is far past them; only
    // the last action, kB=4 to entry 1, has an agent to reach.
    a.actionLists.push_back({ LevelAction{ 3, kA, 1 }, LevelAction{ 0xFFFFFFFFu, kA, 2 }, LevelAction{ 1, kB, 4 } });
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(a));
    ASSERT_TRUE(arena->IsRead());
    arena->Load();
    arena->Execute(arena->GetActionList(0));
    EXPECT_EQ(PropAt(*arena, 0)->m_Actions.back(), std::make_pair(kB, -8));
    EXPECT_EQ(PropAt(*arena, 1)->m_Actions.back(), std::make_pair(kA, 7));
    arena->Execute(arena->GetActionList(1));
    EXPECT_EQ(PropAt(*arena, 1)->m_Actions.back(), std::make_pair(kB, 4));
    // Executing an empty list must pass without effect.
    hv::ActionList empty;
    arena->Execute(empty);
}

// Debug lines that contain part.
size_t LinesWith(std::string const& part)
{
    // Counts lines, not occurrences: a line that holds part twice adds one.
    size_t n = 0;
    for (std::string const& line : device::DebugLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Actions name entries: an entry without a factory, or whose agent has gone, must not
// shift the later agents under the actions meant for them.
TEST_F(ArenaTest, ActionsReachTheirEntrysAgentWhateverEntriesHaveNone)
{
    // A hashed type id with no registered factory, so entries 0 and 2 load no agent.
    uint32_t const unknown = hv::HashString("NoFactoryYet");
    LevelArena a;
    a.entries.push_back(LevelEntry{ unknown, "future", 0, 0, 0, {} });
    a.entries.push_back(LevelEntry{ world_test::kProp, "first", 0, 10, 0, {} });
    a.entries.push_back(LevelEntry{ unknown, "future2", 0, 0, 0, {} });
    a.entries.push_back(LevelEntry{ world_test::kProp, "second", 0, 30, 0, {} });
    // Lists name entries by index 0..3; the props sit at entries 1 and 3, and entries 0 and 2 stay
    // empty.
    a.actionLists.push_back({ LevelAction{ 1, kA, 1 }, LevelAction{ 3, kB, 3 } });
    a.actionLists.push_back({ LevelAction{ 0, kA, 5 }, LevelAction{ 2, kA, 6 }, LevelAction{ 3, kC, 7 } });
    a.actionLists.push_back({ LevelAction{ 1, kC, 8 }, LevelAction{ 3, kA, 9 } });
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(a));
    ASSERT_TRUE(arena->IsRead());
    arena->Load();
    // Four entries give only two agents: agent ids 0 and 1 are the props, while their entry
    // indices stay 1 and 3.
    ASSERT_EQ(arena->GetNumAgents(), 2u);
    Prop* first = PropAt(*arena, 0);
    Prop* second = PropAt(*arena, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(arena->GetEntryAgent(0), nullptr);
    EXPECT_EQ(arena->GetEntryAgent(1), first);
    EXPECT_EQ(arena->GetEntryAgent(3), second);

    using Got = std::vector<std::pair<uint32_t, int32_t>>;
    arena->Execute(arena->GetActionList(0));
    EXPECT_EQ(first->m_Actions, (Got{ { kA, 1 } }));
    EXPECT_EQ(second->m_Actions, (Got{ { kB, 3 } }));

    // Actions on the empty slots are skipped, each with a word; the rest still land.
    device::ClearDebugLines();
    // In list 1, kA=5 to entry 0 and kA=6 to entry 2 have no agent and are dropped, and kC=7
    // reaches entry 3, so first is unchanged and second gains one action.
    arena->Execute(arena->GetActionList(1));
    EXPECT_EQ(first->m_Actions.size(), 1u);
    EXPECT_EQ(second->m_Actions, (Got{ { kB, 3 }, { kC, 7 } }));
    EXPECT_EQ(LinesWith("names entry 0, which has no agent"), 1u);
    EXPECT_EQ(LinesWith("names entry 2, which has no agent"), 1u);

    // An agent that is destroyed, or moved to another arena, leaves its slot empty.
    arena->DestroyAgent(first);
    device::ClearDebugLines();
    arena->Execute(arena->GetActionList(2));
    EXPECT_EQ(second->m_Actions.back(), std::make_pair(kA, 9));
    EXPECT_EQ(LinesWith("names entry 1, which has no agent"), 1u);
    // Removed but not destroyed, second now belongs to the test, which deletes it; list 0 no
    // longer reaches it, so its count stays at 3.
    arena->RemoveExternalAgent(second);
    EXPECT_EQ(arena->GetEntryAgent(3), nullptr);
    arena->Execute(arena->GetActionList(0));
    EXPECT_EQ(second->m_Actions.size(), 3u);
    delete second;

    // Loaded again, the same entries fill the same slots.
    arena->Unload();
    arena->Load();
    EXPECT_EQ(arena->GetEntryAgent(1), PropAt(*arena, 0));
    EXPECT_EQ(arena->GetEntryAgent(3), PropAt(*arena, 1));
}

TEST_F(ArenaTest, DoneOnlyOnceNoGuardIsLeftAndStaysDone)
{
    LevelArena a;
    a.entries.push_back(LevelEntry{ world_test::kGuard, "g", 0, 0, 0, {} });
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(a));
    // Update on an unloaded arena does not evaluate whether it is done.
    arena->Update(16);
    EXPECT_FALSE(arena->IsDone()) << "an unloaded arena is not tested";
    arena->Load();
    // While its guard flag is set, the loaded guard keeps the arena from being done.
    arena->Update(16);
    EXPECT_FALSE(arena->IsDone());
    // The guard is the only entry, so it has agent id 0.
    auto* guard = hv::dynamic_downcast<hvfw::PlatformerCharacter>(static_cast<hv::RTTIBase*>(arena->GetAgentById(0)));
    ASSERT_NE(guard, nullptr);
    guard->SetArenaGuard(false);
    arena->Update(16);
    EXPECT_TRUE(arena->IsDone());
    // Done survives Unload and Load; the test expects IsDone straight after the new Load.
    arena->Unload();
    arena->Load();
    EXPECT_TRUE(arena->IsDone());
}

TEST_F(ArenaTest, UpdateAndPhysicsHooksReachOnlyLoadedEnabledEntities)
{
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(SmallArena()));
    // PrePhysics before Load has no agents to reach.
    arena->PrePhysics();
    arena->Load();
    Prop* first = PropAt(*arena, 0);
    Prop* second = PropAt(*arena, 1);
    // A disabled prop gets neither updates nor physics hooks.
    second->Enable(false);
    arena->Update(5);
    arena->PrePhysics();
    arena->PostPhysics();
    arena->PostPhysics();
    EXPECT_EQ(first->m_uUpdated, 6u);
    EXPECT_EQ(second->m_uUpdated, 0u);
    EXPECT_EQ(first->m_iPre, 1);
    // Each PostPhysics call reaches the enabled prop, so two calls count 2.
    EXPECT_EQ(first->m_iPost, 2);
    EXPECT_EQ(second->m_iPre, 0);
    // IsUpdating is false once Update has returned.
    EXPECT_FALSE(arena->IsUpdating());
}

TEST_F(ArenaTest, ExternalAgentsJoinAndLeaveTheContainer)
{
    // An empty LevelArena still reads, and an external agent joins without any record, so the
    // count rises and falls with it.
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(LevelArena{}));
    // The visitor lives on the stack and is removed before it goes out of scope.
    Prop visitor(*m_Scene.GetContextPool());
    arena->AddExternalAgent(&visitor);
    EXPECT_EQ(arena->GetNumAgents(), 1u);
    arena->RemoveExternalAgent(&visitor);
    EXPECT_EQ(arena->GetNumAgents(), 0u);
}

TEST_F(ArenaTest, SpawnPositionsByIdTheFirstForZeroOrForAnIdTwice)
{
    uint32_t const spawn = hvfw::SpawnPointFactory::kElementTypeId;
    uint32_t const key = hvfw::SpawnPoint::kKeySpawnId;
    LevelArena a;
    a.entries.push_back(LevelEntry{ world_test::kProp, "p", 0, 1, 2, {} });
    // Spawn point s has id 5, and t and u share id 7; the prop before them is not a spawn point.
    a.entries.push_back(LevelEntry{ spawn, "s", 0, 10, 20, { { key, 5 } } });
    a.entries.push_back(LevelEntry{ spawn, "t", 0, 30, -40, { { key, 7 } } });
    a.entries.push_back(LevelEntry{ spawn, "u", 0, 50, 60, { { key, 7 } } });
    std::unique_ptr<hvfw::Arena> arena = Read(LevelWriter::ArenaText(a));
    EXPECT_EQ(arena->GetSpawnPos(0), hv::Vector3()) << "no agents before loading";
    arena->Load();
    struct Case {
        uint32_t id;
        int32_t x, y;
    };
    // Id 0 takes the first spawn point, s at (10, 20); id 5 is s; id 7 appears twice and the
    // first, t at (30, -40), wins; id 9 matches none and gives the zero vector.
    for (Case const c : { Case{ 0, 10, 20 }, Case{ 5, 10, 20 }, Case{ 7, 30, -40 }, Case{ 9, 0, 0 } })
        EXPECT_EQ(arena->GetSpawnPos(c.id), hv::Vector3(hv::Fixed(c.x), hv::Fixed(c.y), hv::Fixed(0))) << c.id;
    arena->Unload();
}

TEST_F(ArenaTest, TheSceneTakesStylesFromTheStyleManager)
{
    hv::KeyValuePair const pairs[] = { { kC, 5 } };
    hv::AgentStyle const styles[] = { hv::AgentStyle{ pairs, 1, 77, "Style" } };
    // The qualified call skips any override in TestScene and uses the base scene's lookup, which
    // finds nothing while no StyleManager exists.
    EXPECT_EQ(m_Scene.hvfw::WorldScene::FindStyle(77), nullptr) << "no manager";
    hvfw::StyleManager::Create();
    // The test expects the very element of styles back from FindStyle, not a copy.
    hvfw::StyleManager::sm_pInstance->Load(styles, 1);
    EXPECT_EQ(m_Scene.hvfw::WorldScene::FindStyle(77), &styles[0]);
    EXPECT_EQ(m_Scene.hvfw::WorldScene::FindStyle(0), nullptr);
    EXPECT_EQ(m_Scene.hvfw::WorldScene::FindStyle(78), nullptr);
    // Destroyed here so the manager instance does not carry into later tests.
    hvfw::StyleManager::Destroy();
}

// Bodies that cannot be read whole, or whose counts disagree, leave an empty arena.
struct BadBody {
    // The label becomes the generated test's name.
    char const* label;
    std::string text;
};

class ArenaBadBodies : public ArenaTest, public ::testing::WithParamInterface<BadBody> {};

TEST_P(ArenaBadBodies, AreRefusedWithNothingKept)
{
    // Raw text is read directly, not through LevelWriter, so that damaged bodies can be fed in.
    std::unique_ptr<hvfw::Arena> arena = Read(GetParam().text);
    EXPECT_FALSE(arena->IsRead());
    EXPECT_EQ(arena->GetNumEntries(), 0u);
    EXPECT_EQ(arena->GetNumActionLists(), 0u);
    EXPECT_TRUE(arena->GetAttributes().empty());
    // Load on a refused arena builds nothing.
    arena->Load();
    EXPECT_EQ(arena->GetNumAgents(), 0u);
}

// The prop type id as text, for splicing into hand-written bodies.
std::string const kProp = std::to_string(world_test::kProp);

// Each body is cut short or made inconsistent at one point; counts like 4294967295 promise far
// more than follows.
INSTANTIATE_TEST_SUITE_P(Table, ArenaBadBodies, ::testing::Values(
    BadBody{ "Empty", "" },
    BadBody{ "HeadCut", "A 0 1 2 3" },
    BadBody{ "EdgeNotANumber", "A 0 left 2 3 4 0 0 0 0" },
    BadBody{ "EntriesPromisedNotThere", "A 0 0 0 0 0 4294967295 0 0 0" },
    BadBody{ "AttributesCut", "A 0 0 0 0 0 1 2 0 0 " + kProp + " p 0 2 5 5 1 2" },
    BadBody{ "AttributeTotalTooSmall", "A 0 0 0 0 0 1 1 0 0 " + kProp + " p 0 2 5 5 1 2 3 4" },
    BadBody{ "ActionTotalTooSmall", "A 0 0 0 0 0 0 0 1 1 2 0 1 1 0 1 1" },
    BadBody{ "ActionsPromisedNotThere", "A 0 0 0 0 0 0 0 0 4294967295 1 2 3" },
    BadBody{ "ListsPromisedNotThere", "A 0 0 0 0 0 0 0 4294967295 0 1" }),
    [](::testing::TestParamInfo<BadBody> const& info) { return info.param.label; });

} // namespace
