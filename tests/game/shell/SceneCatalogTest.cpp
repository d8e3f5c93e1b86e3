// The scene catalogue: one row per scene id of the title, in step with the scene
// records, and the kinds the rest of the title asks about.
#include "src/common/activity/shell/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "src/common/activity/shell/GameSceneData.h"

namespace {

using game::SceneCatalog;
using game::SceneRow;

TEST(SceneCatalogTest, EveryTitleSceneHasOneRowNamedAsItsRecord)
{
    for (uint32_t id = 0; id <= 50; ++id) {
        SceneRow const* row = SceneCatalog::Find(id);
        bool const title = id >= SceneCatalog::kFirstGameScene && id <= SceneCatalog::kLastGameScene;
        ASSERT_EQ(row != nullptr, title) << id;
        if (row == nullptr)
            continue;
        EXPECT_EQ(row->m_uId, id);
        int32_t const at = game::FindSceneDataIndex(game::GameSceneData::StoryMode,
                                                    game::GameSceneData::kStoryModeCount, id);
        // 32 has no record: only 34 to 37 are reached.
        if (id != SceneCatalog::ePlayAgain) {
            ASSERT_GE(at, 0) << id;
            EXPECT_EQ(std::string(row->m_pName), game::GameSceneData::StoryMode[at].m_acName) << id;
        }
    }
    EXPECT_EQ(SceneCatalog::kRowCount, SceneCatalog::kLastGameScene - SceneCatalog::kFirstGameScene + 1);
}

TEST(SceneCatalogTest, KindsAndBuildersByRange)
{
    for (uint32_t id = 0; id <= 50; ++id) {
        SCOPED_TRACE(id);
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

} // namespace
