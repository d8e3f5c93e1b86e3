#include "engine/core/BackupFile.h"
#include "tests/engine/core/FilesFixture.h"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace filestest;

namespace {

const uint32_t kSize = 1888;

std::string Block(char fill)
{
    return std::string(kSize, fill);
}

enum class FileState { Missing, Short, Long, Intact };

char const* Name(FileState s)
{
    switch (s) {
    case FileState::Missing: return "missing";
    case FileState::Short: return "short";
    case FileState::Long: return "long";
    case FileState::Intact: return "intact";
    }
    return "?";
}

class BackupFileTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_path = MakeFolder("Players/1/TestPackage") + "/SaveGame.bin";
        m_bak = m_path + ".bak";
        m_buffer.assign(kSize, 'U');
    }

    // The file as the state says: an intact file is the whole block of fill.
    void Lay(std::string const& path, FileState state, char fill)
    {
        remove(path.c_str());
        switch (state) {
        case FileState::Missing: break;
        case FileState::Short: Put(path, std::string(kSize - 1, fill)); break;
        case FileState::Long: Put(path, std::string(kSize + 1, fill)); break;
        case FileState::Intact: Put(path, Block(fill)); break;
        }
    }
    void Put(std::string const& path, std::string const& bytes)
    {
        WriteFile(path.substr(Root().size() + 1), bytes);
    }
    std::string Buffer() const { return std::string(m_buffer.begin(), m_buffer.end()); }
    void Fill(char c) { m_buffer.assign(kSize, c); }
    // Files left beside the main file by an atomic write that was not finished or dropped.
    std::vector<std::string> Strays() const
    {
        std::vector<std::string> found;
        std::string folder = m_path.substr(0, m_path.rfind('/'));
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr)
            return found;
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n != "." && n != ".." && n != "SaveGame.bin" && n != "SaveGame.bin.bak")
                found.push_back(n);
        }
        closedir(dir);
        return found;
    }

    std::string m_path;
    std::string m_bak;
    std::vector<char> m_buffer;
};

} // namespace

// Every pairing of the main file and its copy, through Read, Write and a second Write.
// An intact main file holds 'M' bytes, an intact copy 'B' bytes; the caller's buffer
// starts as 'U' and a write saves 'N', then 'O'.
TEST_F(BackupFileTest, StateTable)
{
    FileState const states[] = {FileState::Missing, FileState::Short, FileState::Long,
                                FileState::Intact};
    for (FileState main : states) {
        for (FileState bak : states) {
            SCOPED_TRACE(std::string("main ") + Name(main) + ", bak " + Name(bak));
            bool const mainOk = main == FileState::Intact;
            bool const bakOk = bak == FileState::Intact;

            // Read: the main file when intact, else the copy; each repairs the other.
            Lay(m_path, main, 'M');
            Lay(m_bak, bak, 'B');
            std::string const mainBefore = Contents(m_path);
            std::string const bakBefore = Contents(m_bak);
            {
                Fill('U');
                hv::BackupFile file(m_path, kSize, m_buffer.data());
                EXPECT_EQ(file.Read(), mainOk || bakOk);
                EXPECT_EQ(file.WasReadMain(), mainOk);
                EXPECT_EQ(file.WasReadBackup(), !mainOk && bakOk);
                std::string const loaded = mainOk ? Block('M') : bakOk ? Block('B') : Block('U');
                EXPECT_EQ(Buffer(), loaded);
                EXPECT_EQ(Contents(m_path), mainOk || bakOk ? loaded : mainBefore);
                EXPECT_EQ(Contents(m_bak), mainOk ? Block('M') : bakBefore);

                // Nothing changed since the read: nothing is written, and Write reports
                // the last write: only a repair from the copy made one. After a failed
                // read the disk is unknown, so the block is saved.
                remove(m_path.c_str());
                remove(m_bak.c_str());
                EXPECT_EQ(file.Write(), !mainOk);
                EXPECT_EQ(Contents(m_path), mainOk || bakOk ? "<missing>" : Block('U'));
                EXPECT_FALSE(Exists(m_bak));
            }

            // Write on a fresh object: the main file takes the buffer, the copy keeps
            // the main file it replaced when that one was intact.
            Lay(m_path, main, 'M');
            Lay(m_bak, bak, 'B');
            {
                Fill('N');
                hv::BackupFile file(m_path, kSize, m_buffer.data());
                EXPECT_TRUE(file.Write());
                EXPECT_EQ(Contents(m_path), Block('N'));
                EXPECT_EQ(Contents(m_bak), mainOk ? Block('M') : bakBefore);
                EXPECT_EQ(file.WasBackupWritten(), mainOk);

                // Write again, changed: the copy now holds what the first write saved.
                Fill('O');
                EXPECT_TRUE(file.Write());
                EXPECT_EQ(Contents(m_path), Block('O'));
                EXPECT_EQ(Contents(m_bak), Block('N'));

                // Write again, unchanged: no file is touched.
                remove(m_path.c_str());
                remove(m_bak.c_str());
                EXPECT_TRUE(file.Write());
                EXPECT_FALSE(Exists(m_path));
                EXPECT_FALSE(Exists(m_bak));
            }
            EXPECT_TRUE(Strays().empty());
        }
    }
}

TEST_F(BackupFileTest, ChangingBackToAnEarlierBlockIsSaved)
{
    Lay(m_path, FileState::Intact, 'A');
    hv::BackupFile file(m_path, kSize, m_buffer.data());
    ASSERT_TRUE(file.Read());
    Fill('B');
    ASSERT_TRUE(file.Write());
    Fill('A');
    EXPECT_TRUE(file.IsCacheDirty());
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Contents(m_path), Block('A'));
    EXPECT_EQ(Contents(m_bak), Block('B'));
    EXPECT_FALSE(file.IsCacheDirty());
}

TEST_F(BackupFileTest, AFailedReadMakesTheNextWriteWrite)
{
    Lay(m_path, FileState::Short, 'M');
    hv::BackupFile file(m_path, kSize, m_buffer.data());
    EXPECT_FALSE(file.Read());
    EXPECT_FALSE(file.IsCacheValid());
    // The caller resets its block, here to all zeros, which a zeroed cache would match.
    m_buffer.assign(kSize, '\0');
    EXPECT_TRUE(file.IsCacheDirty());
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Contents(m_path), std::string(kSize, '\0'));

    // A fresh object has not seen the disk either.
    remove(m_path.c_str());
    hv::BackupFile fresh(m_path, kSize, m_buffer.data());
    EXPECT_TRUE(fresh.Write());
    EXPECT_EQ(Contents(m_path), std::string(kSize, '\0'));
}

TEST_F(BackupFileTest, AFailedRepairIsRetriedByTheNextWrite)
{
    // A folder where the main file should be: readable as nothing, not replaceable.
    MakeFolder("Players/1/TestPackage/SaveGame.bin/x");
    Lay(m_bak, FileState::Intact, 'B');
    hv::BackupFile file(m_path, kSize, m_buffer.data());
    EXPECT_TRUE(file.Read());
    EXPECT_EQ(Buffer(), Block('B'));
    EXPECT_FALSE(file.WasWritten());
    EXPECT_FALSE(file.Write());   // still blocked, and it did try
    EXPECT_EQ(Contents(m_bak), Block('B'));
    EXPECT_TRUE(Strays().empty());

    ASSERT_TRUE(RemoveTree(m_path));
    EXPECT_TRUE(file.Write());    // unchanged buffer, but the main file was never rebuilt
    EXPECT_EQ(Contents(m_path), Block('B'));
}

TEST_F(BackupFileTest, ACopyThatCannotBeWrittenDoesNotStopTheSave)
{
    Lay(m_path, FileState::Intact, 'M');
    MakeFolder("Players/1/TestPackage/SaveGame.bin.bak/x");
    hv::BackupFile file(m_path, kSize, m_buffer.data());
    EXPECT_TRUE(file.Read());
    EXPECT_FALSE(file.WasBackupWritten());
    Fill('N');
    EXPECT_TRUE(file.Write());
    EXPECT_FALSE(file.WasBackupWritten());
    EXPECT_EQ(Contents(m_path), Block('N'));
}

TEST_F(BackupFileTest, PipesInPlaceOfTheFilesNeverBlock)
{
    // The main file is a pipe: read falls back to the copy and replaces the pipe.
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    Lay(m_bak, FileState::Intact, 'B');
    {
        hv::BackupFile file(m_path, kSize, m_buffer.data());
        EXPECT_TRUE(file.Read());
        EXPECT_EQ(Buffer(), Block('B'));
        EXPECT_EQ(Contents(m_path), Block('B'));
    }
    // The copy is a pipe: the save goes on without it.
    remove(m_bak.c_str());
    ASSERT_EQ(mkfifo(m_bak.c_str(), 0600), 0);
    hv::BackupFile file(m_path, kSize, m_buffer.data());
    EXPECT_TRUE(file.Read());
    EXPECT_FALSE(file.WasBackupWritten());
    Fill('N');
    EXPECT_TRUE(file.Write());
    EXPECT_FALSE(file.WasBackupWritten());
    EXPECT_EQ(Contents(m_path), Block('N'));
}

// A folder or a pipe holding the copy's place: the save goes on without a copy, the
// thing there is left alone, and the copy is named once, not at every save; once the
// place is free the copy is kept again, and a new blocker is told again.
TEST_F(BackupFileTest, AFolderOrPipeInTheCopysPlaceIsNamedOnce)
{
    struct Blocker {
        char const* what;
        bool (*make)(std::string const& path);
    } const blockers[] = {
        {"folder", [](std::string const& path) { return mkdir(path.c_str(), 0700) == 0; }},
        {"pipe", [](std::string const& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    };
    std::string const told = m_bak + ": not a plain file; the save is kept with no copy";
    auto toldLines = [&told] {
        size_t n = 0;
        for (std::string const& line : device::DebugLines())
            n += line.find(told) != std::string::npos ? 1 : 0;
        return n;
    };
    for (Blocker const& b : blockers) {
        SCOPED_TRACE(b.what);
        Lay(m_path, FileState::Intact, 'M');
        ASSERT_TRUE(RemoveTree(m_bak) || !Exists(m_bak));
        ASSERT_TRUE(b.make(m_bak));
        device::ClearDebugLines();

        hv::BackupFile file(m_path, kSize, m_buffer.data());
        EXPECT_TRUE(file.Read());
        EXPECT_EQ(Buffer(), Block('M'));
        for (char fill : {'N', 'O'}) {
            Fill(fill);
            EXPECT_TRUE(file.Write());
            EXPECT_FALSE(file.WasBackupWritten());
        }
        EXPECT_EQ(Contents(m_path), Block('O'));
        EXPECT_EQ(toldLines(), 1u);
        struct stat st;
        ASSERT_EQ(lstat(m_bak.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "not replaced";

        ASSERT_TRUE(RemoveTree(m_bak));
        Fill('P');
        EXPECT_TRUE(file.Write());
        EXPECT_TRUE(file.WasBackupWritten());
        EXPECT_EQ(Contents(m_bak), Block('O'));

        ASSERT_TRUE(RemoveTree(m_bak));
        ASSERT_TRUE(b.make(m_bak));
        Fill('Q');
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Contents(m_path), Block('Q'));
        EXPECT_EQ(toldLines(), 2u);
        ASSERT_TRUE(RemoveTree(m_bak));
    }
}

TEST_F(BackupFileTest, NoFolderMeansNothingIsReadOrWritten)
{
    ASSERT_FALSE(Exists("/SaveGame.bin"));
    for (std::string const& path : {std::string(), std::string("/SaveGame.bin")}) {
        SCOPED_TRACE(path);
        Fill('N');
        hv::BackupFile file(path, kSize, m_buffer.data());
        EXPECT_FALSE(file.Read());
        EXPECT_EQ(Buffer(), Block('N'));
        EXPECT_FALSE(file.Write());
        EXPECT_FALSE(Exists("/SaveGame.bin"));
        EXPECT_FALSE(Exists("/SaveGame.bin.bak"));
    }
}

// Runs fn in a child process that may write at most limit bytes to any file.
static int InLimitedChild(rlim_t limit, std::function<int()> const& fn)
{
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(BackupFileTest, AWriteCutShortLeavesBothFilesAsTheyWere)
{
    // Large blocks fail inside the write itself; small ones only when the buffered
    // bytes reach the disk at the commit. The copy is written first, so it is the
    // one cut short: it must keep its former contents as the main file does.
    for (uint32_t size : {uint32_t(256 * 1024), uint32_t(100)}) {
        SCOPED_TRACE(size);
        std::string const old(size, 'M');
        std::string const oldCopy(size, 'B');
        Put(m_path, old);
        Put(m_bak, oldCopy);
        std::vector<char> buffer(size, 'N');
        int result = InLimitedChild(size / 2, [&] {
            hv::BackupFile file(m_path, size, buffer.data());
            bool written = file.Write();
            return (written ? 1 : 0) | (file.WasBackupWritten() ? 2 : 0);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Contents(m_path), old);
        EXPECT_EQ(Contents(m_bak), oldCopy);
        EXPECT_TRUE(Strays().empty());

        // With room again the same block is saved.
        hv::BackupFile file(m_path, size, buffer.data());
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Contents(m_path), std::string(size, 'N'));
        EXPECT_EQ(Contents(m_bak), old);
    }
}

// A save interrupted at any moment leaves a main file that is one whole version, and
// a read afterwards finds a whole version and repairs the copy.
TEST_F(BackupFileTest, KilledDuringWritesNeverLosesBothCopies)
{
    uint32_t const size = 64 * 1024;
    std::vector<char> seed(size, 'a');
    {
        hv::BackupFile file(m_path, size, seed.data());
        ASSERT_TRUE(file.Write());
    }
    auto wholeVersion = [&](std::string const& bytes) {
        return bytes.size() == size && bytes.find_first_not_of(bytes[0]) == std::string::npos &&
               bytes[0] >= 'a' && bytes[0] <= 'z';
    };

    std::mt19937 random(12345);
    for (int trial = 0; trial < 25; ++trial) {
        SCOPED_TRACE(trial);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<char> buffer(size);
            hv::BackupFile file(m_path, size, buffer.data());
            for (int i = 0;; ++i) {
                buffer.assign(size, static_cast<char>('a' + (i + trial) % 26));
                file.Write();
            }
        }
        struct timespec pause = {0, static_cast<long>(random() % 20000000)};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        std::string main = Contents(m_path);
        EXPECT_TRUE(wholeVersion(main)) << "main file torn: " << main.size() << " bytes";
        std::string copy = Contents(m_bak);
        EXPECT_TRUE(copy == "<missing>" || wholeVersion(copy)) << "copy torn: " << copy.size() << " bytes";

        std::vector<char> buffer(size, '?');
        hv::BackupFile file(m_path, size, buffer.data());
        ASSERT_TRUE(file.Read());
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), main);
        EXPECT_EQ(Contents(m_bak), main);

        // Temporaries of the killed writer may remain until the next write of the
        // same file, which clears them away.
        buffer.assign(size, main[0] == 'z' ? 'a' : static_cast<char>(main[0] + 1));
        ASSERT_TRUE(file.Write());
        EXPECT_TRUE(Strays().empty());
    }
}
