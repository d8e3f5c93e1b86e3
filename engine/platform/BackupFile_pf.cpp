/*
 * Wraps the device calls behind the backup file. Stream opens, closes and abandons go through the
 * atomic file functions, with writes going through FileSystem. A separate descriptor path opens,
 * syncs and closes a file with POSIX calls, and each open fills only its own field of the handle.
 */
#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"

#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace hv {

BackupFileHandle BackupFile::AtomicOpen(std::string path, std::string mode)
{
    BackupFileHandle handle;
    handle.stream = fopenAtomic(path.c_str(), mode.c_str());
    return handle;
}

bool BackupFile::AtomicClose(FILE* stream)
{
    // True only when the atomic close returns 0.
    return fcloseAtomic(stream) == 0;
}

void BackupFile::AtomicAbandon(FILE* stream)
{
    fabandonAtomic(stream);
}

bool BackupFile::DoWrite(FILE* stream, void const* data, uint32_t count)
{
    // A zero-byte write succeeds without calling the file system.
    if (count == 0)
        return true;
    // Succeeds only if every byte was written; a partial write counts as failure.
    return FileSystem::FileWrite(data, 1, count, stream) == count;
}

BackupFileHandle BackupFile::OpenFileAtomicWrite(std::string path)
{
    BackupFileHandle handle;
    // O_TRUNC empties any existing file; on failure open returns -1, which the handle also holds
    // by default.
    handle.descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0777);
    return handle;
}

int BackupFile::FlushContentsToDisk(int descriptor)
{
    return fsync(descriptor);
}

int BackupFile::CloseFile(int descriptor)
{
    return close(descriptor);
}

} // namespace hv
