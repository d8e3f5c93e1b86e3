#ifndef HVFW_EXTRAS_CYODATA_H
#define HVFW_EXTRAS_CYODATA_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RandomExhaustiveList.h"
#include "framework/extras/CYOStoreData.h"
#include "framework/platform/CYOData_pf.h"

namespace hv {
class BackupFile;
}

namespace hvfw {

// The child's progress on the current parent-made word list: a record per word with
// its correct answers and status, kept in the player's "CYOData.bin" (128 bytes a word,
// no header) through a backup file, and the order in which a cycle asks the words.
// Changes stay in memory until CommitCYOData, which the destructor calls for data
// that came from or went to the file.
class CYOData : public CYOData_pf {
public:
    static constexpr char kFileName[] = "CYOData.bin";

    CYOData();
    ~CYOData() override;

    // count zeroed records and the completion parameter, then the file; true when read.
    // With no player nothing is read and the answer is false.
    bool InitCYOData(uint32_t count, uint32_t completion);
    // The records become copies of the words and are written; true when written. With no
    // player they are kept in memory only, and the answer is true.
    bool ResetCYOData(std::vector<CYOStoreData>& words, uint32_t completion);
    // True when every record's index and status are those of the same word of the list.
    bool ValidateStoreData(std::vector<CYOStoreData>& words);
    // The records to the file; true without writing when there is no player.
    bool CommitCYOData();
    // 0 for an index past the records.
    uint32_t GetWordCACount(uint32_t index);
    // One correct answer, up to the completion parameter, which masters the word.
    void IncrementWordCA(uint32_t index);
    // The next cycle: every word below the completion parameter, topped up at random to
    // five where the draws allow, no word twice; shuffled unless shuffling is off.
    void CreateRandomList(hv::RandomExhaustiveList<CYOStoreData>& order);

    void InitDataArray(uint32_t count);
    void OpenBackupFile(CYOStoreData* records, uint32_t count);
    void CloseBackupFile();
    // A hook for looking at the records; does nothing.
    void DumpDataArray();

    // The answer file's path for the current player's data folder ("" without one).
    static std::string FilePath();

    uint32_t GetCount() const { return m_uCount; }
    uint32_t GetCompletionParam() const { return m_uCompletion; }
    CYOStoreData const* GetRecords() const { return m_pRecords.get(); }
    bool HasNoPlayer() const { return m_bNoPlayer; }
    bool IsLoaded() const { return m_bLoaded; }
    hv::BackupFile* GetBackupFile() const { return m_pBackupFile.get(); }

private:
    CYOData(CYOData const&) = delete;
    CYOData& operator=(CYOData const&) = delete;

    std::unique_ptr<hv::BackupFile> m_pBackupFile;
    std::unique_ptr<CYOStoreData[]> m_pRecords;
    uint32_t m_uCount;
    uint32_t m_uCompletion;
    bool m_bNoPlayer;
    bool m_bLoaded;
};

} // namespace hvfw

#endif
