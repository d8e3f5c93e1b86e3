// The host's command line from arbitrary bytes (arguments split at NUL bytes). A
// refused line says why; an accepted one keeps every number in its range, and written
// out again as options parses to the same settings.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/Options.h"
#include "tests/fuzz/FuzzFile.h"

namespace {

using fuzz::Require;

// Builds a C-style argv from the given arguments and runs host::ParseOptions on it. args is taken
// by value, so the strings that argv points into live until the parse returns.
bool Parse(std::vector<std::string> args, host::Options& o, std::string& error)
{
    // The program name goes first as argv[0], so the parser sees the fuzzed words from argv[1] on,
    // and argc counts it too.
    args.insert(args.begin(), "apphost");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    // A null pointer ends argv as on a real command line, but argc leaves it out.
    argv.push_back(nullptr);
    return host::ParseOptions(static_cast<int>(args.size()), argv.data(), o, error);
}

// Turns settings back into a command line. Every valued option is written, even when empty, so no
// parser default can stand in for a value.
std::vector<std::string> Write(host::Options const& o)
{
    std::pair<char const*, std::string> const values[] = {{"--title", o.title},
                                                          {"--module", o.module},
                                                          {"--data", o.data},
                                                          {"--model", o.model},
                                                          {"--clock", o.clock},
                                                          {"--input", o.input},
                                                          {"--screenshots", o.screenshots},
                                                          {"--screenshot-every", std::to_string(o.screenshotEvery)},
                                                          {"--audio-out", o.audioOut},
                                                          {"--player", std::to_string(o.player)},
                                                          {"--grade", std::to_string(o.grade)},
                                                          {"--locale", o.locale}};
    std::vector<std::string> args;
    for (auto const& v : values) {
        args.push_back(v.first);
        args.push_back(v.second);
    }
    // A negative frames value is left out, so the round trip holds only if parsing without
    // --frames gives that same value.
    if (o.frames >= 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(o.frames));
    }
    // Flags take no value and are written only when set.
    if (o.cheats)
        args.push_back("--cheats");
    if (o.help)
        args.push_back("--help");
    return args;
}

// Compares the settings field by field. A field written by Write but not compared here would let a
// lost option pass.
bool Same(host::Options const& a, host::Options const& b)
{
    return a.title == b.title && a.module == b.module && a.data == b.data && a.model == b.model && a.clock == b.clock &&
           a.frames == b.frames && a.input == b.input && a.screenshots == b.screenshots &&
           a.screenshotEvery == b.screenshotEvery && a.audioOut == b.audioOut && a.cheats == b.cheats &&
           a.player == b.player && a.grade == b.grade && a.locale == b.locale && a.help == b.help;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    // Each NUL ends an argument, so adjacent NULs give empty ones: "a\0\0b" becomes "a", "", "b".
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    // A trailing piece with no NUL after it is kept only when non-empty, so "a\0" gives just "a".
    if (!arg.empty())
        args.push_back(arg);

    host::Options o;
    std::string error;
    if (!Parse(args, o, error)) {
        // A refused line must say why.
        Require(!error.empty());
        return 0;
    }
    // frames stays within -1..0xFFFFFFFF and grade within one byte.
    Require(o.frames >= -1 && o.frames <= 0xFFFFFFFFll && o.grade >= 0 && o.grade <= 255);
    Require(o.model == "tablet" || o.model == "handheld");
    Require(o.clock == "real" || o.clock == "manual");
    // A module must be given unless help was asked for.
    Require(!o.module.empty() || o.help);
    host::Options again;
    // The accepted settings, written out again, must parse and match field for field.
    Require(Parse(Write(o), again, error) && Same(again, o));
    return 0;
}
