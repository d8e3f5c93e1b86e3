#ifndef TESTS_FUZZ_FUZZFILE_H
#define TESTS_FUZZ_FUZZFILE_H

// The loaders read files by path: each input goes to one temporary file per process.
// A broken promise of a parser aborts through Require, which the fuzzer reports.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// A property every input must keep; a failure ends the run as a finding.
#define FUZZ_CHECK(c)     \
    do {                  \
        if (!(c))         \
            std::abort(); \
    } while (0)

namespace fuzz {

inline void Require(bool promise)
{
    if (!promise)
        std::abort();
}

// Where temporary files go: $TMPDIR, or /tmp.
inline std::string TempRoot()
{
    char const* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
}

// Made on first use, removed when the process ends.
class InputFile
{
public:
    InputFile()
    {
        m_sPath = TempRoot() + "/fuzz-input-XXXXXX";
        int fd = mkstemp(&m_sPath[0]);
        if (fd < 0)
            std::abort();
        close(fd);
    }
    ~InputFile() { unlink(m_sPath.c_str()); }
    InputFile(InputFile const&) = delete;
    InputFile& operator=(InputFile const&) = delete;

    std::string const& Path() const { return m_sPath; }

private:
    std::string m_sPath;
};

inline std::string const& InputPath()
{
    static InputFile const file;
    return file.Path();
}

inline std::string const& WriteInput(uint8_t const* data, size_t size)
{
    std::string const& path = InputPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || (size != 0 && std::fwrite(data, 1, size, f) != size))
        std::abort();
    std::fclose(f);
    return path;
}

} // namespace fuzz

#endif
