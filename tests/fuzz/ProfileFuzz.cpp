// A player's profile file from arbitrary bytes: whatever it holds, the grade read is a
// grade (0..255, 255 for none), and a badge added through the device's own writer
// reads back after the badges there were, once, with the grade kept. A rewrite that
// would drop lines keeps the file as it was, byte for byte, beside the profile.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NQM/CPlayerProfile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/Content.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice& device = fuzz::FuzzDevice::Begin();
    uint32_t badge = 0;
    for (size_t i = 0; i < 4 && i < size; ++i)
        badge |= static_cast<uint32_t>(data[i]) << (8 * i);
    size_t const skip = std::min<size_t>(size, 4);
    std::string const path = device.PlayerFolder() + "/Profile.txt";
    std::string const kept = path + ".damaged";
    // Each input starts with no profile kept aside by an earlier one.
    std::error_code ignored;
    std::filesystem::remove(kept, ignored);
    content::Bytes const text(data + skip, data + size);
    fuzz::Require(content::WriteFile(path, text));

    NQM::CPlayerProfile profile(1);
    uint8_t const grade = profile.GetGrade();
    std::vector<uint32_t> badges = device::Badges(1);
    fuzz::Require(profile.AddBadge(badge));
    if (std::find(badges.begin(), badges.end(), badge) == badges.end())
        badges.push_back(badge);
    fuzz::Require(device::Badges(1) == badges && profile.GetGrade() == grade);
    std::ifstream in(kept, std::ios::binary);
    if (in) {
        content::Bytes const was((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::Require(was == text);
    }
    return 0;
}
