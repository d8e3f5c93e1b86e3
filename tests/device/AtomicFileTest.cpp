// Atomic file writing: the target holds the old or the new contents, never a mix.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceAtomicFileTest : public DeviceTest {};

bool WriteThrough(const std::string& path, const char* mode, const std::string& data)
{
    FILE* f = fopenAtomic(path.c_str(), mode);
    if (f == nullptr)
        return false;
    if (std::fwrite(data.data(), 1, data.size(), f) != data.size()) {
        fabandonAtomic(f);
        return false;
    }
    return fcloseAtomic(f) == 0;
}

int CountEntries(const std::string& folder)
{
    int n = 0;
    DIR* d = opendir(folder.c_str());
    if (d == nullptr)
        return -1;
    while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            ++n;
    closedir(d);
    return n;
}

TEST_F(DeviceAtomicFileTest, TargetChangesOnlyWhenClosed)
{
    const std::string folder = MakeFolder("atomic");
    const std::string path = folder + "/save.bin";
    WriteFile("atomic/save.bin", "old");

    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite("new contents", 1, 12, f), 12u);
    std::fflush(f);
    EXPECT_EQ(ReadFile(path), "old") << "the target changed before the close";
    EXPECT_EQ(CountEntries(folder), 2) << "the temporary lies beside the target";
    ASSERT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(ReadFile(path), "new contents");
    EXPECT_EQ(CountEntries(folder), 1) << "no temporary is left behind";
}

TEST_F(DeviceAtomicFileTest, AbandonKeepsTheTargetAndRemovesTheTemporary)
{
    const std::string folder = MakeFolder("atomic");
    const std::string path = WriteFile("atomic/save.bin", "keep me");
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("half written", f);
    fabandonAtomic(f);
    EXPECT_EQ(ReadFile(path), "keep me");
    EXPECT_EQ(CountEntries(folder), 1);

    // A target that never existed stays absent.
    const std::string fresh = folder + "/fresh.bin";
    f = fopenAtomic(fresh.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fabandonAtomic(f);
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
}

TEST_F(DeviceAtomicFileTest, ModesStartFromTheRightContents)
{
    const std::string path = WriteFile("atomic/log.txt", "one\n");
    ASSERT_TRUE(WriteThrough(path, "a", "two\n"));
    EXPECT_EQ(ReadFile(path), "one\ntwo\n") << "append starts from the old contents";

    FILE* f = fopenAtomic(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite("ONE", 1, 3, f), 3u) << "update mode starts at the beginning";
    ASSERT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(ReadFile(path), "ONE\ntwo\n");

    ASSERT_TRUE(WriteThrough(path, "w+", "XY"));
    EXPECT_EQ(ReadFile(path), "XY") << "write-update mode starts empty too";

    ASSERT_TRUE(WriteThrough(path, "w", "x"));
    EXPECT_EQ(ReadFile(path), "x") << "write mode starts empty";

    // Reading needs no temporary; closing a plain stream through the pair is fine.
    f = fopenAtomic(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x');
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(ReadFile(path), "x");
}

TEST_F(DeviceAtomicFileTest, KeepsThePermissionsOfTheTarget)
{
    const std::string path = WriteFile("atomic/perm.bin", "a");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteThrough(path, "wb", "b"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(DeviceAtomicFileTest, FailuresAreReported)
{
    EXPECT_EQ(fopenAtomic(nullptr, "wb"), nullptr);
    EXPECT_EQ(fopenAtomic((Root() + "/x").c_str(), nullptr), nullptr);
    EXPECT_EQ(fopenAtomic((Root() + "/x").c_str(), "q"), nullptr);
    EXPECT_EQ(fopenAtomic((Root() + "/no/such/folder/x").c_str(), "wb"), nullptr);
    EXPECT_EQ(fcloseAtomic(nullptr), EOF);
    fabandonAtomic(nullptr);

    // The rename fails when the target has become a folder: the close says so and
    // the temporary is cleaned up.
    const std::string folder = MakeFolder("atomic");
    const std::string path = folder + "/target";
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("data", f);
    MakeFolder("atomic/target/inside");
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_EQ(CountEntries(folder), 1);
}

// Temporaries left by writers that died are cleared by the next write of the same
// path; anything else in the folder, and a temporary whose writer is still at work
// (in this process or another), stays.
TEST_F(DeviceAtomicFileTest, AWriteClearsTheStaleTemporariesOfItsOwnPath)
{
    const std::string folder = MakeFolder("atomic");
    const std::string path = WriteFile("atomic/save.bin", "old");
    WriteFile("outside.txt", "keep");
    struct Entry {
        const char* name;
        bool stays;
    } const entries[] = {
        {"save.bin.tmpAbC123", false},   {"save.bin.tmp000000", false},  {"save.bin.tmpAbC12", true},
        {"save.bin.tmpAbC1234", true},   {"save.bin.tmpA-C123", true},   {"save.bin.tmpAbC123.x", true},
        {"xsave.bin.tmpAbC123", true},   {"save.bin.bak.tmpAbC123", true}, {"other.bin.tmpAbC123", true},
        {"save.bin.tmpDir456", true},    {"save.bin.tmpLnk789", true},
    };
    for (const Entry& e : entries)
        WriteFile(std::string("atomic/") + e.name, "stray");
    // A folder and a link that happen to carry the name are not temporaries.
    ASSERT_EQ(remove((folder + "/save.bin.tmpDir456").c_str()), 0);
    MakeFolder("atomic/save.bin.tmpDir456");
    ASSERT_EQ(remove((folder + "/save.bin.tmpLnk789").c_str()), 0);
    ASSERT_EQ(symlink((Root() + "/outside.txt").c_str(), (folder + "/save.bin.tmpLnk789").c_str()), 0);

    // Live writers of the same path: one here, one in another process.
    FILE* mine = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(mine, nullptr);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* theirs = fopenAtomic(path.c_str(), "wb");
        char c = 0;
        if (theirs == nullptr || write(ready[1], "x", 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(2);
        std::fputs("theirs", theirs);
        _exit(fcloseAtomic(theirs) == 0 ? 0 : 3);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const int live = CountEntries(folder);

    ASSERT_TRUE(WriteThrough(path, "wb", "new"));
    for (const Entry& e : entries)
        EXPECT_EQ(access((folder + "/" + e.name).c_str(), F_OK) == 0, e.stays) << e.name;
    EXPECT_EQ(ReadFile(Root() + "/outside.txt"), "keep");
    EXPECT_EQ(CountEntries(folder), live) << "a live writer's temporary was taken";

    // Both live writers still commit.
    ASSERT_EQ(write(go[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(path), "theirs");
    std::fputs("mine", mine);
    EXPECT_EQ(fcloseAtomic(mine), 0);
    EXPECT_EQ(ReadFile(path), "mine");
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
}

// A writer is killed at random moments while it rewrites the file with one of two
// contents of different sizes; every time, the file must be exactly one of them.
// The kill comes at a random point after the writer's first complete write of the
// round, scaled by how long that took, so kills land mid-write however slow the build
// (sanitizers) or the disk is.
TEST_F(DeviceAtomicFileTest, KilledWriterNeverLeavesATornFile)
{
    const std::string path = MakeFolder("kill") + "/save.bin";
    const std::string a(40000, 'A');
    const std::string b(70001, 'B');
    ASSERT_TRUE(WriteThrough(path, "wb", a));

    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> share(0.0, 2.0);
    int sawA = 0, sawB = 0;
    const int rounds = 150;
    for (int round = 0; round < rounds; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const auto started = std::chrono::steady_clock::now();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            // Each round starts with the other contents, so both get written.
            for (unsigned i = static_cast<unsigned>(round);; ++i) {
                const std::string& data = (i & 1u) ? b : a;
                FILE* f = fopenAtomic(path.c_str(), "wb");
                if (f == nullptr)
                    _exit(2);
                // Small pieces, so a kill lands mid-write as often as possible.
                for (size_t off = 0; off < data.size(); off += 997)
                    std::fwrite(data.data() + off, 1, std::min<size_t>(997, data.size() - off), f);
                if (fcloseAtomic(f) != 0)
                    _exit(3);
                if (write(done[1], "x", 1) != 1)
                    _exit(4);
            }
        }
        close(done[1]);
        pollfd wait{done[0], POLLIN, 0};
        const bool wrote = poll(&wait, 1, 30000) == 1;
        const auto firstWrite = std::chrono::steady_clock::now() - started;
        if (wrote)
            usleep(static_cast<useconds_t>(
                share(rng) * static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(firstWrite).count())));
        kill(child, SIGKILL);
        close(done[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(wrote) << "the writer finished no write in 30 s";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        const std::string now = ReadFile(path);
        if (now == a)
            ++sawA;
        else if (now == b)
            ++sawB;
        else
            FAIL() << "torn file after round " << round << ": " << now.size() << " bytes";
    }
    // Both contents must have been seen, or the writer never got anywhere.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

}  // namespace
