#ifndef HOST_INPUTSCRIPT_H
#define HOST_INPUTSCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One line of an input script: at a frame, something the player or the device does.
struct InputEvent {
    enum Kind { Touch, Release, Button, Accel, Suspend, Resume, Screenshot, Quit };
    uint32_t frame = 0;
    Kind kind = Touch;
    int32_t a = 0, b = 0, c = 0; // touch x, y; accelerometer x, y, z
    uint32_t mask = 0;           // the buttons held
};

// Reads the script format documented in the README. Events come back sorted by
// frame, in file order within a frame. A bad line fails the whole script.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

} // namespace host

#endif
