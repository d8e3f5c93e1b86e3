// The device's plain-file reader: opened without waiting, checked, then read.
#include "PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Vesk/CDebugNexo.h"

namespace device {

namespace {

// The descriptor is closed on every way out.
class Descriptor {
public:
    // Takes ownership of fd, which may be -1 from a failed open; only a non-negative one is
    // closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

PlainFileRead Read(const std::string& path, std::string& out, size_t limit)
{
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // errno is read straight after open: ENOENT or ENOTDIR give Missing, and any other failure,
    // such as EACCES, gives Unreadable.
    if (fd.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? PlainFileRead::Missing : PlainFileRead::Unreadable;
    // The check is made on what was opened, so nothing can be swapped in between.
    struct stat st;
    if (fstat(fd.Get(), &st) != 0)
        return PlainFileRead::Unreadable;
    if (!S_ISREG(st.st_mode))
        return PlainFileRead::NotPlain;
    // Checked before any read: with a limit of 262144, a 300000-byte file is TooLarge without a
    // byte taken.
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return PlainFileRead::TooLarge;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // out is emptied on every failure after bytes were appended, so a caller never sees
            // part of a file.
            out.clear();
            return PlainFileRead::Unreadable;
        }
        if (n == 0)
            return PlainFileRead::Read;
        out.append(buffer, static_cast<size_t>(n));
        // The file grew while it was read.
        if (out.size() > limit) {
            out.clear();
            return PlainFileRead::TooLarge;
        }
    }
}

} // namespace

bool WriteWhole(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also ends with false, so the loop cannot spin without progress.
        if (n <= 0)
            return false;
        // A short write advances past what was written, and the rest is tried again.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void ReportDeviceFile(const std::string& path, const std::string& what)
{
    Tarvex::Vesk::CDebugNexo debug;
    debug.DebugOut(1, ("device: " + path + ": " + what + "\n").c_str());
}

PlainFileRead ReadPlainFile(const std::string& path, std::string& out, size_t limit, bool reportMissing)
{
    // Emptied here because Read only appends.
    out.clear();
    const PlainFileRead result = Read(path, out, limit);
    switch (result) {
    case PlainFileRead::Read:
        break;
    case PlainFileRead::Missing:
        // Missing is the only result whose report depends on the caller; Read itself reports
        // nothing.
        if (reportMissing)
            ReportDeviceFile(path, "no such file");
        break;
    case PlainFileRead::NotPlain:
        ReportDeviceFile(path, "not a plain file; not read");
        break;
    case PlainFileRead::TooLarge:
        ReportDeviceFile(path, "larger than " + std::to_string(limit) + " bytes; not read");
        break;
    case PlainFileRead::Unreadable:
        ReportDeviceFile(path, "cannot be read");
        break;
    }
    return result;
}

std::string QuotedLine(const std::string& line)
{
    const size_t kShown = 40;
    std::string out = "\"";
    // At most kShown bytes are quoted: a 45-byte line shows its first 40, then "..." after the
    // closing quote.
    for (size_t i = 0; i < line.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Each byte below 0x20 or from 0x7F up becomes four characters, high nibble first:
            // byte 0xC3 gives \xc3.
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out += '"';
    if (line.size() > kShown)
        out += "...";
    return out;
}

bool ParsePlainU32(const std::string& text, uint32_t& out)
{
    // Ten characters at most, the width of 4294967295, so leading zeros count: "00000000001" is
    // refused; up to ten digits fit in v without overflow.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10u + static_cast<uint64_t>(c - '0');
    }
    // "4294967296" passes the length check and is refused here.
    if (v > 0xFFFFFFFFu)
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

} // namespace device
