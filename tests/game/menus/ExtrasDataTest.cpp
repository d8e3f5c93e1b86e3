/*
 * Checks the extras menus' data tables outside any scene: the M4Dialogue clip list by locale and
 * the ModData rows built from it, the M3Dialogue badge clips, and the ten-row MusicData track
 * list. It also checks how DownloadManager treats add-on packages written to disk, including the
 * debug lines it writes for broken ones. The add-on fixture writes each package under the device
 * root and registers it before the manager is created, then destroys the manager and the path
 * registry after each test.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/DownloadManager.h"
#include "engine/core/PathRegistry.h"
#include "src/common/activity/menus/M3Dialogue.h"
#include "src/common/activity/menus/M4Dialogue.h"
#include "src/common/activity/menus/ModData.h"
#include "src/common/activity/menus/MusicData.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/AddOnPackageWriter.h"

TEST(M4DialogueTest, BritishEnglishHasThreeRecordingsOfItsOwn)
{
    struct Case {
        char const* locale;
        char const* lesson;
        char const* logSkin;
        char const* menuSkin;
    } const cases[] = {
        {"en-gb", "KVNA0051", "KVNA0049", "KVNA0055"}, {"en-us", "KVNA0050", "KVNA0048", "KVNA0054"},
        {"EN-GB", "KVNA0050", "KVNA0048", "KVNA0054"}, {"en-gb ", "KVNA0050", "KVNA0048", "KVNA0054"},
        {"", "KVNA0050", "KVNA0048", "KVNA0054"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.locale);
        game::M4Dialogue const clips{std::string(c.locale)};
        EXPECT_EQ(clips[game::M4Dialogue::kLesson], c.lesson);
        EXPECT_EQ(clips.UnlockedClip(game::ModData::kLogSkin), c.logSkin);
        EXPECT_EQ(clips.UnlockedClip(game::ModData::kMenuSkin), c.menuSkin);
        // Locked clips and the first-entry line do not change with the locale.
        EXPECT_EQ(clips.LockedClip(game::ModData::kLogSkin), "KVNA0041");
        EXPECT_EQ(clips[game::M4Dialogue::kFirstEntry], "KVNA0036");
        // The rows take their clips from the list they are made with.
        std::vector<game::ModData> const mods = game::ModData::MakeModList(clips);
        ASSERT_EQ(mods.size(), 7u);
        EXPECT_EQ(mods[game::ModData::kMenuSkin].m_sUnlockedClip, c.menuSkin);
        // The Fennick row's add-on id and locked clip stay the same whatever the locale.
        EXPECT_EQ(mods[game::ModData::kFennick].m_sAddOnId, "000007");
        EXPECT_EQ(mods[game::ModData::kFennick].m_sLockedClip, "KVNA0044");
    }
}

TEST(M3DialogueTest, ClipsSkipTheNumbersTheBadgesDoNotUse)
{
    game::M3Dialogue const clips;
    struct Case {
        uint32_t badge;
        bool earned;
        char const* clip;
    } const cases[] = {
        {0, false, "KVNA0064"},  {5, false, "KVNA0069"},  {6, false, "KVNA0071"}, {13, false, "KVNA0078"},
        {14, false, "KVNA0080"}, {15, false, "KVNA0082"}, {31, false, "KVNA0098"}, {32, false, "KVNA0101"},
        {33, false, "KVNA0103"}, {34, false, "KVNA0104"}, {14, true, "KVNA0105"}, {35, false, "KVNA0105"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(clips.BadgeClip(c.badge, c.earned), c.clip) << c.badge;
    EXPECT_EQ(clips.Intro(), "KVNA0063");
}

TEST(MusicDataTest, TenPiecesInTheirOrder)
{
    std::vector<game::MusicData> const tracks = game::MusicData::MakeTrackList();
    ASSERT_EQ(tracks.size(), 10u);
    EXPECT_EQ(tracks[2].m_sName, "Zone3");
    EXPECT_EQ(tracks[2].m_sTrack, "MUS_Forest_Zone3");
    EXPECT_EQ(tracks[9].m_sTrack, "MUS_Menu");
    // The list is made without icons, so every row's icon pointer is null.
    for (game::MusicData const& row : tracks)
        EXPECT_EQ(row.m_pIcon, nullptr);
}

namespace {

class AddOnPackageTest : public DeviceTest {
protected:
    void TearDown() override
    {
        // The manager goes first, then the path registry, the reverse of the order the test
        // creates them in.
        hv::DownloadManager::Destroy();
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }
    std::string Package(char const* key)
    {
        // Each package lives in its own folder named by its key under Downloads/1 and is
        // registered with the device as package 1.
        std::string const folder = Root() + "/Downloads/1/" + key;
        std::string error;
        EXPECT_TRUE(content::WriteAddOnPackage(folder, key, error)) << error;
        device::AddPackage(1, folder);
        return folder;
    }
    // Counts each captured debug line that contains part once, however often part appears in that
    // line.
    static size_t Lines(std::string const& part)
    {
        size_t n = 0;
        for (std::string const& line : device::DebugLines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(AddOnPackageTest, AWrittenPackageIsFoundUnderItsKeyAndABrokenOneIsSaid)
{
    device::SetDebugEcho(false);
    std::string const good = Package("000004");
    std::string const noMeta = Package("000005");
    // Deleting meta.inf leaves the folder in place but makes the package broken.
    std::remove((noMeta + "/meta.inf").c_str());
    std::string const refused = Package("000006");
    // The replacement meta.inf keeps the right package id but gives a product id the manager
    // refuses.
    WriteFile("Downloads/1/000006/meta.inf", "ProductId=oops\nPackageId=" + content::AddOnPackageId("000006") + "\n");
    // Clearing here keeps only the lines written while the manager scans.
    device::ClearDebugLines();
    hv::PathRegistry::Create();
    // The path registry is created first; creating the manager is what finds the packages.
    hv::DownloadManager& downloads = *hv::DownloadManager::Create();
    EXPECT_TRUE(downloads.IsDownloaded("000004"));
    EXPECT_EQ(std::string(downloads.GetPath("000004")), good);
    EXPECT_FALSE(downloads.IsDownloaded("000005"));
    EXPECT_FALSE(downloads.IsDownloaded("000006"));
    // Only the intact package counts as downloaded.
    EXPECT_EQ(downloads.GetDownloadCount(), 1u);
    EXPECT_EQ(Lines(noMeta + " has no meta.inf"), 1u);
    EXPECT_EQ(Lines(refused + " is refused"), 1u);
}
