/*
 * Checks the download manager singleton against the add-ons AddOnTest installs for player 1. The
 * checks cover which keys it knows, how many there are, which folder each key maps to, and how
 * package ids and short names are read. Manager() creates the path registry before the manager,
 * and TearDown destroys the two in the opposite order.
 */
#include "engine/core/DownloadManager.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/core/FilesFixture.h"

using namespace filestest;

namespace {

class DownloadManagerTest : public AddOnTest {
protected:
    void TearDown() override
    {
        hv::DownloadManager::Destroy();
        hv::PathRegistry::Destroy();
        AddOnTest::TearDown();
    }
    // Create returns the existing instance on a second call, as checked below. A test that needs a
    // fresh manager must Destroy both first, as the per-player loop does.
    hv::DownloadManager& Manager()
    {
        hv::PathRegistry::Create();
        return *hv::DownloadManager::Create();
    }
};

} // namespace

TEST_F(DownloadManagerTest, KnowsEachKeyExactly)
{
    hv::DownloadManager& m = Manager();
    EXPECT_EQ(hv::DownloadManager::Get(), &m);
    EXPECT_EQ(hv::DownloadManager::Create(), &m);
    // A key is characters 16 to 21 of the package id, matched in full and case-sensitively.
    // "EEE00" comes from a 21-character id and is refused, and "AAA0011" and "aaa001" do not
    // match.
    struct Case {
        char const* key;
        bool present;
    } const cases[] = {
        {"AAA001", true},  {"BBB002", true},  {"CCC003", true},
        {"DDD004", true},   // no Files folder: present all the same
        {"FFF006", true},  {"GGG007", true},
        {"EEE00", false},   // the 21-character id
        {"AAA00", false},  {"AAA0011", false}, {"aaa001", false}, {"AAA002", false},
        {"", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(m.IsDownloaded(c.key), c.present);
    }
    // Two packages share FFF006: one key counted.
    EXPECT_EQ(m.GetDownloadCount(), 6u);
    // Of the two FFF006 packages, the later-installed dup-late folder is the one expected.
    EXPECT_EQ(std::string(m.GetPath("FFF006")), m_dupLate);
    EXPECT_EQ(std::string(m.GetPath("GGG007")), m_long);
    // The path just read is over 63 bytes, so the equality above shows that it came back whole.
    EXPECT_GT(m_long.size(), 63u);
    EXPECT_EQ(std::string(m.GetPath("ZZZ999")), "");
}

TEST_F(DownloadManagerTest, NothingWithoutAPlayerOrPackages)
{
    // The fixture installs every package for player 1, so each of these players expects no
    // downloads and a registry holding a single level path.
    for (int32_t player : {-1, 3, 2}) {
        SCOPED_TRACE(player);
        device::SetPlayer(player);
        hv::DownloadManager& m = Manager();
        EXPECT_EQ(m.GetDownloadCount(), 0u);
        EXPECT_FALSE(m.IsDownloaded("AAA001"));
        EXPECT_EQ(hv::PathRegistry::sm_pInstance->m_vLevelPaths.size(), 1u);
        hv::DownloadManager::Destroy();
        hv::PathRegistry::Destroy();
    }
}

TEST_F(DownloadManagerTest, AcceptsTheShortestIdAndCutsShortNamesOnCharacters)
{
    device::ClearPackages();
    std::string const thirty(30, 'n');
    // "é" is two bytes: the 31-byte cut would split it.
    AddPackage("p1", "0123456789abcdefKEY001", true, thirty + "\xC3\xA9" "tail");
    AddPackage("p2", "0123456789abcdefKEY002", true, "");
    AddPackage("p3", "0123456789abcdefKEY003x", true, std::string(31, 's'));
    // Non-ASCII ids are counted in characters, not bytes.
    AddPackage("p4", "\xC3\xA9" "123456789abcdefKEY\xC3\xA9" "04", true, "x");
    AddPackage("p5", "0123456789abcde\xC3\xA9KEY05", false, "x");   // 21 characters, 22 bytes
    // Broken UTF-8 has no character positions to cut a key at.
    AddPackage("p6", "0123456789abcdef\xFFKEY06", true, "x");
    AddPackage("p7", "0123456789abcdefKEY07\xE2\x82", true, "x");

    hv::DownloadManager& m = Manager();
    // Only p1 to p4 count: p5's id is 21 characters, and the ids of p6 and p7 are not valid UTF-8.
    EXPECT_EQ(m.GetDownloadCount(), 4u);
    ASSERT_NE(m.Find("KEY001"), nullptr);
    // Thirty 'n' plus the two-byte 'é' make 32 bytes, and a 31-byte cut would keep half of the
    // 'é'. The name is therefore expected to stop after the thirty n's.
    EXPECT_STREQ(m.Find("KEY001")->shortName, thirty.c_str());
    ASSERT_NE(m.Find("KEY002"), nullptr);
    EXPECT_STREQ(m.Find("KEY002")->shortName, "");
    ASSERT_NE(m.Find("KEY003"), nullptr);
    // Thirty-one single-byte characters fit whole, and the extra 'x' in a 23-character id still
    // leaves KEY003 as its key.
    EXPECT_EQ(std::string(m.Find("KEY003")->shortName), std::string(31, 's'));
    EXPECT_TRUE(m.IsDownloaded("KEY\xC3\xA9" "04"));
    EXPECT_FALSE(m.IsDownloaded("\xC3\xA9KEY05"));
}

TEST_F(DownloadManagerTest, WorksWithoutARegistry)
{
    // No PathRegistry exists here, yet the six fixture keys are still expected.
    hv::DownloadManager* m = hv::DownloadManager::Create();
    EXPECT_EQ(m->GetDownloadCount(), 6u);
}
