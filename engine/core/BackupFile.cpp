#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDHVFILE.h"

#include <cstring>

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
      m_bUsable(true),
      m_bBackupRefusalTold(false)
{
    if (!IsUsablePath(path)) {
        FileDiagnostic("BackupFile", path, "no folder; nothing will be read or written");
        m_bUsable = false;
    } else if (buffer == nullptr && size != 0) {
        FileDiagnostic("BackupFile", path, "no block to keep");
        m_bUsable = false;
    }
}

BackupFile::~BackupFile()
{
}

void BackupFile::InvalidateCache()
{
    memset(m_pCache.get(), 0, m_uSize);
    m_bCacheValid = false;
}

bool BackupFile::IsCacheDirty() const
{
    if (!m_bCacheValid)
        return true;
    return m_uSize != 0 && memcmp(m_pBuffer, m_pCache.get(), m_uSize) != 0;
}

void BackupFile::CacheData()
{
    if (!m_bUsable)
        return;
    if (m_uSize != 0)
        memcpy(m_pCache.get(), m_pBuffer, m_uSize);
    m_bCacheValid = true;
}

bool BackupFile::ReadIntact(std::string const& path)
{
    // A missing file or one of another length is simply not a saved block.
    SCOPEDHVFILE file;
    if (!file.OpenForReading("BackupFile", path) || file.GetLength() != m_uSize)
        return false;
    return m_uSize == 0 || FileSystem::FileRead(m_pCache.get(), 1, m_uSize, file.Get()) == m_uSize;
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
            memcpy(m_pBuffer, m_pCache.get(), m_uSize);
        // Refresh the copy from the intact main file.
        WriteBackupFile();
        return true;
    }

    if (ReadIntact(GetBackupPath())) {
        m_bReadBackup = true;
        if (m_uSize != 0)
            memcpy(m_pBuffer, m_pCache.get(), m_uSize);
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
    // Something other than a plain file in the copy's place is not ours to replace. The
    // save goes on without a copy; that is said once, not at every save.
    if (FileSystem::FileExists(backup.c_str()) && !FileSystem::IsRegularFile(backup.c_str())) {
        if (!m_bBackupRefusalTold)
            FileDiagnostic("BackupFile", backup, "not a plain file; the save is kept with no copy");
        m_bBackupRefusalTold = true;
        return;
    }
    m_bBackupWritten = ReplaceAtomically(backup, m_pCache.get());
    if (m_bBackupWritten)
        m_bBackupRefusalTold = false;
}

void BackupFile::WriteFile()
{
    m_bWritten = false;
    if (!m_bUsable)
        return;
    if (!ReplaceAtomically(m_sPath, m_pBuffer))
        return;
    m_bWritten = true;
    // The main file now holds the buffer: that is what the next Write compares against.
    if (m_uSize != 0)
        memcpy(m_pCache.get(), m_pBuffer, m_uSize);
    m_bCacheValid = true;
}

bool BackupFile::ReplaceAtomically(std::string const& path, void const* data)
{
    BackupFileHandle handle = AtomicOpen(path, "wb");
    if (handle.stream == nullptr) {
        FileDiagnostic("BackupFile", path, "cannot be opened for writing");
        return false;
    }
    if (!DoWrite(handle.stream, data, m_uSize)) {
        // Never let a partial block replace the file.
        AtomicAbandon(handle.stream);
        FileDiagnostic("BackupFile", path, "short write; former contents kept");
        return false;
    }
    if (!AtomicClose(handle.stream)) {
        FileDiagnostic("BackupFile", path, "cannot be committed; former contents kept");
        return false;
    }
    return true;
}

} // namespace hv
