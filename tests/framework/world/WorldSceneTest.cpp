/*
 * Tests of WorldScene fed with level files that LevelWriter writes into the test's folder.
 * WorldSceneTest loads a TestScene, with or without an agent engine, and its destructor requires
 * that no test agent outlives the test. The cases cover reading every element kind and loading
 * only once. A table of damaged levels and several exact-message cases check what survives and
 * that each debug line names the file and its line. Progression checks entering arenas left to
 * right. The lock, marker, camera and cheat-shortcut tests each build their own scene.
 */
#include "tests/framework/world/WorldFixture.h"

#include "device/Device.h"
#include "engine/agents/LevelLoader.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/world/LadderAgent.h"
#include "framework/world/PassThroughAgent.h"
#include "framework/world/WallAgent.h"
#include "tests/support/DeviceFixture.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using content::LevelArena;
using content::LevelEntry;
using content::LevelPath;
using content::LevelWriter;
using world_test::g_iLive;
using world_test::TestScene;
using world_test::TestView;

// The arena spans left to right and 0 to 272. Its props stand at x = left, left + 1 and so on, at
// y 5.
LevelArena ArenaWithProps(int32_t left, int32_t right, int props)
{
    LevelArena a;
    a.left = left;
    a.right = right;
    a.top = 0;
    a.bottom = 272;
    for (int i = 0; i < props; ++i)
        a.entries.push_back(LevelEntry{ world_test::kProp, "p", 0, left + i, 5, {} });
    return a;
}

// Two points at height y, at x 0 and 10, and one trigger with id 99.
LevelPath TwoPointPath(int32_t y)
{
    LevelPath p;
    p.points = { { 0, y, 1, 0, 3, 0 }, { 10, y, 1, 0, 4, 10 } };
    p.triggers = { { 5, 99 } };
    return p;
}

class WorldSceneTest : public world_test::LevelFolder {
protected:
    // Runs after the test body, so every scene a test made must already be deleted.
    ~WorldSceneTest() override { EXPECT_EQ(g_iLive, 0) << "agents outlived their scene"; }

    // m_bNoEngine has to be set before Enter, which fills the context pool.
    std::unique_ptr<TestScene> Load(std::string const& text, bool engine = true)
    {
        std::unique_ptr<TestScene> scene = std::make_unique<TestScene>();
        scene->m_bNoEngine = !engine;
        scene->Enter();
        scene->LoadLevel(WriteLevel(text));
        return scene;
    }
};

TEST_F(WorldSceneTest, EveryElementKindReadsBackFromTheWriter)
{
    LevelArena global = ArenaWithProps(0, 0, 1);
    LevelWriter w;
    // The two string tables merge into four strings, with "First" at id 0 and ids 1 to 3 holding
    // "Hello", "" and "World". The unknown element between the arenas is skipped.
    w.AddPaths({ TwoPointPath(7), TwoPointPath(9) })
        .AddStringTable({ "Hello", "", "World" }, true)
        .AddArena(ArenaWithProps(0, 100, 1))
        .AddElement(content::LevelHash("Unknown"), "word")
        .AddArena(global, true)
        .AddArena(ArenaWithProps(100, 200, 2))
        .AddStringTable({ "First" });
    std::unique_ptr<TestScene> scene = Load(w.Text());

    EXPECT_TRUE(scene->IsLevelLoaded());
    EXPECT_EQ(scene->m_iPreLoads, 1);
    ASSERT_EQ(scene->GetNumPaths(), 2u);
    EXPECT_EQ(scene->GetPath(1)->GetPoint(0).m_vPosition.y, hv::Fixed(9));
    ASSERT_EQ(scene->GetPath(1)->GetTriggers().size(), 1u);
    EXPECT_EQ(scene->GetPath(1)->GetTriggers()[0].m_uId, 99u);
    EXPECT_EQ(scene->GetPath(2), nullptr);

    EXPECT_EQ(scene->GetStringTable().GetNumStrings(), 4u);
    EXPECT_EQ(scene->GetStringById(0), "First");
    EXPECT_EQ(scene->GetStringById(1), "Hello");
    EXPECT_EQ(scene->GetStringById(2), "");
    EXPECT_EQ(scene->GetStringById(3), "World");
    // An id past the table reads as the empty string.
    EXPECT_EQ(scene->GetStringById(4), "");

    // Only the two numbered arenas count; the global one is kept apart.
    ASSERT_EQ(scene->GetNumArenas(), 2u);
    EXPECT_EQ(scene->GetArena(1)->GetArenaIndex(), 1);
    EXPECT_EQ(scene->GetArena(1)->GetNumEntries(), 2u);
    EXPECT_EQ(scene->GetArena(1)->GetLeft(), 100);
    EXPECT_FALSE(scene->GetArena(0)->IsLoaded()) << "numbered arenas wait for the progression";

    hvfw::Arena* g = scene->GetGlobalArena();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->IsLoaded());
    EXPECT_TRUE(g->IsInitialised());
    EXPECT_EQ(g->GetNumAgents(), 1u);
    // The global arena is the only agent in the engine. The numbered arenas join it only when the
    // progression loads them.
    EXPECT_EQ(scene->m_Engine.GetAgents(), std::vector<hv::Agent*>{ g }) << "the engine's queue was applied";
    EXPECT_EQ(scene->FindArenaIndex(g), -1);
    EXPECT_EQ(scene->FindArenaIndex(scene->GetArena(1)), 1);
    // Only the global arena's prop is alive. The numbered arenas' three props are not built yet.
    EXPECT_EQ(g_iLive, 1);
}

TEST_F(WorldSceneTest, LoadingTwiceReadsOnce)
{
    std::unique_ptr<TestScene> scene = Load(LevelWriter().AddArena(ArenaWithProps(0, 10, 0)).Text());
    // A second LoadLevel reads nothing: no paths are added and the preload hook does not run
    // again.
    scene->LoadLevel(WriteLevel(LevelWriter().AddArena(ArenaWithProps(0, 10, 0)).AddPaths({ TwoPointPath(1) }).Text()));
    EXPECT_EQ(scene->GetNumArenas(), 1u);
    EXPECT_EQ(scene->GetNumPaths(), 0u);
    EXPECT_EQ(scene->m_iPreLoads, 1);
}

TEST_F(WorldSceneTest, AMissingFileLoadsNothing)
{
    TestScene scene;
    scene.Enter();
    scene.LoadLevel((m_Dir / "absent.fun").string());
    EXPECT_EQ(scene.GetNumArenas(), 0u);
    EXPECT_EQ(scene.GetGlobalArena(), nullptr);
    // A missing file leaves no arenas, yet the level still counts as loaded.
    EXPECT_TRUE(scene.IsLevelLoaded());
}

TEST_F(WorldSceneTest, WithoutAnAgentEngineTheSceneKeepsAndFreesItsGlobalArena)
{
    // Without an engine, the global arena and its two props are still built, and the scene deletes
    // them itself.
    std::unique_ptr<TestScene> scene = Load(LevelWriter().AddArena(ArenaWithProps(0, 0, 2), true).Text(), false);
    ASSERT_NE(scene->GetGlobalArena(), nullptr);
    EXPECT_EQ(g_iLive, 2);
    scene.reset();
    EXPECT_EQ(g_iLive, 0);
}

// Damaged levels: what survives, that nothing crashes or leaks, and that every line
// the reading gives names the file and the line. A file cut short adds the loader's
// line saying where it ends.
struct Corrupt {
    char const* label;
    std::string text;
    uint32_t arenas;
    uint32_t paths;
    uint32_t strings;
    int globalAgents; // -1: no global arena
    // named counts only lines prefixed with the file, so the "No agent factory" line is left out
    // of it.
    size_t named;     // debug lines of the load, each led by the file's name
};

class CorruptLevels : public WorldSceneTest, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptLevels, LoadWhatIsWholeAndDropTheRest)
{
    Corrupt const& c = GetParam();
    device::ClearDebugLines();
    std::unique_ptr<TestScene> scene = Load(c.text);
    EXPECT_EQ(scene->GetNumArenas(), c.arenas);
    EXPECT_EQ(scene->GetNumPaths(), c.paths);
    EXPECT_EQ(scene->GetStringTable().GetNumStrings(), c.strings);
    hvfw::Arena* g = scene->GetGlobalArena();
    EXPECT_EQ(g != nullptr ? static_cast<int>(g->GetNumAgents()) : -1, c.globalAgents);
    // Arena indices stay 0, 1, 2 and so on after dropped elements, with no gaps.
    for (uint32_t i = 0; i < scene->GetNumArenas(); ++i)
        EXPECT_EQ(scene->GetArena(static_cast<int32_t>(i))->GetArenaIndex(), static_cast<int32_t>(i));

    // "<file>:<line>: ": every reader's complaint is placed in the file.
    std::string const lead = (m_Dir / "level.fun").string() + ":";
    size_t named = 0;
    for (std::string const& line : device::DebugLines()) {
        // A kind no factory makes is told when the agents are built, after the reading.
        if (line.find("No agent factory") != std::string::npos)
            continue;
        EXPECT_EQ(line.compare(0, lead.size(), lead), 0) << line;
        size_t const digits = line.find_first_not_of("0123456789", lead.size());
        EXPECT_TRUE(digits != lead.size() && digits != std::string::npos && line.compare(digits, 2, ": ") == 0)
            << "no line: " << line;
        ++named;
    }
    EXPECT_EQ(named, c.named);
}

// Element ids as decimal text, for building broken levels by hand.
std::string const kArena = std::to_string(LevelWriter::kArenaId);
std::string const kGlobal = std::to_string(LevelWriter::kGlobalId);
std::string const kPath = std::to_string(LevelWriter::kPathId);
std::string const kStrings = std::to_string(LevelWriter::kStringTableId);
std::string const kPropText = std::to_string(world_test::kProp);
std::string const kGoodArena = LevelWriter().AddArena(ArenaWithProps(0, 10, 1)).Text();
std::string const kGoodStrings = LevelWriter().AddStringTable({ "a", "b" }).Text();

// Each row gives the arenas, paths, strings, global agents (or -1) and named lines expected. For
// example, GarbageEndsTheFile keeps only the first arena, because a word that is no number stops
// the reading with one line. UnknownIdSkipsOneWord loses nothing, because each unknown id is
// dropped together with just one word, one line per id.
INSTANTIATE_TEST_SUITE_P(Table, CorruptLevels, ::testing::Values(
    Corrupt{ "Empty", "", 0, 0, 0, -1, 0 },
    Corrupt{ "NotANumber", "Arena 1 2 3", 0, 0, 0, -1, 1 },
    Corrupt{ "ArenaTotalsTooSmallThenStrings",
             kArena + " A 0 0 0 0 0 1 1 0 0 " + kPropText + " p 0 2 5 5 1 2 3 4\n" + kGoodStrings, 0, 0, 2, -1, 2 },
    Corrupt{ "ArenaCountsPastTheEnd", kGoodArena + kArena + " A 0 0 9 0 9 4294967295 0 0 0 " + kPropText + " p 0 0 1 1\n",
             1, 0, 0, -1, 4 },
    Corrupt{ "ArenaCutInTheHead", kGoodArena + kArena + " A 0 1", 1, 0, 0, -1, 3 },
    Corrupt{ "GlobalCut", kGlobal + " G 0 0 0 0 0 2 0 0 0 " + kPropText + " p 0 0 1 1\n", 0, 0, 0, -1, 4 },
    Corrupt{ "SecondGlobalReplacesTheFirst",
             LevelWriter().AddArena(ArenaWithProps(0, 0, 3), true).AddArena(ArenaWithProps(0, 0, 1), true).Text(), 0, 0,
             0, 1, 1 },
    Corrupt{ "PathCountPastTheEnd", kPath + " P 0 4294967295 " + LevelWriter::PathText(TwoPointPath(1)) + "\n", 0, 0, 0,
             -1, 3 },
    Corrupt{ "PathPointsPastTheEnd", kGoodStrings + kPath + " P 0 1 2000000000 1 2 3", 0, 0, 2, -1, 3 },
    Corrupt{ "PathHeadCut", kPath + " P", 0, 0, 0, -1, 2 },
    Corrupt{ "SecondPathElementReplacesTheFirst",
             LevelWriter().AddPaths({ TwoPointPath(1), TwoPointPath(2) }).AddPaths({ TwoPointPath(3) }).Text(), 0, 1, 0,
             -1, 0 },
    Corrupt{ "StringCountPastTheEnd", kStrings + " S 0 2000000000\nonly\n", 0, 0, 1, -1, 2 },
    Corrupt{ "UnknownIdSkipsOneWord", "12345 word\n" + kGoodArena + "777 x\n" + kGoodArena, 2, 0, 0, -1, 2 },
    Corrupt{ "GarbageEndsTheFile", kGoodArena + "garbage\n" + kGoodArena, 1, 0, 0, -1, 1 },
    Corrupt{ "AgentOfNoFactory", LevelWriter().AddArena([] {
                 LevelArena a;
                 // No factory makes type 4242, so only the Prop joins the global arena. The
                 // factory's complaint is the one line that goes uncounted.
                 a.entries.push_back(LevelEntry{ 4242, "x", 0, 0, 0, {} });
                 a.entries.push_back(LevelEntry{ world_test::kProp, "p", 0, 0, 0, {} });
                 return a;
             }(), true).Text(), 0, 0, 0, 1, 0 }),
    [](::testing::TestParamInfo<Corrupt> const& info) { return info.param.label; });

// A zone-sized arena whose entry 13 is damaged: the lines keep their words, each names
// the file, and the last says that the rest of the file went unread.
TEST_F(WorldSceneTest, ADamagedArenaIsToldInLinesNamingTheFile)
{
    // Twenty props in one arena, entry i at x i. The search text matches only entry 13, whose x is
    // then replaced by the non-number "x".
    std::string text = LevelWriter().AddArena(ArenaWithProps(0, 100, 20)).Text();
    std::string const entry = "\n" + kPropText + " p 0 0 13 5";
    size_t const at = text.find(entry);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, entry.size(), "\n" + kPropText + " p 0 0 x 5");

    device::ClearDebugLines();
    std::unique_ptr<TestScene> scene = Load(text);
    EXPECT_EQ(scene->GetNumArenas(), 0u);
    std::string const path = (m_Dir / "level.fun").string();
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{ path + ":15: Level entry: truncated or malformed header\n",
                                         path + ":15: Arena of area 1: entry 13 of 20 unreadable\n",
                                         path + ":1: Level: Arena element of area 1 dropped\n",
                                         path + ":15: Level: element 215447628 of line 1 could not be read; reading "
                                                "stops, the rest of the file from line 15 on is not read\n" }));
}

// The file cut short inside its second area, and inside the global arena: each line
// names its line and the area, and the last says where the file ends; the scene keeps
// why the area is missing. The same level whole, with or without a last line end, says
// nothing.
TEST_F(WorldSceneTest, AFileCutShortSaysWhereItEndsAndWhichAreaItLost)
{
    // The loop reads the same level with and without a final newline, and both must load cleanly.
    std::string const whole =
        LevelWriter().AddArena(ArenaWithProps(0, 0, 1), true).AddArena(ArenaWithProps(0, 100, 2)).Text(false);
    for (bool const newline : { false, true }) {
        device::ClearDebugLines();
        std::unique_ptr<TestScene> scene = Load(whole + (newline ? "\n" : ""));
        EXPECT_EQ(scene->GetNumArenas(), 1u) << newline;
        EXPECT_EQ(device::DebugLines(), std::vector<std::string>{}) << newline;
        EXPECT_EQ(scene->GetLevelUnread(), "") << newline;
    }

    // The second area's last entry loses its position.
    std::string text = whole + "\n" + LevelWriter().AddArena(ArenaWithProps(100, 200, 3)).Text(false);
    // Each cut drops the last word, so the two cuts leave the last entry without its position.
    text = text.substr(0, text.rfind(' '));
    text = text.substr(0, text.rfind(' '));
    // Gives the 1-based line of a character offset.
    auto const lineAt = [&text](size_t at) {
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
    };
    // The line where the second area's element begins, which the "dropped" line and the unread
    // note both name.
    std::string const begun = lineAt(text.rfind(kArena));
    std::string const last = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    device::ClearDebugLines();
    std::unique_ptr<TestScene> scene = Load(text);
    EXPECT_EQ(scene->GetNumArenas(), 1u);
    std::string const path = (m_Dir / "level.fun").string();
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{ path + ":" + last + ": Level entry: truncated or malformed header\n",
                                         path + ":" + last + ": Arena of area 2: entry 2 of 3 unreadable\n",
                                         path + ":" + begun + ": Level: Arena element of area 2 dropped\n",
                                         path + ":" + last + ": Level: the file ends inside element " + kArena +
                                             " begun on line " + begun + "; it is cut short\n" }));
    EXPECT_EQ(scene->GetLevelUnread(),
              "not read from line " + begun + " on (the file ends inside element " + kArena + ")");

    device::ClearDebugLines();
    // The global head promises two entries but only one follows, so entry 1 of 2 is unreadable
    // even with a blank line at the end.
    std::unique_ptr<TestScene> global = Load(kGlobal + " G 0 0 0 0 0 2 0 0 0\n" + kPropText + " p 0 0 1 1\n\n");
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{ path + ":2: Level entry: truncated or malformed header\n",
                                         path + ":2: Global arena: entry 1 of 2 unreadable\n",
                                         path + ":1: Level: Global element dropped\n",
                                         path + ":2: Level: the file ends inside element " + kGlobal +
                                             " begun on line 1; it is cut short\n" }));
}

// An area whose head line is lost: every word of its body is then taken for an unknown
// element id and dropped with the word after it. The first eight are told one by one,
// the rest once, counted, with the lines they came from.
TEST_F(WorldSceneTest, ALostAreaHeadIsToldInEightLinesAndACount)
{
    LevelArena numbered = ArenaWithProps(100, 200, 20);
    for (LevelEntry& e : numbered.entries)
        e.name = "7";
    std::string const second = LevelWriter().AddArena(numbered).Text();
    // The second arena without its head line, appended after a whole arena.
    std::string const body = second.substr(second.find('\n') + 1);
    std::string const text = LevelWriter().AddArena(ArenaWithProps(0, 100, 1)).Text() + body;
    std::istringstream words(body);
    size_t n = 0;
    for (std::string w; words >> w;)
        ++n;
    ASSERT_EQ(n % 2, 0u) << "each id has its word";
    // The line on which the headless body begins in the combined text.
    std::string const first =
        std::to_string(std::count(text.begin(), text.end() - static_cast<long>(body.size()), '\n') + 1);

    device::ClearDebugLines();
    std::unique_ptr<TestScene> scene = Load(text);
    EXPECT_EQ(scene->GetNumArenas(), 1u);
    std::vector<std::string> const lines = device::DebugLines();
    // Eight single lines plus one summary line.
    ASSERT_EQ(lines.size(), 9u);
    std::string const path = (m_Dir / "level.fun").string();
    EXPECT_EQ(lines[0].rfind(path + ":" + first + ": Level: unknown element id " + kPropText +
                                 "; its word \"7\" is dropped",
                             0),
              0u)
        << lines[0];
    for (size_t i = 1; i < 8; ++i)
        EXPECT_NE(lines[i].find(": Level: unknown element id "), std::string::npos) << lines[i];
    // Three ids a line (an entry's type, style and x): the ninth stands on the third line.
    std::string const end = std::to_string(std::count(text.begin(), text.end(), '\n'));
    // There are n / 2 id-and-word pairs. The first eight are told one by one and the rest are
    // counted here.
    EXPECT_EQ(lines[8], path + ": Level: " + std::to_string(n / 2 - 8) + " more unknown element ids, from line " +
                            std::to_string(std::stoi(first) + 2) + " to line " + end + ", each dropped with its word\n");
    EXPECT_EQ(scene->GetLevelUnread(), "");

    // A second load of the same scene kind counts afresh.
    device::ClearDebugLines();
    // The count starts again for each load, so the second load also gives nine lines.
    std::unique_ptr<TestScene> again = Load(text);
    EXPECT_EQ(device::DebugLines().size(), 9u);
}

// The third of three arenas with a damaged id: the first two load, and the lines say
// which word is no id, what the scene dropped after it, and from which line on the file
// went unread; the scene keeps that for its own complaints.
TEST_F(WorldSceneTest, ABadIdMidFileSaysWhatIsLost)
{
    std::string text = LevelWriter()
                           .AddArena(ArenaWithProps(0, 10, 2))
                           .AddArena(ArenaWithProps(10, 20, 2))
                           .AddArena(ArenaWithProps(20, 30, 2))
                           .Text();
    // Each pass finds the next "\n<arena id> " after the previous one. The first match is the
    // second arena and the second match is the third.
    size_t at = 0; // the first arena's id opens the text
    for (int i = 0; i < 2; ++i)
        at = text.find("\n" + kArena + " ", at) + 1;
    ASSERT_EQ(kArena, "215447628");
    // "21544" is read as an unknown id and "x628" as its word. The next word is the arena's name,
    // which is no id, so reading stops there.
    text.replace(at, kArena.size(), "21544x628");
    std::string const line = std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);

    device::ClearDebugLines();
    std::unique_ptr<TestScene> scene = Load(text);
    EXPECT_EQ(scene->GetNumArenas(), 2u);
    std::string const path = (m_Dir / "level.fun").string() + ":" + line + ": Level: ";
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{ path + "\"21544x628\" is no element id; read as id 21544\n",
                                         path + "unknown element id 21544; its word \"x628\" is dropped\n",
                                         path + "\"Arena\" is no element id; reading stops, the rest of the file "
                                                "from line " + line + " on is not read\n" }));
    EXPECT_EQ(scene->GetLevelUnread(), "not read from line " + line + " on (\"21544x628\" is no element id)");

    std::unique_ptr<TestScene> whole = Load(LevelWriter().AddArena(ArenaWithProps(0, 10, 2)).Text());
    EXPECT_EQ(whole->GetLevelUnread(), "");
}

// Three arenas side by side, each 100 pixels wide; screen 0 is absent, so the
// camera's left edge is its centre.
class Progression : public WorldSceneTest {
protected:
    // Arena i spans x i*100 to i*100+100 and holds i + 1 props, except that the first starts at
    // -20.
    Progression()
    {
        LevelWriter w;
        for (int i = 0; i < 3; ++i)
            w.AddArena(ArenaWithProps(i * 100 - (i == 0 ? 20 : 0), i * 100 + 100, i + 1));
        m_pScene = Load(w.Text());
        m_pView = std::make_unique<TestView>(*m_pScene);
    }
    ~Progression() override
    {
        m_pView.reset();
        m_pScene.reset();
    }
    // Sets the camera's centre; with no screen, that centre stands for its left edge.
    void CameraAt(int32_t x) { m_pView->GetCamera().SnapToPosition(hv::Vector3(hv::Fixed(x), hv::Fixed(0), hv::Fixed(0))); }

    std::unique_ptr<TestScene> m_pScene;
    std::unique_ptr<TestView> m_pView;
};

TEST_F(Progression, ArenasAreEnteredLeftToRightTwoLoadedAtATime)
{
    TestScene& s = *m_pScene;
    // The first two arenas load: 1 + 2 props give 3 live agents.
    s.InitCurrentArenas();
    EXPECT_EQ(s.GetCurrentArena(), s.GetArena(0));
    EXPECT_EQ(s.GetNextArena(), s.GetArena(1));
    EXPECT_TRUE(s.GetArena(0)->IsLoaded());
    EXPECT_TRUE(s.GetArena(1)->IsLoaded());
    EXPECT_FALSE(s.GetArena(2)->IsLoaded());
    EXPECT_EQ(s.GetArenaLeft(), hv::Fixed(0)) << "a negative left edge is raised to 0";
    EXPECT_EQ(s.GetArenaRight(), hv::Fixed(200));
    EXPECT_EQ(g_iLive, 3);

    // Not done yet (no update): the bounds stop at the current arena.
    CameraAt(50);
    s.TransitionArenas(*m_pView);
    EXPECT_EQ(s.GetArenaRight(), hv::Fixed(100));
    EXPECT_EQ(s.GetArenaLeft(), hv::Fixed(-20));
    EXPECT_EQ(s.m_iTransitions, 0);

    // Arenas find themselves done only when the engine updates them. Before that, the right bound
    // stops at the current arena's edge.
    s.m_Engine.Update(16); // arenas update and find themselves done
    CameraAt(99);
    s.TransitionArenas(*m_pView);
    EXPECT_EQ(s.GetArenaRight(), hv::Fixed(200)) << "a done arena lets the camera into the next";
    EXPECT_EQ(s.m_iTransitions, 0);

    // Reaching x 100 enters arena 1. Arena 0 unloads with its 1 prop and arena 2 loads 3, so 3 - 1
    // + 3 = 5 agents are live.
    CameraAt(100);
    s.TransitionArenas(*m_pView);
    s.m_Engine.Update(0);
    EXPECT_EQ(s.m_iTransitions, 1);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 1u);
    EXPECT_EQ(s.GetCurrentArena(), s.GetArena(1));
    EXPECT_EQ(s.GetNextArena(), s.GetArena(2));
    EXPECT_FALSE(s.GetArena(0)->IsLoaded());
    EXPECT_TRUE(s.GetArena(2)->IsLoaded());
    EXPECT_EQ(g_iLive, 5);
    EXPECT_EQ(s.GetArenaLeft(), hv::Fixed(100));

    // A request moves on wherever the camera is.
    s.GotoNextArena();
    EXPECT_TRUE(s.IsNextArenaRequested());
    s.TransitionArenas(*m_pView);
    EXPECT_FALSE(s.IsNextArenaRequested());
    EXPECT_EQ(s.m_iTransitions, 2);
    EXPECT_EQ(s.GetNextArena(), nullptr);
    // Arena 1 and its two props go, leaving arena 2's three.
    EXPECT_EQ(g_iLive, 3);

    // With no next arena, a transition does nothing. Only a request made in the last arena
    // completes the stage.
    s.TransitionArenas(*m_pView);
    EXPECT_EQ(s.m_iTransitions, 2);
    EXPECT_EQ(s.m_iStageComplete, 0);
    s.GotoNextArena();
    EXPECT_EQ(s.m_iStageComplete, 1);
    // The scene goes with arena 2 still in its engine: deleted once (ASan).
}

TEST_F(Progression, UnloadLevelTakesArenasOutOfALiveEngine)
{
    m_pScene->InitCurrentArenas();
    m_pScene->m_Engine.Update(0);
    m_pScene->UnloadLevel();
    EXPECT_EQ(m_pScene->GetNumArenas(), 0u);
    EXPECT_EQ(m_pScene->GetCurrentArena(), nullptr);
    EXPECT_TRUE(m_pScene->m_Engine.GetAgents().empty());
    EXPECT_EQ(g_iLive, 0);
    // The wall owner is gone after the unload.
    EXPECT_EQ(hvfw::WallAgent::s_wallInstance, nullptr);
}

TEST_F(WorldSceneTest, AStageWithoutArenasDoesNotStart)
{
    // An empty level has no current arena, so the first request completes the stage at once.
    std::unique_ptr<TestScene> scene = Load("");
    scene->InitCurrentArenas();
    EXPECT_EQ(scene->GetCurrentArena(), nullptr);
    TestView view(*scene);
    scene->TransitionArenas(view);
    scene->GotoNextArena();
    EXPECT_EQ(scene->m_iStageComplete, 1);
}

TEST(WorldSceneLock, OnlyTheHolderReleasesAndOthersWaitForIt)
{
    using H = hvfw::LockHolder;
    TestScene scene;
    // An update with no lock held counts on the stopwatch.
    scene.Update(10);
    EXPECT_EQ(scene.GetStopWatch().GetElapsedMs(), 10u);
    scene.AcquireGameLock(H::eGame);
    // The game holds the lock, and the world's request waits behind it.
    scene.AcquireGameLock(H::eWorld);
    EXPECT_FALSE(scene.HasPermissionToUpdate(H::eWorld));
    EXPECT_TRUE(scene.HasPermissionToUpdate(H::eGame));
    // Under the game's lock, the world update adds nothing.
    scene.Update(10);
    EXPECT_EQ(scene.GetStopWatch().GetElapsedMs(), 10u);
    // The world never held the lock, so releasing it changes nothing.
    scene.ReleaseGameLock(H::eWorld);
    EXPECT_FALSE(scene.HasPermissionToUpdate(H::eWorld));
    scene.ReleaseGameLock(H::eGame);
    scene.Update(5);
    EXPECT_EQ(scene.GetStopWatch().GetElapsedMs(), 15u);
    // Only the two unlocked updates count: 10 + 5 ms in two ticks.
    EXPECT_EQ(scene.GetStopWatch().GetTicks(), 2u);
}

TEST(WorldSceneMarkers, TheWallOwnerExistsWithASceneAndGoesWithItsLevel)
{
    {
        TestScene scene;
        ASSERT_NE(hvfw::WallAgent::s_wallInstance, nullptr);
        EXPECT_TRUE(hvfw::WallAgent::s_wallInstance->IsA<hv::RTTIBase>());
        EXPECT_FALSE(hvfw::WallAgent::s_wallInstance->IsA<hvfw::LadderAgent>());
        EXPECT_EQ(hvfw::LadderAgent::s_ladderInstance, nullptr);
        EXPECT_NE(hvfw::PassThroughAgent::Create(), nullptr);
        // Create hands back the instance the scene already made rather than a second one.
        EXPECT_EQ(hvfw::WallAgent::Create(), hvfw::WallAgent::s_wallInstance);
    }
    EXPECT_EQ(hvfw::WallAgent::s_wallInstance, nullptr);
    EXPECT_EQ(hvfw::PassThroughAgent::s_Instance, nullptr);
    EXPECT_EQ(hvfw::WallAgent::typeInfo.m_uId, hv::HashString("WallAgent"));
    EXPECT_EQ(hvfw::WorldScene::typeInfo.m_uId, hv::HashString("WorldScene"));
}

TEST(WorldSceneCamera, ATrackedCharacterIsFollowedLive)
{
    TestScene scene;
    scene.Enter();
    TestView view(scene);
    // Built on the scene's context pool, and destroyed before the scene because it is declared
    // after it.
    world_test::Guard guard(*scene.GetContextPool());
    scene.TrackCharacter(&view.GetCamera(), &guard);
    EXPECT_EQ(scene.GetTrackedCharacter(), &guard);
    guard.SetPosition(hv::Vector3(hv::Fixed(40), hv::Fixed(30), hv::Fixed(0)));
    // 200 updates of 16 ms let the camera settle on the guard's position.
    for (int i = 0; i < 200; ++i)
        view.Update(16);
    hv::Vector3 const at = view.GetCamera().GetAbsolutePosition();
    EXPECT_EQ(at.x.ToInt(), 40);
    EXPECT_EQ(at.y.ToInt(), 30);
    // A null character stops the tracking.
    scene.TrackCharacter(&view.GetCamera(), nullptr);
    EXPECT_EQ(scene.GetTrackedCharacter(), nullptr);
}

} // namespace

namespace {

// The developer shortcuts, on the device with its cheats flag.
struct Shortcut {
    char const* label;
    bool cheats;
    uint32_t held;
    uint32_t triggered;
    bool used;
    int stageComplete;
    bool requested;
};

class WorldSceneShortcuts : public DeviceTest, public ::testing::WithParamInterface<Shortcut> {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Input with one controller, the one the shortcuts read.
        hv::Input::Create(1);
    }
    void TearDown() override
    {
        hv::Input::Destroy();
        DeviceTest::TearDown();
    }
};

TEST_P(WorldSceneShortcuts, NeedCheatsAndTheLeftShoulder)
{
    Shortcut const& c = GetParam();
    device::SetCheats(c.cheats);
    // Two empty arenas, so that a next arena exists for the request case.
    std::string const path = WriteFile("level.fun", LevelWriter().AddArena(ArenaWithProps(0, 10, 0))
                                                         .AddArena(ArenaWithProps(10, 20, 0))
                                                         .Text());
    {
        TestScene scene;
        scene.Enter();
        scene.LoadLevel(path);
        scene.InitCurrentArenas();
        TestView view(scene);
        hv::Controller* controller = hv::Input::s_pInput->GetController(0);
        // The held and triggered masks are set directly on the controller, as one frame's input.
        controller->m_uHeld = c.held;
        controller->m_uTriggered = c.triggered;
        EXPECT_EQ(scene.HandleInput(view), c.used);
        EXPECT_EQ(scene.m_iStageComplete, c.stageComplete);
        EXPECT_EQ(scene.IsNextArenaRequested(), c.requested);
    }
    EXPECT_EQ(g_iLive, 0);
}

// With both triggered bits set, ending the stage wins and no arena request is left. Without cheats
// or the held bit, nothing happens.
INSTANTIATE_TEST_SUITE_P(Table, WorldSceneShortcuts, ::testing::Values(
    Shortcut{ "RightEndsTheStage", true, 0x40, 0x4, true, 1, false },
    Shortcut{ "LeftRequestsTheNextArena", true, 0x40, 0x8, true, 0, true },
    Shortcut{ "RightWinsOverLeft", true, 0x40, 0xC, true, 1, false },
    Shortcut{ "OtherButtonsDoNothing", true, 0x40, 0x10, false, 0, false },
    Shortcut{ "WithoutTheShoulder", true, 0x0, 0x4, false, 0, false },
    Shortcut{ "WithoutCheats", false, 0x40, 0x4, false, 0, false }),
    [](::testing::TestParamInfo<Shortcut> const& info) { return info.param.label; });

} // namespace
