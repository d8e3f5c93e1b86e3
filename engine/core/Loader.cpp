#include "engine/core/Loader.h"

#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDHVFILE.h"

#include <new>

namespace hv {

void* Loader::LoadFile(std::string const& path, uint32_t* size)
{
    SCOPEDHVFILE file;
    if (!file.OpenForReading("LoadFile", path))
        return nullptr;

    uint32_t bytes = file.GetLength();
    // new[] of zero gives a valid block: an empty file still loads.
    uint8_t* buffer = new (std::nothrow) uint8_t[bytes];
    if (buffer == nullptr) {
        FileDiagnostic("LoadFile", path, "no memory for %u bytes", bytes);
        return nullptr;
    }

    uint32_t got = bytes == 0 ? 0 : FileSystem::FileRead(buffer, 1, bytes, file.Get());
    if (got != bytes) {
        // Half a file parsed in place is worse than none: the caller sees a failed load.
        fputs("Reading error\n", stderr);
        FileDiagnostic("LoadFile", path, "read %u of %u bytes", got, bytes);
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
    SCOPEDHVFILE file;
    return file.OpenForReading("GetFileSize", path) ? file.GetLength() : 0;
}

} // namespace hv
