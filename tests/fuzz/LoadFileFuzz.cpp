// Whole files into one block. A plain file loads as exactly its bytes (a read past them
// is an overrun the sanitizer sees), also through a link; a folder, a pipe or a missing
// name give null and leave the size alone.
#include <cstdint>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Loader.h"
#include "tests/fuzz/FuzzDevice.h"

namespace {

// Names beside the input that are no plain files, made once.
std::string const& Others()
{
    static std::string const root = [] {
        std::string const r = fuzz::FuzzDevice::Begin().Root();
        fuzz::Require(mkdir((r + "/folder").c_str(), 0700) == 0 && mkfifo((r + "/pipe").c_str(), 0600) == 0);
        fuzz::Require(symlink(fuzz::InputPath().c_str(), (r + "/link").c_str()) == 0);
        return r;
    }();
    return root;
}

void ExpectBytes(std::string const& path, uint8_t const* data, size_t size)
{
    uint32_t got = 0;
    void* block = hv::Loader::LoadFile(path, &got);
    fuzz::Require(block != nullptr && got == size && (size == 0 || std::memcmp(block, data, size) == 0));
    hv::Loader::UnloadFile(block);
    block = hv::Loader::LoadFile(path, nullptr); // the size is optional
    fuzz::Require(block != nullptr);
    hv::Loader::UnloadFile(block);
    fuzz::Require(hv::Loader::GetFileSize(path) == size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin();
    std::string const& root = Others();
    std::string const& path = fuzz::WriteInput(data, size);
    ExpectBytes(path, data, size);
    ExpectBytes(root + "/link", data, size);
    for (char const* name : {"/folder", "/pipe", "/missing"}) {
        uint32_t got = 0x5A5A5A5Au;
        fuzz::Require(hv::Loader::LoadFile(root + name, &got) == nullptr && got == 0x5A5A5A5Au);
        fuzz::Require(hv::Loader::GetFileSize(root + name) == 0);
    }
    return 0;
}
