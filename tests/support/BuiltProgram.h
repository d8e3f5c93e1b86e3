#pragma once
// Starting a program this build made (apphost, mktitle) from a test. A cross-built
// program cannot be started by the build machine itself: it goes through the emulator
// the build names, the same one CTest runs the tests with.
#include <string>
#include <vector>

namespace testsupport {

// The path of a file under the build folder ("apphost", "tests/SavingApp.so").
std::string BuiltPath(const std::string& relative);
// The words that start the program: the emulator's first, when there is one.
std::vector<std::string> BuiltProgramArgv(const std::string& relative);
// The same as a shell command, for popen or system (paths hold no blanks).
std::string BuiltProgramCommand(const std::string& relative);

} // namespace testsupport
