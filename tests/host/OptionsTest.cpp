// Command-line numbers: read whole and exact, refused with a message when out of range.
#include <gtest/gtest.h>

#include <vector>

#include "host/Options.h"

namespace {

// Prepends a program name and appends "--title t" to every argument list, so each case differs
// only in the options under test; the argv it hands over is sized by argc and has no trailing null
// pointer.
bool Parse(std::vector<std::string> args, host::Options& o, std::string& error)
{
    args.insert(args.begin(), "apphost");
    args.push_back("--title");
    args.push_back("t");
    std::vector<char*> argv;
    // The pointers aim into the strings of args, which is neither resized nor destroyed until
    // ParseOptions returns.
    for (std::string& a : args)
        argv.push_back(&a[0]);
    return host::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, NumbersAtTheEndsOfTheirRanges)
{
    host::Options o;
    std::string error;
    // Each range is tested at its ends: 32-bit unsigned for --frames and --heap-every, 32-bit
    // signed for --player, 0..255 for --grade; "0x10" must read as 16, so a hex prefix is
    // accepted.
    ASSERT_TRUE(Parse(
        {"--frames", "4294967295", "--player", "-2147483648", "--grade", "0", "--screenshot-every", "0x10", "--heap-every",
         "4294967295"},
        o, error))
        << error;
    EXPECT_EQ(o.frames, 4294967295);
    EXPECT_EQ(o.player, INT32_MIN);
    EXPECT_EQ(o.grade, 0);
    EXPECT_EQ(o.screenshotEvery, 16u);
    EXPECT_EQ(o.heapEvery, 4294967295u);

    // The same Options object is parsed into again, so each value from the first parse must be
    // overwritten.
    ASSERT_TRUE(Parse({"--frames", "0", "--player", "2147483647", "--grade", "255"}, o, error)) << error;
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.player, INT32_MAX);
    EXPECT_EQ(o.grade, 255);
}

TEST(Options, NumbersOutOfRangeOrMalformedAreRefused)
{
    // Every failure must give this exact message: out-of-range values name the option's range,
    // while trailing letters, a leading blank or an empty value count as "not a number", so no
    // whitespace is skipped.
    struct Case {
        const char* option;
        const char* value;
        const char* message;
    } const cases[] = {
        {"--frames", "4294967296", "--frames: '4294967296' is out of range 0..4294967295"},
        {"--frames", "-1", "--frames: '-1' is out of range 0..4294967295"},
        {"--screenshot-every", "-1", "--screenshot-every: '-1' is out of range 0..4294967295"},
        {"--heap-every", "4294967296", "--heap-every: '4294967296' is out of range 0..4294967295"},
        {"--player", "2147483648", "--player: '2147483648' is out of range -2147483648..2147483647"},
        {"--player", "-2147483649", "--player: '-2147483649' is out of range -2147483648..2147483647"},
        {"--grade", "256", "--grade: '256' is out of range 0..255"},
        {"--grade", "-1", "--grade: '-1' is out of range 0..255"},
        {"--frames", "12abc", "--frames: not a number: '12abc'"},
        {"--frames", " 5", "--frames: not a number: ' 5'"},
        {"--frames", "", "--frames: not a number: ''"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the option and value of the case that caused it.
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        host::Options o;
        std::string error;
        EXPECT_FALSE(Parse({c.option, c.value}, o, error));
        EXPECT_EQ(error, c.message);
    }
}

// Options that name one of a few words take those and refuse the rest by name.
TEST(Options, WordsOutsideTheirListsAreRefused)
{
    host::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--draw", "shots", "--model", "handheld", "--clock", "manual"}, o, error)) << error;
    EXPECT_EQ(o.draw, "shots");
    ASSERT_TRUE(Parse({"--draw", "all"}, o, error)) << error;
    EXPECT_EQ(o.draw, "all");
    EXPECT_EQ(host::Options().draw, "all") << "every frame is drawn unless a run asks otherwise";

    struct Case {
        const char* option;
        const char* value;
        const char* message;
    } const cases[] = {
        {"--draw", "some", "unknown drawing: some"},
        {"--draw", "", "unknown drawing: "},
        {"--model", "phone", "unknown model: phone"},
        {"--clock", "fast", "unknown clock: fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // A fresh Options for each case, but error carries over, so every case also requires a
        // failed parse to replace the earlier message rather than add to it.
        host::Options bad;
        EXPECT_FALSE(Parse({c.option, c.value}, bad, error));
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
