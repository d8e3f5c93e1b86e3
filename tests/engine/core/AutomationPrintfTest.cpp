/*
 * Checks hv::AutomationPrintf, which formats its arguments into one captured debug line of at most
 * 255 characters that always ends in a newline. Each test starts from a reset device with echo off
 * and no captured lines, makes calls, and reads the captured lines back. The cases cover adding a
 * missing newline without doubling one, passing percent signs in the finished text through
 * unformatted, cutting before the newline rule applies, and one line per call.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/Device.h"
#include "engine/platform/Debug_pf.h"

namespace {

class AutomationPrintfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device::Reset();
        device::SetDebugEcho(false);
        device::ClearDebugLines();
    }
    std::string Last()
    {
        auto lines = device::DebugLines();
        return lines.empty() ? std::string("<none>") : lines.back();
    }
};

TEST_F(AutomationPrintfTest, NewlineRule)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Load texture: a.tex", "Load texture: a.tex\n"},
        {"Dropped item: x\n", "Dropped item: x\n"},
        {"", "\n"},
        {"two\nlines", "two\nlines\n"},
    };
    for (const Case& c : cases) {
        hv::AutomationPrintf("%s", c.in);
        EXPECT_EQ(Last(), c.out) << "input: " << c.in;
    }
}

TEST_F(AutomationPrintfTest, FormatsArguments)
{
    hv::AutomationPrintf("Load texture: %s (%d x %d)\n", "bush.tex", 32, 16);
    EXPECT_EQ(Last(), "Load texture: bush.tex (32 x 16)\n");
}

TEST_F(AutomationPrintfTest, PercentInTheFinishedTextIsPrintedLiterally)
{
    // If the text were used as a format a second time, "%s%n" would read garbage.
    hv::AutomationPrintf("%s", "100% done %s%n %d");
    EXPECT_EQ(Last(), "100% done %s%n %d\n");
}

// Trace: 1000 'b's keep their first 255, then the rule adds "\n", giving 256 characters. With 254
// 'c's the given "\n" is character 255, so it survives and nothing is added.
TEST_F(AutomationPrintfTest, CutsAt255Characters)
{
    const std::string exactly255(255, 'a');
    hv::AutomationPrintf("%s", exactly255.c_str());
    EXPECT_EQ(Last(), exactly255 + "\n");

    const std::string longer(1000, 'b');
    hv::AutomationPrintf("%s", longer.c_str());
    EXPECT_EQ(Last(), std::string(255, 'b') + "\n");

    // A newline at position 255 is cut away, and put back by the newline rule.
    hv::AutomationPrintf("%s\n", exactly255.c_str());
    EXPECT_EQ(Last(), exactly255 + "\n");

    const std::string len254(254, 'c');
    hv::AutomationPrintf("%s\n", len254.c_str());
    EXPECT_EQ(Last(), len254 + "\n");
}

TEST_F(AutomationPrintfTest, EachCallIsOneDebugLine)
{
    hv::AutomationPrintf("one");
    hv::AutomationPrintf("two");
    auto lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "one\n");
    EXPECT_EQ(lines[1], "two\n");
}

} // namespace
