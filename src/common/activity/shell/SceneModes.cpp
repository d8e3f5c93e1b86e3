/*
 * Keeps the scene manager's records in step with the game mode and tracks the usage log's "Game"
 * context. The story's records are registered as a whole. Moving between story and activity modes
 * re-registers only the ids the leaving mode listed, taking each from the arriving mode's table.
 * The micromods mode is the story records with only activity 4's micromods row laid over them.
 */
#include "src/common/activity/shell/SceneModes.h"

#include "framework/app/SceneManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/GameSceneData.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

namespace {

void RegisterModeRecords(hvfw::SceneManager& records, hvfw::SceneData const* table, uint32_t count)
{
    // Each row is registered in table order, so for a repeated id the later row is the one in
    // force.
    for (uint32_t i = 0; i < count; ++i)
        records.RegisterSceneData(&table[i]);
}

// Puts in force, for every row of keys, the row of the same id in rows.
void OverlayModeRecords(hvfw::SceneManager& records, hvfw::SceneData const* keys, uint32_t keyCount,
                        hvfw::SceneData const* rows, uint32_t rowCount)
{
    for (uint32_t i = 0; i < keyCount; ++i) {
        // An id the arriving mode has no row for is skipped and keeps its current record; for
        // example, a story id missing from ActivityMode keeps its story row.
        int32_t const at = FindSceneDataIndex(rows, rowCount, keys[i].m_uId);
        if (at >= 0)
            records.RegisterSceneData(&rows[at]);
    }
}

} // namespace

SceneModes::SceneModes() : m_eMode(eStoryMode), m_bGameContextOpen(0)
{
}

void SceneModes::RegisterStory(hvfw::SceneManager& records)
{
    RegisterModeRecords(records, GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
}

void SceneModes::Set(GameMode mode, hvfw::SceneManager& records)
{
    GameMode const from = m_eMode;
    // Asking for the mode already in force registers nothing.
    if (mode == from)
        return;
    typedef GameSceneData D;
    if (mode == eMicromodsMode) {
        // The story is registered first, which undoes any activity rows; then only activity 4 gets
        // its micromods row, and if MicromodsMode has none the records stay plain story.
        RegisterStory(records);
        int32_t const at =
            FindSceneDataIndex(D::MicromodsMode, D::kMicromodsModeCount, static_cast<uint32_t>(SceneIds::eActivity4));
        if (at >= 0)
            records.RegisterSceneData(&D::MicromodsMode[at]);
    } else if (from == eStoryMode && mode == eActivityMode) {
        OverlayModeRecords(records, D::StoryMode, D::kStoryModeCount, D::ActivityMode, D::kActivityModeCount);
    } else if (from == eActivityMode && mode == eStoryMode) {
        OverlayModeRecords(records, D::ActivityMode, D::kActivityModeCount, D::StoryMode, D::kStoryModeCount);
    } else if (from == eMicromodsMode && mode == eStoryMode) {
        // Re-registering the whole story overwrites the micromods row of activity 4.
        RegisterStory(records);
    }
    // From the extras to the activity picker no path of the title leads; the records
    // stay as they are.
    m_eMode = mode;
}

void SceneModes::OpenGameContext(char const* mode)
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::EnterData data = {0, 0, mode, "", ""};
        logger->LogEnter("Game", data);
    }
    // The flag is set even without a logger, so IsGameContextOpen reflects the calls rather than
    // the log.
    m_bGameContextOpen = 1;
}

void SceneModes::CloseGameContext()
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::LeaveData data = {0, 0};
        logger->LogLeave("Game", data);
    }
    m_bGameContextOpen = 0;
}

} // namespace game
