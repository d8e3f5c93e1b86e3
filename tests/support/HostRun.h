#pragma once
// Running the build's host program from a test and reading what it printed.
#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct HostRun {
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string output; // stdout and stderr together
};

// Runs a shell command to its end.
HostRun RunHost(std::string const& command);

// Positions in output, in order: each line found after the previous one; npos for the
// first missing one (and every one after it).
std::vector<size_t> FindInOrder(std::string const& output, std::vector<std::string> const& lines);

// The lines of output that report a file, clip, sequence or other named thing the run
// looked for and did not find: a placeholder title that lacks something the code loads.
std::vector<std::string> MissingNameLines(std::string const& output);

// One message listing such lines, for a test's failure report.
std::string JoinLines(std::vector<std::string> const& lines);

} // namespace testsupport
