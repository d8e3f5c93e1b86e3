/*
 * Backs FileSystem's file calls with the C standard library and POSIX stat. The open, read, write,
 * seek and close members pass straight to stdio on the caller's FILE handle. The existence, type
 * and modification-time queries each call stat, and a null path counts as absent.
 */
#include "engine/core/FileSystem.h"

#include <climits>
#include <sys/stat.h>

namespace hv {

FILE* FileSystem::FileOpen(std::string const& path, char const* mode)
{
    return fopen(path.c_str(), mode);
}

int FileSystem::FileClose(FILE* file)
{
    return fclose(file);
}

uint32_t FileSystem::FileRead(void* buffer, uint32_t size, uint32_t count, FILE* file)
{
    return static_cast<uint32_t>(fread(buffer, size, count, file));
}

uint32_t FileSystem::FileWrite(void const* buffer, uint32_t size, uint32_t count, FILE* file)
{
    return static_cast<uint32_t>(fwrite(buffer, size, count, file));
}

int FileSystem::FileSeek(FILE* file, int32_t offset, int origin)
{
    // Engine origins are 0 start, 1 current, 2 end; any other value falls back to SEEK_SET.
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return fseek(file, offset, whence);
}

int32_t FileSystem::FileTell(FILE* file)
{
    long pos = ftell(file);
    // An ftell failure and a position past INT32_MAX both give -1.
    if (pos < 0 || pos > INT32_MAX)
        return -1;
    return static_cast<int32_t>(pos);
}

void FileSystem::FileRewind(FILE* file)
{
    rewind(file);
}

int FileSystem::FileError(FILE* file)
{
    return ferror(file);
}

bool FileSystem::FileExists(char const* path)
{
    struct stat st;
    return path != nullptr && stat(path, &st) == 0;
}

bool FileSystem::IsRegularFile(char const* path)
{
    struct stat st;
    return path != nullptr && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::FileModificationTime(char const* path, int64_t& seconds)
{
    struct stat st;
    if (path == nullptr || stat(path, &st) != 0)
        return false;
    seconds = static_cast<int64_t>(st.st_mtime);
    return true;
}

void FileSystem::DebugPrintOpenFiles()
{
}

} // namespace hv
