// The scene tables: every row as the title ships it, and the lookup over them.
#include "src/common/activity/shell/GameSceneData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::FindSceneDataIndex;
using game::GameSceneData;

// "id name | r0 r1 r2 r3 r4 r5 r6 | previous"
std::vector<std::string> Rows(hvfw::SceneData const* table, uint32_t count)
{
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < count; ++i) {
        hvfw::SceneData const& r = table[i];
        // Formats a row as "id name |", then every entry of m_auNext, then " | previous", so a
        // mismatch shows up as readable row text.
        std::string row = std::to_string(r.m_uId) + " " + r.m_acName + " |";
        for (uint32_t next : r.m_auNext)
            row += " " + std::to_string(next);
        rows.push_back(row + " | " + std::to_string(r.m_uPrevious));
    }
    return rows;
}

TEST(GameSceneDataTest, StoryModeRecordsInStoredOrder)
{
    std::vector<std::string> const want = {
        "13 Adventure | 28 28 13 28 0 28 13 | 0",
        "14 AdventureLog | 28 28 28 28 0 28 14 | 0",
        "15 PicturePartsPicker | 29 29 29 28 0 29 19 | 0",
        "16 Activity1 | 13 13 34 34 0 13 0 | 0",
        "17 Activity2 | 13 13 35 35 0 13 0 | 0",
        "18 Activity3 | 13 13 36 36 0 13 0 | 0",
        "19 Activity4 | 13 13 13 13 0 13 0 | 0",
        "9 Halvane | 0 28 10 0 0 28 0 | 0",
        "10 Orbelle | 0 28 11 0 0 28 0 | 0",
        "11 Tumbrel | 0 28 12 0 0 28 0 | 0",
        "12 Title | 0 28 28 0 0 28 0 | 0",
        "28 MainMenu | 28 28 28 0 0 0 0 | 0",
        "29 ActivityPicker | 28 28 28 0 0 28 0 | 0",
        "30 BadgeMenu | 28 28 28 0 0 28 0 | 0",
        "31 MicromodMenu | 28 28 19 0 0 28 38 | 0",
        "38 MusicPlayer | 31 31 31 0 0 31 0 | 0",
        "33 ZonePicker | 28 28 28 0 0 28 0 | 0",
        "20 A1Intro | 29 16 16 0 0 28 0 | 0",
        "21 A1Outro | 29 22 22 0 0 28 0 | 0",
        "22 A2Intro | 29 17 17 0 0 28 0 | 0",
        "23 A2Outro | 29 24 24 0 0 28 0 | 0",
        "24 A3Intro | 29 18 18 0 0 28 0 | 0",
        "25 A3Outro | 29 26 26 0 0 28 0 | 0",
        "26 A4Intro | 29 15 15 0 0 28 0 | 0",
        "27 A4Outro | 29 28 28 0 0 28 0 | 0",
        "34 PlayAgain - A1 | 13 13 13 13 0 13 16 | 0",
        "35 PlayAgain - A2 | 13 13 13 13 0 13 17 | 0",
        "36 PlayAgain - A3 | 13 13 13 13 0 13 18 | 0",
        "37 PlayAgain - A4 | 13 13 13 13 0 13 15 | 0",
        "39 Zone1Intro | 28 28 13 0 0 28 13 | 0",
        "40 Zone2Intro | 28 28 13 0 0 28 13 | 0",
        "41 Zone3Intro | 28 28 13 0 0 28 13 | 0",
        "42 Zone4Intro | 28 28 13 0 0 28 13 | 0",
        "43 Zone5Intro | 28 28 13 0 0 28 13 | 0",
        "44 Zone5Outro | 28 28 28 0 0 28 28 | 0",
    };
    // The whole table is compared, order included, since FindSceneDataIndex returns the first
    // match and 44 is expected at index 34, the last of the 35 rows.
    EXPECT_EQ(Rows(GameSceneData::StoryMode, GameSceneData::kStoryModeCount), want);
}

TEST(GameSceneDataTest, ActivityAndMicromodsModeRecords)
{
    std::vector<std::string> const activity = {
        "16 Activity1 | 29 29 34 34 0 29 0 | 0",      "17 Activity2 | 29 29 35 35 0 29 0 | 0",
        "18 Activity3 | 29 29 36 36 0 29 0 | 0",      "19 Activity4 | 29 29 15 15 0 29 0 | 0",
        "34 PlayAgain - A1 | 29 29 29 0 0 29 16 | 0", "35 PlayAgain - A2 | 29 29 29 0 0 29 17 | 0",
        "36 PlayAgain - A3 | 29 29 29 0 0 29 18 | 0", "37 PlayAgain - A4 | 29 29 29 0 0 29 15 | 0",
    };
    EXPECT_EQ(Rows(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount), activity);
    EXPECT_EQ(Rows(GameSceneData::MicromodsMode, GameSceneData::kMicromodsModeCount),
              std::vector<std::string>{"19 Activity4 | 31 31 31 31 0 31 0 | 0"});
}

TEST(GameSceneDataTest, MusicRowsInStoredOrder)
{
    std::vector<std::string> got;
    // The log text is quoted, so an empty text shows as "" rather than disappearing from the line.
    for (game::SceneData const& row : GameSceneData::GameData)
        got.push_back(std::to_string(row.m_uId) + " " + row.m_pTrack + " " + std::to_string(row.m_uRestart) + " \"" +
                      row.m_pLogText + "\"");
    std::vector<std::string> const want = {
        "16 MUS_MiniGame_Riding 0 \"\"",
        "17 MUS_MiniGame_Archery 0 \"3\"",
        "18 MUS_MiniGame_Triplets 0 \"4\"",
        "19 MUS_MiniGame_PinTheTail 0 \"2\"",
        "28 MUS_Menu 0 \"\"",
        "29 MUS_Menu 0 \"\"",
        "30 MUS_Menu 0 \"\"",
        "31 MUS_Menu 0 \"\"",
        "33 MUS_Menu 0 \"\"",
        "20 MUS_NIS 0 \"\"",
        "21 MUS_NIS 0 \"\"",
        "22 MUS_NIS 0 \"\"",
        "23 MUS_NIS 0 \"\"",
        "24 MUS_NIS 0 \"\"",
        "25 MUS_NIS 0 \"\"",
        "26 MUS_NIS 0 \"\"",
        "27 MUS_NIS 0 \"\"",
        "13 MUS_Kestrane_Reel01 0 \"\"",
        "14 MUS_Menu 0 \"\"",
        "15 MUS_Menu 0 \"\"",
    };
    EXPECT_EQ(got, want);
}

// Ids are unique, 9 to 44 without 32; the overlays only name story ids; the music rows
// are unique and leave out the logos, prompts and zone cut-scenes.
TEST(GameSceneDataTest, IdsAreUniqueAndCoverTheGraph)
{
    std::set<uint32_t> story;
    for (hvfw::SceneData const& r : GameSceneData::StoryMode)
        EXPECT_TRUE(story.insert(r.m_uId).second) << r.m_uId;
    std::set<uint32_t> want;
    for (uint32_t id = 9; id <= 44; ++id)
        if (id != 32)
            want.insert(id);
    // Ids 9 through 44 make 36 values; without 32 that leaves 35, one per story row.
    EXPECT_EQ(story, want);

    for (hvfw::SceneData const& r : GameSceneData::ActivityMode)
        EXPECT_EQ(story.count(r.m_uId), 1u) << r.m_uId;

    std::set<uint32_t> music;
    for (game::SceneData const& row : GameSceneData::GameData)
        EXPECT_TRUE(music.insert(row.m_uId).second) << row.m_uId;
    EXPECT_EQ(music.size(), 20u);
    // Each of these ids must have no music row.
    for (uint32_t id : {9u, 12u, 32u, 34u, 38u, 39u, 44u})
        EXPECT_EQ(music.count(id), 0u) << id;
}

TEST(GameSceneDataTest, FindSceneDataIndexTakesTheFirstMatchOrGivesMinusOne)
{
    // Id 7 appears twice so the search must stop at the first, index 1.
    hvfw::SceneData const twice[] = {{5, "A", {}, 0}, {7, "B", {}, 0}, {7, "C", {}, 0}};
    struct Case {
        hvfw::SceneData const* table;
        uint32_t count;
        uint32_t id;
        int32_t index;
    } const cases[] = {
        {GameSceneData::StoryMode, GameSceneData::kStoryModeCount, 32, -1},
        {GameSceneData::StoryMode, GameSceneData::kStoryModeCount, 13, 0},
        {GameSceneData::StoryMode, GameSceneData::kStoryModeCount, 44, 34},
        {GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, 16, 0},
        {GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, 13, -1},
        {GameSceneData::MicromodsMode, GameSceneData::kMicromodsModeCount, 19, 0},
        {GameSceneData::StoryMode, 0, 13, -1}, // no rows searched
        {GameSceneData::StoryMode, 7, 9, -1},  // 9 lies past the first seven rows
        {twice, 3, 7, 1},
        {nullptr, 3, 7, -1},
    };
    // Covers a missing id, first and last rows, a count of 0, a count that stops before the id (9
    // is at index 7, outside the first seven rows), a duplicate, and a null table with a nonzero
    // count, which must give -1.
    for (Case const& c : cases)
        EXPECT_EQ(FindSceneDataIndex(c.table, c.count, c.id), c.index) << "id " << c.id << " in " << c.count << " rows";
}

} // namespace
