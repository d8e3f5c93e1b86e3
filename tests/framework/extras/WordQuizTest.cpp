/*
 * Tests CYOData, which keeps one 128-byte record per quiz word (word text, audio text, index,
 * correct-answer count, status) in CYOData.bin in the player's data folder, and CYO, which builds
 * a quiz from the device's per-player word list. CYOData reads a file only when its size matches
 * the expected record count, and falls back to a ".bak" copy. It writes the file on reset, counts
 * correct answers in memory up to a completion parameter, and writes them when it is destroyed;
 * with no player it runs in memory only. CYO checks the stored records against the device list and
 * resets them when they differ. It reports a state for a missing list, a fully mastered list or an
 * unwritable file, and hands out words in cycles built by CreateRandomList. The fixture seeds the
 * generator so the cycles repeat, and puts back the static shuffling switch afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/BackupFile.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/RandomExhaustiveList.h"
#include "framework/extras/CYO.h"
#include "framework/extras/CYOData.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hvfw::CYO;
using hvfw::CYOData;
using hvfw::CYOStoreData;

// Player 1 signed in, with a data folder; the generator seeded.
class WordQuizTest : public DeviceTest {
protected:
    // Seed 11 makes every draw repeatable; tests that need other seeds set them themselves.
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetPlayer(1);
        hv::PathRegistry::Create();
        hv::GameHost::Create();
        hv::GameHost::SetRandomSeed(11);
        device::ClearDebugLines();
    }
    void TearDown() override
    {
        // ms_disableAllShuffling is static and one test turns it on, so it is put back here or
        // later tests would get unshuffled lists.
        hv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        hv::GameHost::Destroy();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }

    static std::string Folder() { return hv::PathRegistry::sm_pInstance->m_sPlayerDataPath; }
    static std::string AnswerPath() { return Folder() + "/CYOData.bin"; }
    // Returns -1 both for a missing path and for anything that is not a regular file, such as the
    // folder the refused cases make where the file belongs.
    static long FileSize(std::string const& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : -1;
    }
    static bool Exists(std::string const& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    // Words as the quiz makes them: index i, the text, a status.
    static std::vector<CYOStoreData> Words(std::vector<uint32_t> const& statuses)
    {
        std::vector<CYOStoreData> words;
        for (size_t i = 0; i < statuses.size(); ++i) {
            CYOStoreData w;
            w.m_uIndex = static_cast<uint32_t>(i);
            w.SetWord("word" + std::to_string(i));
            w.SetAudio("audio" + std::to_string(i));
            // Correct answers stay at their default; the tests set them where needed.
            w.m_uStatus = statuses[i];
            words.push_back(w);
        }
        return words;
    }

    // A platform list of words named w0, w1, ... with these statuses.
    static void PlatformList(uint32_t completion, std::vector<uint32_t> const& statuses, int player = 1)
    {
        device::WordList list;
        // The id names the word count, so four words give "list-4", the id TheQuizByTheDevicesList
        // expects.
        list.id = "list-" + std::to_string(statuses.size());
        list.completion = completion;
        for (size_t i = 0; i < statuses.size(); ++i)
            list.words.push_back({"w" + std::to_string(i), "a" + std::to_string(i), statuses[i]});
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(device::WriteWordList(player, list));
    }

    static uint32_t PlatformStatus(uint32_t index)
    {
        device::WordList list;
        // 99 stands for an unreadable list or an index past its end; no test expects that value.
        return device::ReadWordList(1, list) && index < list.words.size() ? list.words[index].status : 99u;
    }

    static uint32_t U32At(std::string const& bytes, size_t at)
    {
        // Reads the four bytes at the offset as a little-endian unsigned value.
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    }
};

TEST_F(WordQuizTest, TheRecordLayoutInTheFile)
{
    std::vector<CYOStoreData> words = Words({0, 1, 0});
    words[2].SetWord("owl");
    words[2].SetAudio("owl_hoot");
    // A different byte in each position makes the byte order of the stored count visible in the
    // golden file.
    words[1].m_uCorrectAnswers = 0x01020304u;
    {
        CYOData data;
        ASSERT_TRUE(data.ResetCYOData(words, 2));
    }
    std::string const file = ReadFile(AnswerPath());
    // Three records of 128 bytes each, and nothing else is stored.
    ASSERT_EQ(file.size(), 384u);
    // The golden bytes of the three records.
    std::string golden(384, '\0');
    char const* texts[3][2] = {{"word0", "audio0"}, {"word1", "audio1"}, {"owl", "owl_hoot"}};
    uint32_t const fields[3][3] = {{0, 0, 0}, {1, 0x01020304u, 1}, {2, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        // In each record the word text starts at offset 0 and the audio text at 15. Index, correct
        // answers and status follow as little-endian 32-bit values at 116, 120 and 124, and every
        // other byte is zero.
        size_t const base = 128u * r;
        golden.replace(base, std::strlen(texts[r][0]), texts[r][0]);
        golden.replace(base + 15, std::strlen(texts[r][1]), texts[r][1]);
        for (int f = 0; f < 3; ++f)
            for (int b = 0; b < 4; ++b)
                golden[base + 116 + 4 * f + b] = static_cast<char>((fields[r][f] >> (8 * b)) & 0xFF);
    }
    EXPECT_EQ(file, golden);
}

TEST_F(WordQuizTest, TextsAreCutAtWholeCharacters)
{
    struct Case {
        char const* name;
        std::string text;
        size_t kept;
    };
    // The word field holds 15 bytes with no terminating zero, and a cut never splits a multi-byte
    // character. So 14 ASCII bytes plus a two-byte character (16 bytes) keep 14, 12 plus a
    // three-byte character (exactly 15) keep all 15, and 13 plus a three-byte character keep 13.
    Case const cases[] = {
        {"20 bytes keep 15, with no terminating zero", "abcdefghijklmnopqrst", 15},
        {"exactly 15 bytes", "abcdefghijklmno", 15},
        {"a two-byte character across the cut", "abcdefghijklmn\xC3\xA9", 14},
        {"a three-byte character ending at the cut", "abcdefghijkl\xE2\x82\xAC", 15},
        {"a three-byte character across the cut", "abcdefghijklm\xE2\x82\xAC", 13},
        {"short", "cat", 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CYOStoreData r;
        // Filling with 'x' first shows that SetWord zeroes every byte past the kept text.
        std::memset(r.m_acWord, 'x', sizeof r.m_acWord);
        r.SetWord(c.text);
        EXPECT_EQ(std::string(r.m_acWord, c.kept), c.text.substr(0, c.kept));
        for (size_t i = c.kept; i < CYOStoreData::kWordBytes; ++i)
            EXPECT_EQ(r.m_acWord[i], '\0') << "byte " << i;
        EXPECT_EQ(r.GetWord(), c.text.substr(0, c.kept));
    }
    CYOStoreData r;
    // The audio field runs from offset 15 up to 116, 101 bytes. 98 bytes plus a four-byte
    // character make 102, so the whole character is dropped and 98 remain.
    r.SetAudio(std::string(98, 'a') + "\xF0\x9F\x90\xB1");
    EXPECT_EQ(r.GetAudio(), std::string(98, 'a'));
    // m_uIndex follows the audio field, so a zero there shows the cut did not spill over.
    EXPECT_EQ(r.m_uIndex, 0u) << "the audio stays in its field";
}

TEST_F(WordQuizTest, ReadingAndResettingTheAnswerFile)
{
    std::vector<CYOStoreData> words = Words({0, 0, 0});
    // A file of the right size whose second word has one correct answer.
    std::string good(384, '\0');
    // Record 1 holds index 1 and one correct answer, record 2 holds index 2, and record 0 is all
    // zero.
    good[128 + 116] = 1;
    good[128 + 120] = 1;
    good[256 + 116] = 2;
    enum Setup { eRight, eWrongSize, eBakOnly, eNoPlayer, eRefused };
    struct Case {
        char const* name;
        Setup setup;
        bool read;
        uint32_t completionAfterRead;
        bool reset;
        uint32_t completionAfterReset;
        long fileAfter;
    };
    // With a 384-byte file, or only its ".bak" copy, InitCYOData reads it and takes completion 2;
    // a 383-byte file is not read. With no player nothing is read, and the reset succeeds without
    // making a file. A folder in the file's place makes reset and commit fail.
    Case const cases[] = {
        {"the file, of the right size", eRight, true, 2, true, 2, 384},
        {"a file of another size", eWrongSize, false, 0, true, 2, 384},
        {"only the \".bak\" copy", eBakOnly, true, 2, true, 2, 384},
        {"no player", eNoPlayer, false, 0, true, 2, -1},
        {"writing refused", eRefused, false, 0, false, 0, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        device::SetPlayer(1);
        RemoveTree(AnswerPath());
        RemoveTree(AnswerPath() + ".bak");
        // WriteFile takes a path under Root, so Root and its separator are cut off the front.
        if (c.setup == eRight)
            WriteFile(AnswerPath().substr(Root().size() + 1), good);
        if (c.setup == eWrongSize)
            WriteFile(AnswerPath().substr(Root().size() + 1), good.substr(0, 383));
        if (c.setup == eBakOnly)
            WriteFile(AnswerPath().substr(Root().size() + 1) + ".bak", good);
        if (c.setup == eNoPlayer)
            device::SetPlayer(-1);
        if (c.setup == eRefused)
            MakeFolder(AnswerPath().substr(Root().size() + 1)); // a folder where the file goes
        {
            CYOData data;
            // The first argument is the number of records expected; the file must be that many
            // times 128 bytes.
            EXPECT_EQ(data.InitCYOData(3, 2), c.read);
            EXPECT_EQ(data.GetCompletionParam(), c.completionAfterRead);
            EXPECT_EQ(data.GetWordCACount(1), c.read ? 1u : 0u);
            EXPECT_EQ(data.HasNoPlayer(), c.setup == eNoPlayer);
            if (c.setup == eBakOnly) {
                EXPECT_EQ(FileSize(AnswerPath()), 384) << "the main file is made again from the copy";
            }
            // Reset replaces the records with the given words, whose counts are zero, and writes
            // the file at once.
            EXPECT_EQ(data.ResetCYOData(words, 2), c.reset);
            EXPECT_EQ(data.GetCompletionParam(), c.completionAfterReset);
            EXPECT_EQ(data.GetWordCACount(1), 0u) << "the words' own counts";
            EXPECT_EQ(FileSize(AnswerPath()), c.fileAfter);
            EXPECT_EQ(data.CommitCYOData(), c.reset);
        }
        // After the data is destroyed the file size is unchanged, so destruction makes no file
        // where the reset made none.
        EXPECT_EQ(FileSize(AnswerPath()), c.fileAfter);
    }
    // The file is in the player's folder, not beside it.
    device::SetPlayer(1);
    RemoveTree(AnswerPath());
    EXPECT_EQ(CYOData::FilePath(), Folder() + "/CYOData.bin");
    {
        CYOData data;
        ASSERT_TRUE(data.ResetCYOData(words, 2));
    }
    EXPECT_EQ(FileSize(Folder() + "/CYOData.bin"), 384);
    // The path has a separator between the folder and the name.
    EXPECT_FALSE(Exists(Folder() + "CYOData.bin"));
}

TEST_F(WordQuizTest, CorrectAnswersUpToTheCompletionParameter)
{
    std::vector<CYOStoreData> words = Words({0, 0, 0});
    {
        CYOData data;
        ASSERT_TRUE(data.ResetCYOData(words, 2));
        // With completion 2, the first answer counts 1 and leaves the status at 0. The second
        // reaches 2 and sets the status to 1. Later answers keep the count at 2.
        data.IncrementWordCA(1);
        EXPECT_EQ(data.GetWordCACount(1), 1u);
        EXPECT_EQ(data.GetRecords()[1].m_uStatus, 0u);
        data.IncrementWordCA(1);
        EXPECT_EQ(data.GetWordCACount(1), 2u);
        EXPECT_EQ(data.GetRecords()[1].m_uStatus, 1u);
        data.IncrementWordCA(1);
        EXPECT_EQ(data.GetWordCACount(1), 2u) << "never above the completion parameter";
        // Indexes past the records count nothing.
        data.IncrementWordCA(3);
        // Index 3 is past the three records, so the increment was ignored and the count reads 0.
        EXPECT_EQ(data.GetWordCACount(3), 0u);
        EXPECT_EQ(FileSize(AnswerPath()), 384);
        // The file from the reset still holds 0 for word 1's count: counting does not write.
        EXPECT_EQ(U32At(ReadFile(AnswerPath()), 128 + 120), 0u) << "counted in memory only";
    }
    // Written when the data goes.
    std::string const file = ReadFile(AnswerPath());
    // After destruction the file holds word 1's count of 2, and its status of 1 at offset 124.
    EXPECT_EQ(U32At(file, 128 + 120), 2u);
    EXPECT_EQ(U32At(file, 128 + 124), 1u);

    CYOData zero;
    ASSERT_TRUE(zero.ResetCYOData(words, 0));
    zero.IncrementWordCA(0);
    EXPECT_EQ(zero.GetWordCACount(0), 0u);
    // With completion 0 the count cannot rise above 0, yet one answer still masters the word.
    EXPECT_EQ(zero.GetRecords()[0].m_uStatus, 1u) << "a completion of 0 masters at the first answer";
}

TEST_F(WordQuizTest, ValidationAgainstTheList)
{
    std::vector<CYOStoreData> words = Words({0, 1, 0});
    CYOData data;
    // Before any records are read or reset, validation accepts any list.
    EXPECT_TRUE(data.ValidateStoreData(words)) << "no records fit any list";
    ASSERT_TRUE(data.ResetCYOData(words, 2));
    EXPECT_TRUE(data.ValidateStoreData(words));
    // Status, index and word count must all match; a changed status, a changed index or one word
    // too few fails.
    std::vector<CYOStoreData> changed = words;
    changed[1].m_uStatus = 0;
    EXPECT_FALSE(data.ValidateStoreData(changed));
    changed = words;
    changed[2].m_uIndex = 5;
    EXPECT_FALSE(data.ValidateStoreData(changed));
    changed = words;
    changed.pop_back();
    EXPECT_FALSE(data.ValidateStoreData(changed)) << "fewer words than records";
}

TEST_F(WordQuizTest, ADamagedCountIsHeldAtTheCompletionParameter)
{
    // Two records: record 0 with index 0 and a count of 9, record 1 with index 1.
    std::string file(256, '\0');
    file[120] = 9; // word 0: nine correct answers against a completion of 2
    file[128 + 116] = 1;
    WriteFile(AnswerPath().substr(Root().size() + 1), file);
    CYOData data;
    ASSERT_TRUE(data.InitCYOData(2, 2));
    // On reading, a count above the completion parameter is lowered to it, 9 to 2.
    EXPECT_EQ(data.GetWordCACount(0), 2u);
    data.IncrementWordCA(0);
    // At the cap, another answer leaves the count at 2 and sets the status to mastered.
    EXPECT_EQ(data.GetRecords()[0].m_uStatus, 1u);
}

TEST_F(WordQuizTest, ACycleHoldsTheUnmasteredWordsToppedUpToFive)
{
    // Six words, two of them (2 and 4) not mastered.
    std::vector<CYOStoreData> words = Words({1, 1, 0, 1, 0, 1});
    // Mastered words carry 3 answers, the completion used below, and the others 1.
    for (CYOStoreData& w : words)
        w.m_uCorrectAnswers = w.m_uStatus != 0 ? 3 : 1;
    CYOData data;
    ASSERT_TRUE(data.ResetCYOData(words, 3));
    bool sawFive = false;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        hv::GameHost::SetRandomSeed(seed);
        hv::RandomExhaustiveList<CYOStoreData> order;
        order.Add(words[0]); // whatever was there goes
        order.position = 1;
        // CreateRandomList discards the one item put there and rewinds the position that was set
        // to 1.
        data.CreateRandomList(order);
        EXPECT_EQ(order.GetPosition(), 0u);
        std::set<uint32_t> indexes;
        for (CYOStoreData const& w : order.items)
            indexes.insert(w.m_uIndex);
        // The cycle holds every unmastered word, no word twice and at most five. Mastered words
        // top it up, and some seed gives all five.
        EXPECT_EQ(indexes.size(), order.items.size()) << "no word twice";
        EXPECT_EQ(indexes.count(2), 1u);
        EXPECT_EQ(indexes.count(4), 1u);
        EXPECT_LE(order.items.size(), 5u);
        sawFive = sawFive || order.items.size() == 5;
    }
    EXPECT_TRUE(sawFive);

    // Shuffling off: the unmastered words first, in list order.
    hv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    // With shuffling off the unmastered words open the list in list order, 2 then 4.
    hv::RandomExhaustiveList<CYOStoreData> order;
    data.CreateRandomList(order);
    ASSERT_GE(order.items.size(), 2u);
    EXPECT_EQ(order.items[0].m_uIndex, 2u);
    EXPECT_EQ(order.items[1].m_uIndex, 4u);
}

TEST_F(WordQuizTest, ACycleOfMasteredWordsDrawsFiveOrFewer)
{
    // Ten words, all mastered with counts at completion 2. A cycle draws between one and five of
    // them, never one twice, and five occurs among the thirty seeds.
    std::vector<CYOStoreData> words = Words(std::vector<uint32_t>(10, 1));
    for (CYOStoreData& w : words)
        w.m_uCorrectAnswers = 2;
    CYOData data;
    ASSERT_TRUE(data.ResetCYOData(words, 2));
    std::set<size_t> sizes;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        hv::GameHost::SetRandomSeed(seed);
        hv::RandomExhaustiveList<CYOStoreData> order;
        data.CreateRandomList(order);
        std::set<uint32_t> indexes;
        for (CYOStoreData const& w : order.items)
            indexes.insert(w.m_uIndex);
        EXPECT_EQ(indexes.size(), order.items.size());
        EXPECT_GE(order.items.size(), 1u);
        EXPECT_LE(order.items.size(), 5u);
        sizes.insert(order.items.size());
    }
    EXPECT_EQ(sizes.count(5), 1u);
}

TEST_F(WordQuizTest, TheQuizByTheDevicesList)
{
    struct Case {
        char const* name;
        bool list;
        std::vector<uint32_t> statuses;
        int player;
        bool storedStatusDiffers;
        bool refused;
        uint32_t state;
        bool reset;
        long file;
    };
    // The device list has completion 3. No list, or an empty one, gives eNoWordList, and a list
    // with every word mastered gives eAllMastered; neither writes the file. Otherwise the quiz is
    // ready and the file holds 4 × 128 = 512 bytes. The quiz resets when there is no answer file
    // or when the stored statuses differ from the list, and keeps a stored count when the records
    // match. A folder in the file's place gives eAnswerFileFailed.
    Case const cases[] = {
        {"no list", false, {}, 1, false, false, CYO::eNoWordList, false, -1},
        {"an empty list", true, {}, 1, false, false, CYO::eNoWordList, false, -1},
        {"every word mastered", true, {1, 1, 1}, 1, false, false, CYO::eAllMastered, false, -1},
        {"first use", true, {0, 1, 0, 0}, 1, false, false, CYO::eReady, true, 512},
        {"the answers fit", true, {0, 1, 0, 0}, 1, false, false, CYO::eReady, false, 512},
        {"a list the parent changed", true, {0, 1, 0, 0}, 1, true, false, CYO::eReady, true, 512},
        {"the answer file cannot be written", true, {0, 0}, 1, false, true, CYO::eAnswerFileFailed, false, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveTree(Root() + "/Players/1/WordList.txt");
        if (c.list)
            PlatformList(3, c.statuses);
        // This case writes answer records that match the list, with word 2 at 2 answers, so the
        // quiz keeps them without a reset.
        if (std::string(c.name) == "the answers fit") {
            // The answers of the first use, with a count kept.
            std::vector<CYOStoreData> words = Words(c.statuses);
            words[2].m_uCorrectAnswers = 2;
            CYOData stored;
            ASSERT_TRUE(stored.ResetCYOData(words, 3));
        } else {
            RemoveTree(AnswerPath());
            RemoveTree(AnswerPath() + ".bak");
        }
        // These records have every status 0 against word 1's 1 in the list. The reset throws away
        // word 0's count of 2, as the count of 0 checked below shows.
        if (c.storedStatusDiffers) {
            std::vector<CYOStoreData> words = Words({0, 0, 0, 0});
            words[0].m_uCorrectAnswers = 2;
            CYOData stored;
            ASSERT_TRUE(stored.ResetCYOData(words, 3));
        }
        if (c.refused)
            MakeFolder(AnswerPath().substr(Root().size() + 1));
        {
            CYO quiz;
            EXPECT_EQ(quiz.GetState(), c.state);
            EXPECT_EQ(quiz.WasReset(), c.reset);
            // CYOFileAvailable follows the device list and is true even when the answer file
            // cannot be written.
            EXPECT_EQ(quiz.CYOFileAvailable(), c.list);
            if (c.state == CYO::eReady) {
                EXPECT_EQ(quiz.GetCompletionParam(), 3u);
                EXPECT_EQ(quiz.GetID(), "list-4");
                EXPECT_EQ(quiz.GetAnswers().GetWordCACount(0), 0u);
                EXPECT_EQ(quiz.GetAnswers().GetWordCACount(2), std::string(c.name) == "the answers fit" ? 2u : 0u);
                EXPECT_GT(quiz.GetOrder().GetCount(), 0u);
            } else {
                // A quiz that is not ready hands out an empty record: index 0 and no word.
                EXPECT_EQ(quiz.GetNextWordData().m_uIndex, 0u);
                EXPECT_EQ(quiz.GetCurrentWord().GetWord(), "") << "a quiz not ready hands out nothing";
            }
        }
        // The folder is removed so later cases can write the file; FileSize reads -1 for it either
        // way.
        if (c.refused)
            RemoveTree(AnswerPath());
        EXPECT_EQ(FileSize(AnswerPath()), c.file);
    }
}

TEST_F(WordQuizTest, MasteryReachesThePlatformAtOnce)
{
    PlatformList(3, {0, 0});
    CYO quiz;
    ASSERT_EQ(quiz.GetState(), CYO::eReady);
    // Which word comes first depends on the draw, so its index is read back and its texts checked
    // against the list's w and a names.
    CYOStoreData word = quiz.GetNextWordData();
    uint32_t const i = word.m_uIndex;
    EXPECT_EQ(word.GetWord(), "w" + std::to_string(i));
    EXPECT_EQ(word.GetAudio(), "a" + std::to_string(i));
    for (int answer = 1; answer <= 3; ++answer) {
        EXPECT_EQ(PlatformStatus(i), 0u) << "before answer " << answer;
        // Each correct answer adds one. The device's status stays 0 until the third answer reaches
        // completion 3, and is then written to the list at once, not when the quiz goes.
        quiz.CurrWordSpelledCorrectly();
        EXPECT_EQ(quiz.GetAnswers().GetWordCACount(i), static_cast<uint32_t>(answer));
    }
    EXPECT_EQ(PlatformStatus(i), 1u);
    EXPECT_EQ(quiz.GetAnswers().GetRecords()[i].m_uStatus, 1u);
    // 1 - i is the other of the two words, still unmastered, so the list is not mastered.
    EXPECT_EQ(PlatformStatus(1 - i), 0u);
    EXPECT_FALSE(quiz.WordListMastered());
}

TEST_F(WordQuizTest, EveryWordOfACycleOnceBeforeTheNext)
{
    // Six unmastered words make a cycle of six, so the limit of five applies only to topping up.
    // Each of the three cycles hands out every word once before the order is exhausted.
    PlatformList(2, {0, 0, 0, 0, 0, 0});
    CYO quiz;
    ASSERT_EQ(quiz.GetState(), CYO::eReady);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        std::set<uint32_t> seen;
        for (int k = 0; k < 6; ++k)
            seen.insert(quiz.GetNextWordData().m_uIndex);
        EXPECT_EQ(seen.size(), 6u);
        EXPECT_TRUE(quiz.GetOrder().IsExhausted());
    }
    // Before any word, an answer counts for index 0.
    CYO fresh;
    fresh.CurrWordSpelledCorrectly();
    EXPECT_EQ(fresh.GetAnswers().GetWordCACount(0), 1u);
}

TEST_F(WordQuizTest, WithNoPlayerThereIsNoListAndNothingIsSaved)
{
    // The device keeps lists per player: with nobody signed in there is none. The
    // answers alone run unsaved (see ReadingAndResettingTheAnswerFile).
    PlatformList(2, {0, 0, 0});
    // The list was written for player 1, and signing out happens before the quiz is made.
    device::SetPlayer(-1);
    {
        CYO quiz;
        EXPECT_EQ(quiz.GetState(), CYO::eNoWordList);
    }
    CYOData data;
    std::vector<CYOStoreData> words = Words({0, 0});
    // Reading fails with no player, while reset and commit succeed in memory and no file appears.
    EXPECT_FALSE(data.InitCYOData(2, 2));
    EXPECT_TRUE(data.ResetCYOData(words, 2));
    data.IncrementWordCA(1);
    EXPECT_EQ(data.GetWordCACount(1), 1u) << "kept in memory";
    EXPECT_TRUE(data.CommitCYOData());
    EXPECT_EQ(FileSize(AnswerPath()), -1);
}

} // namespace
