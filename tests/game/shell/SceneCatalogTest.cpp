// The scene catalogue: one row per scene id of the title, in step with the scene
// records, and the kinds the rest of the title asks about.
#include "src/common/activity/shell/SceneCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/common/activity/shell/GameSceneData.h"

namespace {

using game::SceneCatalog;
using game::SceneExits;
using game::SceneRow;

TEST(SceneCatalogTest, EveryTitleSceneHasOneRowNamedAsItsRecord)
{
    // Ids up to 50 run past the title's range, so ids outside kFirstGameScene to kLastGameScene
    // are also checked to have no row.
    for (uint32_t id = 0; id <= 50; ++id) {
        SceneRow const* row = SceneCatalog::Find(id);
        bool const title = id >= SceneCatalog::kFirstGameScene && id <= SceneCatalog::kLastGameScene;
        ASSERT_EQ(row != nullptr, title) << id;
        if (row == nullptr)
            continue;
        EXPECT_EQ(row->m_uId, id);
        // A negative index means the id has no story record, and the ASSERT_GE below fails on it.
        int32_t const at = game::FindSceneDataIndex(game::GameSceneData::StoryMode,
                                                    game::GameSceneData::kStoryModeCount, id);
        // 32 has no record: only 34 to 37 are reached.
        if (id != SceneCatalog::ePlayAgain) {
            ASSERT_GE(at, 0) << id;
            EXPECT_EQ(std::string(row->m_pName), game::GameSceneData::StoryMode[at].m_acName) << id;
        }
    }
    // With exactly one row per id in the range, a row count equal to the span of ids rules out
    // duplicates and extra rows.
    EXPECT_EQ(SceneCatalog::kRowCount, SceneCatalog::kLastGameScene - SceneCatalog::kFirstGameScene + 1);
}

TEST(SceneCatalogTest, KindsAndBuildersByRange)
{
    for (uint32_t id = 0; id <= 50; ++id) {
        SCOPED_TRACE(id);
        // Intros are the even ids from 20 to 26 and outros the odd ids from 21 to 27; the four
        // play-again menus 34 to 37 all build with scene 32, and every other id builds with
        // itself.
        EXPECT_EQ(SceneCatalog::IsActivity(id), id >= 16 && id <= 19);
        EXPECT_EQ(SceneCatalog::IsActivityIntro(id), id >= 20 && id <= 27 && id % 2 == 0);
        EXPECT_EQ(SceneCatalog::IsActivityOutro(id), id >= 20 && id <= 27 && id % 2 == 1);
        EXPECT_EQ(SceneCatalog::IsPlayAgainMenu(id), id >= 34 && id <= 37);
        EXPECT_EQ(SceneCatalog::IsZoneCutScene(id), id >= 39 && id <= 44);
        EXPECT_EQ(SceneCatalog::BuildIdOf(id), id >= 34 && id <= 37 ? 32u : id);
        SceneRow const* row = SceneCatalog::Find(id);
        if (row != nullptr) {
            // Every scene of the catalogue has its builder.
            EXPECT_NE(row->m_pBuild, nullptr);
        }
    }
}

// The tables list exactly the records and music rows the catalogue gives, each as its
// row has it; and every record leads only to scenes with a story record.
TEST(SceneCatalogTest, TheTablesAreTheCataloguesRecordsAndMusicRows)
{
    using game::GameSceneData;
    // Each table pairs a record array with a member pointer, so one loop can compare the story,
    // activity and extras exits of every row.
    struct Table {
        char const* name;
        SceneExits SceneRow::*mode;
        hvfw::SceneData const* rows;
        uint32_t count;
    } const tables[] = {
        {"story", &SceneRow::m_story, GameSceneData::StoryMode, GameSceneData::kStoryModeCount},
        {"activity", &SceneRow::m_activity, GameSceneData::ActivityMode, GameSceneData::kActivityModeCount},
        {"extras", &SceneRow::m_micromods, GameSceneData::MicromodsMode, GameSceneData::kMicromodsModeCount},
    };
    for (Table const& t : tables) {
        SCOPED_TRACE(t.name);
        std::set<uint32_t> given, listed;
        // The first pass collects the ids whose row gives exits for this mode, and it requires
        // each nonzero next scene to have a story record; 0 is taken as no exit.
        for (uint32_t i = 0; i < SceneCatalog::kRowCount; ++i) {
            SceneRow const& row = SceneCatalog::s_aRows[i];
            SceneExits const& exits = row.*t.mode;
            if (!exits.m_bGiven)
                continue;
            given.insert(row.m_uId);
            for (uint32_t next : exits.m_auNext) {
                SceneRow const* target = SceneCatalog::Find(next);
                EXPECT_TRUE(next == 0 || (target != nullptr && target->m_story.m_bGiven))
                    << row.m_pName << " leads to " << next;
            }
        }
        // The second pass needs each record id to be listed once (a second insert returns false),
        // to have a catalogue row with the same name and the same next scene in every exit-reason
        // column, and a previous scene of 0.
        for (uint32_t i = 0; i < t.count; ++i) {
            hvfw::SceneData const& record = t.rows[i];
            EXPECT_TRUE(listed.insert(record.m_uId).second) << record.m_uId;
            SceneRow const* row = SceneCatalog::Find(record.m_uId);
            ASSERT_NE(row, nullptr) << record.m_uId;
            EXPECT_EQ(std::string(record.m_acName), row->m_pName);
            for (uint32_t r = 0; r < hvfw::ExitReason::kColumns; ++r)
                EXPECT_EQ(record.m_auNext[r], (row->*t.mode).m_auNext[r]) << row->m_pName << " reason " << r;
            EXPECT_EQ(record.m_uPrevious, 0u);
        }
        // Equal sets mean the table and the catalogue agree in both directions: no record without
        // a row, and no row that gives exits without a record.
        EXPECT_EQ(listed, given);
    }

    // The music rows have to match exactly the catalogue rows that have a track.
    std::set<uint32_t> withMusic, music;
    for (uint32_t i = 0; i < SceneCatalog::kRowCount; ++i)
        if (SceneCatalog::s_aRows[i].m_music.m_pTrack != nullptr)
            withMusic.insert(SceneCatalog::s_aRows[i].m_uId);
    for (game::SceneData const& row : GameSceneData::GameData) {
        EXPECT_TRUE(music.insert(row.m_uId).second) << row.m_uId;
        SceneRow const* scene = SceneCatalog::Find(row.m_uId);
        ASSERT_NE(scene, nullptr) << row.m_uId;
        // EXPECT_EQ on char pointers compares addresses, so each music row must point at the
        // catalogue's own track and log strings, not at equal copies.
        EXPECT_EQ(row.m_pTrack, scene->m_music.m_pTrack);
        EXPECT_EQ(row.m_pLogText, scene->m_music.m_pLogText);
    }
    EXPECT_EQ(music, withMusic);
}

} // namespace
