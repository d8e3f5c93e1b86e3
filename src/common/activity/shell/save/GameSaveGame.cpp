/*
 * Keeps the title's save record as one process-wide object that Create makes and Destroy frees.
 * The framework SaveGame base reads and writes that record through pointers the constructor aims
 * at this object's own bytes. A BackupFile on SaveGame.bin is attached over those same bytes only
 * when a player is signed in and has a data folder. The base calls back InitializeData,
 * InitializeLevelData and RepairData to reset, level and repair the title's fields in that block.
 */
#include "src/common/activity/shell/save/GameSaveGame.h"

#include <cstring>
#include <string>

#include "engine/core/BackupFile.h"
#include "engine/core/PathRegistry.h"
#include "engine/platform/Debug_pf.h"
#include "framework/platform/SaveGame_pf.h"

namespace game {

GameSaveGame* GameSaveGame::s_pSaveGame = nullptr;

void GameSaveGame::Create()
{
    // A second Create keeps the existing instance instead of making another.
    if (s_pSaveGame == nullptr)
        s_pSaveGame = new GameSaveGame();
}

void GameSaveGame::Destroy()
{
    delete s_pSaveGame;
    s_pSaveGame = nullptr;
}

GameSaveGame::GameSaveGame()
{
    // Nothing is meaningful before the first read; the journal facts start as their
    // records would.
    std::memset(m_record.Bytes(), 0, GameSaveData::kSize);
    for (hvfw::SaveField const& field : {GameSaveData::kFactNotFound, GameSaveData::kFactReserved,
                                         GameSaveData::kFactAllHeard, GameSaveData::kFactLastClip,
                                         GameSaveData::kFactPosition, GameSaveData::kFactSeed})
        field.Reset(m_record.Bytes());

    // The base reaches the record only through these three values, so they must be set before any
    // other use of the save.
    m_pData = &m_record.framework;
    m_pRecord = m_record.Bytes();
    m_uRecordSize = GameSaveData::kSize;
    m_bNoPlayer = !hvfw::SaveGame_pf::IsPlayer(hvfw::SaveGame_pf::GetCurrentPlayerID());
    if (m_bNoPlayer)
        return;

    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    if (paths == nullptr || !paths->HasPlayer()) {
        hv::AutomationPrintf("SaveGame: the player has no data folder; progress will not be kept");
        return;
    }
    // m_pFile owns the BackupFile, which works directly on the record's bytes; m_pBackupFile only
    // points at it for the base.
    m_pFile.reset(new hv::BackupFile(paths->m_sPlayerDataPath + "/SaveGame.bin", GameSaveData::kSize, m_record.Bytes()));
    m_pBackupFile = m_pFile.get();
}

GameSaveGame::~GameSaveGame()
{
    // This body runs before m_pFile frees the BackupFile and before the base destructor runs, so
    // the base never sees the freed object.
    m_pBackupFile = nullptr;
}

uint32_t GameSaveGame::GetSaveGameDataIdent() const
{
    return GameSaveData::kIdent;
}

void GameSaveGame::InitializeData(Data* record, bool full, bool noPlayer) const
{
    GameSaveData* data = GameSaveData::Of(record);
    if (full)
        std::memset(data->Bytes(), 0, GameSaveData::kSize);
    SaveGame::InitializeData(record, full, noPlayer);
    for (hvfw::SaveField const& field : GameSaveData::kFields) {
        // A full reset zeroes the record and rewrites every field; a partial one rewrites only the
        // fields not marked as kept by a partial reset.
        if (full || !field.IsKeptByPartialReset())
            field.Reset(data->Bytes());
    }
}

void GameSaveGame::InitializeLevelData(Data* record, bool noPlayer) const
{
    uint8_t grade = 0;
    if (!StoreProfileGrade(record, grade))
        return;
    // Every activity of this title starts at level 2 from the first grade on.
    int const level = !noPlayer && grade >= 1 && grade <= 8 ? 2 : 1;
    for (uint32_t i = 0; i < Data::kActivities; ++i)
        hv::AutomationPrintf("Setting the activity level to %d from the player's grade\n", level);
    ResetActivities(record, static_cast<uint8_t>(level));
}

uint32_t GameSaveGame::RepairData()
{
    return SaveGame::RepairData() +
           hvfw::SaveField::RepairAll(GameSaveData::kFields, GameSaveData::kFieldCount, m_record.Bytes());
}

void GameSaveGame::UnlockAdventureLog(bool unlocked)
{
    m_record.Set(GameSaveData::kJournalUnlocked, unlocked ? 1 : 0);
}

void GameSaveGame::UnlockBowAndArrow(bool unlocked)
{
    m_record.Set(GameSaveData::kBowUnlocked, unlocked ? 1 : 0);
}

} // namespace game
