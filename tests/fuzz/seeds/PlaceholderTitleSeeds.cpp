// Seeds taken from what the build made of the title: the level files of the placeholder
// title, its add-on packages and its module, each behind the set-up bytes its target reads.
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/content/AddOnPackageWriter.h"

namespace {

using content::Bytes;

Bytes ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes TitleFile(std::string const& relative)
{
    return ReadAll(std::string(FUZZ_PLACEHOLDER_TITLE) + "/" + relative);
}

Bytes Joined(Bytes setUp, Bytes const& file)
{
    setUp.insert(setUp.end(), file.begin(), file.end());
    return setUp;
}

void PutU64(Bytes& out, uint64_t v)
{
    content::PutU32(out, static_cast<uint32_t>(v));
    content::PutU32(out, static_cast<uint32_t>(v >> 32));
}

} // namespace

FUZZ_SEEDS(ZoneLevelFuzz)
{
    for (uint8_t zone = 0; zone < 5; ++zone) {
        Bytes const level = TitleFile("Levels/Adv_Zone_" + std::to_string(zone + 1) + ".fun");
        if (level.empty())
            continue;
        // One seed a zone (each costs the fuzzer a scene): zones 2 and 4 later in their
        // story, in their second area, the bow got and Hint pressed.
        bool const later = zone % 2 == 1;
        Bytes setUp = {zone, 0, 0, 0};
        if (later)
            setUp = {zone, 1, 2, 3};
        // A walk to the right, back to the left, then taps about the middle.
        Bytes const taps = {10, 240, 170, 90, 16, 170, 150, 128, 200, 200, 100, 120};
        setUp.insert(setUp.end(), taps.begin(), taps.end());
        out.Add("zone-" + std::to_string(zone + 1) + (later ? "-later" : ""), Joined(setUp, level));
    }
}

FUZZ_SEEDS(TapestryLevelFuzz)
{
    char const* const levels[] = {"NIS_Zone_1_Intro", "NIS_Zone_2_Intro", "NIS_Zone_3_Intro",
                                  "NIS_Zone_4_Intro", "NIS_Zone_5_Intro", "NIS_Zone_5_Outro"};
    for (uint8_t i = 0; i < 6; ++i) {
        Bytes const level = TitleFile(std::string("Levels/") + levels[i] + ".fun");
        if (level.empty())
            continue;
        out.Add(levels[i], Joined({i, 0, 0, 0}, level));
        // Watched before: A skips it, and a touch comes after.
        out.Add(std::string(levels[i]) + "-skipped", Joined({i, 1, 40, 60}, level));
    }
}

FUZZ_SEEDS(AddOnPackagesFuzz)
{
    // The packages mktitle writes for the extras, as the device installs them.
    auto meta = [&out](std::string const& key) {
        std::string error;
        std::string const folder = out.Scratch() + "/" + key;
        return content::WriteAddOnPackage(folder, key, error) ? ReadAll(folder + "/meta.inf") : Bytes();
    };
    // A package: its flags (1 meta.inf, 2 Files, 4 a long folder name, 8 the meta.inf
    // before, 16 no folder, 32 a folder for a meta.inf), its meta.inf's length and bytes.
    auto package = [](uint8_t flags, Bytes const& bytes) {
        Bytes p = {flags};
        content::PutU16(p, static_cast<uint16_t>(bytes.size()));
        p.insert(p.end(), bytes.begin(), bytes.end());
        return p;
    };
    auto packages = [](uint8_t head, std::initializer_list<Bytes> parts) {
        Bytes all = {head};
        for (Bytes const& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    Bytes const music = meta("000006"), map = meta("000001"), arrows = meta("000003");
    // The music player's key twice: the later package wins.
    out.Add("extras", packages(4, {package(3, music), package(3, map), package(1, arrows), package(7, music)}));
    std::string const shortId = "PH00-0000-0000-A00000";
    std::string const shortMeta = "ProductId=1\nPackageId=" + shortId + "\n";
    out.Add("unusable", packages(4, {package(2, music), package(3, Bytes(shortMeta.begin(), shortMeta.end())),
                                     package(35, map), package(19, arrows)}));
    out.Add("same-meta", packages(3, {package(3, map), package(11, {}), package(15, {})}));
    out.Add("no-player", packages(0x81, {package(3, music)}));
}

FUZZ_SEEDS(ModuleFileFuzz)
{
    // The module's size, then its header with the program headers and its section
    // headers, each at its offset; the rest of the file is a hole.
    Bytes const module = ReadAll(FUZZ_MODULE_FILE);
    ElfW(Ehdr) h;
    if (module.size() < sizeof h)
        return;
    std::memcpy(&h, module.data(), sizeof h);
    uint64_t const front = uint64_t(h.e_phoff) + uint64_t(h.e_phnum) * h.e_phentsize;
    uint64_t const table = uint64_t(h.e_shnum) * h.e_shentsize;
    if (front > module.size() || front > 0xFFFF || h.e_shoff > module.size() || table > module.size() - h.e_shoff ||
        table > 0xFFFF)
        return;
    auto piece = [&module](Bytes& out, uint64_t offset, uint64_t length) {
        PutU64(out, offset);
        content::PutU16(out, static_cast<uint16_t>(length));
        out.insert(out.end(), module.begin() + static_cast<long>(offset),
                   module.begin() + static_cast<long>(offset + length));
    };
    for (uint64_t size : {uint64_t(module.size()), uint64_t(module.size()) * 3 / 4}) {
        Bytes seed;
        PutU64(seed, size);
        piece(seed, 0, front);
        piece(seed, h.e_shoff, table);
        out.Add(size == module.size() ? "app" : "app-cut", seed);
    }
}
