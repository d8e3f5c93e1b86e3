#ifndef HOST_OPTIONS_H
#define HOST_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Options {
    std::string title;  // title folder holding App.so
    std::string module; // App.so to load; defaults to <title>/App.so
    std::string data;   // device root (player data, usage log); a temporary folder when empty
    std::string model = "tablet";
    std::string clock = "real"; // real: device pace; manual: as fast as possible, clock stepped per frame
    int64_t frames = -1;        // -1: until the title asks to leave
    std::string input;
    std::string screenshots;
    uint32_t screenshotEvery = 0;
    uint32_t heapEvery = 0; // 0: no heap figures
    // all: every frame drawn; shots: only the frames a screenshot shows (the others run
    // every GL call of the title but fill no pixel)
    std::string draw = "all";
    std::string audioOut;
    bool cheats = false;
    int32_t player = 0;
    int grade = 255;
    std::string locale = "en-us";
    std::vector<std::string> addons; // add-on package folders installed for the player
    std::string wordList;            // a word list file given to the player; none when empty
    bool help = false;
};

// Parses the command line; on a bad argument returns false with a message in error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();
// ParseOptions with its messages: false when the program ends here, with its exit
// status in status (2 on a bad argument, 0 after --help, whose usage it prints).
bool ReadCommandLine(int argc, char** argv, Options& opt, int& status);

} // namespace host

#endif
