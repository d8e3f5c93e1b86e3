// A player's parent-made word list file from arbitrary bytes: a file the platform list
// loads holds what the device's reader parses, goes round through the device's writer
// to the same list, and a status set on it is kept in the file with the rest unchanged;
// a file it does not load is never rewritten.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "NQM/CCyo.h"
#include "device/Device.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/Content.h"

namespace {

bool SameList(device::WordList const& a, device::WordList const& b)
{
    if (a.id != b.id || a.completion != b.completion || a.words.size() != b.words.size())
        return false;
    for (size_t i = 0; i < a.words.size(); ++i) {
        if (a.words[i].text != b.words[i].text || a.words[i].audio != b.words[i].audio ||
            a.words[i].status != b.words[i].status)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice& device = fuzz::FuzzDevice::Begin();
    std::string const path = device.PlayerFolder() + "/WordList.txt";
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    fuzz::Require(content::WriteFile(path, content::Bytes(data, data + size)));

    device::WordList parsed;
    bool const parses = device::ParseWordList(bytes, parsed);
    NQM::CCyo list(NQM::kCyoCurricWords);
    fuzz::Require(list.IsLoaded() == parses);
    if (!parses) {
        fuzz::Require(list.size() == 0 && !list.SetStatus(0, NQM::kCyoMastered));
        device::WordList none;
        std::ifstream in(path, std::ios::binary);
        std::string const kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::Require(!device::ReadWordList(1, none) && kept == bytes);
        return 0;
    }
    fuzz::Require(list.size() == parsed.words.size() && list.GetCompletionParameters() == parsed.completion &&
                  list.GetID().raw() == parsed.id);
    for (uint32_t i = 0; i < list.size(); ++i)
        fuzz::Require(list.GetValue(i).raw() == parsed.words[i].text && list.GetStatus(i) == parsed.words[i].status);

    std::string text;
    fuzz::Require(device::FormatWordList(parsed, text));
    device::WordList again;
    fuzz::Require(device::ParseWordList(text, again) && SameList(parsed, again));

    if (list.size() != 0) {
        fuzz::Require(list.SetStatus(0, NQM::kCyoMastered));
        device::WordList back;
        fuzz::Require(device::ReadWordList(1, back));
        parsed.words[0].status = NQM::kCyoMastered;
        fuzz::Require(SameList(parsed, back));
    }
    return 0;
}
