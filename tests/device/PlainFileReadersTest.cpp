// The device's own files (a title's meta.inf, a player's profile and milestones) with
// something other than a plain file in their place: read as absent, reported, and never
// waited on. Too large or unreadable ones are not rewritten, so nothing they hold is lost;
// a damaged profile is named, line by line, and read as what is whole in it; a rewrite
// keeps aside whatever it would drop, linked or, where links are refused, copied.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <vector>

#include "CMilestones.h"
#include "CSystemData.h"
#include "NQM/CMetaInfo.h"
#include "NQM/CPlayerProfile.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DevicePlainFileTest : public DeviceTest {};

size_t LinesWith(const std::string& part)
{
    size_t n = 0;
    for (const std::string& line : device::DebugLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// The names in a folder, sorted: what a keeping aside left there, temporaries too.
std::vector<std::string> NamesInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Storage that links, and storage that refuses links (a damaged file is then copied whole).
struct Storage {
    const char* what;
    device::KeepAsideFault fault;
} const kKeepAsideStorages[] = {
    {"links made", device::KeepAsideFault::None},
    {"links refused", device::KeepAsideFault::NoLinks},
};

// Runs the read on a thread of its own; a read that waits on the pipe is released by
// opening the pipe's other end, and fails the test instead of hanging it.
bool FinishesWithoutWaiting(const std::string& pipe, const std::function<void()>& read)
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        close(writer);
    done.wait();
    return false;
}

struct Reader {
    const char* name;
    const char* file; // under the root
    std::function<void()> read;
};

TEST_F(DevicePlainFileTest, APipeInPlaceOfAFileIsReportedAndNeverWaitedOn)
{
    const std::string title = TitleFolder().substr(Root().size() + 1);
    const Reader readers[] = {
        {"meta.inf", "meta.inf", [this] { EXPECT_FALSE(NQM::CMetaInfo(Glib::ustring(TitleFolder())).IsValid()); }},
        {"the package id from meta.inf", "meta.inf",
         [] {
             device::SetPackageId("");
             EXPECT_EQ(CSystemData::Instance()->GetCurrentGamePackageID().raw(), "");
         }},
        {"profile grade", "Players/1/Profile.txt", [] { EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), 255); }},
        {"profile badges", "Players/1/Profile.txt", [] { EXPECT_TRUE(device::Badges(1).empty()); }},
        {"milestones", "Players/1/Milestones.txt", [] { EXPECT_TRUE(CMilestones::Instance()->Get().empty()); }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        const std::string relative = std::string(r.file) == "meta.inf" ? title + "/meta.inf" : r.file;
        const std::string path = Root() + "/" + relative;
        MakeFolder(relative.substr(0, relative.rfind('/')));
        unlink(path.c_str());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        device::ClearDebugLines();
        EXPECT_TRUE(FinishesWithoutWaiting(path, r.read)) << "the read waited on the pipe";
        EXPECT_EQ(LinesWith(path + ": not a plain file"), 1u);
        unlink(path.c_str());
    }
}

TEST_F(DevicePlainFileTest, AFolderInPlaceOfMetaInfoIsNoPackage)
{
    MakeFolder(TitleFolder().substr(Root().size() + 1) + "/meta.inf");
    device::ClearDebugLines();
    EXPECT_FALSE(NQM::CMetaInfo(Glib::ustring(TitleFolder())).IsValid());
    EXPECT_EQ(LinesWith("meta.inf: not a plain file"), 1u);
}

// Written in their place, a pipe is replaced by a plain file: it held nothing.
TEST_F(DevicePlainFileTest, WritesReplaceAPipe)
{
    const std::string profile = Root() + "/Players/1/Profile.txt";
    const std::string milestones = Root() + "/Players/1/Milestones.txt";
    MakeFolder("Players/1");
    ASSERT_EQ(mkfifo(profile.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(milestones.c_str(), 0600), 0);
    EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(9));
    EXPECT_TRUE(CMilestones::Instance()->Add("First"));
    EXPECT_EQ(ReadFile(profile), "grade=255\nbadge=9\n");
    EXPECT_EQ(ReadFile(milestones), "First\n");
}

// A file the reader cannot take whole is kept as it is: a rewrite from what was read
// would drop the rest.
TEST_F(DevicePlainFileTest, AFileTooLargeToReadIsNotRewritten)
{
    std::string manyBadges = "grade=3\n";
    while (manyBadges.size() <= 256 * 1024)
        manyBadges += "badge=" + std::to_string(manyBadges.size()) + "\n";
    std::string manyNames;
    while (manyNames.size() <= 1024 * 1024)
        manyNames += "Milestone number " + std::to_string(manyNames.size()) + "\n";
    const std::string profile = WriteFile("Players/1/Profile.txt", manyBadges);
    const std::string milestones = WriteFile("Players/1/Milestones.txt", manyNames);
    device::ClearDebugLines();

    EXPECT_FALSE(NQM::CPlayerProfile(1).AddBadge(9));
    device::SetGrade(1, 4);
    EXPECT_FALSE(CMilestones::Instance()->Add("Another"));
    EXPECT_EQ(ReadFile(profile), manyBadges);
    EXPECT_EQ(ReadFile(milestones), manyNames);
    EXPECT_GE(LinesWith("Profile.txt: larger than"), 1u);
    EXPECT_GE(LinesWith("Milestones.txt: larger than"), 1u);
}

// A profile the device did not write whole reads as what its whole lines say (a new
// profile when none is whole), with one line naming the file, each bad line (its number
// in the file and its text, quoted and made printable) and what was read.
TEST_F(DevicePlainFileTest, ADamagedProfileIsNamedAndReadAsWhatIsWhole)
{
    const std::string longLine = "badge=" + std::string(60, '9');
    std::string manyBad;
    for (int i = 0; i < 10; ++i)
        manyBad += "x" + std::to_string(i) + "\n";
    struct Case {
        const char* what;
        std::string text;
        int grade;
        std::vector<uint32_t> badges;
        std::string told; // "" for a profile in the device's own form
    } const cases[] = {
        {"whole", "grade=3\nbadge=7\n", 3, {7}, ""},
        {"no grade line", "badge=7\r\nbadge=9\n", 255, {7, 9}, ""},
        {"empty", "", 255, {}, "damaged (empty); read as no grade and no badges"},
        {"blank lines only", "\n\r\n", 255, {}, "damaged (no grade or badge line); read as no grade and no badges"},
        {"cut in its first line", "grad", 255, {},
         "damaged (1 of 1 lines unreadable: line 1 \"grad\"; its last line cut short); read as no grade and no "
         "badges"},
        {"cut after whole lines", "grade=3\nbadge=7\nbadge=1", 3, {7, 1},
         "damaged (its last line cut short); read as grade 3 and 2 badges"},
        {"garbage", std::string("\x89PNG\0\x1a\nzz\ngrade=999\n", 20), 255, {},
         "damaged (3 of 3 lines unreadable: line 1 \"\\x89PNG\\x00\\x1a\", line 2 \"zz\", line 3 \"grade=999\"); "
         "read as no grade and no badges"},
        {"garbage between records, numbered with the blank lines", "grade=2\n\n=\nbadge=-1\r\nbadge=5\n", 2, {5},
         "damaged (2 of 4 lines unreadable: line 3 \"=\", line 4 \"badge=-1\"); read as grade 2 and 1 badge"},
        {"quotes, backslashes and a carriage return inside", "say \"hi\\\"\r\r\ngrade=1\n", 1, {},
         "damaged (1 of 2 lines unreadable: line 1 \"say \\\"hi\\\\\\\"\\x0d\"); read as grade 1 and no badges"},
        {"a long line cut short", longLine + "\n", 255, {},
         "damaged (1 of 1 lines unreadable: line 1 \"" + longLine.substr(0, 40) +
             "\"...); read as no grade and no badges"},
        {"more bad lines than are named", manyBad, 255, {},
         "damaged (10 of 10 lines unreadable: line 1 \"x0\", line 2 \"x1\", line 3 \"x2\", line 4 \"x3\", line 5 "
         "\"x4\", line 6 \"x5\", line 7 \"x6\", line 8 \"x7\" and 2 more); read as no grade and no badges"},
        {"grade twice", "grade=3\nbadge=7\ngrade=5\n", 5, {7},
         "damaged (grade stands twice (lines 1 and 3), line 3's is read); read as grade 5 and 1 badge"},
        {"grade three times, one unreadable", "grade=3\ngrade=300\ngrade=4\ngrade=4\n", 4, {},
         "damaged (1 of 4 lines unreadable: line 2 \"grade=300\"; grade stands 3 times (lines 1, 3 and 4), line 4's "
         "is read); read as grade 4 and no badges"},
    };
    const std::string path = Root() + "/Players/1/Profile.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Players/1/Profile.txt", c.text);
        device::ClearDebugLines();
        EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), c.grade);
        const std::vector<std::string> told = device::DebugLines();
        if (c.told.empty()) {
            EXPECT_TRUE(told.empty()) << told[0];
        } else {
            EXPECT_EQ(told, std::vector<std::string>{"device: " + path + ": " + c.told + "\n"});
        }
        EXPECT_EQ(device::Badges(1), c.badges);
        EXPECT_EQ(ReadFile(path), c.text) << "reading rewrites nothing";
    }
}

// A write to a damaged profile rewrites it in the device's form; when that would drop a
// line (one that cannot be read, a grade read over) the old file is first kept whole
// beside it, under a name the report gives, and never over an earlier one: linked there,
// or copied byte for byte where the storage refuses links.
TEST_F(DevicePlainFileTest, ARewriteKeepsWhatItCouldNotReadBesideTheProfile)
{
    struct Case {
        const char* what;
        std::string text;
        std::function<bool()> write;
        std::string rewritten;
        bool keptAside;
    } const cases[] = {
        {"a badge over unreadable lines", "grade=3\nbadge=x\n\xff\xfe\nbadge=7\n",
         [] { return NQM::CPlayerProfile(1).AddBadge(9); }, "grade=3\nbadge=7\nbadge=9\n", true},
        {"a grade over unreadable lines", "zz\nbadge=7\n", [] { return device::SetGrade(1, 4); },
         "grade=4\nbadge=7\n", true},
        {"a badge over a grade read over", "grade=3\ngrade=5\n", [] { return NQM::CPlayerProfile(1).AddBadge(9); },
         "grade=5\nbadge=9\n", true},
        {"a badge over a NUL and a line cut short", std::string("grade=3\nba") + '\0' + "dge=7\r\nbadge=8",
         [] { return NQM::CPlayerProfile(1).AddBadge(9); }, "grade=3\nbadge=8\nbadge=9\n", true},
        {"a badge over the same grade twice", "grade=5\ngrade=5\n",
         [] { return NQM::CPlayerProfile(1).AddBadge(9); }, "grade=5\nbadge=9\n", false},
        {"a badge over a last line cut short", "grade=2\nbadge=7", [] { return NQM::CPlayerProfile(1).AddBadge(9); },
         "grade=2\nbadge=7\nbadge=9\n", false},
    };
    const std::string folder = Root() + "/Players/1";
    const std::string path = folder + "/Profile.txt";
    for (const Storage& storage : kKeepAsideStorages) {
        SCOPED_TRACE(storage.what);
        device::SetKeepAsideFault(storage.fault);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            RemoveTree(Root() + "/Players");
            WriteFile("Players/1/Profile.txt", c.text);
            device::ClearDebugLines();
            EXPECT_TRUE(c.write());
            EXPECT_EQ(ReadFile(path), c.rewritten);
            const std::string kept = path + ".damaged";
            if (c.keptAside) {
                EXPECT_EQ(ReadFile(kept), c.text);
                EXPECT_EQ(LinesWith("device: " + path + ": damaged; kept whole as " + kept + ", rewritten as "), 1u);
                EXPECT_EQ(NamesInFolder(folder), (std::vector<std::string>{"Profile.txt", "Profile.txt.damaged"}));
            } else {
                EXPECT_NE(access(kept.c_str(), F_OK), 0);
                EXPECT_EQ(LinesWith("kept whole"), 0u);
                EXPECT_EQ(NamesInFolder(folder), std::vector<std::string>{"Profile.txt"});
            }
        }

        // Damaged again later: the copy kept first stays as it was, the next takes a name of its own.
        RemoveTree(Root() + "/Players");
        WriteFile("Players/1/Profile.txt", "first\n");
        EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(1));
        WriteFile("Players/1/Profile.txt", "second\n");
        device::ClearDebugLines();
        EXPECT_TRUE(NQM::CPlayerProfile(1).AddBadge(2));
        EXPECT_EQ(ReadFile(path + ".damaged"), "first\n");
        EXPECT_EQ(ReadFile(path + ".damaged-2"), "second\n");
        EXPECT_EQ(ReadFile(path), "grade=255\nbadge=2\n");
        EXPECT_EQ(LinesWith("kept whole as " + path + ".damaged-2,"), 1u);
        EXPECT_EQ(NamesInFolder(folder),
                  (std::vector<std::string>{"Profile.txt", "Profile.txt.damaged", "Profile.txt.damaged-2"}));
    }
}

// When the damaged file cannot be kept aside (every name taken, or neither a link nor a
// copy can be made), it is not rewritten: the write fails, says why, and leaves every
// file as it was.
TEST_F(DevicePlainFileTest, ADamagedProfileThatCannotBeKeptAsideIsNotRewritten)
{
    const std::string folder = Root() + "/Players/1";
    const std::string path = folder + "/Profile.txt";
    struct Case {
        const char* what;
        device::KeepAsideFault fault;
        int taken; // names "<path>.damaged"... already kept
        std::string why;
    } const cases[] = {
        {"every name taken", device::KeepAsideFault::None, 100,
         "cannot be kept aside: 100 damaged profiles are kept beside it already"},
        {"every name taken, links refused", device::KeepAsideFault::NoLinks, 100,
         "cannot be kept aside: 100 damaged profiles are kept beside it already"},
        {"neither a link nor a copy", device::KeepAsideFault::NoLinksNorCopies, 0,
         "cannot be kept aside as " + path + ".damaged (no link: " + std::strerror(EPERM) +
             "; no copy: " + std::strerror(ENOSPC) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveTree(Root() + "/Players");
        WriteFile("Players/1/Profile.txt", "grade=3\nbadge=x\n");
        for (int n = 1; n <= c.taken; ++n)
            WriteFile("Players/1/Profile.txt.damaged" + (n == 1 ? std::string() : "-" + std::to_string(n)), "old\n");
        const std::vector<std::string> before = NamesInFolder(folder);
        device::SetKeepAsideFault(c.fault);
        device::ClearDebugLines();
        EXPECT_FALSE(NQM::CPlayerProfile(1).AddBadge(9));
        EXPECT_EQ(ReadFile(path), "grade=3\nbadge=x\n");
        if (c.taken > 0) {
            EXPECT_EQ(ReadFile(path + ".damaged"), "old\n");
        }
        EXPECT_EQ(NamesInFolder(folder), before) << "a name taken or a temporary left";
        EXPECT_EQ(LinesWith("device: " + path + ": " + c.why + "; not rewritten"), 1u);
    }
}

} // namespace
