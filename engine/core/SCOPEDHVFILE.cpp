/*
 * Formats reader diagnostics and opens files for the scoped holder. OpenForReading closes any file
 * already held and refuses a path that is not a regular file. It then opens the file in binary
 * mode, measures it by seeking to the end, and rewinds. The holder takes the handle and length
 * only after every step succeeds, and the destructor closes whatever is still held.
 */
#include "engine/core/SCOPEDHVFILE.h"

#include <cstdarg>

#include "engine/core/FileSystem.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

void FileDiagnostic(char const* reader, std::string const& path, char const* format, ...)
{
    // Longer messages are cut to 191 characters; vsnprintf always terminates the buffer.
    char what[192];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    AutomationPrintf("%s %s: %s", reader, path.c_str(), what);
}

SCOPEDHVFILE::~SCOPEDHVFILE()
{
    if (m_pFile != nullptr)
        FileSystem::FileClose(m_pFile);
}

bool SCOPEDHVFILE::OpenForReading(char const* reader, std::string const& path, bool reportMissing)
{
    // Closed first, so reopening never leaks the earlier handle and a failed open leaves the
    // holder empty.
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
        m_pFile = nullptr;
    }
    m_uLength = 0;

    if (!FileSystem::IsRegularFile(path.c_str())) {
        if (FileSystem::FileExists(path.c_str()))
            FileDiagnostic(reader, path, "not a plain file");
        else if (reportMissing)
            FileDiagnostic(reader, path, "no such file");
        return false;
    }
    FILE* file = FileSystem::FileOpen(path, "rb");
    if (file == nullptr) {
        FileDiagnostic(reader, path, "cannot be opened");
        return false;
    }
    int32_t length = -1;
    if (FileSystem::FileSeek(file, 0, 2) == 0)
        length = FileSystem::FileTell(file);
    if (length < 0) {
        FileDiagnostic(reader, path, "cannot be measured");
        FileSystem::FileClose(file);
        return false;
    }
    FileSystem::FileRewind(file);
    m_pFile = file;
    m_uLength = static_cast<uint32_t>(length);
    return true;
}

} // namespace hv
