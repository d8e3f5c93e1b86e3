// A player's profile file from arbitrary bytes: whatever it holds, the grade read is a
// grade (0..255, 255 for none), and a badge added through the device's own writer
// reads back after the badges there were, once, with the grade kept.
#include <algorithm>
#include <cstdint>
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
    fuzz::Require(content::WriteFile(device.PlayerFolder() + "/Profile.txt", content::Bytes(data + skip, data + size)));

    NQM::CPlayerProfile profile(1);
    uint8_t const grade = profile.GetGrade();
    std::vector<uint32_t> badges = device::Badges(1);
    fuzz::Require(profile.AddBadge(badge));
    if (std::find(badges.begin(), badges.end(), badge) == badges.end())
        badges.push_back(badge);
    fuzz::Require(device::Badges(1) == badges && profile.GetGrade() == grade);
    return 0;
}
