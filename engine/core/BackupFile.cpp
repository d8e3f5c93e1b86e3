#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"
#include "engine/platform/Debug_pf.h"

#include <cstring>
#include <new>

namespace hv {

namespace {

// A save path needs a folder: an empty path, or a bare name at the root, means the
// folder was never known (no player) and nothing may be written there.
bool IsUsablePath(std::string const& path)
{
    if (path.empty())
        return false;
    return path.find('/', 1) != std::string::npos || path[0] != '/';
}

} // namespace

BackupFile::BackupFile(std::string const& path, uint32_t size, void* buffer)
    : m_pBuffer(buffer),
      m_pCache(new uint8_t[size]()),
      m_uSize(size),
      m_sPath(path),
      m_bWritten(false),
      m_bBackupWritten(false),
      m_bReadMain(false),
      m_bReadBackup(false),
      m_bCacheValid(false),
      m_bUsable(true)
{
    if (!IsUsablePath(path)) {
        AutomationPrintf("BackupFile: no folder for \"%s\"; nothing will be read or written",
                         path.c_str());
        m_bUsable = false;
    } else if (buffer == nullptr && size != 0) {
        AutomationPrintf("BackupFile: no block for %s", path.c_str());
        m_bUsable = false;
    }
}

BackupFile::~BackupFile()
{
    delete[] m_pCache;
}

void BackupFile::InvalidateCache()
{
    memset(m_pCache, 0, m_uSize);
    m_bCacheValid = false;
}

bool BackupFile::IsCacheDirty() const
{
    if (!m_bCacheValid)
        return true;
    return m_uSize != 0 && memcmp(m_pBuffer, m_pCache, m_uSize) != 0;
}

void BackupFile::CacheData()
{
    if (!m_bUsable)
        return;
    if (m_uSize != 0)
        memcpy(m_pCache, m_pBuffer, m_uSize);
    m_bCacheValid = true;
}

bool BackupFile::ReadIntact(std::string const& path)
{
    // Only a plain file can hold the block; opening a pipe would block the game.
    if (!FileSystem::IsRegularFile(path.c_str()))
        return false;
    BackupFileHandle handle = OpenFileForReadWrite(path, "rb");
    if (handle.stream == nullptr)
        return false;
    bool intact = false;
    if (FileSystem::FileSeek(handle.stream, 0, 2) == 0) {
        int32_t length = FileSystem::FileTell(handle.stream);
        FileSystem::FileRewind(handle.stream);
        if (length >= 0 && static_cast<uint32_t>(length) == m_uSize) {
            uint32_t got = m_uSize == 0 ? 0 : FileSystem::FileRead(m_pCache, 1, m_uSize, handle.stream);
            intact = got == m_uSize;
        }
    }
    FileSystem::FileClose(handle.stream);
    return intact;
}

bool BackupFile::Read()
{
    m_bReadBackup = false;
    m_bReadMain = false;
    if (!m_bUsable)
        return false;

    if (ReadIntact(m_sPath)) {
        m_bReadMain = true;
        m_bCacheValid = true;
        if (m_uSize != 0)
            memcpy(m_pBuffer, m_pCache, m_uSize);
        // Refresh the copy from the intact main file.
        WriteBackupFile();
        return true;
    }

    if (ReadIntact(GetBackupPath())) {
        m_bReadBackup = true;
        if (m_uSize != 0)
            memcpy(m_pBuffer, m_pCache, m_uSize);
        // Rebuild the main file from the copy. Until that succeeds the cache does not
        // describe the main file, so the next Write must write.
        WriteFile();
        if (!m_bWritten)
            InvalidateCache();
        return true;
    }

    InvalidateCache();
    return false;
}

bool BackupFile::Write()
{
    if (!m_bUsable)
        return false;
    if (!IsCacheDirty())
        return m_bWritten;

    m_bWritten = false;
    m_bBackupWritten = false;
    m_bReadMain = false;

    // Keep the version being replaced: only an intact main file is worth copying.
    if (ReadIntact(m_sPath)) {
        m_bReadMain = true;
        m_bCacheValid = true;
        WriteBackupFile();
    } else {
        InvalidateCache();
    }

    WriteFile();
    return m_bWritten;
}

void BackupFile::WriteBackupFile()
{
    m_bBackupWritten = false;
    if (!m_bUsable)
        return;
    std::string const backup = GetBackupPath();
    // Writing in place into a pipe or a device would block or go nowhere.
    if (FileSystem::FileExists(backup.c_str()) && !FileSystem::IsRegularFile(backup.c_str()))
        return;
    BackupFileHandle handle = OpenFileForReadWrite(backup, "wb");
    if (handle.stream == nullptr)
        return;
    bool complete = DoWrite(handle.stream, m_pCache, m_uSize);
    // A close that fails has lost buffered bytes.
    bool closed = FileSystem::FileClose(handle.stream) == 0;
    m_bBackupWritten = complete && closed;
}

void BackupFile::WriteFile()
{
    m_bWritten = false;
    if (!m_bUsable)
        return;
    BackupFileHandle handle = AtomicOpen(m_sPath, "wb");
    if (handle.stream == nullptr) {
        AutomationPrintf("BackupFile: cannot open %s for writing", m_sPath.c_str());
        return;
    }
    if (!DoWrite(handle.stream, m_pBuffer, m_uSize)) {
        // Never let a partial block replace the main file.
        AtomicAbandon(handle.stream);
        AutomationPrintf("BackupFile: short write of %s; main file kept", m_sPath.c_str());
        return;
    }
    if (!AtomicClose(handle.stream)) {
        AutomationPrintf("BackupFile: cannot commit %s; main file kept", m_sPath.c_str());
        return;
    }
    m_bWritten = true;
    // The main file now holds the buffer: that is what the next Write compares against.
    if (m_uSize != 0)
        memcpy(m_pCache, m_pBuffer, m_uSize);
    m_bCacheValid = true;
}

} // namespace hv
