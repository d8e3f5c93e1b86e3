// Seeds of the host's input script and command line.
#include "tests/fuzz/seeds/Seeds.h"

FUZZ_SEEDS(InputScriptFuzz)
{
    // The script has a comment line, a trailing comment, a hex button and negative accelerations.
    // Its times are not in order (2 before 1), and three commands share time 5.
    out.Add("script", std::string("# a short run\n"
                                  "0 touch 100 50\n"
                                  "2 release 100 50   # lifted\n"
                                  "1 button 0x10\n"
                                  "3 accel -5 0 1024\n"
                                  "4 suspend\n5 resume\n5 screenshot\n9 quit\n"));
    // A touch with only one coordinate.
    out.Add("bad-line", std::string("0 touch 1\n"));
}

FUZZ_SEEDS(OptionsFuzz)
{
    // Arguments split at NUL bytes.
    std::string const line[] = {
        "--title", "T",   "--model",  "handheld",           "--clock", "manual",   "--frames", "0x20", "--player", "-1",
        "--grade", "255", "--cheats", "--screenshot-every", "10",      "--locale", "en-gb"};
    // Every argument, the last one included, ends in a NUL. "--cheats" takes no value here, and
    // the frames and player values are in hex and negative.
    std::string joined;
    for (std::string const& a : line)
        joined += a + std::string(1, '\0');
    out.Add("full", joined);
    // A single argument with no NUL after it.
    out.Add("help", std::string("--help"));
}
