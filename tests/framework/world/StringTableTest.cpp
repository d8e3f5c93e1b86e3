/*
 * Checks hvfw::StringTable reading a string table element from a stream: a head whose third word
 * is the line count, then that many whole lines. Each case checks both the lines kept and where
 * the stream is left, because the next element must start right after the table. Lines may end in
 * LF or CRLF, and carriage returns inside a line are dropped. A second Initialize puts its lines
 * in front of the earlier ones.
 */
#include "framework/world/StringTable.h"

#include "tests/support/content/LevelWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Contents(hvfw::StringTable const& table)
{
    // Collects every index below GetNumStrings, in order.
    Lines out;
    for (uint32_t i = 0; i < table.GetNumStrings(); ++i)
        out.push_back(table.GetString(i));
    return out;
}

struct BodyCase {
    char const* label;
    std::string body;
    bool read;
    Lines lines;
    std::string after; // the word the element after the table starts with
};

class StringTableBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(StringTableBodies, ReadsTheLinesAndStopsAtTheNextElement)
{
    BodyCase const& c = GetParam();
    std::istringstream in(c.body);
    hvfw::StringTable table;
    EXPECT_EQ(table.Initialize(in), c.read);
    EXPECT_EQ(Contents(table), c.lines);
    std::string next;
    in >> next;
    EXPECT_EQ(next, c.after);
}

// Counts of zero or less read no line, and a count past the end of the text keeps the lines there
// and still succeeds. A count that is not a number, or a head cut short, fails with nothing kept.
INSTANTIATE_TEST_SUITE_P(Table, StringTableBodies, ::testing::Values(
    BodyCase{ "LineFeeds", "Texts 7 2\nHello there\nBye\n99", true, { "Hello there", "Bye" }, "99" },
    BodyCase{ "CrLfEverywhere", "Texts 7 2\r\nHello\r\nBye\r\n99", true, { "Hello", "Bye" }, "99" },
    BodyCase{ "CrLfAfterLinesOnly", "Texts 7 2\nHello\r\nBye\r\n99", true, { "Hello", "Bye" }, "99" },
    BodyCase{ "EmptyLineKeepsItsPlace", "Texts 7 3\nA\n\nC\n", true, { "A", "", "C" }, "" },
    BodyCase{ "StrayCarriageReturnsInsideALine", "Texts 7 1\na\rb\r\n5", true, { "ab" }, "5" },
    BodyCase{ "LeadingBlanksKept", "Texts 7 1\n  indented\n", true, { "  indented" }, "" },
    BodyCase{ "ZeroCountReadsNoLine", "Texts 7 0\n42 x", true, {}, "42" },
    BodyCase{ "NegativeCountReadsNoLine", "Texts 7 -3\n42", true, {}, "42" },
    BodyCase{ "LastLineWithoutEnd", "Texts 7 2\nA\nB", true, { "A", "B" }, "" },
    BodyCase{ "CountBeyondTheText", "Texts 7 2000000000\nA\nB\n", true, { "A", "B" }, "" },
    BodyCase{ "CountNotANumber", "Texts 7 many\nA\n", false, {}, "" },
    BodyCase{ "HeadCutShort", "Texts", false, {}, "" }),
    [](::testing::TestParamInfo<BodyCase> const& info) { return info.param.label; });

TEST(StringTable, ASecondTableGoesInFrontOfTheFirst)
{
    // The second table's one line goes in front of the two read first, giving new0, then old0 and
    // old1.
    std::istringstream in("T 0 2\nold0\nold1\nT 0 1\nnew0\n");
    hvfw::StringTable table;
    ASSERT_TRUE(table.Initialize(in));
    ASSERT_TRUE(table.Initialize(in));
    EXPECT_EQ(Contents(table), (Lines{ "new0", "old0", "old1" }));
}

TEST(StringTable, AnIndexPastTheEndGivesAnEmptyString)
{
    std::istringstream in("T 0 1\nonly\n");
    hvfw::StringTable table;
    ASSERT_TRUE(table.Initialize(in));
    EXPECT_EQ(table.GetString(0), "only");
    EXPECT_EQ(table.GetString(1), "");
    // Out-of-range indices, up to the largest uint32, give an empty string, and so does an empty
    // table.
    EXPECT_EQ(table.GetString(0xFFFFFFFFu), "");
    EXPECT_EQ(hvfw::StringTable().GetString(0), "");
}

TEST(StringTable, WriterBodiesReadBackInBothLineEndings)
{
    Lines const lines{ "First line", "", "Third, with  two blanks" };
    for (bool crlf : { false, true }) {
        // What follows the table in a level: the next element's id on its own line.
        std::istringstream in(content::LevelWriter::StringTableText(lines, crlf) + "\n123");
        hvfw::StringTable table;
        // Both line endings must give the same three lines, the empty middle one included, and
        // leave 123 as the next word.
        ASSERT_TRUE(table.Initialize(in)) << crlf;
        EXPECT_EQ(Contents(table), lines) << crlf;
        uint32_t next = 0;
        EXPECT_TRUE(in >> next);
        EXPECT_EQ(next, 123u);
    }
}

} // namespace
