/*
 * Tests the loader and file-system wrappers against real files that a fixture creates under a
 * temporary root. The checks cover whole-file loads and sizes, and refusal of folders, pipes,
 * missing and oversized files. They also cover existence checks, stdio-style stream calls, and the
 * build timestamp taken from the title module's modification time. The timestamp fixture pins TZ
 * to UTC for each test, so the formatted clock time does not depend on the machine.
 */
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "tests/engine/core/FilesFixture.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace filestest;

namespace {

class LoaderTest : public DeviceTest {};

// Written into size before each call, so a test can see whether a failed load touched it.
const uint32_t kUntouched = 0xDEADBEEFu;

} // namespace

TEST_F(LoaderTest, LoadsWholeFilesByteForByte)
{
    // The bytes are built from the index with zeros included, so a load that stopped at a zero
    // byte would fail the comparison.
    std::string large(100000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 7) ^ (i >> 8));
    struct Case {
        char const* name;
        std::string bytes;
    } const cases[] = {
        {"empty", std::string()},
        {"one zero byte", std::string(1, '\0')},
        {"text without terminator", "abc"},
        {"embedded zeros", std::string("a\0b\0\0c", 6)},
        {"large", large},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteFile("data.bin", c.bytes);
        uint32_t size = kUntouched;
        void* buffer = hv::Loader::LoadFile(path, &size);
        ASSERT_NE(buffer, nullptr);
        // The reported size must be the exact file length, 0 for the empty file, with nothing
        // added for a terminator.
        ASSERT_EQ(size, c.bytes.size());
        EXPECT_EQ(memcmp(buffer, c.bytes.data(), c.bytes.size()), 0);
        hv::Loader::UnloadFile(buffer);

        // Without a size pointer the file still loads.
        buffer = hv::Loader::LoadFile(path, nullptr);
        EXPECT_NE(buffer, nullptr);
        hv::Loader::UnloadFile(buffer);

        EXPECT_EQ(hv::Loader::GetFileSize(path), c.bytes.size());
    }
}

TEST_F(LoaderTest, RefusesWhatIsNotAPlainFile)
{
    std::string folder = MakeFolder("Folder");
    std::string fifo = Root() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Larger than a device word can measure; sparse, so it costs no disk.
    std::string huge = WriteFile("huge.bin", "");
    // 3LL << 30 is 3221225472 bytes, above the largest signed 32-bit value; the file is sparse, so
    // it takes no real disk space.
    ASSERT_EQ(truncate(huge.c_str(), 3LL << 30), 0);
    // A pipe would block an open for reading: refusing it must not hang.
    for (std::string const& path : {Root() + "/missing.bin", folder, fifo, huge, std::string()}) {
        SCOPED_TRACE(path);
        uint32_t size = kUntouched;
        EXPECT_EQ(hv::Loader::LoadFile(path, &size), nullptr);
        EXPECT_EQ(size, kUntouched);
    }
    EXPECT_EQ(hv::Loader::GetFileSize(Root() + "/missing.bin"), 0u);
    EXPECT_EQ(hv::Loader::GetFileSize(huge), 0u);
    // Unloading null is expected to do nothing.
    hv::Loader::UnloadFile(nullptr);
}

TEST_F(LoaderTest, SizesOnlyPlainFilesAndNeverBlocks)
{
    std::string folder = MakeFolder("Folder");
    std::string fifo = Root() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe that has no writer for reading waits forever: ask in a child that
    // an alarm ends, so a fault shows as a failure rather than a stuck run.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(5);
        bool ok = hv::Loader::GetFileSize(fifo) == 0 && hv::Loader::GetFileSize(folder) == 0;
        // _exit keeps the child from running the exit handlers and flushing the buffered output it
        // copied from the parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child ended by the alarm did not exit normally, so WIFEXITED is false and the message
    // names the pipe.
    EXPECT_TRUE(WIFEXITED(status)) << "GetFileSize blocked on a pipe";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

TEST_F(LoaderTest, FileExistsAcceptsAnyEntryButOnlyPlainFilesAreRegular)
{
    std::string file = WriteFile("f.txt", "x");
    std::string folder = MakeFolder("D");
    // A path below a regular file counts as absent, and so does the empty path.
    struct Case {
        std::string path;
        bool exists;
        bool regular;
    } const cases[] = {
        {file, true, true},
        {folder, true, false},
        {Root() + "/nothing", false, false},
        {file + "/below", false, false},
        {"", false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hv::FileSystem::FileExists(c.path.c_str()), c.exists);
        EXPECT_EQ(hv::FileSystem::IsRegularFile(c.path.c_str()), c.regular);
    }
    EXPECT_FALSE(hv::FileSystem::FileExists(nullptr));
}

TEST_F(LoaderTest, StreamsSeekTellAndRewind)
{
    std::string path = WriteFile("s.bin", "0123456789");
    FILE* file = hv::FileSystem::FileOpen(path, "rb");
    ASSERT_NE(file, nullptr);
    // Whence 2 counts from the end, so -3 lands at 10 - 3 = 7.
    EXPECT_EQ(hv::FileSystem::FileSeek(file, -3, 2), 0);
    EXPECT_EQ(hv::FileSystem::FileTell(file), 7);
    char c[4] = {};
    // Four bytes are requested but only "789" remains, so 3 is returned and the zeroed array keeps
    // the string terminated.
    EXPECT_EQ(hv::FileSystem::FileRead(c, 1, 4, file), 3u);
    EXPECT_STREQ(c, "789");
    EXPECT_EQ(hv::FileSystem::FileSeek(file, 2, 0), 0);
    // Whence 1 is relative: position 2 plus 3 gives 5.
    EXPECT_EQ(hv::FileSystem::FileSeek(file, 3, 1), 0);
    EXPECT_EQ(hv::FileSystem::FileTell(file), 5);
    hv::FileSystem::FileRewind(file);
    EXPECT_EQ(hv::FileSystem::FileTell(file), 0);
    EXPECT_EQ(hv::FileSystem::FileError(file), 0);
    EXPECT_EQ(hv::FileSystem::FileClose(file), 0);
    EXPECT_EQ(hv::FileSystem::FileOpen(Root() + "/none", "rb"), nullptr);
}

class BuildTimestampTest : public DeviceTest {
protected:
    // Saves the caller's TZ, or the fact that it was unset, before forcing UTC; tzset makes the C
    // library read it again.
    void SetUp() override
    {
        DeviceTest::SetUp();
        char const* tz = getenv("TZ");
        m_bHadTz = tz != nullptr;
        if (m_bHadTz)
            m_oldTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        // Restores TZ exactly as it was, unsetting it if it had been absent, so later tests see
        // the original zone.
        if (m_bHadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DeviceTest::TearDown();
    }
    // Writes Title/App.so and sets both its access and modification times to when; the timestamp
    // is formatted from the modification time.
    void StampModule(time_t when)
    {
        std::string module = WriteFile("Title/App.so", "module");
        struct utimbuf times = {when, when};
        ASSERT_EQ(utime(module.c_str(), &times), 0);
    }

    bool m_bHadTz = false;
    std::string m_oldTz;
};

TEST_F(BuildTimestampTest, FormatsTheModulesModificationTime)
{
    // Day numbers get no zero padding: 1704164645 gives "Jan 2", not "Jan 02".
    struct Case {
        time_t when;
        char const* text;
    } const cases[] = {
        {1704164645, "Jan 2 2024 03:04:05"},   // single-digit day, no padding
        {1700000000, "Nov 14 2023 22:13:20"},
    };
    for (Case const& c : cases) {
        StampModule(c.when);
        char text[64];
        memset(text, 'x', sizeof(text));
        hv::FileSystem::GetBuildTimestamp(text, sizeof(text));
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(BuildTimestampTest, RespectsTheBufferAndAMissingModule)
{
    StampModule(1704164645);
    char small[6];
    memset(small, 'x', sizeof(small));
    // A 6-byte buffer holds 5 characters plus the terminator, so the text is cut to "Jan 2".
    hv::FileSystem::GetBuildTimestamp(small, sizeof(small));
    EXPECT_STREQ(small, "Jan 2");

    // Through the registry too, once it exists.
    hv::PathRegistry::Create();
    char text[64];
    hv::FileSystem::GetBuildTimestamp(text, sizeof(text));
    EXPECT_STREQ(text, "Jan 2 2024 03:04:05");
    hv::PathRegistry::Destroy();

    // With the module gone, the output is the empty string, not the 'x' fill.
    remove((TitleFolder() + "/App.so").c_str());
    memset(text, 'x', sizeof(text));
    hv::FileSystem::GetBuildTimestamp(text, sizeof(text));
    EXPECT_STREQ(text, "");

    char untouched = 'x';
    // A size of 0 writes nothing, not even a terminator.
    hv::FileSystem::GetBuildTimestamp(&untouched, 0);
    EXPECT_EQ(untouched, 'x');
}
