/*
 * Tests the path registry's search lists and lookups on a title folder that the fixture builds. It
 * checks which folders each list holds and how the player data folder depends on the current
 * player. It checks the order in which FindFile and FindDataFile try folders, and that
 * FindDataFile keeps names from content files inside the search folders. A second fixture installs
 * add-on packages: each list must gain their Files folders, and a name must resolve to the package
 * that holds the latest key. The registry is a single instance reached through sm_pInstance;
 * Create keeps an existing instance and Destroy clears the pointer.
 */
#include "engine/core/DownloadManager.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/core/FilesFixture.h"

#include <unistd.h>

using namespace filestest;

namespace {

using Paths = std::vector<std::string>;

class PathRegistryTest : public DeviceTest {
protected:
    // Destroys the registry before the device fixture tears down, so the next test starts without
    // an instance even when this one stopped midway.
    void TearDown() override
    {
        hv::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }
    // Create keeps an existing instance, so calling this more than once in a test yields the same
    // registry.
    hv::PathRegistry& Registry()
    {
        hv::PathRegistry::Create();
        return *hv::PathRegistry::sm_pInstance;
    }
};

} // namespace

TEST_F(PathRegistryTest, BuildsEveryListOnTheTitleFolder)
{
    // The platform reports the folder with a trailing '/'; entries must not double it.
    device::SetTitleFolder(TitleFolder() + "/");
    // The title folder was given with a trailing '/', yet every entry below must be t + "/Name"
    // with a single separator.
    hv::PathRegistry& r = Registry();
    std::string const t = TitleFolder();
    EXPECT_EQ(r.GetAppPath(), t);
    EXPECT_EQ(r.m_vWorldPaths, Paths{t + "/Worlds"});
    EXPECT_EQ(r.m_vModelPaths, Paths{t + "/Models"});
    EXPECT_EQ(r.m_vAnimDataPaths, Paths{t + "/AnimData"});
    // Audio is the only list with several folders of its own: the Audio folder and three folders
    // below it.
    EXPECT_EQ(r.m_vAudioPaths,
              (Paths{t + "/Audio", t + "/Audio/Music", t + "/Audio/SFX", t + "/Audio/Dialogue"}));
    EXPECT_EQ(r.m_vTexturePaths, Paths{t + "/Textures"});
    EXPECT_EQ(r.m_vScriptPaths, Paths{t + "/Scripts"});
    EXPECT_EQ(r.m_vFontPaths, Paths{t + "/Fonts"});
    EXPECT_EQ(r.m_vLevelPaths, Paths{t + "/Levels"});
    EXPECT_EQ(r.m_sStreamingSoundExtension, ".ogg");
    EXPECT_EQ(r.m_sMemorySoundExtension, ".wav");
    // The base path is the fixture's root folder, not the title folder.
    EXPECT_EQ(r.m_sBasePath, Root());

    ASSERT_TRUE(r.HasPlayer());
    // With a player present, the player data list holds exactly that player's data path.
    EXPECT_EQ(r.m_vPlayerDataPaths, Paths{r.m_sPlayerDataPath});
    EXPECT_NE(r.m_sPlayerDataPath.find("TestPackage"), std::string::npos);

    // A second Create keeps the instance.
    hv::PathRegistry* first = hv::PathRegistry::sm_pInstance;
    hv::PathRegistry::Create();
    EXPECT_EQ(hv::PathRegistry::sm_pInstance, first);
    hv::PathRegistry::Destroy();
    EXPECT_EQ(hv::PathRegistry::sm_pInstance, nullptr);
}

TEST_F(PathRegistryTest, NoPlayerMeansNoDataFolder)
{
    // Both a negative index and 3 must give no player.
    for (int32_t player : {-1, 3}) {
        SCOPED_TRACE(player);
        device::SetPlayer(player);
        hv::PathRegistry& r = Registry();
        EXPECT_FALSE(r.HasPlayer());
        EXPECT_EQ(r.m_sPlayerDataPath, "");
        // An empty entry would make lookups search the root folder.
        EXPECT_TRUE(r.m_vPlayerDataPaths.empty());
        std::string out = "x";
        // With the list empty the lookup fails and clears out.
        EXPECT_FALSE(r.FindFile(r.m_vPlayerDataPaths, "SaveGame.bin", out));
        EXPECT_EQ(out, "");
        hv::PathRegistry::Destroy();
    }
}

TEST_F(PathRegistryTest, AudioIsSearchedFromTheLastFolderToTheFirst)
{
    hv::PathRegistry& r = Registry();
    std::string const a = TitleFolder() + "/Audio";
    struct Case {
        char const* name;
        std::vector<std::string> holders;   // folders below Audio holding the file
        std::string found;
    } const cases[] = {
        {"all.wav", {"", "/Music", "/SFX", "/Dialogue"}, a + "/Dialogue/all.wav"},
        {"three.wav", {"", "/Music", "/SFX"}, a + "/SFX/three.wav"},
        {"two.wav", {"", "/Music"}, a + "/Music/two.wav"},
        {"one.wav", {""}, a + "/one.wav"},
        {"none.wav", {}, ""},
    };
    // Each file is written to every folder listed for it, so the expected match shows which folder
    // is tried first; three.wav sits in Audio, Music and SFX, and SFX wins because it comes later
    // in the list.
    for (Case const& c : cases)
        for (std::string const& h : c.holders)
            WriteFile("Title/Audio" + h + "/" + c.name, "pcm");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // out starts non-empty, so a failed lookup must visibly clear it.
        std::string out = "stale";
        EXPECT_EQ(r.FindFile(r.m_vAudioPaths, c.name, out), !c.found.empty());
        EXPECT_EQ(out, c.found);
    }
}

TEST_F(PathRegistryTest, TheNameAsGivenWinsForTheCodesOwnNames)
{
    hv::PathRegistry& r = Registry();
    std::string inList = WriteFile("Title/Models/ScreenTransition.mmd", "list");
    std::string elsewhere = WriteFile("Elsewhere/ScreenTransition.mmd", "elsewhere");

    std::string out;
    // FindFile first tries the name exactly as given, so an existing absolute path comes back
    // unchanged even though a copy sits in the list's folder.
    EXPECT_TRUE(r.FindFile(r.m_vModelPaths, elsewhere, out));
    EXPECT_EQ(out, elsewhere);

    // Relative to the working folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // Inside Elsewhere the bare name exists relative to the working folder; the test changes back
    // before any expectation, so no check runs while the process is in the other folder.
    ASSERT_EQ(chdir((Root() + "/Elsewhere").c_str()), 0);
    bool found = r.FindFile(r.m_vModelPaths, "ScreenTransition.mmd", out);
    std::string dataOut;
    bool dataFound = r.FindDataFile(r.m_vModelPaths, "ScreenTransition.mmd", dataOut);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(out, "ScreenTransition.mmd");
    // A name from a content file never resolves outside the search folders.
    EXPECT_TRUE(dataFound);
    EXPECT_EQ(dataOut, inList);

    // out may be the string holding the name.
    std::string name = "ScreenTransition.mmd";
    // The same string passed as both name and out must still come back as the full path.
    EXPECT_TRUE(r.FindFile(r.m_vModelPaths, name, name));
    EXPECT_EQ(name, inList);
    name = "ScreenTransition.mmd";
    EXPECT_TRUE(r.FindDataFile(r.m_vModelPaths, name, name));
    EXPECT_EQ(name, inList);

    // An empty list only tries the name itself.
    Paths empty;
    // With no folders only the name itself is tried, and the bare name does not exist in the
    // working folder.
    EXPECT_FALSE(r.FindFile(empty, "ScreenTransition.mmd", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(r.FindFile(empty, inList, out));
}

TEST_F(PathRegistryTest, NamesFromContentFilesStayInsideTheSearchFolders)
{
    hv::PathRegistry& r = Registry();
    std::string secret = WriteFile("Secret/key.til", "secret");
    WriteFile("Title/Levels/inside.til", "ok");
    WriteFile("Title/Levels/Sub/deep.til", "ok");
    // A name that merely starts with two dots is a plain file, not a reference to the parent
    // folder.
    WriteFile("Title/Levels/..hidden.til", "ok");
    // The refused cases are: an absolute path outside, any climb above the levels folder through
    // "..", ".." alone, the empty name, and a name with an embedded zero whose text after the zero
    // would climb. Accepted names keep "./" and are appended unchanged.
    struct Case {
        std::string name;
        std::string found;   // below the levels folder, "" when refused or absent
    } const cases[] = {
        {"inside.til", "inside.til"},
        {"Sub/deep.til", "Sub/deep.til"},
        {"Sub/./deep.til", "Sub/./deep.til"},
        {"..hidden.til", "..hidden.til"},
        {secret, ""},
        {"../../Secret/key.til", ""},
        {"Sub/../../../Secret/key.til", ""},
        {"..", ""},
        {"", ""},
        {std::string("inside.til\0/../x", 16), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "stale";
        bool found = r.FindDataFile(r.m_vLevelPaths, c.name, out);
        EXPECT_EQ(found, !c.found.empty());
        // A refused or absent name leaves out empty.
        EXPECT_EQ(out, c.found.empty() ? "" : TitleFolder() + "/Levels/" + c.found);
    }
}

// ---- with the add-ons installed -------------------------------------------------------

namespace {

class SearchWithAddOnsTest : public AddOnTest {
protected:
    // The registry is created before the download manager and destroyed after it.
    void SetUp() override
    {
        AddOnTest::SetUp();
        hv::PathRegistry::Create();
        hv::DownloadManager::Create();
    }
    void TearDown() override
    {
        hv::DownloadManager::Destroy();
        hv::PathRegistry::Destroy();
        AddOnTest::TearDown();
    }
};

} // namespace

TEST_F(SearchWithAddOnsTest, FindsEachNameWhereTheLatestKeyPutsIt)
{
    hv::PathRegistry& r = *hv::PathRegistry::sm_pInstance;
    std::string const levels = TitleFolder() + "/Levels";
    struct Case {
        char const* name;
        std::string found;
    } const cases[] = {
        {"shared.fun", m_k3 + "/Files/shared.fun"},     // in k1, k2, k3 and the title
        {"k1k2.fun", m_k2 + "/Files/k1k2.fun"},
        {"k1.fun", m_k1 + "/Files/k1.fun"},
        {"title.fun", levels + "/title.fun"},
        {"Sub/deep.fun", levels + "/Sub/deep.fun"},
        {"Sub", levels + "/Sub"},                       // folders count as found
        {"dup.fun", m_dupLate + "/Files/dup.fun"},
        {"early.fun", ""},                              // its package lost the key
        {"short.fun", ""},                              // 21-character id
        {"nometa.fun", ""},
        {"nofiles.fun", ""},                            // beside meta.inf, not in Files
        {"long.fun", m_long + "/Files/long.fun"},       // path kept whole
        {"missing.fun", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "stale";
        // FindFile and FindDataFile must give the same answer, since every name here is relative
        // and none climbs out.
        EXPECT_EQ(r.FindFile(r.m_vLevelPaths, c.name, out), !c.found.empty());
        EXPECT_EQ(out, c.found);
        out = "stale";
        EXPECT_EQ(r.FindDataFile(r.m_vLevelPaths, c.name, out), !c.found.empty());
        EXPECT_EQ(out, c.found);
    }
}

TEST_F(SearchWithAddOnsTest, EveryListGainsTheAddOnFoldersInKeyOrder)
{
    hv::PathRegistry& r = *hv::PathRegistry::sm_pInstance;
    // Only these five add-on Files folders are appended, in this order.
    Paths const added = {m_k1 + "/Files", m_k2 + "/Files", m_k3 + "/Files", m_dupLate + "/Files",
                         m_long + "/Files"};
    struct List {
        char const* name;
        Paths const* list;
        size_t own;
    } const lists[] = {
        {"worlds", &r.m_vWorldPaths, 1},   {"models", &r.m_vModelPaths, 1},
        {"animdata", &r.m_vAnimDataPaths, 1}, {"audio", &r.m_vAudioPaths, 4},
        {"textures", &r.m_vTexturePaths, 1}, {"scripts", &r.m_vScriptPaths, 1},
        {"fonts", &r.m_vFontPaths, 1},     {"levels", &r.m_vLevelPaths, 1},
        {"player data", &r.m_vPlayerDataPaths, 1},
    };
    for (List const& l : lists) {
        SCOPED_TRACE(l.name);
        // Each list keeps its own entries first, 4 for audio and 1 for each other list, then the
        // five added folders; the player data list gains them too.
        ASSERT_EQ(l.list->size(), l.own + added.size());
        EXPECT_EQ(Paths(l.list->begin() + static_cast<long>(l.own), l.list->end()), added);
    }
}
