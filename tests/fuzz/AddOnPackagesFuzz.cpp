// Add-on package discovery: up to four package folders installed for the player, each
// with a meta.inf (or none, or a folder in its place) and a "Files" folder or not, read
// through the device by the add-on manager. Promises:
// - a package is kept exactly when its meta.inf is valid and its id has 22 characters or
//   more; its key is characters 16 to 21, and the later of two packages with one key wins;
// - every kept key answers, a key one character off or one longer or shorter does not
//   (unless another package has it); no player, no packages;
// - a short name is kept whole up to 31 bytes, else cut on a character boundary;
// - each search list gains the "Files" folders of the kept packages that have one, in
//   key order, after the title's own, so a file in several of them is found in the one
//   with the greatest key.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glibmm/ustring.h>

#include "NQM/CMetaInfo.h"
#include "device/Device.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/PathRegistry.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/content/Content.h"

namespace {

using fuzz::Require;

const size_t kMaxPackages = 4;
const size_t kMaxMetaBytes = 1024;
const char* const kShared = "Shared.fun";

// Per package, the first byte of its part of the input.
enum : uint8_t {
    kWithMeta = 0x01,     // meta.inf is there
    kWithFiles = 0x02,    // so is the Files folder
    kLongFolder = 0x04,   // a folder name past 63 bytes
    kSameMeta = 0x08,     // the meta.inf of the package before, byte for byte
    kNoFolder = 0x10,     // listed, never made
    kMetaFolder = 0x20,   // a folder named meta.inf
};

struct Package {
    std::string folder;
    bool files = false;
    bool kept = false;
    std::string key;
    std::string shortName;
};

// What the device's reader makes of the package: kept or not, and its key.
void Expect(Package& p)
{
    NQM::CMetaInfo info{Glib::ustring(p.folder)};
    if (!info.IsValid())
        return;
    Glib::ustring const id = info.GetPackageId();
    if (!id.validate() || id.size() < 22)
        return;
    p.kept = true;
    p.key = id.substr(16, 6).raw();
    p.shortName = info.GetShortName().raw();
}

void CheckShortName(char const* kept, std::string const& full)
{
    size_t const n = strnlen(kept, 32);
    Require(n <= 31 && full.compare(0, n, kept, n) == 0);
    // A name with a NUL in it reads as a C string, to the NUL.
    if (full.find('\0') == n)
        return;
    if (full.size() <= 31)
        Require(n == full.size());
    else
        // Cut where a character starts, and no more than that needs.
        Require((static_cast<unsigned char>(full[n]) & 0xC0) != 0x80 && n + 4 > 31);
}

std::vector<std::vector<std::string> const*> Lists(hv::PathRegistry const& r)
{
    return {&r.m_vWorldPaths,   &r.m_vModelPaths, &r.m_vAnimDataPaths,   &r.m_vAudioPaths,  &r.m_vTexturePaths,
            &r.m_vScriptPaths, &r.m_vFontPaths,  &r.m_vPlayerDataPaths, &r.m_vLevelPaths};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice& dev = fuzz::FuzzDevice::Begin();
    std::string const downloads = dev.Root() + "/Downloads";
    static bool const titleFile = content::WriteText(dev.Root() + "/Levels/" + kShared, "title");
    Require(titleFile);
    std::error_code ignored;
    std::filesystem::remove_all(downloads, ignored);
    device::ClearPackages();

    fuzz::InputReader in(data, size);
    uint8_t const head = in.Byte();
    bool const player = (head & 0x80) == 0;
    device::SetPlayer(player ? 1 : -1);
    size_t const count = (head & 0x7F) % (kMaxPackages + 1);
    std::vector<Package> packages(count);
    content::Bytes meta;
    for (size_t i = 0; i < count; ++i) {
        uint8_t const flags = in.Byte();
        size_t const length = in.Word16() % (kMaxMetaBytes + 1);
        content::Bytes const own = in.Take(length);
        if (!(flags & kSameMeta))
            meta = own;
        Package& p = packages[i];
        p.folder = downloads + "/p" + std::to_string(i) + (flags & kLongFolder ? std::string(64, 'L') : "");
        device::AddPackage(1, p.folder);
        if (flags & kNoFolder)
            continue;
        Require(content::MakeDirs(p.folder));
        if (flags & kMetaFolder)
            Require(content::MakeDirs(p.folder + "/meta.inf"));
        else if (flags & kWithMeta)
            Require(content::WriteFile(p.folder + "/meta.inf", meta));
        if (flags & kWithFiles) {
            p.files = true;
            Require(content::WriteText(p.folder + "/Files/" + kShared, p.folder));
        }
        if (player)
            Expect(p);
    }

    // Each key's package: the last one listed with it.
    std::map<std::string, Package const*> expected;
    for (Package const& p : packages) {
        if (p.kept)
            expected[p.key] = &p;
    }

    hv::PathRegistry::Create();
    hv::PathRegistry& registry = *hv::PathRegistry::sm_pInstance;
    std::vector<size_t> own;
    for (std::vector<std::string> const* list : Lists(registry))
        own.push_back(list->size());
    hv::DownloadManager& manager = *hv::DownloadManager::Create();

    Require(manager.GetDownloadCount() == expected.size());
    std::vector<std::string> added;
    for (auto const& e : expected) {
        hv::DownloadData const* record = manager.Find(e.first);
        Require(record != nullptr && manager.IsDownloaded(e.first) && record->key == e.first);
        Require(record->path == e.second->folder && std::strcmp(manager.GetPath(e.first), record->path.c_str()) == 0);
        CheckShortName(record->shortName, e.second->shortName);
        if (e.second->files)
            added.push_back(e.second->folder + "/Files");
        std::string near = e.first;
        near.back() = static_cast<char>(near.back() ^ 1);
        std::string const others[] = {near, e.first + "0", e.first.substr(0, e.first.size() - 1)};
        for (std::string const& other : others)
            Require(manager.IsDownloaded(other) == (expected.count(other) != 0));
    }
    std::vector<std::vector<std::string> const*> const lists = Lists(registry);
    for (size_t l = 0; l < lists.size(); ++l) {
        std::vector<std::string> const& list = *lists[l];
        Require(list.size() == own[l] + added.size() && std::equal(added.begin(), added.end(), list.begin() + own[l]));
    }
    std::string found;
    Require(registry.FindDataFile(registry.m_vLevelPaths, kShared, found));
    Require(found == (added.empty() ? dev.Root() + "/Levels/" + kShared : added.back() + "/" + kShared));

    hv::DownloadManager::Destroy();
    hv::PathRegistry::Destroy();
    return 0;
}
