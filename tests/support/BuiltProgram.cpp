// Starting the build's programs, through the build's emulator when it has one.
#include "tests/support/BuiltProgram.h"

namespace testsupport {

namespace {
// PROGRAM_EMULATOR holds the emulator's words separated by '|' (empty for a native build).
std::vector<std::string> EmulatorWords()
{
    std::vector<std::string> words;
    const std::string all = PROGRAM_EMULATOR;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos)
            end = all.size();
        if (end > start)
            words.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return words;
}
} // namespace

std::string BuiltPath(const std::string& relative)
{
    return std::string(BUILD_DIR) + "/" + relative;
}

std::vector<std::string> BuiltProgramArgv(const std::string& relative)
{
    std::vector<std::string> argv = EmulatorWords();
    argv.push_back(BuiltPath(relative));
    return argv;
}

std::string BuiltProgramCommand(const std::string& relative)
{
    std::string command;
    for (const std::string& word : BuiltProgramArgv(relative))
        command += (command.empty() ? "" : " ") + word;
    return command;
}

} // namespace testsupport
