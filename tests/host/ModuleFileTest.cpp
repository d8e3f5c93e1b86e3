// The module file check: a whole shared object passes; one cut short anywhere, or
// something that is not one, is refused with a reason, before any loader maps it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/ModuleFile.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder and a full copy of the running test program's bytes to cut or
// alter.
class ModuleFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test programs running at the same time from
        // sharing a folder.
        m_dir = fs::temp_directory_path() / ("module-file-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        // This test program is a position-independent executable: a real shared object.
        std::ifstream in("/proc/self/exe", std::ios::binary);
        // Reads the whole executable through /proc/self/exe into memory.
        m_whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // remove_all also deletes the pipe and the folder some tests create.
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Put(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path m_dir;
    std::string m_whole;
};

TEST_F(ModuleFileTest, AWholeModulePassesAndACutOneIsRefused)
{
    // A size above 4096 keeps the fractional cuts apart from each other and from the 64-byte cut.
    ASSERT_GT(m_whole.size(), 4096u);
    std::string why;
    EXPECT_TRUE(host::CheckModuleFile(Put("whole.so", m_whole), why)) << why;

    const size_t size = m_whole.size();
    struct Cut {
        const char* name;
        size_t keep;
    } const cuts[] = {
        {"nothing left", 0},         {"inside the header", 10},    {"the header alone", 64},
        {"a quarter", size / 4},     {"half", size / 2},           {"three quarters", size * 3 / 4},
        {"all but a byte", size - 1},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        why.clear();
        // Every cut reuses the name cut.so, and Put overwrites it each time.
        EXPECT_FALSE(host::CheckModuleFile(Put("cut.so", m_whole.substr(0, c.keep)), why));
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(ModuleFileTest, WhatIsNoModuleIsRefused)
{
    std::string other = m_whole;
    // Byte 4 of an ELF file is its class, 1 for 32-bit and 2 for 64-bit, so this swaps it for the
    // other one.
    other[4] = other[4] == 1 ? 2 : 1; // the other word size
    std::string exec = m_whole;
    // Bytes 16 and 17 hold the ELF file type.
    exec[16] = 2; // an executable, not a shared object
    exec[17] = 0;
    const std::string pipe = (m_dir / "pipe.so").string();
    // A named pipe exists at the path but is not a regular file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(m_dir / "folder.so");
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    } const cases[] = {
        {"text", Put("text.so", std::string(200, 'x')), "not a shared object"},
        {"another word size", Put("other.so", other), "another kind of machine"},
        {"an executable", Put("exec.so", exec), "not a shared object"},
        {"a pipe", pipe, "not a plain file"},
        {"a folder", (m_dir / "folder.so").string(), "not a plain file"},
        {"nothing there", (m_dir / "missing.so").string(), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(host::CheckModuleFile(c.path, why));
        // A substring search, so "No such file" matches within the system's full error text.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

} // namespace
