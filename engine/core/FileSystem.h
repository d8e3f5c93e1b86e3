#ifndef HV_CORE_FILESYSTEM_H
#define HV_CORE_FILESYSTEM_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace hv {

// The engine's only door to the C library's files: every loader reads through
// these, so a port changes one file (FileSystem_pf.cpp).
class FileSystem {
public:
    static FILE* FileOpen(std::string const& path, char const* mode);
    static int FileClose(FILE* file);
    static uint32_t FileRead(void* buffer, uint32_t size, uint32_t count, FILE* file);
    static uint32_t FileWrite(void const* buffer, uint32_t size, uint32_t count, FILE* file);
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    static int FileSeek(FILE* file, int32_t offset, int origin);
    // Position in bytes; -1 on error or past what a device word holds.
    static int32_t FileTell(FILE* file);
    static void FileRewind(FILE* file);
    static int FileError(FILE* file);
    // Any file system entry counts, folders included.
    static bool FileExists(char const* path);
    // Only plain files: what a loader may read whole.
    static bool IsRegularFile(char const* path);
    // Seconds since the epoch; false when the entry cannot be examined.
    static bool FileModificationTime(char const* path, int64_t& seconds);

    // Modification time of the title's module as "Mon D YYYY HH:MM:SS".
    static void GetBuildTimestamp(char* buffer, int size);
    static void DebugPrintOpenFiles();
};

} // namespace hv

#endif
