#pragma once
// Reading the device's own small text files (package meta information, player
// profiles, milestones). A pipe, a device node or a folder where such a file should
// be is never read: a read from a pipe waits for a writer that may never come.
#include <cstddef>
#include <cstdint>
#include <string>

namespace device {

enum class PlainFileRead {
    Read,      // out holds the whole file
    Missing,   // nothing by that name
    NotPlain,  // a pipe, a device node, a folder...
    TooLarge,  // over the reader's limit
    Unreadable // it exists but cannot be opened or read
};

// Reads the file whole into out (emptied first). Anything but Read, and Missing where
// reportMissing is set, is reported once on the debug output, naming the file.
PlainFileRead ReadPlainFile(const std::string& path, std::string& out, size_t limit, bool reportMissing = false);

// Writes the bytes to the descriptor whole, through short writes and interruptions;
// false (errno set) on the first failed write.
bool WriteWhole(int fd, const char* data, size_t size);

// One line on the debug output about a device file: "device: <path>: <what>".
void ReportDeviceFile(const std::string& path, const std::string& what);

// A line of such a file as a report shows it: in double quotes, with a quote or a
// backslash escaped, any byte outside printable ASCII as \xNN, and the text cut after
// its first 40 bytes (marked by "..." after the closing quote).
std::string QuotedLine(const std::string& line);

// A field of such a file as an unsigned 32-bit number: decimal digits only, no sign, no
// blank, nothing beyond 4294967295. False leaves out untouched.
bool ParsePlainU32(const std::string& text, uint32_t& out);

} // namespace device
