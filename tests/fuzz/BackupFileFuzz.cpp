// The backup file: a fixed-size block kept as a main file and its ".bak" copy. The input
// lays down both (absent, of the block's size, of another size, or a folder in their
// place) and the promises are checked:
// - Read takes the main file when it has exactly the block's size, else the copy, else
//   leaves the buffer as it was; a file read refreshes the other one;
// - Write after a change puts the buffer in the main file and the former main file in
//   the copy; no partial or foreign block ever lands in either.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/BackupFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/content/Content.h"

namespace {

using content::Bytes;
namespace fs = std::filesystem;

enum State { kAbsent, kExact, kOther, kFolder };

struct OnDisk {
    State state = kAbsent;
    Bytes bytes;
};

void Lay(std::string const& path, OnDisk const& disk)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
    if (disk.state == kFolder)
        fuzz::Require(fs::create_directory(path));
    else if (disk.state != kAbsent)
        fuzz::Require(content::WriteFile(path, disk.bytes));
}

// The file's bytes; folder and absent files read as kFolder / kAbsent.
OnDisk Look(std::string const& path)
{
    OnDisk disk;
    if (fs::is_directory(path)) {
        disk.state = kFolder;
    } else if (fs::exists(path)) {
        std::ifstream in(path, std::ios::binary);
        disk.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        disk.state = kOther;
    }
    return disk;
}

bool Same(OnDisk const& a, OnDisk const& b)
{
    return a.state == b.state && (a.state != kOther || a.bytes == b.bytes);
}

OnDisk File(Bytes const& bytes)
{
    OnDisk disk;
    disk.state = kOther;
    disk.bytes = bytes;
    return disk;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const folder = fuzz::FuzzDevice::Begin().Root() + "/Save";
    std::string const path = folder + "/Block.bin";
    fuzz::InputReader in(data, size);
    uint32_t const blockSize = in.Byte() % 40;
    uint8_t const states = in.Byte();
    OnDisk laid[2];
    for (int f = 0; f < 2; ++f) {
        laid[f].state = static_cast<State>((states >> (2 * f)) & 3);
        size_t const length = laid[f].state == kExact ? blockSize : in.Byte() % 48;
        if (laid[f].state == kOther && length == blockSize)
            laid[f].state = kExact;
        if (laid[f].state == kExact || laid[f].state == kOther) {
            laid[f].bytes = in.Take(length);
            laid[f].bytes.resize(length);
        }
    }
    fs::create_directories(folder);
    Lay(path, laid[0]);
    Lay(path + ".bak", laid[1]);

    Bytes const before(blockSize, 0xA5);
    Bytes buffer = before;
    hv::BackupFile file(path, blockSize, buffer.data());
    bool const mainIntact = laid[0].state == kExact;
    bool const copyIntact = laid[1].state == kExact;
    fuzz::Require(file.Read() == (mainIntact || copyIntact));
    fuzz::Require(file.WasReadMain() == mainIntact && file.WasReadBackup() == (!mainIntact && copyIntact));
    if (mainIntact) {
        fuzz::Require(buffer == laid[0].bytes);
        fuzz::Require(Same(Look(path + ".bak"), laid[1].state == kFolder ? laid[1] : File(buffer)));
    } else if (copyIntact) {
        fuzz::Require(buffer == laid[1].bytes);
        fuzz::Require(Same(Look(path), laid[0].state == kFolder ? laid[0] : File(buffer)));
    } else {
        fuzz::Require(buffer == before);
        fuzz::Require(Same(Look(path), laid[0]) && Same(Look(path + ".bak"), laid[1]));
    }

    // A change saved: the buffer in the main file, the main file's last intact contents
    // in the copy. (An empty block never changes.)
    if (blockSize == 0)
        return 0;
    OnDisk const mainBefore = Look(path);
    OnDisk const copyBefore = Look(path + ".bak");
    for (uint8_t& b : buffer)
        b = static_cast<uint8_t>(b + 1 + in.Byte() % 255);
    bool const wrote = file.Write();
    if (mainBefore.state == kFolder) {
        fuzz::Require(!wrote && Same(Look(path), mainBefore));
    } else {
        fuzz::Require(wrote && Same(Look(path), File(buffer)) && !file.IsCacheDirty());
    }
    bool const mainWasIntact = mainBefore.state == kOther && mainBefore.bytes.size() == blockSize;
    if (mainWasIntact && copyBefore.state != kFolder)
        fuzz::Require(Same(Look(path + ".bak"), mainBefore));
    else
        fuzz::Require(Same(Look(path + ".bak"), copyBefore));
    // Nothing but the two files is left behind, whatever failed.
    for (fs::directory_entry const& e : fs::directory_iterator(folder))
        fuzz::Require(e.path() == path || e.path() == path + ".bak");
    return 0;
}
