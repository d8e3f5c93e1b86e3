// Input scripts: every number is read whole and exact, and one out of range fails the
// script with its line number instead of being wrapped or clamped.
#include <gtest/gtest.h>

#include <cstring>

#include "host/InputScript.h"

namespace {

TEST(InputScript, ReadsEveryValueExactly)
{
    // Mixes a comment line, a blank line, a trailing comment, a leading zero and the extremes of
    // each value range.
    const std::string text = "# frame command values\n"
                             "\n"
                             "3 accel 1 -2 3\n"
                             "010 screenshot   # decimal, not octal\n"
                             "0 button 0x80000000\n"
                             "3 button 0xFFFFFFFF\n"
                             "1 touch -2147483648 2147483647\n"
                             "4294967295 quit\n";
    std::vector<host::InputEvent> events;
    std::string error;
    // The parser's message is printed if parsing fails.
    ASSERT_TRUE(host::ParseInputScript(text, events, error)) << error;
    ASSERT_EQ(events.size(), 6u);

    // Sorted by frame, in file order within a frame.
    EXPECT_EQ(events[0].frame, 0u);
    EXPECT_EQ(events[0].kind, host::InputEvent::Button);
    EXPECT_EQ(events[0].mask, 0x80000000u);
    EXPECT_EQ(events[1].kind, host::InputEvent::Touch);
    EXPECT_EQ(events[1].a, INT32_MIN);
    EXPECT_EQ(events[1].b, INT32_MAX);
    // Both frame-3 lines come after frame 1, and accel stays ahead of button because that is their
    // order in the file.
    EXPECT_EQ(events[2].frame, 3u);
    EXPECT_EQ(events[2].kind, host::InputEvent::Accel);
    EXPECT_EQ(events[2].a, 1);
    EXPECT_EQ(events[2].b, -2);
    EXPECT_EQ(events[2].c, 3);
    EXPECT_EQ(events[3].kind, host::InputEvent::Button);
    EXPECT_EQ(events[3].mask, 0xFFFFFFFFu);
    // "010" is read as decimal 10, so it sorts after frame 4294967295? No: after frame 3 and
    // before 4294967295.
    EXPECT_EQ(events[4].frame, 10u);
    EXPECT_EQ(events[4].kind, host::InputEvent::Screenshot);
    // The largest frame, 4294967295, is accepted, while the next case shows 4294967296 fails.
    EXPECT_EQ(events[5].frame, 4294967295u);
    EXPECT_EQ(events[5].kind, host::InputEvent::Quit);
}

TEST(InputScript, ABadLineFailsTheScriptWithItsNumber)
{
    // Each case holds a script and the start of the message its failure must produce.
    struct Case {
        const char* text;
        const char* message;
    } const cases[] = {
        {"1 quit\n4294967296 quit\n", "input line 2: frame: '4294967296' is out of range 0..4294967295"},
        {"-1 quit\n", "input line 1: frame: '-1' is out of range 0..4294967295"},
        {"# mask\n\n1 button 0x100000000\n", "input line 3: '0x100000000' is out of range 0..4294967295"},
        {"1 button -1\n", "input line 1: '-1' is out of range 0..4294967295"},
        {"1 touch 2147483648 0\n", "input line 1: '2147483648' is out of range -2147483648..2147483647"},
        {"1 accel 0 0 -2147483649\n", "input line 1: '-2147483649' is out of range -2147483648..2147483647"},
        {"1 touch 99999999999999999999 0\n", "input line 1: '99999999999999999999' is out of range"},
        {"1 button 010x\n", "input line 1: not a number: '010x'"},
        {"1 touch 0x 1\n", "input line 1: not a number: '0x'"},
        {"1 touch 1\n", "input line 1: 'touch' takes 2 value(s)"},
        {"1 dance\n", "input line 1: unknown command 'dance'"},
        {"quit\n", "input line 1: expected '<frame> <command> ...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // events starts with one element to show that a failed parse leaves the vector unchanged.
        std::vector<host::InputEvent> events(1);
        std::string error;
        EXPECT_FALSE(host::ParseInputScript(c.text, events, error));
        // Only a prefix is compared, so the parser may add text after the expected message.
        EXPECT_EQ(error.compare(0, std::strlen(c.message), c.message), 0) << error;
        EXPECT_EQ(events.size(), 1u) << "a failed script leaves the caller's events alone";
    }
}

} // namespace
