// The parent-made word lists: the file per player, read by NQM::CCyo, written back by
// its SetStatus and by the control side.
#include <sys/stat.h>

#include "NQM/CCyo.h"
#include "device/Device.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceWordListTest : public DeviceTest {
protected:
    // The sample list has a non-ASCII word, a word with no audio, and a status of 7, which is
    // neither the mastered nor the not-mastered value.
    static device::WordList Three()
    {
        device::WordList list;
        list.id = "Spring list";
        list.completion = 2;
        list.words = {{"cat", "cat_audio", 0}, {"château", "chateau", 1}, {"dog", "", 7}};
        return list;
    }
    // Each player's list lives at Root()/Players/<player>/WordList.txt.
    std::string ListPath(int player) const { return Root() + "/Players/" + std::to_string(player) + "/WordList.txt"; }
};

TEST_F(DeviceWordListTest, AWrittenListIsReadBackByThePlatformList)
{
    ASSERT_TRUE(device::WriteWordList(1, Three()));
    // The format is the id line, then the completion line, then one "text\taudio\tstatus" line per
    // word, each ending in '\n'. An empty audio field leaves two tabs side by side.
    EXPECT_EQ(ReadFile(ListPath(1)), "Spring list\n2\ncat\tcat_audio\t0\nchâteau\tchateau\t1\ndog\t\t7\n");
    // CCyo is expected to load the current player's file (player 1) when it is constructed.
    NQM::CCyo list(NQM::kCyoCurricWords);
    ASSERT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.GetID().raw(), "Spring list");
    EXPECT_EQ(list.GetCompletionParameters(), 2u);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.GetValue(1).raw(), "château");
    EXPECT_EQ(list.GetAudio(0).raw(), "cat_audio");
    EXPECT_EQ(list.GetAudio(2).raw(), "");
    EXPECT_EQ(list.GetStatus(2), 7u) << "other status values are kept";
    // Past the end: nothing, and nothing changes.
    EXPECT_EQ(list.GetValue(3).raw(), "");
    // An index past the end reads as not mastered, and SetStatus refuses it without writing.
    EXPECT_EQ(list.GetStatus(3), NQM::kCyoNotMastered);
    EXPECT_FALSE(list.SetStatus(3, NQM::kCyoMastered));
    // Another curriculum type has no list.
    EXPECT_FALSE(NQM::CCyo(static_cast<NQM::tCyoCurricType>(1)).IsLoaded());
}

TEST_F(DeviceWordListTest, SetStatusIsKeptInTheFileAtOnce)
{
    ASSERT_TRUE(device::WriteWordList(1, Three()));
    NQM::CCyo list(NQM::kCyoCurricWords);
    // SetStatus rewrites the file at once. Reading it back shows status 1 for the word, with the
    // id and the other words unchanged, and a new CCyo sees the same status.
    ASSERT_TRUE(list.SetStatus(0, NQM::kCyoMastered));
    EXPECT_EQ(list.GetStatus(0), NQM::kCyoMastered);
    device::WordList back;
    ASSERT_TRUE(device::ReadWordList(1, back));
    ASSERT_EQ(back.words.size(), 3u);
    EXPECT_EQ(back.words[0].status, 1u);
    EXPECT_EQ(back.words[1].text, "château");
    EXPECT_EQ(back.id, "Spring list");
    EXPECT_EQ(NQM::CCyo(NQM::kCyoCurricWords).GetStatus(0), NQM::kCyoMastered);
}

TEST_F(DeviceWordListTest, NoFileNoPlayerOrADamagedFileIsNoList)
{
    EXPECT_FALSE(NQM::CCyo(NQM::kCyoCurricWords).IsLoaded()) << "no file";
    ASSERT_TRUE(device::WriteWordList(1, Three()));
    // Player 1 has a file, yet ids -1 and 3 load nothing, and WriteWordList refuses to write for
    // them.
    for (int32_t player : {-1, 3}) {
        SCOPED_TRACE(player);
        device::SetPlayer(player);
        NQM::CCyo list(NQM::kCyoCurricWords);
        EXPECT_FALSE(list.IsLoaded());
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(list.GetCompletionParameters(), 0u);
        EXPECT_EQ(list.GetID().raw(), "");
        EXPECT_FALSE(device::WriteWordList(player, Three()));
    }
    device::SetPlayer(1);
    struct Case {
        char const* name;
        char const* text;
        bool loaded;
        size_t words;
    };
    // The cases set the parse rules. CR LF line ends and trailing blank lines are accepted. The
    // completion must be a number that fits in 32 bits, each word needs exactly three
    // tab-separated fields, no word may follow a blank line, and the text must be UTF-8.
    Case const cases[] = {
        {"an empty list", "Empty\n0\n", true, 0},
        {"CR LF line ends and trailing blank lines", "L\r\n3\r\na\tb\t0\r\n\r\n\r\n", true, 1},
        {"no completion line", "Only an id\n", false, 0},
        {"a completion that is not a number", "L\nthree\na\tb\t0\n", false, 0},
        {"a completion past 32 bits", "L\n4294967296\n", false, 0},
        {"a word without its status", "L\n2\na\tb\n", false, 0},
        {"a word with a fourth field", "L\n2\na\tb\t0\tx\n", false, 0},
        {"a word after a blank line", "L\n2\na\tb\t0\n\nc\td\t0\n", false, 0},
        {"not UTF-8", "L\n2\n\xff\tb\t0\n", false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("Players/1/WordList.txt", c.text);
        NQM::CCyo list(NQM::kCyoCurricWords);
        EXPECT_EQ(list.IsLoaded(), c.loaded);
        EXPECT_EQ(list.size(), c.words);
        // A list that is not loaded is never rewritten.
        EXPECT_EQ(list.SetStatus(0, NQM::kCyoMastered), c.loaded && c.words > 0);
        if (!c.loaded) {
            EXPECT_EQ(ReadFile(ListPath(1)), c.text);
        }
    }
}

TEST_F(DeviceWordListTest, TextsTheFormatCannotHoldAreRefused)
{
    device::WordList list = Three();
    // A tab in a word or a newline in the id cannot be stored in this line-and-tab format, so both
    // writes are refused and nothing is written.
    list.words[0].text = "two\twords";
    EXPECT_FALSE(device::WriteWordList(1, list));
    list = Three();
    list.id = "line\nbreak";
    EXPECT_FALSE(device::WriteWordList(1, list));
    EXPECT_EQ(ReadFile(ListPath(1)), "");
}

} // namespace
