#include "engine/core/Loader.h"

#include "engine/core/FileSystem.h"
#include "engine/platform/Debug_pf.h"

#include <new>

namespace hv {

namespace {

// Length of an open stream, left at its start; -1 when it cannot be measured.
int32_t MeasureStream(FILE* file)
{
    if (FileSystem::FileSeek(file, 0, 2) != 0)
        return -1;
    int32_t length = FileSystem::FileTell(file);
    FileSystem::FileRewind(file);
    return length;
}

} // namespace

void* Loader::LoadFile(std::string const& path, uint32_t* size)
{
    // A folder or a device node opens fine but has no length worth trusting.
    if (!FileSystem::IsRegularFile(path.c_str())) {
        if (FileSystem::FileExists(path.c_str()))
            AutomationPrintf("LoadFile: not a plain file: %s", path.c_str());
        return nullptr;
    }
    FILE* file = FileSystem::FileOpen(path, "rb");
    if (file == nullptr)
        return nullptr;

    int32_t length = MeasureStream(file);
    if (length < 0) {
        AutomationPrintf("LoadFile: cannot measure %s", path.c_str());
        FileSystem::FileClose(file);
        return nullptr;
    }

    uint32_t bytes = static_cast<uint32_t>(length);
    // new[] of zero gives a valid block: an empty file still loads.
    uint8_t* buffer = new (std::nothrow) uint8_t[bytes];
    if (buffer == nullptr) {
        AutomationPrintf("LoadFile: no memory for %u bytes of %s", bytes, path.c_str());
        FileSystem::FileClose(file);
        return nullptr;
    }

    uint32_t got = bytes == 0 ? 0 : FileSystem::FileRead(buffer, 1, bytes, file);
    FileSystem::FileClose(file);
    if (got != bytes) {
        // Half a file parsed in place is worse than none: the caller sees a failed load.
        fputs("Reading error\n", stderr);
        AutomationPrintf("LoadFile: read %u of %u bytes of %s", got, bytes, path.c_str());
        delete[] buffer;
        return nullptr;
    }

    if (size != nullptr)
        *size = bytes;
    return buffer;
}

void Loader::UnloadFile(void* buffer)
{
    delete[] static_cast<uint8_t*>(buffer);
}

uint32_t Loader::GetFileSize(std::string const& path)
{
    // Opening a pipe for reading waits for a writer; a folder has no length.
    if (!FileSystem::IsRegularFile(path.c_str()))
        return 0;
    FILE* file = FileSystem::FileOpen(path, "rb");
    if (file == nullptr)
        return 0;
    int32_t length = MeasureStream(file);
    FileSystem::FileClose(file);
    return length < 0 ? 0 : static_cast<uint32_t>(length);
}

} // namespace hv
