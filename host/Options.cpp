/*
 * Turns the command line into an Options value and decides whether the program goes on.
 * ParseOptions walks argv once, taking each option's value from the next argument and checking
 * option names, numbers and fixed word sets. ReadCommandLine wraps it: it prints the error with
 * the usage text on stderr, or prints the usage alone on stdout after --help, and hands back the
 * exit status to end with.
 */
#include "host/Options.h"

#include <cstdio>
#include <limits>

#include "host/ParseInteger.h"

namespace host {

namespace {

// Held as int64_t so it can be passed as the inclusive top of ParseInteger's range; 4294967295
// fits there without overflow.
const int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

} // namespace

const char* Usage()
{
    return "usage: apphost [options]\n"
           "  --title DIR          title folder (holds App.so and the content)\n"
           "  --module FILE        module to load (default DIR/App.so)\n"
           "  --data DIR           device root: player data, profile, usage log (default: a temporary folder)\n"
           "  --model M            tablet (480x272) or handheld (320x240)\n"
           "  --frames N           run N frames, then Exit (default: until the title leaves)\n"
           "  --clock C            real (device pace, default) or manual (as fast as possible)\n"
           "  --input FILE         input script (see README)\n"
           "  --screenshots DIR    write PNG screenshots there (last frame, and on request)\n"
           "  --screenshot-every N also frame-NNNNNN.png of frames 0, N, 2N, ...\n"
           "  --draw D             all (default) or shots: fill pixels only in the frames screenshots show\n"
           "  --audio-out FILE     write the audio mix to a WAV file\n"
           "  --heap-every N       print the heap in use and the resident set after frames 0, N, 2N, ...\n"
           "  --cheats             developer device (cheats enabled)\n"
           "  --player N           current player id (-1 or 3: no player)\n"
           "  --grade N            the player's grade (255: none)\n"
           "  --locale L           en-us or en-gb\n"
           "  --addon DIR          install the add-on package folder DIR for the player (repeatable)\n"
           "  --word-list FILE     give the player the parent-made word list in FILE (WordList.txt's format)\n"
           "  --help               this text\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error)
{
    // Each option overwrites what an earlier one of the same name set, so the last one wins; only
    // --addon keeps every occurrence.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option as its value and moves i past it, so the loop never
        // reads that value as an option; an option that is the last argument is an error.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = "missing value for " + a;
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Reads the value as an integer within [min, max], both inclusive; the error names the
        // option first, e.g. "--grade: '300' is out of range 0..255".
        auto number = [&](int64_t min, int64_t max, int64_t& n) {
            const char* v = nullptr;
            if (!value(v))
                return false;
            std::string why;
            if (!ParseInteger(v, min, max, n, why)) {
                error = a + ": " + why;
                return false;
            }
            return true;
        };
        const char* v = nullptr;
        int64_t n = 0;
        // --help does not stop the scan: a bad argument after it still fails, and the caller then
        // reports that error instead of printing the usage alone.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--cheats") {
            o.cheats = true;
        } else if (a == "--title") {
            if (!value(v))
                return false;
            o.title = v;
        } else if (a == "--module") {
            if (!value(v))
                return false;
            o.module = v;
        } else if (a == "--data") {
            if (!value(v))
                return false;
            o.data = v;
        } else if (a == "--model") {
            if (!value(v))
                return false;
            o.model = v;
            if (o.model != "tablet" && o.model != "handheld") {
                error = "unknown model: " + o.model;
                return false;
            }
        } else if (a == "--clock") {
            if (!value(v))
                return false;
            o.clock = v;
            if (o.clock != "real" && o.clock != "manual") {
                error = "unknown clock: " + o.clock;
                return false;
            }
        } else if (a == "--frames") {
            // The range starts at 0, so the -1 default, which runs until the title leaves, is had
            // only by leaving the option out.
            if (!number(0, kUint32Max, n))
                return false;
            o.frames = n;
        } else if (a == "--input") {
            if (!value(v))
                return false;
            o.input = v;
        } else if (a == "--screenshots") {
            if (!value(v))
                return false;
            o.screenshots = v;
        } else if (a == "--screenshot-every") {
            if (!number(0, kUint32Max, n))
                return false;
            o.screenshotEvery = static_cast<uint32_t>(n);
        } else if (a == "--heap-every") {
            if (!number(0, kUint32Max, n))
                return false;
            o.heapEvery = static_cast<uint32_t>(n);
        } else if (a == "--draw") {
            if (!value(v))
                return false;
            o.draw = v;
            if (o.draw != "all" && o.draw != "shots") {
                error = "unknown drawing: " + o.draw;
                return false;
            }
        } else if (a == "--audio-out") {
            if (!value(v))
                return false;
            o.audioOut = v;
        } else if (a == "--player") {
            // Any int32_t value passes; no player id is refused here.
            if (!number(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n))
                return false;
            o.player = static_cast<int32_t>(n);
        } else if (a == "--grade") {
            if (!number(0, 255, n))
                return false;
            o.grade = static_cast<int>(n);
        } else if (a == "--locale") {
            if (!value(v))
                return false;
            // Unlike model, clock and draw, the locale is stored without being checked against a
            // list.
            o.locale = v;
        } else if (a == "--addon") {
            if (!value(v))
                return false;
            o.addons.push_back(v);
        } else if (a == "--word-list") {
            if (!value(v))
                return false;
            o.wordList = v;
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    // With --help neither title nor module is needed, since the caller prints the usage and stops.
    if (!o.help && o.title.empty() && o.module.empty()) {
        error = "--title (or --module) is required";
        return false;
    }
    // The default is built only when no module was given, so --module wins wherever it stands on
    // the line; e.g. --title games/abc gives games/abc/App.so.
    if (o.module.empty())
        o.module = o.title + "/App.so";
    return true;
}

bool ReadCommandLine(int argc, char** argv, Options& opt, int& status)
{
    std::string error;
    if (!ParseOptions(argc, argv, opt, error)) {
        // The usage follows the error so a wrong command shows the right form at once; status 2
        // marks a bad argument.
        std::fprintf(stderr, "apphost: %s\n%s", error.c_str(), Usage());
        status = 2;
        return false;
    }
    if (opt.help) {
        std::fputs(Usage(), stdout);
        status = 0;
        return false;
    }
    return true;
}

} // namespace host
