#ifndef HV_CORE_BACKUPFILE_H
#define HV_CORE_BACKUPFILE_H

#include "engine/core/NoCopy.h"
#include "engine/platform/BackupFile_pf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hv {

// Keeps a caller's fixed-size block on disk: the main file is replaced atomically and
// the previous version is kept beside it as path + ".bak", replaced atomically too. Reads take the main file
// when it is intact (exactly the block's size) and fall back to the copy, repairing
// the other file. The file is the raw block: checking its contents is the caller's job.
class BackupFile : public NoCopy {
public:
    // The buffer is the caller's and must outlive this object. Opens no file.
    BackupFile(std::string const& path, uint32_t size, void* buffer);
    ~BackupFile() override;

    // Loads the block into the buffer; true when the main file or the copy was intact.
    // The buffer is left as it was when neither is.
    bool Read();
    // Saves the buffer when it differs from what is known to be on disk; returns
    // whether the last write of the main file succeeded.
    bool Write();
    // True when the buffer may differ from the main file's known contents.
    bool IsCacheDirty() const;
    // Counts the buffer's current contents as saved.
    void CacheData();

    // Replaces the ".bak" file with the cache through the atomic writer.
    void WriteBackupFile();
    // Replaces the main file with the buffer through the atomic writer.
    void WriteFile();

    std::string const& GetPath() const { return m_sPath; }
    std::string GetBackupPath() const { return m_sPath + ".bak"; }
    uint32_t GetSize() const { return m_uSize; }
    bool WasWritten() const { return m_bWritten; }
    bool WasBackupWritten() const { return m_bBackupWritten; }
    bool WasReadMain() const { return m_bReadMain; }
    bool WasReadBackup() const { return m_bReadBackup; }
    bool IsCacheValid() const { return m_bCacheValid; }

protected:
    // Device part (BackupFile_pf.cpp).
    BackupFileHandle AtomicOpen(std::string path, std::string mode);
    // True when the written contents became the file's contents.
    bool AtomicClose(FILE* stream);
    // Drops an atomic write without touching the target.
    void AtomicAbandon(FILE* stream);
    bool DoWrite(FILE* stream, void const* data, uint32_t count);
    BackupFileHandle OpenFileAtomicWrite(std::string path);
    int FlushContentsToDisk(int descriptor);
    int CloseFile(int descriptor);

private:
    // Reads path into the cache when it is exactly m_uSize bytes and reads whole.
    bool ReadIntact(std::string const& path);
    // Replaces path with size bytes of data, or leaves it as it was; true when replaced.
    bool ReplaceAtomically(std::string const& path, void const* data);
    void InvalidateCache();

    void* m_pBuffer;
    std::unique_ptr<uint8_t[]> m_pCache;
    uint32_t m_uSize;
    std::string m_sPath;
    bool m_bWritten;
    bool m_bBackupWritten;
    bool m_bReadMain;
    bool m_bReadBackup;
    // False until the cache is known to match the main file (fresh object, failed read).
    bool m_bCacheValid;
    // False for a path or buffer that must never be touched (no player, no block).
    bool m_bUsable;
    // Something not a plain file holds the copy's place and that has been said.
    bool m_bBackupRefusalTold;
};

} // namespace hv

#endif
