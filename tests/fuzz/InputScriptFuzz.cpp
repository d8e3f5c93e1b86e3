// The host's input scripts from arbitrary text. A refused script says which line and
// leaves the events as they were; a read one comes sorted by frame (file order within
// a frame), and written out again reads back to the same events.
#include <cstdint>
#include <string>
#include <vector>

#include "host/InputScript.h"
#include "tests/fuzz/FuzzFile.h"

namespace {

using fuzz::Require;
using host::InputEvent;

std::string Line(InputEvent const& e)
{
    static char const* const names[] = {"touch",   "release", "button",     "accel",
                                        "suspend", "resume",  "screenshot", "quit"};
    std::string line = std::to_string(e.frame) + " " + names[e.kind];
    switch (e.kind) {
    case InputEvent::Touch:
    case InputEvent::Release:
        line += " " + std::to_string(e.a) + " " + std::to_string(e.b);
        break;
    case InputEvent::Button:
        line += " " + std::to_string(e.mask);
        break;
    case InputEvent::Accel:
        line += " " + std::to_string(e.a) + " " + std::to_string(e.b) + " " + std::to_string(e.c);
        break;
    default:
        break;
    }
    return line;
}

bool Same(InputEvent const& x, InputEvent const& y)
{
    return x.frame == y.frame && x.kind == y.kind && x.a == y.a && x.b == y.b && x.c == y.c && x.mask == y.mask;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const text(reinterpret_cast<char const*>(data), size);
    std::vector<InputEvent> events(1);
    events[0].frame = 77;
    std::string error;
    if (!host::ParseInputScript(text, events, error)) {
        Require(events.size() == 1 && events[0].frame == 77);
        Require(error.compare(0, 11, "input line ") == 0);
        return 0;
    }
    std::string written;
    for (size_t i = 0; i < events.size(); ++i) {
        Require(i == 0 || events[i - 1].frame <= events[i].frame);
        written += Line(events[i]) + "\n";
    }
    std::vector<InputEvent> again;
    Require(host::ParseInputScript(written, again, error) && again.size() == events.size());
    for (size_t i = 0; i < events.size(); ++i)
        Require(Same(again[i], events[i]));
    return 0;
}
