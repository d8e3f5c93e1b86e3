/*
 * Adapts the framework's question manager to the title's save record and logs. The constructor
 * maps the current scene to an activity index and restores that activity's level, sublevel, round
 * and answer counts. m_iActivity stays -1 when there is no scene manager or the scene is not an
 * activity, and Save then gives null, so nothing is stored. SublevelUp and SublevelDown move one
 * sublevel on the share of correct answers in the current window, clearing it when they fire.
 * SaveLevel and RoundComplete write the results back.
 */
#include "src/common/activity/shared/GameQuestionManager.h"

#include <algorithm>

#include "engine/platform/Debug_pf.h"
#include "framework/app/SceneManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/RewardNotices.h"

namespace game {

namespace {

typedef hvfw::SaveGameData<8, 35, 45, 1> FrameworkData;

static_assert(FrameworkData::kMaxLevel == hvfw::QuestionManager::kLevelCount,
              "saved levels index the question manager's table of sublevel counts");

// Round and answer counts are kept in 16 bits.
uint16_t Low16(uint32_t value)
{
    // Larger values lose their high bits: 70000 is stored as 4464.
    return static_cast<uint16_t>(value & 0xFFFFu);
}

uint8_t Low8(uint32_t value)
{
    return static_cast<uint8_t>(value & 0xFFu);
}

} // namespace

GameQuestionManager::GameQuestionManager() : m_iPoints(0), m_iActivity(-1)
{
    if (hvfw::SceneManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("GameQuestionManager: no scene manager; the activity's levels are not kept");
        return;
    }
    uint32_t const scene = hvfw::SceneManager::sm_pInstance->GetSceneId();
    // The first test catches a scene below the first activity id before the unsigned subtraction
    // can wrap; the difference must then fall within the save record's activity count.
    if (scene < kFirstActivityId || scene - kFirstActivityId >= FrameworkData::kActivities) {
        hv::AutomationPrintf("GameQuestionManager: scene %u is not an activity; its levels are not kept",
                             static_cast<unsigned>(scene));
        return;
    }
    m_iActivity = static_cast<int32_t>(scene - kFirstActivityId);
    GameSaveGame* save = Save();
    if (save == nullptr)
        return;
    // Loading puts the levels within the table, but the record can be changed in
    // memory since: a level outside 1..40 would index past the sublevel counts.
    uint32_t const level = save->GetData_ActivityLevel(m_iActivity);
    uint32_t const sublevel = save->GetData_ActivitySublevel(m_iActivity);
    // The level is clamped into 1 through kLevelCount, so 0 becomes 1; the sublevel is only raised
    // to at least 1.
    SetLevel(std::min(std::max(level, 1u), kLevelCount));
    SetSublevel(std::max(sublevel, 1u));
    SetRoundCount(save->GetData_ActivityRound(m_iActivity));
    SetCaCount(save->GetData_ActivityCa(m_iActivity));
    SetWaCount(save->GetData_ActivityWa(m_iActivity));
}

GameQuestionManager::~GameQuestionManager() = default;

GameSaveGame* GameQuestionManager::Save() const
{
    return m_iActivity < 0 ? nullptr : GameSaveGame::s_pSaveGame;
}

void GameQuestionManager::Setup()
{
    QuestionManager::Setup();
    uint32_t const id = GetActivityId();
    // Ids from kFirstActivityId through eActivity4 log a number counted from 1, so
    // kFirstActivityId + 2 logs Name=A3; this class's own GetActivityId gives Name=A1.
    if (id >= kFirstActivityId && id <= SceneIds::eActivity4)
        hv::AutomationPrintf("Name=A%u", static_cast<unsigned>(id - kFirstActivityId + 1));
}

void GameQuestionManager::AskQuestion()
{
    QuestionManager::AskQuestion();
    hv::AutomationPrintf("Level=[%u],Sublevel=[%u]", static_cast<unsigned>(GetLevel()),
                         static_cast<unsigned>(GetSublevel()));
}

void GameQuestionManager::FeedbackCa()
{
    QuestionManager::FeedbackCa();
    hv::AutomationPrintf("[Correct Answer]");
}

void GameQuestionManager::FeedbackWa()
{
    QuestionManager::FeedbackWa();
    hv::AutomationPrintf("[Wrong Answer]");
}

void GameQuestionManager::PlayHint()
{
    QuestionManager::PlayHint();
    SeqStreamingSound("h_QUIL_HintButtonSfx_6", false, 12);
}

void GameQuestionManager::SaveLevel()
{
    if (GameSaveGame* save = Save()) {
        // Only the low byte of the level and the sublevel is written to the save record.
        save->SetData_ActivityLevel(m_iActivity, Low8(GetLevel()));
        save->SetData_ActivitySublevel(m_iActivity, Low8(GetSublevel()));
    }
}

void GameQuestionManager::SetMaxLevel(uint32_t level)
{
    QuestionManager::SetMaxLevel(level);
    SaveLevel();
}

void GameQuestionManager::SetSublevelsPerLevel(uint32_t level, uint32_t count)
{
    QuestionManager::SetSublevelsPerLevel(level, count);
    // Only the sublevel is written back here, not the level.
    if (GameSaveGame* save = Save())
        save->SetData_ActivitySublevel(m_iActivity, Low8(GetSublevel()));
}

bool GameQuestionManager::Percentage(uint32_t& percent) const
{
    uint64_t const correct = GetCaCount();
    uint64_t const total = correct + GetWaCount();
    if (total == 0)
        return false;
    // Integer division rounds down: 7 correct and 2 wrong give 700 / 9 = 77.
    percent = static_cast<uint32_t>(100 * correct / total);
    return true;
}

void GameQuestionManager::ClearWindowCounts()
{
    SetCaCount(0);
    SetWaCount(0);
    SetCaRun(0);
    SetWaRun(0);
}

bool GameQuestionManager::SublevelUp()
{
    uint32_t percent = 0;
    // Moves up only when the round count is at least 2 and at 80 percent or more, since 79 is
    // rejected; with no answers Percentage fails and nothing moves.
    if (GetRoundCount() <= 1 || !Percentage(percent) || percent <= 79)
        return false;
    ClearWindowCounts();
    bool moved = true;
    // Example: sublevel 3 of 3 on a level 5 below the maximum goes to level 6, sublevel 1;
    // sublevel 2 of 3 goes to sublevel 3.
    if (GetSublevel() < GetSublevelsPerLevel(GetLevel())) {
        SetSublevel(GetSublevel() + 1);
    } else if (GetLevel() < GetMaxLevel()) {
        SetLevel(GetLevel() + 1);
        SetSublevel(1);
    } else {
        // The top of the top level: nothing to show or log.
        SetLevel(GetMaxLevel());
        moved = false;
    }
    if (moved) {
        if (RewardNotices::s_pCurrent != nullptr)
            RewardNotices::s_pCurrent->ShowLevelUp();
        if (hvfw::Logger::sm_pInstance != nullptr)
            hvfw::Logger::sm_pInstance->LogLevelUp(Low8(GetLevel()), Low8(GetSublevel()));
    }
    SaveLevel();
    // Returns true whenever the rule fired, even at the top where nothing moved, because the
    // window counts were cleared and the level saved.
    return true;
}

bool GameQuestionManager::SublevelDown()
{
    uint32_t percent = 0;
    // Moves down only when the round count is at least 2 and at 59 percent or less.
    if (GetRoundCount() <= 1 || !Percentage(percent) || percent > 59)
        return false;
    ClearWindowCounts();
    bool moved = true;
    if (GetSublevel() > 1) {
        SetSublevel(GetSublevel() - 1);
    } else if (GetLevel() > 1) {
        SetLevel(GetLevel() - 1);
        // Dropping a level lands on that level's last sublevel: level 4, sublevel 1 goes to level
        // 3 with its sublevel count.
        SetSublevel(GetSublevelsPerLevel(GetLevel()));
    } else {
        moved = false;
    }
    // No pop-up for going down.
    if (moved && hvfw::Logger::sm_pInstance != nullptr)
        hvfw::Logger::sm_pInstance->LogLevelDown(Low8(GetLevel()), Low8(GetSublevel()));
    SaveLevel();
    return true;
}

void GameQuestionManager::RoundComplete()
{
    QuestionManager::RoundComplete();
    // Neither rule fired at the end of a window: the next window starts empty.
    if (GetRoundCount() > 1) {
        ClearWindowCounts();
        SetRoundCount(0);
    }
    // The round and answer counts go to the save record in 16 bits each.
    if (GameSaveGame* save = Save()) {
        save->SetData_ActivityRound(m_iActivity, Low16(GetRoundCount()));
        save->SetData_ActivityCa(m_iActivity, Low16(GetCaCount()));
        save->SetData_ActivityWa(m_iActivity, Low16(GetWaCount()));
    }
}

uint32_t GameQuestionManager::GetActivityId()
{
    return kFirstActivityId;
}

void GameQuestionManager::AwardAchievement(uint8_t id)
{
    if (hvfw::Logger::sm_pInstance == nullptr) {
        hv::AutomationPrintf("GameQuestionManager: no usage log for achievement %u", static_cast<unsigned>(id));
        return;
    }
    hvfw::Logger::sm_pInstance->LogBadge(id);
}

std::string GameQuestionManager::GetMilestoneName()
{
    return std::string();
}

uint32_t GameQuestionManager::GetMilestoneId()
{
    return 0;
}

int32_t GameQuestionManager::AddPoints(int32_t n)
{
    // Summed wide, so a large score cannot overflow.
    int64_t const sum = static_cast<int64_t>(m_iPoints) + n;
    // The total also never drops below 0: with 5 points, AddPoints(-10) leaves 0, and 2147483000
    // plus 1000 stops at 2147483647.
    m_iPoints = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, 0), INT32_MAX));
    hv::AutomationPrintf("AddPoints(%d) Points=[%d]", static_cast<int>(n), static_cast<int>(m_iPoints));
    return m_iPoints;
}

} // namespace game
