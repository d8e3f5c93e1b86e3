#include "tests/support/SaveFile.h"

#include <gtest/gtest.h>

#include <iterator>

#include "tests/support/HostRun.h"

namespace fs = std::filesystem;

namespace testsupport {

fs::path FindSave(std::string const& root)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "SaveGame.bin")
            return e.path();
    return fs::path();
}

void WriteFreshSave(std::string const& command, std::string const& root, fs::path* save)
{
    HostRun const first = RunHost(command);
    ASSERT_EQ(first.status, 0) << first.output;
    *save = FindSave(root);
    ASSERT_FALSE(save->empty()) << first.output;
}

void PutLe(std::fstream& f, std::streamoff at, uint64_t value, int bytes)
{
    f.seekp(at);
    for (int i = 0; i < bytes; ++i)
        f.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutZoneCurrent(std::fstream& f, int zone, int area, bool tapestrySeen)
{
    PutLe(f, 700, 0, 1);
    for (int z = 1; z <= zone; ++z)
        PutLe(f, 703 + z, 1, 1);
    PutLe(f, 676, static_cast<uint64_t>(zone), 4);
    if (tapestrySeen)
        PutLe(f, 1868 + zone, 1, 1);
    PutLe(f, 596 + 4 * zone, static_cast<uint64_t>(area), 4);
    PutLe(f, 1874 + zone, 1, 1);
}

void PutQuestsComplete(std::fstream& f, int count)
{
    for (int q = 0; q < count; ++q) {
        PutLe(f, 1408 + 8 * q, 0xFFFFFFFFu, 8);
        PutLe(f, 1568 + 2 * q, 0x0100, 2);
    }
}

std::vector<uint8_t> ReadBytes(fs::path const& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

uint64_t ReadLe(std::vector<uint8_t> const& save, size_t at, int bytes)
{
    uint64_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | save.at(at + k);
    return v;
}

} // namespace testsupport
