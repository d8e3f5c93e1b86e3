/*
 * Checks the journal's fact table and the per-fact clip rotation it keeps in the save. The table
 * tests call GetFactFromId directly. JournalRotationTest enters the game and then asks for each
 * next clip through Next, which pairs a fact's item with its random list. The per-fact fields are
 * read through Field: seed, position, last clip, all-heard and not-found. OrderOf rebuilds from a
 * seed the shuffle the tests expect, so clips can be predicted from the record alone.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "tests/game/journal/JournalFixture.h"

namespace {

typedef game::GameSaveData FactSave;
typedef game::JournalFactId::FactId FactId;

// One expected table row: id, name, clip count, and the first and last clip ids.
struct FactRow {
    int id;
    char const* name;
    size_t clips;
    char const* first;
    char const* last;
};

// A row of every zone, the ends of the table and its odd ones (the d in fact 3, the
// one-clip, two-clip and five-clip facts).
FactRow const kFactRows[] = {
    {0, "z1fBrick", 1, "KVNA0112", "KVNA0112"},
    {3, "z1dWindowsill", 4, "KVNA0129", "KVNA0133"},
    {7, "z1fApple", 3, "KVNAVS0027", "KVNA0141"},
    {8, "z2fBirchTree", 3, "KVNA0142", "KVNA0145"},
    {16, "z3fNightshadeBerries", 3, "KVNA0253", "KVNA0255"},
    {22, "z3fBush", 2, "KVNA0296", "KVNA0298"},
    {26, "z4fSpiderweb", 4, "KVNA0362", "KVNA0370"},
    {32, "z5fDog", 3, "KVNA0429", "KVNA0431"},
    {33, "z5fBrickWall", 5, "KVNA0433", "KVNA0442"},
    {39, "z5fThread", 4, "KVNA0479", "KVNA0484"},
};

TEST(JournalFactTable, RowsCarryTheirNamesClipsAndIds)
{
    for (FactRow const& row : kFactRows) {
        SCOPED_TRACE(row.id);
        game::JournalFactItem const item = game::Journal::GetFactFromId(static_cast<FactId>(row.id));
        EXPECT_EQ(item.m_eId, row.id);
        EXPECT_EQ(item.m_sName, row.name);
        // ASSERT here, so front and back are never read from a wrongly sized list.
        ASSERT_EQ(item.m_vClipIds.size(), row.clips);
        EXPECT_EQ(item.m_vClipIds.front(), row.first);
        EXPECT_EQ(item.m_vClipIds.back(), row.last);
    }
}

TEST(JournalFactTable, HoldsFortyDistinctFactsAndAHundredFortyThreeClips)
{
    size_t clips = 0;
    std::set<std::string> names, all;
    // Ids run 0 to 39 in groups of eight. Each name starts with z and the group number id/8+1, so
    // id 17 gives z3.
    for (int id = 0; id < 40; ++id) {
        game::JournalFactItem const item = game::Journal::GetFactFromId(static_cast<FactId>(id));
        EXPECT_EQ(item.m_eId, id);
        EXPECT_GE(item.m_vClipIds.size(), 1u);
        EXPECT_LE(item.m_vClipIds.size(), 5u);
        EXPECT_EQ(item.m_sName.compare(0, 2, "z" + std::to_string(id / 8 + 1)), 0) << item.m_sName;
        clips += item.m_vClipIds.size();
        names.insert(item.m_sName);
        all.insert(item.m_vClipIds.begin(), item.m_vClipIds.end());
    }
    EXPECT_EQ(clips, 143u);
    // The set of clips matching the total shows that no clip id belongs to two facts.
    EXPECT_EQ(all.size(), 143u);
    EXPECT_EQ(names.size(), 40u);
}

TEST(JournalFactTable, AnyOtherIdGivesTheEmptyItem)
{
    // Values beyond both ends, up to INT_MAX, all map to the empty item, whose id is 41.
    for (int id : {40, 41, 42, -1, -41, 0x7FFFFFFF}) {
        SCOPED_TRACE(id);
        game::JournalFactItem const item = game::Journal::GetFactFromId(static_cast<FactId>(id));
        EXPECT_EQ(item.m_eId, 41);
        EXPECT_TRUE(item.m_sName.empty());
        EXPECT_TRUE(item.m_vClipIds.empty());
    }
}

TEST(JournalFactTable, ItemsCopyDeeplyAndSurviveSelfAssignment)
{
    // An item named x with id 5, built from a clip count and that many clip ids.
    game::JournalFactItem a("x", static_cast<FactId>(5), 2, "one", "two");
    game::JournalFactItem b = a;
    // Changing a's clip after the copy must not reach b.
    a.m_vClipIds[0] = "changed";
    EXPECT_EQ(b.m_vClipIds[0], "one");
    game::JournalFactItem& self = b;
    // Self-assignment through a reference must leave every field intact.
    b = self;
    EXPECT_EQ(b.m_sName, "x");
    ASSERT_EQ(b.m_vClipIds.size(), 2u);
    EXPECT_EQ(b.m_vClipIds[1], "two");
    EXPECT_EQ(b.m_eId, 5);
}

class JournalRotationTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        Enter();
    }
    void TearDown() override
    {
        // Re-enables shuffling for all lists, so a test that turned it off does not affect later
        // tests.
        hv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        JournalTest::TearDown();
    }
    static std::string Next(int fact)
    {
        game::JournalFactItem const item = game::Journal::GetFactFromId(static_cast<FactId>(fact));
        return game::Journal::GetNextFactItemVO(item, game::Journal::GetRandomListForItem(item));
    }
    static int64_t Field(FactSave::SaveField const& f, int fact) { return Save().Get(f, fact); }
    // The clip order a seed gives a fact of count clips, as clip indices.
    static std::vector<int> OrderOf(uint32_t seed, uint32_t count)
    {
        // Adding 0 to count-1 and shuffling under the seed gives the clip indices in the order
        // expected for a fact with that seed and clip count.
        hv::RandomExhaustiveList<int> list;
        for (uint32_t i = 0; i < count; ++i)
            list.Add(static_cast<int>(i));
        hv::GameHost::SetRandomSeed(seed);
        list.Shuffle();
        return list.items;
    }
    static int IndexOf(int fact, std::string const& clip)
    {
        std::vector<std::string> const clips = game::Journal::GetFactFromId(static_cast<FactId>(fact)).m_vClipIds;
        // The clip's index in the table, or the clip count when the clip is not one of the fact's.
        return static_cast<int>(std::find(clips.begin(), clips.end(), clip) - clips.begin());
    }
};

TEST_F(JournalRotationTest, AFreshSaveStartsWithTheFirstClipOfTheInitialOrder)
{
    int const fact = 9;
    // The seed already in a fresh save predicts fact 9's first order of its four clips.
    uint32_t const seed = static_cast<uint32_t>(Field(FactSave::kFactSeed, fact));
    std::vector<int> const order = OrderOf(seed, 4);
    EXPECT_EQ(Next(fact), game::Journal::GetFactFromId(static_cast<FactId>(fact)).m_vClipIds[order[0]]);
    EXPECT_EQ(Field(FactSave::kFactLastClip, fact), order[0]);
    EXPECT_EQ(Field(FactSave::kFactPosition, fact), 1);
    EXPECT_EQ(Field(FactSave::kFactSeed, fact), seed);
    EXPECT_EQ(Field(FactSave::kFactAllHeard, fact), 0);
    EXPECT_EQ(Field(FactSave::kFactNotFound, fact), 1) << "speaking a fact does not find it";
}

TEST_F(JournalRotationTest, TheRotationCarriesOnFromTheRecordAlone)
{
    int const fact = 17;
    uint32_t const seed = 123456u;
    std::vector<int> const order = OrderOf(seed, 4);
    // Only seed and position are written: position 2 means the third clip of the seed's order
    // comes next.
    Save().Set(FactSave::kFactSeed, fact, seed);
    Save().Set(FactSave::kFactPosition, fact, 2);
    std::string const third = game::Journal::GetFactFromId(static_cast<FactId>(fact)).m_vClipIds[order[2]];
    EXPECT_EQ(Next(fact), third);
    // A restart: the title comes back up on the save file, the generator elsewhere.
    Leave();
    Enter();
    EXPECT_EQ(Field(FactSave::kFactPosition, fact), 3);
    // A different generator seed after the restart must not change the order, since it comes from
    // the stored seed.
    hv::GameHost::SetRandomSeed(99);
    EXPECT_EQ(Next(fact), game::Journal::GetFactFromId(static_cast<FactId>(fact)).m_vClipIds[order[3]]);
    EXPECT_EQ(Field(FactSave::kFactPosition, fact), 4);
}

TEST_F(JournalRotationTest, AListBuiltAndDroppedChangesNoRecord)
{
    std::vector<uint8_t> const before(Save().Bytes(), Save().Bytes() + FactSave::kSize);
    game::JournalFactItem const item = game::Journal::GetFactFromId(static_cast<FactId>(12));
    // The list is taken and destroyed unused, and the save bytes must still match.
    delete game::Journal::GetRandomListForItem(item);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Save().Bytes()));
}

TEST_F(JournalRotationTest, AOneClipFactRepeatsItsClipAndStartsANewOrderEachTime)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Next(0), "KVNA0112");
        EXPECT_EQ(Field(FactSave::kFactPosition, 0), 1);
        // All-heard is set from the second request on: each request finishes the one-clip order,
        // and the next request begins a new one.
        EXPECT_EQ(Field(FactSave::kFactAllHeard, 0), i == 0 ? 0 : 1);
    }
}

// The clock stands still under the manual clock: every new order draws the same
// clock seed, which is what made a clip come twice in one order.
TEST_F(JournalRotationTest, TwoClipsAlternateStrictlyAfterTheFirstOrder)
{
    std::vector<std::string> heard;
    for (int i = 0; i < 12; ++i)
        heard.push_back(Next(22));
    // From the third request on, no clip follows itself. With the first two also different, the
    // clips alternate throughout.
    for (size_t i = 2; i < heard.size(); ++i)
        EXPECT_NE(heard[i], heard[i - 1]) << "request " << i;
    EXPECT_NE(heard[0], heard[1]);
}

TEST_F(JournalRotationTest, FiveClipsAreAllHeardOncePerOrderAndNoOrderRepeatsTheLastClip)
{
    std::vector<std::string> heard;
    for (int i = 0; i < 30; ++i)
        heard.push_back(Next(33));
    // Thirty requests make six orders of five. Each block of five holds all five clips, and each
    // new order starts with a clip other than the previous order's last.
    for (size_t order = 0; order < 6; ++order) {
        std::set<std::string> const once(heard.begin() + 5 * order, heard.begin() + 5 * order + 5);
        EXPECT_EQ(once.size(), 5u) << "order " << order;
        if (order > 0) {
            EXPECT_NE(heard[5 * order], heard[5 * order - 1]) << "order " << order;
        }
    }
    EXPECT_EQ(Field(FactSave::kFactAllHeard, 33), 1);
    // The thirtieth request completes the sixth order, leaving the position at five.
    EXPECT_EQ(Field(FactSave::kFactPosition, 33), 5);
}

TEST_F(JournalRotationTest, WithShufflingOffTheClipsComeInTableOrder)
{
    hv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    std::vector<std::string> const clips = game::Journal::GetFactFromId(static_cast<FactId>(1)).m_vClipIds;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Next(1), clips[static_cast<size_t>(i) % clips.size()]) << i;
}

TEST_F(JournalRotationTest, APositionBeyondTheClipsStartsANewOrder)
{
    int const fact = 10;
    // Position 9 lies past fact 10's clips, so the next request starts a new order. The position
    // goes back to 1, all-heard is set, and the first clip avoids the recorded last clip index 2.
    Save().Set(FactSave::kFactPosition, fact, 9);
    Save().Set(FactSave::kFactLastClip, fact, 2);
    std::string const clip = Next(fact);
    EXPECT_NE(IndexOf(fact, clip), 2);
    EXPECT_EQ(Field(FactSave::kFactPosition, fact), 1);
    EXPECT_EQ(Field(FactSave::kFactAllHeard, fact), 1);
    EXPECT_EQ(Field(FactSave::kFactLastClip, fact), IndexOf(fact, clip));
}

TEST_F(JournalRotationTest, ItemsWithoutARecordOrClipsAreRefusedAndWriteNothing)
{
    std::vector<uint8_t> const before(Save().Bytes(), Save().Bytes() + FactSave::kSize);
    // Refused: the default item, ids 40 and -1 outside the table, and fact 4 given no clips.
    game::JournalFactItem const refused[] = {
        game::JournalFactItem(),
        game::JournalFactItem("z9", static_cast<FactId>(40), 1, "KVNA0112"),
        game::JournalFactItem("neg", static_cast<FactId>(-1), 1, "KVNA0112"),
        game::JournalFactItem("none", static_cast<FactId>(4), 0),
    };
    for (game::JournalFactItem const& item : refused) {
        SCOPED_TRACE(item.m_sName);
        EXPECT_EQ(game::Journal::GetNextFactItemVO(item, game::Journal::GetRandomListForItem(item)), "");
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Save().Bytes()));
}

} // namespace
