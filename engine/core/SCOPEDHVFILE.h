#ifndef HV_CORE_SCOPEDHVFILE_H
#define HV_CORE_SCOPEDHVFILE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/NoCopy.h"

namespace hv {

// Tells the debug output about a file a reader could not use, in the one shape every
// reader shares: "<reader> <path>: <what>".
void FileDiagnostic(char const* reader, std::string const& path, char const* format, ...)
    __attribute__((format(printf, 3, 4)));

// Closes the file it holds on every way out of a reader.
class SCOPEDHVFILE : public NoCopy {
public:
    explicit SCOPEDHVFILE(FILE* file = nullptr) : m_pFile(file), m_uLength(0) {}
    ~SCOPEDHVFILE() override;

    // Opens path for reading when it is a plain file, and measures it. A pipe would
    // block the game and a folder has no length, so neither is opened. Every failure
    // but a missing file is told through FileDiagnostic under the reader's name; a
    // missing file is told too when reportMissing is set.
    bool OpenForReading(char const* reader, std::string const& path, bool reportMissing = false);

    FILE* Get() const { return m_pFile; }
    // Bytes in the file when OpenForReading opened it.
    uint32_t GetLength() const { return m_uLength; }

private:
    FILE* m_pFile;
    uint32_t m_uLength;
};

} // namespace hv

#endif
