// Title-management queries, folders, profiles, add-ons, milestones, debug output,
// the application manager and injected input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BaseUtils.h"
#include "CAppManager.h"
#include "CMilestones.h"
#include "CSystemData.h"
#include "NQM/CMicroDownloads.h"
#include "NQM/CPlayerProfile.h"
#include "NQM/CSystem.h"
#include "Vesk/CDebugNexo.h"
#include "device/DeviceInput.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceSystemTest : public DeviceTest {};

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first CSystem is built before the control side changes, while the later checks each build a
// fresh CSystem, so this test shows only that new objects see the new player, cheats and locale.
// It does not show that an existing object sees them.
TEST_F(DeviceSystemTest, SystemQueriesFollowTheControlSide)
{
    NQM::CSystem system;
    // These first checks rely on the starting state that DeviceTest gives: player 1, cheats off
    // and locale "en-us".
    EXPECT_EQ(system.GetCurrentPlayerID(), 1);
    EXPECT_FALSE(system.AreCheatsEnabled());
    EXPECT_EQ(system.GetLocale().raw(), "en-us");
    device::SetPlayer(2);
    device::SetCheats(true);
    device::SetLocale("en-gb");
    EXPECT_EQ(NQM::CSystem().GetCurrentPlayerID(), 2);
    EXPECT_TRUE(NQM::CSystem().AreCheatsEnabled());
    EXPECT_EQ(NQM::CSystem().GetLocale().raw(), "en-gb");
}

TEST_F(DeviceSystemTest, FoldersLieUnderTheRoot)
{
    // The same CSystemData pointer is expected to report new paths after SetTitleFolder and
    // SetRoot, so its paths follow the current control state on each call.
    CSystemData* data = CSystemData::Instance();
    EXPECT_EQ(data->GetBasePath().raw(), Root());
    EXPECT_EQ(data->GetCartPath().raw(), Root() + "/Cart");
    EXPECT_EQ(data->GetDownloadsPath().raw(), Root() + "/Downloads");
    EXPECT_EQ(data->GetCurrentTitlePath().raw(), TitleFolder() + "/");
    // The title folder now already ends in '/', and the path must still end in exactly one '/'.
    device::SetTitleFolder(TitleFolder() + "/");
    EXPECT_EQ(data->GetCurrentTitlePath().raw(), TitleFolder() + "/") << "never a doubled '/'";
    EXPECT_EQ(data->GetCurrentGamePackageID().raw(), "TestPackage");

    // Asking for a player's local data path also creates the folder, as the IsFolder check below
    // expects.
    const std::string local = data->GetLocalDataPath(2, "TestPackage").raw();
    EXPECT_EQ(local, Root() + "/Players/2/TestPackage");
    EXPECT_TRUE(IsFolder(local)) << "a player's data folder is ready to write into";

    device::SetTitleFolder("");
    EXPECT_EQ(data->GetCurrentTitlePath().raw(), "./") << "no title: the working folder, not '/'";
    device::SetRoot("");
    // An empty root is expected to fall back to "/tmp/device-root", which is read back through
    // device::Root().
    EXPECT_EQ(device::Root(), "/tmp/device-root") << "an empty root falls back to the default";
}

// A title started with only its folder (the host sets no package id) still gets its
// package id, and so a data folder to save into, from its own meta.inf.
TEST_F(DeviceSystemTest, PackageIdComesFromTheTitleWhenNoneIsSet)
{
    CSystemData* data = CSystemData::Instance();
    // Clearing the control-side id makes meta.inf the only source of the id, and with no meta.inf
    // yet the id is empty.
    device::SetPackageId("");
    EXPECT_EQ(data->GetCurrentGamePackageID().raw(), "") << "no meta.inf: no id";

    // meta.inf holds key=value lines. This file gives "PKG-TITLE-0001" because it has both a
    // ProductId and a PackageId. The last case shows that a PackageId alone yields "".
    WriteFile("Title/meta.inf", "ProductId=1\nPackageId=PKG-TITLE-0001\n");
    EXPECT_EQ(data->GetCurrentGamePackageID().raw(), "PKG-TITLE-0001");
    const std::string local = data->GetLocalDataPath(1, data->GetCurrentGamePackageID()).raw();
    EXPECT_EQ(local, Root() + "/Players/1/PKG-TITLE-0001");
    EXPECT_TRUE(IsFolder(local));

    device::SetPackageId("Explicit");
    EXPECT_EQ(data->GetCurrentGamePackageID().raw(), "Explicit") << "the control side's id wins";

    device::SetPackageId("");
    WriteFile("Title/meta.inf", "PackageId=PKG-TITLE-0001\n");   // no product id: not valid
    EXPECT_EQ(data->GetCurrentGamePackageID().raw(), "");
}

TEST_F(DeviceSystemTest, NoPlayerTouchesNoPlayerFiles)
{
    // Both -1 and 3 are expected to act as no player. Every profile, download, milestone and
    // folder call below must refuse the request or return empty.
    for (int32_t none : {-1, 3}) {
        SCOPED_TRACE(none);
        device::SetPlayer(none);
        // The control side is still asked to store a package and a grade for the id, and the
        // checks below confirm that none of it reaches the player's files.
        device::AddPackage(none, MakeFolder("pkgs/a"));
        device::SetGrade(none, 2);

        // 255 is the value read back for a profile with no grade.
        EXPECT_EQ(NQM::CPlayerProfile(none).GetGrade(), 255);
        EXPECT_FALSE(NQM::CPlayerProfile(none).AddBadge(5));
        EXPECT_TRUE(device::Badges(none).empty());
        EXPECT_TRUE(NQM::CMicroDownloads::get(none).empty());
        EXPECT_FALSE(CMilestones::Instance()->Add("first"));
        EXPECT_TRUE(CMilestones::Instance()->Get().empty());

        // A path is still returned for no player, but it must not exist on disk afterwards.
        const std::string local = CSystemData::Instance()->GetLocalDataPath(none, "TestPackage").raw();
        EXPECT_FALSE(local.empty());
        EXPECT_FALSE(IsFolder(local)) << "no folder is made for no player";
    }
    // This is checked after both ids, so neither id may have created even the shared Players
    // folder.
    EXPECT_FALSE(IsFolder(Root() + "/Players")) << "nothing was written for either id";
}

TEST_F(DeviceSystemTest, PackageIdsThatAreNotPlainNamesMakeNoFolder)
{
    // These package ids are refused: empty, dot, dot-dot, a parent escape and one with a slash.
    // Each must still give a path under Root() and create no folder there.
    for (const char* bad : {"", ".", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(bad);
        const std::string local = CSystemData::Instance()->GetLocalDataPath(1, bad).raw();
        // compare(0, Root().size(), Root()) == 0 is a prefix test, meaning the returned path
        // starts with Root().
        EXPECT_EQ(local.compare(0, Root().size(), Root()), 0);
        EXPECT_FALSE(IsFolder(local));
    }
    // This confirms that "../escape" did not create a folder next to the player folders.
    EXPECT_FALSE(IsFolder(Root() + "/Players/escape"));
}

TEST_F(DeviceSystemTest, ProfileKeepsGradeAndBadges)
{
    EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 255) << "a new profile has no grade";
    device::SetGrade(1, 2);
    device::SetGrade(2, 0);
    EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 2);
    EXPECT_EQ(NQM::CPlayerProfile(2).GetGrade(), 0);

    // Adding a badge that is already present still returns true, but it is stored once. Badges
    // keep the order they were added, and the full 32-bit range is kept, so the result is {7,
    // 0xFFFFFFFF}.
    EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(7));
    EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(0xFFFFFFFFu));
    EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(7));
    const std::vector<uint32_t> expected = {7, 0xFFFFFFFFu};
    EXPECT_EQ(device::Badges(1), expected);
    EXPECT_TRUE(device::Badges(2).empty());
    EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 2) << "badges leave the grade alone";

    // Setting the grade back to 255 clears it but keeps the badges.
    device::SetGrade(1, 255);
    EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 255);
    EXPECT_EQ(device::Badges(1), expected);

    // A damaged profile reads as empty rather than as garbage.
    WriteFile("Players/1/Profile.txt", "grade=999\nbadge=x\nbadge=-1\nnonsense\nbadge=12\n");
    // In Players/1/Profile.txt, grade=999 is out of range and reads as no grade (255). The lines
    // badge=x, badge=-1 and nonsense are skipped, so only badge=12 survives.
    EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 255);
    EXPECT_EQ(device::Badges(1), std::vector<uint32_t>{12});
}

TEST_F(DeviceSystemTest, MicroDownloadsListAPlayersPackagesInOrder)
{
    // The folders are made in the order c, a, b. Player 1 gets c, a, b added in that order, so get
    // is expected to keep the order they were added, not a sorted one.
    const std::string c = MakeFolder("Downloads/c"), a = MakeFolder("Downloads/a"), b = MakeFolder("Downloads/b");
    device::AddPackage(1, c);
    device::AddPackage(2, b);
    device::AddPackage(1, a);
    device::AddPackage(1, b);

    // get is called both on an instance and statically, and both must give the same list.
    std::vector<Glib::ustring> got = NQM::CMicroDownloads().get(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].raw(), c);
    EXPECT_EQ(got[1].raw(), a);
    EXPECT_EQ(got[2].raw(), b);
    EXPECT_EQ(NQM::CMicroDownloads::get(1), got) << "the same order on every call";
    EXPECT_EQ(NQM::CMicroDownloads::get(2).size(), 1u);
    // A player with no packages added gets an empty list.
    EXPECT_TRUE(NQM::CMicroDownloads::get(4).empty());

    device::ClearPackages();
    EXPECT_TRUE(NQM::CMicroDownloads::get(1).empty());
}

TEST_F(DeviceSystemTest, FileExistsAndFindAudio)
{
    // The layout has two audio files, one of them in a subfolder, a folder named like an audio
    // file, and Secret.ogg outside SharedAudio.
    WriteFile("SharedAudio/Chime.ogg", "x");
    WriteFile("SharedAudio/sub/Bell.ogg", "x");
    MakeFolder("SharedAudio/Folder.ogg");
    WriteFile("Secret.ogg", "x");

    BaseUtils* utils = BaseUtils::Instance();
    EXPECT_TRUE(utils->FileExists(Root() + "/SharedAudio/Chime.ogg"));
    // FileExists is true for folders as well as files, and false for an empty path.
    EXPECT_TRUE(utils->FileExists(Root() + "/SharedAudio")) << "folders count";
    EXPECT_FALSE(utils->FileExists(Root() + "/SharedAudio/None.ogg"));
    EXPECT_FALSE(utils->FileExists(""));

    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"Chime.ogg", true},  {"sub/Bell.ogg", true},   {"None.ogg", false},     {"", false},
                 {"Folder.ogg", false}, {"../Secret.ogg", false}, {"sub/../../Secret.ogg", false},
                 {"/etc/passwd", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = CSystemData::Instance()->FindAudio(c.name).raw();
        EXPECT_EQ(path, c.found ? Root() + "/SharedAudio/" + c.name : std::string());
    }
}

TEST_F(DeviceSystemTest, MilestonesPersistPerPlayer)
{
    // Milestones belong to the current player, so switching to player 2 at the end shows an empty
    // list.
    CMilestones* m = CMilestones::Instance();
    EXPECT_TRUE(m->Get().empty());
    EXPECT_TRUE(m->Add("Reader"));
    EXPECT_TRUE(m->Add("Counter"));
    // A repeated name returns true but is stored once. Empty names and names holding a newline are
    // refused.
    EXPECT_TRUE(m->Add("Reader"));
    EXPECT_FALSE(m->Add(""));
    EXPECT_FALSE(m->Add("two\nlines"));
    std::vector<Glib::ustring> got = m->Get();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].raw(), "Reader");
    EXPECT_EQ(got[1].raw(), "Counter");
    device::SetPlayer(2);
    EXPECT_TRUE(m->Get().empty());
}

// Names are stored exactly: a NUL would cut a name short on disk (so it would never
// be found again and be added once more each time), and a stored line keeps all it
// holds before its '\n', a final CR included, through every rewrite.
TEST_F(DeviceSystemTest, MilestoneNamesAreStoredExactly)
{
    CMilestones* m = CMilestones::Instance();
    // The file holds one name per line, and the first line ends in CR LF.
    const std::string file = WriteFile("Players/1/Milestones.txt", "Ends in CR\r\nPlain\n");
    // This name is 9 bytes with an embedded NUL. It is refused both times and the file is left
    // byte for byte as it was.
    const Glib::ustring withNul(std::string("Cut\0Short", 9));
    EXPECT_FALSE(m->Add(withNul));
    EXPECT_FALSE(m->Add(withNul));
    EXPECT_EQ(ReadFile(file), "Ends in CR\r\nPlain\n");

    EXPECT_TRUE(m->Add("New"));
    // "Plain" is already stored, so adding it again returns true without touching the file, while
    // "New" is appended with a '\n'.
    EXPECT_TRUE(m->Add("Plain"));
    EXPECT_EQ(ReadFile(file), "Ends in CR\r\nPlain\nNew\n");
    std::vector<Glib::ustring> got = m->Get();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].raw(), "Ends in CR\r");
    EXPECT_EQ(got[1].raw(), "Plain");
    EXPECT_EQ(got[2].raw(), "New");
}

TEST_F(DeviceSystemTest, DebugOutIsLiteralAndLevelled)
{
    // Echo is off here, so only the recorded lines are checked; the stderr echo is covered by the
    // next test.
    device::SetDebugEcho(false);
    Tarvex::Vesk::CDebugNexo debug(0x400);
    EXPECT_EQ(debug.GetSignature(), 0x400u);
    // A message is kept when its level is at most the current level. At level 4, DebugOut(4) is
    // kept and DebugOut(5) dropped. At level 0, DebugOut(1) is dropped and DebugOut(0) kept. A
    // null message records nothing.
    debug.SetDebugLevel(4);
    debug.DebugOut(4, "100% done %s %n\n");
    debug.DebugOut(5, "too detailed\n");
    debug.DebugOut(1, nullptr);
    debug.SetDebugLevel(0);
    debug.DebugOut(1, "quiet\n");
    debug.DebugOut(0, "loud\n");
    const std::vector<std::string> expected = {"100% done %s %n\n", "loud\n"};
    EXPECT_EQ(device::DebugLines(), expected);
    device::ClearDebugLines();
    EXPECT_TRUE(device::DebugLines().empty());
}

// The echo on the debug stream is as literal as the record: no format is applied.
TEST_F(DeviceSystemTest, DebugOutEchoesLiterallyToStderr)
{
    const std::string capture = Root() + "/stderr.txt";
    // Stderr is sent to a file and later restored. First pending output is flushed, fd 2 is saved
    // with dup, fd 2 is pointed at the file, and the extra descriptor is closed.
    std::fflush(stderr);
    const int saved = dup(2);
    ASSERT_GE(saved, 0);
    const int fd = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    dup2(fd, 2);
    close(fd);
    Tarvex::Vesk::CDebugNexo debug(0x400);
    debug.SetDebugLevel(4);
    // Echo is expected to be on at this point, since this line must reach the capture. The level-5
    // line must not.
    debug.DebugOut(4, "50% of %d %s\n");
    debug.DebugOut(5, "hidden\n");
    // With echo off, a message is still recorded but no longer written to stderr.
    device::SetDebugEcho(false);
    debug.DebugOut(4, "recorded only\n");
    // Flushing before fd 2 is restored makes buffered output land in the capture file rather than
    // on the real stderr.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);

    EXPECT_EQ(ReadFile(capture), "50% of %d %s\n");
    const std::vector<std::string> expected = {"50% of %d %s\n", "recorded only\n"};
    EXPECT_EQ(device::DebugLines(), expected);
}

TEST_F(DeviceSystemTest, PopAppOnlyRecordsTheRequest)
{
    EXPECT_FALSE(device::ExitRequested());
    // PopApp only sets the flag that ExitRequested reads, and ClearExitRequest clears it.
    CAppManager::Instance()->PopApp();
    EXPECT_TRUE(device::ExitRequested());
    device::ClearExitRequest();
    EXPECT_FALSE(device::ExitRequested());
}

TEST_F(DeviceSystemTest, InjectedInputQueuesInOrder)
{
    // Buttons, touches and accelerometer readings go into separate queues, each popped in the
    // order it was pushed. The first touch is stamped 16 ms because the clock moved before it.
    device::PushButtons(0x1);
    device::AdvanceClock(16);
    device::PushTouch(10, 20, true);
    device::PushButtons(0x401);
    device::PushTouch(11, 21, false);
    device::SetAccelerometer(1, -2, 3);

    uint32_t mask = 0;
    ASSERT_TRUE(device::PopButtons(mask));
    EXPECT_EQ(mask, 0x1u);
    ASSERT_TRUE(device::PopButtons(mask));
    EXPECT_EQ(mask, 0x401u);
    EXPECT_FALSE(device::PopButtons(mask));
    // Once the queue is drained, CurrentButtons still reports the last mask pushed.
    EXPECT_EQ(device::CurrentButtons(), 0x401u);

    device::TouchEvent t{};
    ASSERT_TRUE(device::PopTouch(t));
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.y, 20);
    EXPECT_TRUE(t.down);
    EXPECT_EQ(t.timeMs, 16u);
    ASSERT_TRUE(device::PopTouch(t));
    EXPECT_FALSE(t.down);
    EXPECT_FALSE(device::PopTouch(t));

    device::AccelReading r{};
    // SetAccelerometer both queues a reading and sets the value that CurrentAccelerometer reports.
    ASSERT_TRUE(device::PopAccelerometer(r));
    EXPECT_EQ(r.y, -2);
    EXPECT_EQ(device::CurrentAccelerometer().z, 3);

    device::PushTouch(1, 1, true);
    // Reset empties the queues, so the touch pushed just before it is gone.
    device::Reset();
    EXPECT_FALSE(device::PopTouch(t)) << "reset drops queued input";
}

}  // namespace
