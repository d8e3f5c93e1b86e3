#ifndef HVFW_CURRICULUM_SAVEGAME_H
#define HVFW_CURRICULUM_SAVEGAME_H

#include <cstdint>
#include <string>
#include <vector>

#include "framework/curriculum/SaveGameData.h"

namespace hv {
class BackupFile;
}

namespace hvfw {

// A title's save game: one fixed-size record per player, kept in memory and mirrored
// in one file through a backup file, with typed access to the framework's fields. The
// title derives from it, holds the whole record (this framework part first), makes the
// backup file and gives the record's identifier.
//
// Loading takes the main file when it is whole and carries the identifier, else the
// ".bak" copy, else starts a new game; nothing is taken from a file that fails either
// test. Values that break a field's rule are put right with a diagnostic. A main file
// that was not taken is never copied over the ".bak": the next write replaces it alone.
template <int kActivities, int kBadges, int kScenes, int kRandomSlots>
class SaveGame {
public:
    typedef SaveGameData<kActivities, kBadges, kScenes, kRandomSlots> Data;

    SaveGame();
    virtual ~SaveGame();
    SaveGame(SaveGame const&) = delete;
    SaveGame& operator=(SaveGame const&) = delete;

    // Fills the record from the file, or with a new game when that is impossible (false).
    // Without a player: a new game and true, no file touched.
    virtual bool ReadAllData();
    // Writes the record when there is a player and the record is valid. True when the
    // file holds the record (also when nothing had changed).
    virtual bool WriteAllData();
    // The record's identifier is the title's.
    virtual bool ValidateData();
    virtual void ResetData();
    virtual void ResetLevelData();

    virtual uint8_t GetData_ActivityLevel(int activity) const;
    virtual uint8_t GetData_ActivitySublevel(int activity) const;
    virtual uint16_t GetData_ActivityRound(int activity) const;
    virtual uint16_t GetData_ActivityCa(int activity) const;
    virtual uint16_t GetData_ActivityWa(int activity) const;
    virtual bool GetData_ActivityPlayedTutorial(int activity) const;
    virtual bool GetData_Badge(int badge) const;
    virtual uint32_t GetData_RandomExhaustIndex(int slot) const;
    virtual uint32_t GetData_RandomExhaustSeed(int slot) const;
    virtual bool GetData_SceneUnlocked(int scene) const;
    virtual bool GetData_SceneCompleted(int scene) const;
    virtual uint8_t GetData_Grade() const;
    virtual uint16_t GetData_SceneCount(int scene) const;
    virtual uint8_t GetData_UnlockedCount() const;
    virtual uint8_t GetData_LastSeenUnlockedCount() const;
    virtual bool GetData_FirstActivation() const;
    virtual uint32_t GetData_PlayTime() const;
    virtual uint32_t GetData_ModCount() const;

    virtual void SetData_ActivityLevel(int activity, uint8_t level);
    virtual void SetData_ActivitySublevel(int activity, uint8_t sublevel);
    virtual void SetData_ActivityRound(int activity, uint16_t rounds);
    virtual void SetData_ActivityCa(int activity, uint16_t count);
    virtual void SetData_ActivityWa(int activity, uint16_t count);
    virtual void SetData_ActivityPlayedTutorial(int activity, bool played);
    // An earned badge stays earned.
    virtual void SetData_Badge(int badge, bool earned);
    virtual void SetData_RandomExhaustIndex(int slot, uint32_t index);
    virtual void SetData_RandomExhaustSeed(int slot, uint32_t seed);
    virtual void SetData_SceneUnlocked(int scene, bool unlocked);
    virtual void SetData_SceneCompleted(int scene, bool completed);
    virtual void SetData_Grade(uint8_t grade);
    virtual void SetData_SceneCount(int scene, uint16_t count);
    virtual void SetData_UnlockedCount(uint8_t count);
    virtual void SetData_LastSeenUnlockedCount(uint8_t count);
    // Wraps from 255 to 0.
    virtual void SetData_IncUnlockedCount();
    virtual void SetData_FirstActivation(bool first);
    virtual void SetData_PlayTime(uint32_t seconds);
    virtual void SetData_ModCount(uint32_t count);

    // The framework part equals that of a freshly initialised record.
    virtual bool IsNewGame() const;

    virtual uint32_t GetSaveGameDataIdent() const = 0;
    // Back to the initial values; full also clears what a partial reset keeps.
    virtual void InitializeData(Data* record, bool full, bool noPlayer) const;
    // Stores the profile's grade and, when it changed, resets every activity to the
    // level of that grade.
    virtual void InitializeLevelData(Data* record, bool noPlayer) const;

    bool IsNoPlayer() const { return m_bNoPlayer; }
    // Where the record was last loaded from.
    enum Source { kNewGame, kMainFile, kBackupFile };
    Source GetSource() const { return m_eSource; }

protected:
    // Puts every field of a loaded record within its rule; returns the values changed.
    // The title adds its own part.
    virtual uint32_t RepairData();
    // Every activity to level, sublevel 1, no rounds, answers or tutorial.
    static void ResetActivities(Data* record, uint8_t level);
    // Stores the profile's grade in the record; true when it differs from the one stored.
    static bool StoreProfileGrade(Data* record, uint8_t& grade);

    // The whole record, this part first; set by the title before anything else runs.
    Data* m_pData;
    uint8_t* m_pRecord;
    uint32_t m_uRecordSize;
    // Null without a player or without a data folder.
    hv::BackupFile* m_pBackupFile;
    bool m_bNoPlayer;

private:
    // True with the record in scratch when path is a whole record with the identifier.
    bool LoadChecked(std::string const& path, std::vector<uint8_t>& scratch) const;

    Source m_eSource;
    // The main file is known to hold a record worth keeping as the ".bak" copy.
    bool m_bMainFileGood;
};

} // namespace hvfw

#endif
