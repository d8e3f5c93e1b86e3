/*
 * Exercises level loading end to end: a LevelLoader reads a text file as a series of numeric
 * element ids, each followed by its data, and hands every id with its stream to a callback. The
 * tests check which ids get dispatched, how a damaged file is reported (device debug lines,
 * GetStopLine, DescribeUnread) and how nested loads name their files. FixtureScene is the callback
 * used for whole levels: it reads path elements and arena elements, and it builds each arena entry
 * through an AgentFactoryManager into a container owned by an arena agent. The LevelFiles fixture
 * gives each test its own temporary folder to write level text into. Further tests cover
 * AgentEntry parsing, the factory registry's replacement and ownership rules, and RefPointFactory.
 */
#include "tests/engine/agents/AgentsTestSupport.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentFactory.h"
#include "engine/agents/AgentFactoryManager.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/LevelLoader.h"
#include "engine/agents/LevelLoaderCallback.h"
#include "engine/agents/RefPoint.h"
#include "engine/agents/RefPointFactory.h"
#include "engine/core/HashString.h"
#include "engine/core/Path.h"
#include "engine/core/StreamName.h"
#include "device/Device.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

using agents_test::FakeScene;
using agents_test::Log;
using content::LevelArena;
using content::LevelEntry;
using content::LevelHash;
using content::LevelPath;
using content::LevelWriter;

namespace {

// kProp is the element type PropFactory answers to, and kSpeed is the one attribute key PropAgent
// consumes itself.
uint32_t const kProp = hv::HashString("Prop");
uint32_t const kSpeed = hv::HashString("speed");

// An agent that logs each configuration step it receives.
class PropAgent : public agents_test::CountingAgent {
public:
    // Every PropAgent writes into the same Log. That lets a test compare the full order of steps
    // across several agents.
    PropAgent(hv::ContextPool& pool, Log& log) : CountingAgent(pool, "prop", &log) { Note("construct"); }
    void SetPosition(hv::Vector3 const& p)
    {
        m_vPosition = p;
        // Only the integer parts are logged; (100,-20) becomes "position 100,-20".
        Note("position " + std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt()));
    }
    void SetParent(hv::Agent* parent) override
    {
        // The call is logged and then forwarded, so the log shows both the factory's SetParent
        // call and the container's later one.
        Note(parent != nullptr ? "parent" : "parent none");
        CountingAgent::SetParent(parent);
    }
    bool HandleAction(uint32_t key, uint32_t value) override
    {
        // Each attribute is logged as "attr 1=v" for kSpeed and "attr 0=v" for any other key. The
        // value is printed signed, so a stored -5 shows as -5. Example: the style pair {kSpeed,1}
        // gives "attr 1=1" and {kKeyIndex,4} gives "attr 0=4".
        Note("attr " + std::to_string(key == kSpeed ? 1 : 0) + "=" + std::to_string(static_cast<int32_t>(value)));
        if (key == kSpeed) {
            m_iSpeed = static_cast<int32_t>(value);
            return true;
        }
        // Any key other than speed goes to the base agent, which is how kKeyIndex reaches
        // GetIndex.
        return CountingAgent::HandleAction(key, value);
    }

    hv::Vector3 m_vPosition;
    int32_t m_iSpeed = 0;

private:
    void Note(std::string const& s) { m_pLog->push_back(s); }
};

// The game's factories in miniature: constructor, position, parent (the
// arena owning the entry's container), style, entry attributes, Init.
class PropFactory : public hv::AgentFactory {
public:
    explicit PropFactory(Log& log) : m_rLog(log) {}
    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style, hv::AttributeList const& attributes) override
    {
        PropAgent* agent = new PropAgent(*entry->GetContextPool(), m_rLog);
        agent->SetPosition(entry->m_vPosition);
        // An entry with no container gets a null parent and logs "parent none".
        agent->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
        if (style != nullptr) {
            m_rLog.push_back(std::string("style ") + style->m_szName);
            // The style is applied before the entry's own attributes, so an entry value replaces
            // the style's value for the same key. Speed 9 wins over the style's 1.
            style->Apply(agent);
        }
        attributes.Apply(agent);
        agent->Init();
        return agent;
    }
    uint32_t GetElementTypeId() const override { return kProp; }

private:
    Log& m_rLog;
};

// A world scene in miniature: reads "Path" elements, arena elements (as a
// container owned by an arena agent) and skips one word after any other id.
class FixtureScene : public FakeScene {
public:
    // arena is declared before container, so it already exists when container takes arena.get() as
    // its owner.
    FixtureScene() : arena(new agents_test::CountingAgent(pool, "arena")), container(arena.get(), 75)
    {
        factories.Register(new PropFactory(log));
        factories.Register(new hv::RefPointFactory());
    }
    ~FixtureScene()
    {
        // This runs in the destructor body, before any member is destroyed, so the agents go while
        // the arena agent and the factories still exist.
        container.DestroyAllAgents();
    }

    // Every id is recorded first. For an id it does not know, the callback skips one word and
    // returns false, yet PathsArenaAndUnknownElementsInFileOrder shows the load still goes on to
    // the following elements.
    bool FunFileLoaderCallback(hv::LevelLoader*, uint32_t id, std::istringstream& in)
    {
        ids.push_back(id);
        if (id == LevelWriter::kPathId)
            return ReadPaths(in);
        if (id == LevelWriter::kArenaId)
            return ReadArena(in);
        std::string word;
        in >> word;
        return false;
    }

    // The path element is laid out as: a name, a number that is ignored, a count, and then that
    // many paths, each read by Path::Initialise. The loop stops early if the stream fails.
    bool ReadPaths(std::istream& in)
    {
        std::string name;
        uint32_t unused = 0, count = 0;
        if (!(in >> name >> unused >> count))
            return false;
        for (uint32_t i = 0; i < count && in; ++i) {
            paths.push_back(std::make_unique<hv::Path>());
            paths.back()->Initialise(in);
        }
        return true;
    }

    // The arena header is laid out as: a name, an ignored number, four edges, and then the counts
    // of entries, attributes, action lists and actions. All entries are read before any agent is
    // built, so a truncated entry returns false with nothing built, as
    // TruncatedArenaBuildsNothingAndEndsTheLoad checks.
    bool ReadArena(std::istream& in)
    {
        std::string name;
        uint32_t unused = 0, entries = 0, attributes = 0, lists = 0, actions = 0;
        int32_t edges[4];
        if (!(in >> name >> unused >> edges[0] >> edges[1] >> edges[2] >> edges[3] >> entries >> attributes >> lists >>
              actions))
            return false;
        std::vector<hv::KeyValuePair> pairs;
        std::vector<hv::AgentEntry> read;
        for (uint32_t i = 0; i < entries; ++i) {
            hv::AgentEntry entry;
            if (!entry.Read(in, pairs))
                return false;
            // Scene and container are set only after Read succeeds, on the local copy that goes
            // into read.
            entry.m_pScene = this;
            entry.m_pContainer = &container;
            read.push_back(entry);
        }
        // Build every agent as the arena's load does: updating set, in entry order.
        container.SetUpdating(true);
        size_t first = 0;
        for (hv::AgentEntry& entry : read) {
            // Every entry's pairs sit in the one shared vector, so each entry's list starts at a
            // running offset. Example: with entries of 1 and 2 attributes, the first list covers
            // pairs[0..1) and the second covers pairs[1..3).
            hv::AttributeList list(pairs.data() + first, entry.m_uAttributeCount);
            first += entry.m_uAttributeCount;
            hv::AgentStyle const* style = nullptr;
            // A style id of 0 means no style. An id that matches nothing, such as "NoSuchStyle",
            // leaves style null, so that entry logs no "style" line.
            for (hv::AgentStyle const& s : styles)
                if (entry.m_uStyle != 0 && s.m_uId == entry.m_uStyle)
                    style = &s;
            // When no factory is registered for the element type, the manager returns null and
            // logs a line; the other entries are still built.
            container.DoAddAgent(factories.CreateAgent(&entry, style, list));
        }
        container.SetUpdating(false);
        // ProcessQueues follows the reset of the updating flag, so the container finishes its work
        // on the additions before this reader returns.
        container.ProcessQueues();
        // The action lists are the framework's business: skip their words.
        std::string word;
        // Each action takes three words and each list one more word. Example: one list holding one
        // action skips 1 + 3 = 4 words.
        for (uint32_t i = 0; i < lists + 3 * actions; ++i)
            in >> word;
        return true;
    }

    Log log;
    std::vector<uint32_t> ids;
    std::vector<std::unique_ptr<hv::Path>> paths;
    std::vector<hv::AgentStyle> styles;
    std::unique_ptr<agents_test::CountingAgent> arena;
    hv::AgentContainer container;
    hv::AgentFactoryManager factories;
};

class LevelFiles : public ::testing::Test {
protected:
    LevelFiles()
    {
        // A parameterised test's name holds a '/', which would nest the folder
        // and leave its parent behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The folder name holds both the process id and the test name, so separate runs and
        // separate tests never share level files.
        dir = std::filesystem::temp_directory_path() / ("agents_levels_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(dir);
    }
    ~LevelFiles() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }

    std::string WriteText(std::string const& text)
    {
        // Every write in one test goes to the same level.fun, so a later write replaces the
        // earlier one.
        std::string path = (dir / "level.fun").string();
        EXPECT_TRUE(content::WriteText(path, text));
        return path;
    }

    std::string Write(LevelWriter const& writer, bool trailingNewline = true)
    {
        return WriteText(writer.Text(trailingNewline));
    }

    bool Load(FixtureScene& scene, std::string const& path)
    {
        // LevelLoaderCallback binds the member function, and the scene is passed as its context.
        hv::LevelLoader loader(&scene, &hv::LevelLoaderCallback<FixtureScene, &FixtureScene::FunFileLoaderCallback>);
        bool ok = loader.Load(path);
        // The loader's stream must be null again once Load returns, whether or not the load
        // succeeded.
        EXPECT_EQ(loader.GetStream(), nullptr);
        return ok;
    }

    std::filesystem::path dir;
};

// --- Framing -----------------------------------------------------------------

struct FramingCase {
    char const* text;
    std::vector<uint32_t> dispatched;
};

class LevelFraming : public LevelFiles, public ::testing::WithParamInterface<FramingCase> {};

// This records the id and reads nothing. Any data words that follow are therefore read as ids in
// turn, which is what makes the framing table easy to follow.
void RecordOnly(void* context, hv::LevelLoader*, uint32_t id, std::istringstream&)
{
    static_cast<std::vector<uint32_t>*>(context)->push_back(id);
}

TEST_P(LevelFraming, DispatchesEveryIdButOneEndingTheText)
{
    FramingCase const& c = GetParam();
    std::vector<uint32_t> ids;
    hv::LevelLoader loader(&ids, &RecordOnly);
    // An id counts only when something follows it. "1 2 3" dispatches 1 and 2, while "1\n2\n3\n"
    // dispatches all three, because the trailing newline follows the 3. 4294967296 is 2^32, one
    // more than the largest 32-bit id.
    EXPECT_TRUE(loader.Load(WriteText(c.text)));
    EXPECT_EQ(ids, c.dispatched) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFraming, ::testing::Values(
    FramingCase{ "", {} },
    FramingCase{ "Path 1 2", {} },                          // first word not a number
    FramingCase{ "2089458130", {} },                        // the last word, nothing after it
    FramingCase{ "2089458130 ", { 2089458130u } },
    FramingCase{ "2089458130\n", { 2089458130u } },
    FramingCase{ "1 2 3", { 1, 2 } },
    FramingCase{ "1\n2\n3\n", { 1, 2, 3 } },
    FramingCase{ "  7\t8 x 9\n", { 7, 8 } },                // stops at the first non-number
    FramingCase{ "4294967296 5\n", {} }),                  // too big for an id
    [](::testing::TestParamInfo<LevelFraming::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.text);
    });

TEST_F(LevelFiles, MissingFileDispatchesNothing)
{
    std::vector<uint32_t> ids;
    hv::LevelLoader loader(&ids, &RecordOnly);
    // A missing file and a directory both make Load return false without calling the callback.
    EXPECT_FALSE(loader.Load((dir / "absent.fun").string()));
    EXPECT_FALSE(loader.Load(dir.string())); // a folder is no level
    EXPECT_TRUE(ids.empty());
}

// --- Whole levels ------------------------------------------------------------

LevelPath TwoPointPath(int32_t length)
{
    // The whole-level test expects a path built from TwoPointPath(n) to report arc length n.
    LevelPath p;
    p.points = { { 0, 0, 1, 0, 0, 0 }, { length, 0, 1, 0, 0, length } };
    return p;
}

TEST_F(LevelFiles, PathsArenaAndUnknownElementsInFileOrder)
{
    LevelArena arena;
    LevelEntry prop;
    prop.elementType = kProp;
    prop.x = 100;
    prop.y = -20;
    prop.attributes = { { kSpeed, -5 } };
    LevelEntry point;
    point.elementType = hv::RefPointFactory::kElementTypeId;
    point.x = 10;
    point.y = 20;
    // The name is stored as the hash of "Start" under kKeyId, and GetAgentByName later looks it up
    // by that hash.
    point.attributes = { { hv::Agent::kKeyId, static_cast<int32_t>(hv::HashString("Start")) } };
    arena.entries = { prop, point };
    // The action list is written into the file, but ReadArena skips its words.
    arena.actionLists = { { { 0, kSpeed, 3 } } };

    LevelWriter writer;
    writer.AddPaths({ TwoPointPath(10), TwoPointPath(30) })
        .AddElement(LevelHash("Mystery"), "word")
        .AddArena(arena)
        .AddPaths({ TwoPointPath(5) });

    FixtureScene scene;
    EXPECT_TRUE(Load(scene, Write(writer)));
    // The ids come back in file order, with the unknown "Mystery" element between the first paths
    // and the arena.
    EXPECT_EQ(scene.ids, (std::vector<uint32_t>{ LevelWriter::kPathId, LevelHash("Mystery"), LevelWriter::kArenaId,
                                                 LevelWriter::kPathId }));
    ASSERT_EQ(scene.paths.size(), 3u);
    EXPECT_EQ(scene.paths[1]->GetArcLength(), hv::Fixed(30));
    EXPECT_EQ(scene.paths[2]->GetArcLength(), hv::Fixed(5));

    ASSERT_EQ(scene.container.GetNumAgents(), 2u);
    // Id 0 is the first entry built, the prop.
    PropAgent* made = static_cast<PropAgent*>(scene.container.GetAgentById(0));
    EXPECT_EQ(made->m_vPosition, hv::Vector3(hv::Fixed(100), hv::Fixed(-20), hv::Fixed()));
    EXPECT_EQ(made->m_iSpeed, -5);
    EXPECT_EQ(made->GetParent(), scene.arena.get());
    EXPECT_TRUE(made->IsInitialised());

    hv::RefPoint* ref = scene.container.GetAgentByName<hv::RefPoint>(hv::HashString("Start"));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetPosition(), hv::Vector3(hv::Fixed(10), hv::Fixed(20), hv::Fixed()));
    EXPECT_EQ(ref->GetParent(), scene.arena.get()); // set by the container
    EXPECT_TRUE(ref->IsInitialised());
    EXPECT_EQ(ref->GetAnimation(), nullptr);
}

TEST_F(LevelFiles, ConfigurationOrderAndStyleOverride)
{
    hv::KeyValuePair const stylePairs[] = { { kSpeed, 1 }, { hv::Agent::kKeyIndex, 4 } };
    LevelArena arena;
    LevelEntry styled;
    styled.elementType = kProp;
    styled.style = hv::HashString("Fast");
    styled.x = 3;
    styled.y = 4;
    styled.attributes = { { kSpeed, 9 } };
    LevelEntry plain;
    plain.elementType = kProp;
    plain.style = hv::HashString("NoSuchStyle");
    LevelEntry styleOnly;
    styleOnly.elementType = kProp;
    styleOnly.style = hv::HashString("Fast");
    arena.entries = { styled, plain, styleOnly };

    FixtureScene scene;
    // The style carries speed 1 and index 4, under the id and name "Fast".
    scene.styles.push_back(hv::AgentStyle{ stylePairs, 2, hv::HashString("Fast"), "Fast" });
    EXPECT_TRUE(Load(scene, Write(LevelWriter().AddArena(arena))));

    // The factory configures; the container then sets the parent again on adding.
    EXPECT_EQ(scene.log, (Log{ "construct", "position 3,4", "parent", "style Fast", "attr 1=1", "attr 0=4",
                               "attr 1=9", "prop:init", "parent",
                               "construct", "position 0,0", "parent", "prop:init", "parent",
                               "construct", "position 0,0", "parent", "style Fast", "attr 1=1", "attr 0=4",
                               "prop:init", "parent" }));
    PropAgent* first = static_cast<PropAgent*>(scene.container.GetAgentById(0));
    EXPECT_EQ(first->m_iSpeed, 9);          // the entry wins over its style
    EXPECT_EQ(first->GetIndex(), 4u);       // what the entry leaves alone, the style sets
    PropAgent* third = static_cast<PropAgent*>(scene.container.GetAgentById(2));
    EXPECT_EQ(third->m_iSpeed, 1);          // no attributes of its own: the style's stand
}

TEST_F(LevelFiles, UnknownElementTypeIsSkippedAndTheRestIsBuilt)
{
    LevelArena arena;
    LevelEntry stranger;
    stranger.elementType = LevelHash("Dragon");
    LevelEntry prop;
    prop.elementType = kProp;
    arena.entries = { stranger, prop };

    FixtureScene scene;
    // The unknown "Dragon" type aborts neither the arena nor the load: the prop is still built and
    // "After" is still dispatched.
    EXPECT_TRUE(Load(scene, Write(LevelWriter().AddArena(arena).AddElement(LevelHash("After"), "w"))));
    EXPECT_EQ(scene.container.GetNumAgents(), 1u);
    EXPECT_EQ(scene.ids.back(), LevelHash("After"));
}

TEST_F(LevelFiles, TrailingNewlineDecidesWhetherTheLastBareIdCounts)
{
    for (bool newline : { false, true }) {
        FixtureScene scene;
        LevelWriter writer;
        writer.AddPaths({ TwoPointPath(10) }).AddRaw("12345");
        EXPECT_TRUE(Load(scene, Write(writer, newline)));
        // Without a final newline, "12345" is the file's last word and is not dispatched; with the
        // newline it is dispatched. Either way only the path element makes a path.
        EXPECT_EQ(scene.ids.size(), newline ? 2u : 1u) << newline;
        EXPECT_EQ(scene.paths.size(), 1u);
    }
}

TEST_F(LevelFiles, TruncatedArenaBuildsNothingAndEndsTheLoad)
{
    LevelArena arena;
    LevelEntry prop;
    prop.elementType = kProp;
    prop.attributes = { { kSpeed, 1 }, { hv::Agent::kKeyIndex, 2 } };
    arena.entries = { prop, prop };
    // Text(false) leaves no final newline, so the two cuts below each remove one word from the
    // very end.
    std::string text = LevelWriter().AddArena(arena).Text(false);
    // Cut inside the second entry's attributes.
    text = text.substr(0, text.rfind(' '));
    // Dropping the last two words removes the key and value of the second entry's second pair. One
    // of its two attributes stays readable, which matches the expected "1 of 2" line.
    text = text.substr(0, text.rfind(' '));

    FixtureScene scene;
    std::string const path = WriteText(text + "\n");
    // Clearing the debug lines first means only this load's messages are compared.
    device::ClearDebugLines();
    EXPECT_TRUE(Load(scene, path));
    EXPECT_EQ(scene.container.GetNumAgents(), 0u);
    // Only the arena id is dispatched: its failure ends the load.
    EXPECT_EQ(scene.ids.size(), 1u);
    // The entry's reader has only the stream, yet its line names the file and the line
    // where the text ran out.
    char type[16];
    snprintf(type, sizeof type, "0x%08x", kProp);
    std::string const last = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{ path + ":" + last + ": Level entry " + type + ": 1 of 2 attributes readable\n",
                                         path + ":" + last + ": Level: the file ends inside element " +
                                             std::to_string(LevelWriter::kArenaId) +
                                             " begun on line 1; it is cut short\n" }));
}

// --- What a damaged file loses ---------------------------------------------------

// An element reader in miniature: id 9 takes four numbers (and complains through the
// stream, as the real readers do, when they are not there), any other id one word.
struct LossReader {
    std::vector<uint32_t> ids;
    // The reader signals a failure only by leaving the stream failed and emitting a diagnostic
    // through it. The loss cases show the loader then stops and reports the element.
    static void Read(void* context, hv::LevelLoader*, uint32_t id, std::istringstream& in)
    {
        static_cast<LossReader*>(context)->ids.push_back(id);
        if (id == 9) {
            int32_t n[4];
            if (!(in >> n[0] >> n[1] >> n[2] >> n[3]))
                hv::StreamName::Diagnostic(in, "four numbers wanted");
            return;
        }
        std::string word;
        in >> word;
    }
};

struct LossCase {
    char const* label;
    char const* text;
    std::vector<uint32_t> dispatched;
    std::vector<std::string> lines; // each after "<file>"
    // The stop line is 0 when the file was read whole; DescribeUnread is then empty.
    uint32_t stopLine;
    char const* unread;
};

class LevelLoss : public LevelFiles, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LevelLoss, EveryLossIsToldWithItsLine)
{
    LossCase const& c = GetParam();
    std::string const path = WriteText(c.text);
    LossReader reader;
    hv::LevelLoader loader(&reader, &LossReader::Read);
    device::ClearDebugLines();
    EXPECT_TRUE(loader.Load(path));
    EXPECT_EQ(reader.ids, c.dispatched);
    std::vector<std::string> expected;
    for (std::string const& line : c.lines)
        expected.push_back(path + line + "\n");
    EXPECT_EQ(device::DebugLines(), expected);
    EXPECT_EQ(loader.GetStopLine(), c.stopLine);
    EXPECT_EQ(loader.DescribeUnread(), c.unread);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelLoss, ::testing::Values(
    LossCase{ "Whole", "1 a\n2 b\n", { 1, 2 }, {}, 0, "" },
    LossCase{ "OnlySpaceAfterTheLast", "1 a\n \t\n\n", { 1 }, {}, 0, "" },
    // Digits glued to more still make the id; the word that then stands where an id
    // should is where the reading ends.
    LossCase{ "BadIdMidFile", "1 a\n2 b\n21544x628 Arena 3\n4 d\n", { 1, 2, 21544 },
              { ":3: Level: \"21544x628\" is no element id; read as id 21544",
                ":3: Level: \"Arena\" is no element id; reading stops, the rest of the file from line 3 on is not "
                "read" },
              3, "not read from line 3 on (\"21544x628\" is no element id)" },
    LossCase{ "WordFirst", "\n  Arena 1 2\n", {},
              { ":2: Level: \"Arena\" is no element id; reading stops, the rest of the file from line 2 on is not "
                "read" },
              2, "not read from line 2 on (\"Arena\" is no element id)" },
    LossCase{ "IdTooBig", "1 a\n4294967296 b\n", { 1 },
              { ":2: Level: \"4294967296\" is no element id; reading stops, the rest of the file from line 2 on is "
                "not read" },
              2, "not read from line 2 on (\"4294967296\" is no element id)" },
    // The reader of line 2's element fails on line 3: the rest is lost from there.
    LossCase{ "ElementFailsMidFile", "1 a\n9 10 20\n30 x\n2 b\n", { 1, 9 },
              { ":3: four numbers wanted",
                ":3: Level: element 9 of line 2 could not be read; reading stops, the rest of the file from line 3 "
                "on is not read" },
              3, "not read from line 3 on (line 2: element 9 could not be read)" },
    // A file cut inside its last element says where it ends and which element it cut.
    LossCase{ "ElementFailsAtTheEnd", "1 a\n9 10 20\n", { 1, 9 },
              { ":2: four numbers wanted",
                ":2: Level: the file ends inside element 9 begun on line 2; it is cut short" },
              2, "not read from line 2 on (the file ends inside element 9)" },
    LossCase{ "CutInsideTheLastElement", "1 a\n2 b\n9 10\n20\n\n", { 1, 2, 9 },
              { ":4: four numbers wanted",
                ":4: Level: the file ends inside element 9 begun on line 3; it is cut short" },
              3, "not read from line 3 on (the file ends inside element 9)" },
    // The last element read up to the very end of the text is whole: no line end after
    // it is needed.
    LossCase{ "WholeWithNoFinalLineEnd", "1 a\n2 b", { 1, 2 }, {}, 0, "" },
    LossCase{ "WholeNumbersWithNoFinalLineEnd", "1 a\n9 1 2 3 4", { 1, 9 }, {}, 0, "" },
    LossCase{ "BareIdLast", "1 a\n7", { 1 },
              { ":2: Level: element id 7 is the file's last word, with no data; not read" }, 2,
              "not read from line 2 on (element id 7 has no data)" },
    // A long word is quoted cut short.
    LossCase{ "LongWord", "1 a\n12x45678901234567890123456789012345\n", { 1, 12 },
              { ":2: Level: \"12x4567890123456789012345678901\" is no element id; read as id 12" }, 0, "" }),
    [](::testing::TestParamInfo<LevelLoss::ParamType> const& info) { return std::string(info.param.label); });

TEST_F(LevelFiles, TheReadLineFollowsTheStream)
{
    struct Lines {
        std::vector<uint32_t> seen;
        static void Read(void* context, hv::LevelLoader* loader, uint32_t, std::istringstream& in)
        {
            static_cast<Lines*>(context)->seen.push_back(loader->GetReadLine());
            std::string word;
            in >> word;
        }
    } lines;
    hv::LevelLoader loader(&lines, &Lines::Read);
    EXPECT_EQ(loader.GetReadLine(), 0u); // no stream outside Load
    EXPECT_TRUE(loader.Load(WriteText("1 a\n\n2\nb 3 c\n")));
    EXPECT_EQ(lines.seen, (std::vector<uint32_t>{ 1, 3, 4 }));
}

// A level loaded from inside another's element: each file's lines carry its own name,
// the outer one's also after the inner load has ended.
struct Nesting {
    std::string inner;
    static void Read(void* context, hv::LevelLoader*, uint32_t id, std::istringstream& in)
    {
        Nesting* self = static_cast<Nesting*>(context);
        if (id == 1 && !self->inner.empty()) {
            // The inner path is moved into a local, and the nested load reads it with the same
            // context and reader.
            std::string const inner = std::move(self->inner);
            hv::LevelLoader loader(self, &Read);
            loader.Load(inner);
        }
        std::vector<hv::KeyValuePair> pairs;
        // The text "8 e 0 1 0 0" is type 8, name e, style 0, one attribute, position (0,0), with
        // no pair after it. The read therefore fails and the element is cut short.
        hv::AgentEntry().Read(in, pairs); // one attribute promised, none there
    }
};

TEST_F(LevelFiles, NestedLoadsNameTheirOwnFiles)
{
    Nesting nesting{ (dir / "inner.fun").string() };
    std::string const inner = nesting.inner;
    ASSERT_TRUE(content::WriteText(inner, "2 8 e 0 1 0 0\n"));
    std::string const outer = WriteText("\n1 7 e 0 1 0 0\n");
    device::ClearDebugLines();
    hv::LevelLoader loader(&nesting, &Nesting::Read);
    EXPECT_TRUE(loader.Load(outer));
    // The inner file's lines come first, since they are written during the outer element 1. The
    // outer lines still carry the outer name after the inner load has ended.
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{
                  inner + ":1: Level entry 0x00000008: 0 of 1 attributes readable\n",
                  inner + ":1: Level: the file ends inside element 2 begun on line 1; it is cut short\n",
                  outer + ":2: Level entry 0x00000007: 0 of 1 attributes readable\n",
                  outer + ":2: Level: the file ends inside element 1 begun on line 2; it is cut short\n" }));
}

// --- Entries and factories ----------------------------------------------------

struct EntryCase {
    char const* text;
    bool ok;
    size_t pairs;
};

class EntryText : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryText, ReadsWholeEntriesOnly)
{
    EntryCase const& c = GetParam();
    std::istringstream in(c.text);
    // The vector starts with one pair so the test can show that Read appends. The failing rows
    // expect nothing added, even "7 name 0 2 1 2 5 -1 6", whose first pair is readable.
    std::vector<hv::KeyValuePair> pairs = { { 1, 1 } };
    hv::AgentEntry entry;
    device::ClearDebugLines();
    EXPECT_EQ(entry.Read(in, pairs), c.ok) << c.text;
    EXPECT_EQ(pairs.size(), 1 + c.pairs) << c.text;
    // A stream no loader named gives the bare line.
    std::vector<std::string> const lines = device::DebugLines();
    ASSERT_EQ(lines.size(), c.ok ? 0u : 1u);
    if (!c.ok) {
        // rfind with position 0 is a starts-with test on the line.
        EXPECT_EQ(lines[0].rfind("Level entry", 0), 0u) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EntryText, ::testing::Values(
    EntryCase{ "7 name 0 0 1 2", true, 0 },
    EntryCase{ "7 name 0 2 1 2 5 -1 6 2147483647", true, 2 },
    EntryCase{ "7 name 0 2 1 2 5 -1 6", false, 0 },
    EntryCase{ "7 name 0 4000000000 1 2 5 -1", false, 0 },  // a count far beyond the words
    EntryCase{ "7 name 0 1 1", false, 0 },
    EntryCase{ "7 name 0 1 1 2 5 2147483648", false, 0 },  // value beyond a signed word
    EntryCase{ "", false, 0 }),
    [](::testing::TestParamInfo<EntryText::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.text);
    });

TEST(AgentEntry, FieldsFromText)
{
    std::istringstream in("2069362188 ref 77 1 100 -20 5801010 -3");
    std::vector<hv::KeyValuePair> pairs;
    hv::AgentEntry entry;
    ASSERT_TRUE(entry.Read(in, pairs));
    EXPECT_EQ(entry.m_uElementType, hv::RefPointFactory::kElementTypeId);
    EXPECT_EQ(entry.m_uStyle, 77u);
    EXPECT_EQ(entry.m_uAttributeCount, 1u);
    EXPECT_EQ(entry.m_vPosition, hv::Vector3(hv::Fixed(100), hv::Fixed(-20), hv::Fixed()));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].m_uKey, 5801010u);
    // The signed -3 is stored as its 32-bit two's complement word.
    EXPECT_EQ(pairs[0].m_uValue, 0xFFFFFFFDu); // two's complement word
    // This test also pins the RefPoint element id as the hash of "RefPoint".
    EXPECT_EQ(hv::HashString("RefPoint"), hv::RefPointFactory::kElementTypeId);
}

TEST(AgentFactoryManager, RegistryRules)
{
    struct Counted : hv::AgentFactory {
        Counted(uint32_t id, int& deleted) : m_uId(id), m_rDeleted(deleted) {}
        ~Counted() override { ++m_rDeleted; }
        hv::Agent* CreateAgent(hv::AgentEntry*, hv::AgentStyle const*, hv::AttributeList const&) override
        {
            ++m_iCreated;
            return nullptr;
        }
        uint32_t GetElementTypeId() const override { return m_uId; }
        uint32_t m_uId;
        int& m_rDeleted;
        int m_iCreated = 0;
    };
    int deleted = 0;
    // first is registered and then replaced by second under the same id 5. The manager deletes
    // only the factory still registered, so this stack object is never freed by it, and deleted
    // ends at 1.
    Counted first(5, deleted); // replaced, so never owned by the manager
    {
        hv::AgentFactoryManager manager;
        Counted* second = new Counted(5, deleted);
        manager.Register(&first);
        manager.Register(second);
        EXPECT_EQ(manager.GetFactory(5), second);

        hv::AgentEntry entry;
        entry.m_uElementType = 5;
        EXPECT_EQ(manager.CreateAgent(&entry, nullptr, hv::AttributeList()), nullptr);
        EXPECT_EQ(second->m_iCreated, 1);
        EXPECT_EQ(first.m_iCreated, 0);

        entry.m_uElementType = 6;
        device::ClearDebugLines();
        // With no factory for the type, the manager returns null and logs one line naming the type
        // as 0x%08x.
        EXPECT_EQ(manager.CreateAgent(&entry, nullptr, hv::AttributeList()), nullptr); // no factory
        std::vector<std::string> const lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("0x00000006"), std::string::npos) << lines[0];
        int unused = 0;
        Counted absent(6, unused);
        // Unregistering a factory that was never registered leaves the factory under id 5 in
        // place.
        manager.UnRegister(&absent); // nothing registered under 6: nothing changes
        EXPECT_EQ(manager.GetFactory(5), second);
    }
    EXPECT_EQ(deleted, 1); // only the registered one
}

TEST(RefPointFactory, BuildsAnInitialisedPointWithoutParent)
{
    FakeScene scene;
    hv::RefPointFactory factory;
    hv::AgentEntry entry;
    entry.m_uElementType = hv::RefPointFactory::kElementTypeId;
    entry.m_vPosition = hv::Vector3(hv::Fixed(10), hv::Fixed(20), hv::Fixed());
    entry.m_pScene = &scene;
    // The style sets id 1 and index 8, and the entry's own attribute sets id 2. The own value wins
    // for the name, so it is 2, while the index 8 comes from the style.
    hv::KeyValuePair const stylePairs[] = { { hv::Agent::kKeyId, 1 }, { hv::Agent::kKeyIndex, 8 } };
    hv::AgentStyle style = { stylePairs, 2, 1, "S" };
    hv::KeyValuePair const own[] = { { hv::Agent::kKeyId, 2 } };

    std::unique_ptr<hv::Agent> agent(factory.CreateAgent(&entry, &style, hv::AttributeList(own, 1)));
    ASSERT_NE(agent, nullptr);
    hv::RefPoint* point = hv::dynamic_downcast<hv::RefPoint>(static_cast<hv::RTTIBase*>(agent.get()));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetPosition(), entry.m_vPosition);
    // The factory sets no parent; in the whole-level test the container supplies it.
    EXPECT_EQ(point->GetParent(), nullptr);
    EXPECT_EQ(point->GetName(), 2u);
    EXPECT_EQ(point->GetIndex(), 8u);
    EXPECT_TRUE(point->IsInitialised());
    EXPECT_EQ(&point->GetContextPool(), &scene.pool);

    hv::AgentEntry orphan; // no scene to build on
    // An entry with no scene yields null, since there is no context pool to build on.
    EXPECT_EQ(factory.CreateAgent(&orphan, nullptr, hv::AttributeList()), nullptr);
}

} // namespace
