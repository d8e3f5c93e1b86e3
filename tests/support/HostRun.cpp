/*
 * Runs a shell command with stderr merged into stdout, collecting all of its output and its exit
 * status. Helpers then search that text for expected lines in order and for lines reporting names
 * that were not found.
 */
#include "tests/support/HostRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

HostRun RunHost(std::string const& command)
{
    HostRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    // When popen fails, the result keeps status -1 and empty output.
    if (p == nullptr)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.output.append(buf.data(), n);
    int const st = pclose(p);
    // A run ended by a signal reports -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::vector<size_t> FindInOrder(std::string const& output, std::vector<std::string> const& lines)
{
    std::vector<size_t> at;
    size_t from = 0;
    for (std::string const& line : lines) {
        // The next search starts at the previous match, not after it, so in "ab" the lines "ab"
        // and "a" are both found at 0.
        size_t const found = from == std::string::npos ? std::string::npos : output.find(line, from);
        at.push_back(found);
        from = found;
    }
    return at;
}

std::vector<std::string> MissingNameLines(std::string const& output)
{
    static char const* const kMarks[] = {"not found", "Failed to find", "Couldn't find"};
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string const line = output.substr(start, end - start);
        for (char const* mark : kMarks) {
            if (line.find(mark) != std::string::npos) {
                lines.push_back(line);
                // A line holding several marks is listed once.
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(std::vector<std::string> const& lines)
{
    std::string text;
    for (std::string const& line : lines)
        text += line + "\n";
    return text;
}

} // namespace testsupport
