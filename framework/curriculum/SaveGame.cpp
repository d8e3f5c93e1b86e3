/*
 * Keeps one player's save record in step with its file pair. ReadAllData tries the main file, then
 * its backup, through LoadChecked, which refuses a file of the wrong size or identifier; if both
 * are refused, it resets instead. Loaded bytes are then repaired against the field table, and the
 * activities are reset if the profile's grade has changed. WriteAllData relies on m_bMainFileGood,
 * which only a clean main-file load or write sets: it either replaces the main file alone or does
 * a normal backed-up write, which it skips when the cached image is unchanged. The Get and Set
 * accessors reach single fields of the live record through the Data field table.
 */
#include "framework/curriculum/SaveGame.h"

#include <cstring>

#include "engine/core/BackupFile.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameHost.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/platform/Debug_pf.h"
#include "framework/platform/SaveGame_pf.h"

namespace hvfw {

namespace {

// Reader name passed to the file open and to every file diagnostic.
char const* const kReader = "SaveGame";

// A grade the profile can give: 0 to 8 are school grades.
uint8_t FrameworkLevelForGrade(uint8_t grade, bool noPlayer)
{
    // Maps a school grade to a starting level two higher: grade 0 gives level 2, grade 3 gives 5,
    // grade 8 gives 10. No player, or any grade above 8 such as the reset marker 99, gives level
    // 1.
    if (noPlayer || grade > 8)
        return 1;
    return static_cast<uint8_t>(grade + 2);
}

} // namespace

// Shorthands for the template heads of the out-of-class definitions below; both are undefined
// after the last one.
#define SAVEGAME_TEMPLATE template <int kActivities, int kBadges, int kScenes, int kRandomSlots>
#define SAVEGAME SaveGame<kActivities, kBadges, kScenes, kRandomSlots>

// A new object holds no record and no file: both record pointers and the backup file start null,
// and the source reads as a new game.
SAVEGAME_TEMPLATE
SAVEGAME::SaveGame()
    : m_pData(nullptr),
      m_pRecord(nullptr),
      m_uRecordSize(0),
      m_pBackupFile(nullptr),
      m_bNoPlayer(false),
      m_eSource(kNewGame),
      m_bMainFileGood(false)
{
}

SAVEGAME_TEMPLATE
SAVEGAME::~SaveGame() = default;

SAVEGAME_TEMPLATE
bool SAVEGAME::LoadChecked(std::string const& path, std::vector<uint8_t>& scratch) const
{
    // The file is read into scratch, not into the live record, so a refused file leaves the record
    // as it was.
    hv::SCOPEDHVFILE file;
    // A missing file is a new player, not news.
    if (!file.OpenForReading(kReader, path))
        return false;
    // Only an exact size match is accepted; a longer or shorter file is refused whole.
    if (file.GetLength() != m_uRecordSize) {
        hv::FileDiagnostic(kReader, path, "%u bytes, not %u; ignored", static_cast<unsigned>(file.GetLength()),
                           static_cast<unsigned>(m_uRecordSize));
        return false;
    }
    scratch.assign(m_uRecordSize, 0);
    if (hv::FileSystem::FileRead(scratch.data(), 1, m_uRecordSize, file.Get()) != m_uRecordSize) {
        hv::FileDiagnostic(kReader, path, "cannot be read whole; ignored");
        return false;
    }
    // The identifier is read from the scratch bytes with the same field description the live
    // record uses.
    uint32_t const ident = static_cast<uint32_t>(Data::kIdent.Read(scratch.data()));
    if (ident != GetSaveGameDataIdent()) {
        hv::FileDiagnostic(kReader, path, "identifier 0x%08x, not 0x%08x; ignored", static_cast<unsigned>(ident),
                           static_cast<unsigned>(GetSaveGameDataIdent()));
        return false;
    }
    return true;
}

SAVEGAME_TEMPLATE
bool SAVEGAME::ReadAllData()
{
    m_eSource = kNewGame;
    m_bMainFileGood = false;
    // With no player nothing is read from disk; the record is reset and the read counts as a
    // success.
    if (m_bNoPlayer) {
        ResetData();
        return true;
    }
    if (m_pBackupFile == nullptr) {
        hv::AutomationPrintf("SaveGame: no save file for this player; starting a new game");
        ResetData();
        return false;
    }

    std::vector<uint8_t> scratch;
    // The main file wins; the backup is tried only when the main file is missing or refused, and
    // the third outcome is a reset reported as failure.
    if (LoadChecked(m_pBackupFile->GetPath(), scratch)) {
        m_eSource = kMainFile;
    } else if (LoadChecked(m_pBackupFile->GetBackupPath(), scratch)) {
        m_eSource = kBackupFile;
        hv::AutomationPrintf("SaveGame: continuing from %s", m_pBackupFile->GetBackupPath().c_str());
    } else {
        ResetData();
        return false;
    }

    std::memcpy(m_pRecord, scratch.data(), m_uRecordSize);
    if (m_eSource == kMainFile) {
        // The record is the main file's image: an unchanged record needs no write, and
        // the next write may keep this file as the copy.
        m_pBackupFile->CacheData();
        m_bMainFileGood = true;
    }
    // The file's values are put within their rules, then the profile's grade is compared with the
    // saved one: saved 3 and profile now 4 sets every activity to level 6, sublevel 1, with its
    // counters cleared.
    RepairData();
    InitializeLevelData(m_pData, m_bNoPlayer);
    return true;
}

SAVEGAME_TEMPLATE
bool SAVEGAME::WriteAllData()
{
    // A session without a player never touches disk and always reports success.
    if (m_bNoPlayer)
        return true;
    if (!ValidateData()) {
        hv::AutomationPrintf("SaveGame: the record carries the wrong identifier; not written");
        return false;
    }
    if (m_pBackupFile == nullptr)
        return false;
    if (!m_bMainFileGood) {
        // The main file is missing or was refused: it is no copy worth keeping, and the
        // ".bak" may hold the last good record. Replace the main file alone.
        m_pBackupFile->WriteFile();
        // The flag follows the write's outcome, so after a failed write the next save again
        // replaces the main file alone.
        m_bMainFileGood = m_pBackupFile->WasWritten();
        return m_bMainFileGood;
    }
    // A record matching the cached image of the file is not written again.
    if (!m_pBackupFile->IsCacheDirty())
        return true;
    return m_pBackupFile->Write();
}

SAVEGAME_TEMPLATE
bool SAVEGAME::ValidateData()
{
    // Only the identifier is checked; other fields are left to RepairData.
    return static_cast<uint32_t>(m_pData->Get(Data::kIdent)) == GetSaveGameDataIdent();
}

SAVEGAME_TEMPLATE
void SAVEGAME::ResetData()
{
    // A full initialisation, which zeroes every activity level before the grade is compared.
    InitializeData(m_pData, true, m_bNoPlayer);
    // A profile that reports the reset's own grade marker leaves the levels unset.
    RepairData();
}

SAVEGAME_TEMPLATE
void SAVEGAME::ResetLevelData()
{
    // Rewrites the activities only when the profile's grade differs from the saved one; otherwise
    // nothing changes.
    InitializeLevelData(m_pData, m_bNoPlayer);
}

SAVEGAME_TEMPLATE
uint32_t SAVEGAME::RepairData()
{
    return SaveField::RepairAll(Data::kFields, Data::kFieldCount, m_pData->Bytes());
}

SAVEGAME_TEMPLATE
void SAVEGAME::ResetActivities(Data* record, uint8_t level)
{
    // Every activity gets the same level and restarts at sublevel 1, with its round, answer
    // counters and tutorial flag cleared.
    for (uint32_t i = 0; i < Data::kActivities; ++i) {
        record->Set(Data::kActivityLevel, i, level);
        record->Set(Data::kActivitySublevel, i, 1);
        record->Set(Data::kActivityRound, i, 0);
        record->Set(Data::kActivityCa, i, 0);
        record->Set(Data::kActivityWa, i, 0);
        record->Set(Data::kActivityPlayedTutorial, i, 0);
    }
}

SAVEGAME_TEMPLATE
void SAVEGAME::InitializeData(Data* record, bool full, bool noPlayer) const
{
    if (full) {
        record->Set(Data::kIdent, 0);
        // Zeroed so that, when the grade comparison below skips ResetActivities, a full reset
        // still leaves no old level behind.
        for (uint32_t i = 0; i < Data::kActivities; ++i)
            record->Set(Data::kActivityLevel, i, 0);
    }
    record->Set(Data::kIdent, GetSaveGameDataIdent());
    // 99 lies outside the grades 0 to 8, so StoreProfileGrade reports a change, and the activities
    // are reset, for any profile grade other than 99.
    record->Set(Data::kGrade, 99);
    InitializeLevelData(record, noPlayer);
    // These fields take their table reset values; fields neither listed here nor set below keep
    // their bytes.
    for (SaveField const& field : {Data::kBadge, Data::kSceneCount, Data::kSceneUnlocked, Data::kSceneCompleted,
                                   Data::kRandomExhaustIndex, Data::kUnlockedCount, Data::kLastSeenUnlockedCount,
                                   Data::kPlayTime, Data::kModCount})
        field.Reset(record->Bytes());
    record->Set(Data::kFirstActivation, 1);
    // The seed is drawn on a full reset only, so IsNewGame's partial initialisation leaves it and
    // a new seed cannot upset its comparison.
    if (full)
        record->Set(Data::kRandomExhaustSeed, hv::GameHost::GenerateRandomSeed());
}

SAVEGAME_TEMPLATE
bool SAVEGAME::StoreProfileGrade(Data* record, uint8_t& grade)
{
    // Stores the profile's grade in the record, hands it out through grade, and reports whether it
    // differs from the grade stored before.
    uint8_t const oldGrade = static_cast<uint8_t>(record->Get(Data::kGrade));
    grade = SaveGame_pf::GetPlayerGrade(SaveGame_pf::GetCurrentPlayerID());
    record->Set(Data::kGrade, grade);
    return grade != oldGrade;
}

SAVEGAME_TEMPLATE
void SAVEGAME::InitializeLevelData(Data* record, bool noPlayer) const
{
    uint8_t grade = 0;
    // Progress survives a load under an unchanged grade; only a changed grade resets the
    // activities.
    if (StoreProfileGrade(record, grade))
        ResetActivities(record, FrameworkLevelForGrade(grade, noPlayer));
}

SAVEGAME_TEMPLATE
bool SAVEGAME::IsNewGame() const
{
    // Initialise the live record and put it back: the title's initialisation needs the
    // title's whole record, which only the title can make.
    std::vector<uint8_t> kept(m_pRecord, m_pRecord + m_uRecordSize);
    // The whole image was copied first, so this partial initialisation, including its grade
    // lookup, is undone by the copy back.
    InitializeData(m_pData, false, m_bNoPlayer);
    // The record counts as new when the partial initialisation leaves its first Data::kSize bytes
    // unchanged; the copy back restores all m_uRecordSize bytes either way.
    bool const fresh = std::memcmp(m_pRecord, kept.data(), Data::kSize) == 0;
    std::memcpy(m_pRecord, kept.data(), m_uRecordSize);
    return fresh;
}

// Each accessor passes its int index to the field table as uint32_t, so a negative index becomes a
// very large one; the result is cast to the accessor's width.
SAVEGAME_TEMPLATE
uint8_t SAVEGAME::GetData_ActivityLevel(int activity) const
{
    return static_cast<uint8_t>(m_pData->Get(Data::kActivityLevel, static_cast<uint32_t>(activity)));
}

SAVEGAME_TEMPLATE
uint8_t SAVEGAME::GetData_ActivitySublevel(int activity) const
{
    return static_cast<uint8_t>(m_pData->Get(Data::kActivitySublevel, static_cast<uint32_t>(activity)));
}

SAVEGAME_TEMPLATE
uint16_t SAVEGAME::GetData_ActivityRound(int activity) const
{
    return static_cast<uint16_t>(m_pData->Get(Data::kActivityRound, static_cast<uint32_t>(activity)));
}

SAVEGAME_TEMPLATE
uint16_t SAVEGAME::GetData_ActivityCa(int activity) const
{
    return static_cast<uint16_t>(m_pData->Get(Data::kActivityCa, static_cast<uint32_t>(activity)));
}

SAVEGAME_TEMPLATE
uint16_t SAVEGAME::GetData_ActivityWa(int activity) const
{
    return static_cast<uint16_t>(m_pData->Get(Data::kActivityWa, static_cast<uint32_t>(activity)));
}

SAVEGAME_TEMPLATE
bool SAVEGAME::GetData_ActivityPlayedTutorial(int activity) const
{
    return m_pData->Get(Data::kActivityPlayedTutorial, static_cast<uint32_t>(activity)) != 0;
}

SAVEGAME_TEMPLATE
bool SAVEGAME::GetData_Badge(int badge) const
{
    // Flag fields read as true for any nonzero value.
    return m_pData->Get(Data::kBadge, static_cast<uint32_t>(badge)) != 0;
}

SAVEGAME_TEMPLATE
uint32_t SAVEGAME::GetData_RandomExhaustIndex(int slot) const
{
    return static_cast<uint32_t>(m_pData->Get(Data::kRandomExhaustIndex, static_cast<uint32_t>(slot)));
}

SAVEGAME_TEMPLATE
uint32_t SAVEGAME::GetData_RandomExhaustSeed(int slot) const
{
    return static_cast<uint32_t>(m_pData->Get(Data::kRandomExhaustSeed, static_cast<uint32_t>(slot)));
}

SAVEGAME_TEMPLATE
bool SAVEGAME::GetData_SceneUnlocked(int scene) const
{
    return m_pData->Get(Data::kSceneUnlocked, static_cast<uint32_t>(scene)) != 0;
}

SAVEGAME_TEMPLATE
bool SAVEGAME::GetData_SceneCompleted(int scene) const
{
    return m_pData->Get(Data::kSceneCompleted, static_cast<uint32_t>(scene)) != 0;
}

SAVEGAME_TEMPLATE
uint8_t SAVEGAME::GetData_Grade() const
{
    return static_cast<uint8_t>(m_pData->Get(Data::kGrade));
}

SAVEGAME_TEMPLATE
uint16_t SAVEGAME::GetData_SceneCount(int scene) const
{
    return static_cast<uint16_t>(m_pData->Get(Data::kSceneCount, static_cast<uint32_t>(scene)));
}

SAVEGAME_TEMPLATE
uint8_t SAVEGAME::GetData_UnlockedCount() const
{
    return static_cast<uint8_t>(m_pData->Get(Data::kUnlockedCount));
}

SAVEGAME_TEMPLATE
uint8_t SAVEGAME::GetData_LastSeenUnlockedCount() const
{
    return static_cast<uint8_t>(m_pData->Get(Data::kLastSeenUnlockedCount));
}

SAVEGAME_TEMPLATE
bool SAVEGAME::GetData_FirstActivation() const
{
    return m_pData->Get(Data::kFirstActivation) != 0;
}

SAVEGAME_TEMPLATE
uint32_t SAVEGAME::GetData_PlayTime() const
{
    return static_cast<uint32_t>(m_pData->Get(Data::kPlayTime));
}

SAVEGAME_TEMPLATE
uint32_t SAVEGAME::GetData_ModCount() const
{
    return static_cast<uint32_t>(m_pData->Get(Data::kModCount));
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivityLevel(int activity, uint8_t level)
{
    m_pData->Set(Data::kActivityLevel, static_cast<uint32_t>(activity), level);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivitySublevel(int activity, uint8_t sublevel)
{
    m_pData->Set(Data::kActivitySublevel, static_cast<uint32_t>(activity), sublevel);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivityRound(int activity, uint16_t rounds)
{
    m_pData->Set(Data::kActivityRound, static_cast<uint32_t>(activity), rounds);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivityCa(int activity, uint16_t count)
{
    m_pData->Set(Data::kActivityCa, static_cast<uint32_t>(activity), count);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivityWa(int activity, uint16_t count)
{
    m_pData->Set(Data::kActivityWa, static_cast<uint32_t>(activity), count);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ActivityPlayedTutorial(int activity, bool played)
{
    m_pData->Set(Data::kActivityPlayedTutorial, static_cast<uint32_t>(activity), played ? 1 : 0);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_Badge(int badge, bool earned)
{
    // An earned badge is never cleared: once it is set, any later call changes nothing.
    if (GetData_Badge(badge))
        return;
    m_pData->Set(Data::kBadge, static_cast<uint32_t>(badge), earned ? 1 : 0);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_RandomExhaustIndex(int slot, uint32_t index)
{
    m_pData->Set(Data::kRandomExhaustIndex, static_cast<uint32_t>(slot), index);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_RandomExhaustSeed(int slot, uint32_t seed)
{
    m_pData->Set(Data::kRandomExhaustSeed, static_cast<uint32_t>(slot), seed);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_SceneUnlocked(int scene, bool unlocked)
{
    m_pData->Set(Data::kSceneUnlocked, static_cast<uint32_t>(scene), unlocked ? 1 : 0);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_SceneCompleted(int scene, bool completed)
{
    m_pData->Set(Data::kSceneCompleted, static_cast<uint32_t>(scene), completed ? 1 : 0);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_Grade(uint8_t grade)
{
    m_pData->Set(Data::kGrade, grade);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_SceneCount(int scene, uint16_t count)
{
    m_pData->Set(Data::kSceneCount, static_cast<uint32_t>(scene), count);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_UnlockedCount(uint8_t count)
{
    m_pData->Set(Data::kUnlockedCount, count);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_LastSeenUnlockedCount(uint8_t count)
{
    m_pData->Set(Data::kLastSeenUnlockedCount, count);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_IncUnlockedCount()
{
    // The count wraps in the 8-bit cast: 255 plus one stores 0.
    m_pData->Set(Data::kUnlockedCount, static_cast<uint8_t>(GetData_UnlockedCount() + 1));
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_FirstActivation(bool first)
{
    m_pData->Set(Data::kFirstActivation, first ? 1 : 0);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_PlayTime(uint32_t seconds)
{
    m_pData->Set(Data::kPlayTime, seconds);
}

SAVEGAME_TEMPLATE
void SAVEGAME::SetData_ModCount(uint32_t count)
{
    m_pData->Set(Data::kModCount, count);
}

#undef SAVEGAME
#undef SAVEGAME_TEMPLATE

// The one layout there is.
template class SaveGame<8, 35, 45, 1>;

} // namespace hvfw
