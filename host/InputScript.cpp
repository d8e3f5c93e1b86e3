#include "host/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {

bool Number(const std::string& word, int32_t& out)
{
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 0);
    if (word.empty() || *end)
        return false;
    out = static_cast<int32_t>(v);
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
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        InputEvent e;
        int32_t frame = 0;
        if (w.size() < 2 || !Number(w[0], frame) || frame < 0)
            return fail("expected '<frame> <command> ...'");
        e.frame = static_cast<uint32_t>(frame);
        const std::string& cmd = w[1];
        size_t want = 0;
        if (cmd == "touch") { e.kind = InputEvent::Touch; want = 2; }
        else if (cmd == "release") { e.kind = InputEvent::Release; want = 2; }
        else if (cmd == "button") { e.kind = InputEvent::Button; want = 1; }
        else if (cmd == "accel") { e.kind = InputEvent::Accel; want = 3; }
        else if (cmd == "suspend") { e.kind = InputEvent::Suspend; }
        else if (cmd == "resume") { e.kind = InputEvent::Resume; }
        else if (cmd == "screenshot") { e.kind = InputEvent::Screenshot; }
        else if (cmd == "quit") { e.kind = InputEvent::Quit; }
        else return fail("unknown command '" + cmd + "'");
        if (w.size() != 2 + want)
            return fail("'" + cmd + "' takes " + std::to_string(want) + " value(s)");
        int32_t* slots[3] = {&e.a, &e.b, &e.c};
        for (size_t i = 0; i < want; ++i)
            if (!Number(w[2 + i], *slots[i]))
                return fail("not a number: '" + w[2 + i] + "'");
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& x, const InputEvent& y) { return x.frame < y.frame; });
    out.swap(events);
    return true;
}

} // namespace host
