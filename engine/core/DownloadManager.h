#ifndef HV_CORE_DOWNLOADMANAGER_H
#define HV_CORE_DOWNLOADMANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hv {

// One installed add-on package.
struct DownloadData {
    // Characters 16 to 21 of the package id.
    std::string key;
    // The package's short name: at most 31 bytes, cut on a character boundary.
    char shortName[32] = {};
    // The package folder, whole.
    std::string path;
};

// Finds the current player's add-on packages at start-up and adds each one's "/Files"
// folder to every search list, so their files are found ahead of the title's own.
class DownloadManager {
public:
    static DownloadManager* sm_pInstance;

    // Needs the path registry. Scans once; later installs are seen at the next start.
    static DownloadManager* Create();
    static DownloadManager* Get() { return sm_pInstance; }
    static void Destroy();

    void FindDownloads();
    void RegisterPaths();

    // Exact, case-sensitive match of the whole key.
    bool IsDownloaded(std::string key) const;
    // The package folder recorded under key; "" when there is none.
    char const* GetPath(std::string key) const;
    // The record under key, or null.
    DownloadData const* Find(std::string const& key) const;
    // Distinct keys present.
    uint32_t GetDownloadCount() const;

protected:
    DownloadManager();
    virtual ~DownloadManager();

private:
    DownloadManager(DownloadManager const&) = delete;
    DownloadManager& operator=(DownloadManager const&) = delete;

    void ClearRecords();
    // Empties the records and makes one slot per folder the platform listed.
    void StartRecords(size_t folderCount);
    // Fills the next slot from a package's meta information; a package whose id is too
    // short for a key (or not UTF-8) keeps no slot.
    void AddPackage(std::string const& folder, std::string const& packageId, std::string const& shortName);
    // The platform's test for an existing file or folder.
    static bool PathExists(std::string const& path);

    // Keys in byte order; values point into m_vRecords.
    std::map<std::string, DownloadData*> m_downloads;
    // One slot per listed folder, filled from the front; never resized while filled.
    std::vector<DownloadData> m_vRecords;
    uint32_t m_uRecordCount;
};

} // namespace hv

#endif
