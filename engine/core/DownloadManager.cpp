/*
 * Keeps one instance that, when constructed, records the player's add-on packages and adds each
 * one's Files folder to every search list of the path registry. FindDownloads runs first and
 * RegisterPaths reads what it recorded. Records sit in a vector sized once by StartRecords. A map
 * from each package's key points into that vector, so the vector must not be resized once
 * AddPackage has started taking addresses.
 */
#include "engine/core/DownloadManager.h"

#include "engine/core/PathRegistry.h"
#include "engine/platform/Debug_pf.h"

#include <glibmm/ustring.h>

#include <cstring>

namespace hv {

// Set by the first Create and cleared by Destroy.
DownloadManager* DownloadManager::sm_pInstance = nullptr;

namespace {

// Measured in Unicode characters, because Glib::ustring indexes by character, not by byte.
const Glib::ustring::size_type kKeyStart = 16;
const Glib::ustring::size_type kKeyLength = 6;

// Copies at most capacity - 1 bytes and never leaves half a UTF-8 character behind.
void CopyCut(char* dest, size_t capacity, std::string const& text)
{
    // Reserves one byte for the terminator: a 32-byte field takes at most 31 bytes.
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    if (n < text.size()) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls before a lead byte.
        // With a 2-byte character at bytes 30 and 31, n goes from 31 to 30 and only bytes 0 to 29
        // are kept.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

} // namespace

DownloadManager* DownloadManager::Create()
{
    // Later calls return the same instance.
    if (sm_pInstance == nullptr)
        sm_pInstance = new DownloadManager();
    return sm_pInstance;
}

void DownloadManager::Destroy()
{
    // Deleting null does nothing, so a second Destroy is harmless.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

DownloadManager::DownloadManager()
    : m_uRecordCount(0)
{
    FindDownloads();
    RegisterPaths();
}

DownloadManager::~DownloadManager()
{
    ClearRecords();
}

void DownloadManager::ClearRecords()
{
    m_downloads.clear();
    // The map is emptied with the vector because its values point into it.
    m_vRecords.clear();
    m_uRecordCount = 0;
}

void DownloadManager::StartRecords(size_t folderCount)
{
    ClearRecords();
    // The only resize. Doing it after AddPackage had taken addresses would move the records and
    // leave the map pointing at freed memory.
    m_vRecords.resize(folderCount);
}

void DownloadManager::AddPackage(std::string const& folder, std::string const& packageId,
                                 std::string const& shortName)
{
    Glib::ustring id(packageId);
    // Character positions mean nothing in broken UTF-8.
    if (!id.validate()) {
        AutomationPrintf("DownloadManager: package id of %s is not UTF-8", folder.c_str());
        return;
    }
    // A key needs at least 22 characters: an id of 21 characters is rejected.
    if (id.size() <= kKeyStart + kKeyLength - 1) {
        AutomationPrintf("DownloadManager: package id of %s is too short for a key", folder.c_str());
        return;
    }
    // Packages beyond the listed folder count are dropped without a message.
    if (m_uRecordCount >= m_vRecords.size())
        return;

    DownloadData& record = m_vRecords[m_uRecordCount];
    // The substring is cut in characters, and raw() gives it back as UTF-8 bytes.
    record.key = id.substr(kKeyStart, kKeyLength).raw();
    CopyCut(record.shortName, sizeof(record.shortName), shortName);
    record.path = folder;
    // A later package with the same key takes its place.
    m_downloads[record.key] = &record;
    ++m_uRecordCount;
}

void DownloadManager::RegisterPaths()
{
    PathRegistry* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        // The message is printed only when there were packages to add.
        if (!m_downloads.empty())
            AutomationPrintf("DownloadManager: no path registry; add-on files are not searched");
        return;
    }
    // The map iterates in key byte order, so folders are appended in that order, not in the order
    // they were listed.
    for (auto const& entry : m_downloads) {
        std::string files = entry.second->path + "/Files";
        // A package with no Files folder adds nothing.
        if (!PathExists(files))
            continue;
        registry->m_vWorldPaths.push_back(files);
        registry->m_vModelPaths.push_back(files);
        registry->m_vAnimDataPaths.push_back(files);
        registry->m_vAudioPaths.push_back(files);
        registry->m_vTexturePaths.push_back(files);
        registry->m_vScriptPaths.push_back(files);
        registry->m_vFontPaths.push_back(files);
        registry->m_vLevelPaths.push_back(files);
        registry->m_vPlayerDataPaths.push_back(files);
    }
}

bool DownloadManager::IsDownloaded(std::string key) const
{
    return m_downloads.find(key) != m_downloads.end();
}

char const* DownloadManager::GetPath(std::string key) const
{
    auto it = m_downloads.find(key);
    // The pointer stays valid only until the records are cleared or the manager is destroyed.
    return it == m_downloads.end() ? "" : it->second->path.c_str();
}

DownloadData const* DownloadManager::Find(std::string const& key) const
{
    auto it = m_downloads.find(key);
    return it == m_downloads.end() ? nullptr : it->second;
}

uint32_t DownloadManager::GetDownloadCount() const
{
    // Can be fewer than m_uRecordCount when keys repeat.
    return static_cast<uint32_t>(m_downloads.size());
}

} // namespace hv
