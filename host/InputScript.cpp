/*
 * Turns the text of an input script into timed events. Each line has its comment removed and is
 * split on whitespace. ParseEvent then checks the frame number, looks the command up in kCommands
 * and parses exactly as many values as that command takes. One bad line fails the whole script
 * with its line number. The good events are sorted by frame and only then handed to the caller.
 */
#include "host/InputScript.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "host/ParseInteger.h"

namespace host {

namespace {

const int64_t kInt32Min = std::numeric_limits<int32_t>::min();
const int64_t kInt32Max = std::numeric_limits<int32_t>::max();
const int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

struct Command {
    const char* name;
    InputEvent::Kind kind;
    size_t values;
};

// Each command's name, the event kind it makes and the number of value words that must follow it.
const Command kCommands[] = {
    {"touch", InputEvent::Touch, 2},           {"release", InputEvent::Release, 2}, {"button", InputEvent::Button, 1},
    {"accel", InputEvent::Accel, 3},           {"suspend", InputEvent::Suspend, 0}, {"resume", InputEvent::Resume, 0},
    {"screenshot", InputEvent::Screenshot, 0}, {"quit", InputEvent::Quit, 0},
};

// One line's event; false with the reason in error.
bool ParseEvent(const std::vector<std::string>& words, InputEvent& e, std::string& error)
{
    int64_t n = 0;
    // At least the frame and the command must be present; values are checked once the command is
    // known.
    if (words.size() < 2) {
        error = "expected '<frame> <command> ...'";
        return false;
    }
    // The frame may be any unsigned 32-bit number, 0 through 4294967295.
    if (!ParseInteger(words[0], 0, kUint32Max, n, error)) {
        error = "frame: " + error;
        return false;
    }
    e.frame = static_cast<uint32_t>(n);
    const std::string& name = words[1];
    const Command* command =
        std::find_if(std::begin(kCommands), std::end(kCommands), [&](const Command& c) { return name == c.name; });
    if (command == std::end(kCommands)) {
        error = "unknown command '" + name + "'";
        return false;
    }
    e.kind = command->kind;
    // The count must match exactly: "12 touch 5" has three words, but touch needs four, so the
    // error is "'touch' takes 2 value(s)".
    if (words.size() != 2 + command->values) {
        error = "'" + name + "' takes " + std::to_string(command->values) + " value(s)";
        return false;
    }
    if (e.kind == InputEvent::Button) {
        // A button mask is a device word: all 32 bits, no sign.
        if (!ParseInteger(words[2], 0, kUint32Max, n, error))
            return false;
        e.mask = static_cast<uint32_t>(n);
        return true;
    }
    // Values fill a, b and c in order: touch and release set a and b, accel sets all three, and
    // the commands without values set none.
    int32_t* slots[3] = {&e.a, &e.b, &e.c};
    for (size_t i = 0; i < command->values; ++i) {
        if (!ParseInteger(words[2 + i], kInt32Min, kInt32Max, n, error))
            return false;
        *slots[i] = static_cast<int32_t>(n);
    }
    return true;
}

} // namespace

bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::vector<InputEvent> events;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Everything from '#' to the end of the line is a comment.
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the file.
        if (w.empty())
            continue;
        InputEvent e;
        std::string why;
        if (!ParseEvent(w, e, why)) {
            error = "input line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        events.push_back(e);
    }
    // The sort is stable, so events on the same frame keep their file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& x, const InputEvent& y) { return x.frame < y.frame; });
    // out changes only when the whole script parsed.
    out.swap(events);
    return true;
}

} // namespace host
