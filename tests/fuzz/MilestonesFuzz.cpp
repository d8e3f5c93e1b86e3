// The player's milestone list from arbitrary bytes: the names read are the file's
// non-empty lines, and a name added (the input's first bytes) reads back after them,
// once; a name the list cannot hold (empty, a line break, a NUL) is refused and
// changes nothing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CMilestones.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/Content.h"

namespace {

// The bytes of each name: texts compare byte for byte here, not by collation.
std::vector<std::string> Raw(std::vector<Glib::ustring> const& names)
{
    std::vector<std::string> out;
    for (Glib::ustring const& n : names)
        out.push_back(n.raw());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice& device = fuzz::FuzzDevice::Begin();
    size_t const length = size == 0 ? 0 : std::min<size_t>(data[0], size - 1);
    std::string const name(reinterpret_cast<char const*>(data) + 1, length);
    size_t const skip = size == 0 ? 0 : 1 + length;
    fuzz::Require(
        content::WriteFile(device.PlayerFolder() + "/Milestones.txt", content::Bytes(data + skip, data + size)));

    CMilestones& milestones = *CMilestones::Instance();
    std::vector<std::string> names = Raw(milestones.Get());
    for (std::string const& n : names)
        fuzz::Require(!n.empty() && n.find('\n') == std::string::npos);
    bool const holdable = !name.empty() && name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
    fuzz::Require(milestones.Add(Glib::ustring(name)) == holdable);
    if (holdable && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    fuzz::Require(Raw(milestones.Get()) == names);
    return 0;
}
