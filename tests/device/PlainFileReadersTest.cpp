// The device's own files (a title's meta.inf, a player's profile and milestones) with
// something other than a plain file in their place: read as absent, reported, and never
// waited on. Too large or unreadable ones are not rewritten, so nothing they hold is lost;
// a damaged profile is named and read as what is whole in it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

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
// profile when none is whole), with one line naming the file and saying what was read.
TEST_F(DevicePlainFileTest, ADamagedProfileIsNamedAndReadAsWhatIsWhole)
{
    struct Case {
        const char* what;
        std::string text;
        int grade;
        std::vector<uint32_t> badges;
        const char* told; // "" for a profile in the device's own form
    } const cases[] = {
        {"whole", "grade=3\nbadge=7\n", 3, {7}, ""},
        {"no grade line", "badge=7\r\nbadge=9\n", 255, {7, 9}, ""},
        {"empty", "", 255, {}, "damaged (empty); read as no grade and no badges"},
        {"blank lines only", "\n\r\n", 255, {}, "damaged (no grade or badge line); read as no grade and no badges"},
        {"cut in its first line", "grad", 255, {},
         "damaged (1 of 1 lines unreadable, its last line cut short); read as no grade and no badges"},
        {"cut after whole lines", "grade=3\nbadge=7\nbadge=1", 3, {7, 1},
         "damaged (its last line cut short); read as grade 3 and 2 badges"},
        {"garbage", std::string("\x89PNG\0\x1a\nzz\ngrade=999\n", 20), 255, {},
         "damaged (3 of 3 lines unreadable); read as no grade and no badges"},
        {"garbage between records", "grade=2\n=\nbadge=-1\nbadge=5\n", 2, {5},
         "damaged (2 of 4 lines unreadable); read as grade 2 and 1 badge"},
    };
    const std::string path = Root() + "/Players/1/Profile.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Players/1/Profile.txt", c.text);
        device::ClearDebugLines();
        EXPECT_EQ(NQM::CPlayerProfile(1).GetGrade(), c.grade);
        const std::vector<std::string> told = device::DebugLines();
        if (c.told[0] == '\0') {
            EXPECT_TRUE(told.empty()) << told[0];
        } else {
            EXPECT_EQ(told, std::vector<std::string>{"device: " + path + ": " + c.told + "\n"});
        }
        EXPECT_EQ(device::Badges(1), c.badges);
        EXPECT_EQ(ReadFile(path), c.text) << "reading rewrites nothing";
    }
}

} // namespace
