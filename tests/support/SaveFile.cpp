/*
 * Finds the save a host run wrote, then reads or patches it as little-endian bytes at the offsets
 * hvfw::SaveField gives. Field reads and writes go through Place, which checks the element index
 * against the field's count and the value against its width before returning the byte offset. A
 * bad call therefore throws instead of writing into the next field. PutQuest, PutZoneCurrent and
 * PutQuestsComplete build common save states out of single field writes on an open stream.
 */
#include "tests/support/SaveFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "tests/support/HostRun.h"

namespace fs = std::filesystem;

namespace testsupport {

fs::path FindSave(std::string const& root)
{
    // Returns the first SaveGame.bin in iteration order; if root does not exist, the iterator's
    // constructor throws.
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "SaveGame.bin")
            return e.path();
    return fs::path();
}

void WriteFreshSave(std::string const& command, std::string const& root, fs::path* save)
{
    // On failure ASSERT_EQ returns from this function, so *save is left unchanged when the run
    // fails.
    HostRun const first = RunHost(command);
    ASSERT_EQ(first.status, 0) << first.output;
    *save = FindSave(root);
    ASSERT_FALSE(save->empty()) << first.output;
}

void PutLe(std::fstream& f, std::streamoff at, uint64_t value, int bytes)
{
    // Each byte is the next 8 bits of value; for example, 0x1234 with bytes 2 writes 0x34 and then
    // 0x12.
    f.seekp(at);
    for (int i = 0; i < bytes; ++i)
        f.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

namespace {

using game::GameSaveData;

// Where element index of field starts; throws for an index past the field or a value wider
// than it.
size_t Place(hvfw::SaveField const& field, uint32_t index, uint64_t value)
{
    if (index >= field.GetCount())
        throw std::out_of_range(std::string("save field ") + field.GetName() + " has no element " +
                                std::to_string(index));
    // The width check is skipped for 8-byte fields, where shifting by 64 would be undefined; for a
    // 1-byte field, value 256 shifts to 1 and throws.
    if (field.GetSize() < 8 && value >> (8 * field.GetSize()) != 0)
        throw std::out_of_range(std::string("save field ") + field.GetName() + " is too narrow for " +
                                std::to_string(value));
    return field.ElementOffset(index);
}

uint32_t OnlyElement(hvfw::SaveField const& field)
{
    if (field.GetCount() != 1)
        throw std::invalid_argument(std::string("save field ") + field.GetName() + " needs an element index");
    return 0;
}

} // namespace

void PutField(std::fstream& f, hvfw::SaveField const& field, uint32_t index, uint64_t value)
{
    PutLe(f, static_cast<std::streamoff>(Place(field, index, value)), value, static_cast<int>(field.GetSize()));
}

void PutField(std::fstream& f, hvfw::SaveField const& field, uint64_t value)
{
    PutField(f, field, OnlyElement(field), value);
}

void SetField(std::string& save, hvfw::SaveField const& field, uint32_t index, uint64_t value)
{
    size_t const at = Place(field, index, value);
    // save.at throws when the field runs past the string's end, so a short save fails the test
    // instead of being written past.
    for (uint32_t i = 0; i < field.GetSize(); ++i)
        save.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFields(std::fstream& f, std::vector<FieldValue> const& values)
{
    for (FieldValue const& v : values)
        PutField(f, v.field, v.index, v.value);
}

void PutQuest(std::fstream& f, int quest, bool inProgress, bool complete)
{
    PutField(f, GameSaveData::kQuestInProgress, static_cast<uint32_t>(quest), inProgress ? 1 : 0);
    PutField(f, GameSaveData::kQuestComplete, static_cast<uint32_t>(quest), complete ? 1 : 0);
}

void PutZoneCurrent(std::fstream& f, int zone, int area, bool tapestrySeen)
{
    uint32_t const z = static_cast<uint32_t>(zone);
    // Zone 0 needs no unlock; for zone 2 the loop unlocks elements 1 and 2.
    PutField(f, GameSaveData::kStoryNotBegun, 0);
    for (uint32_t open = 1; open <= z; ++open)
        PutField(f, GameSaveData::kZoneUnlocked, open, 1);
    PutField(f, GameSaveData::kCurrentZone, z);
    if (tapestrySeen)
        PutField(f, GameSaveData::kTapestrySeen, z, 1);
    PutField(f, GameSaveData::kZoneAreaIndex, z, static_cast<uint64_t>(area));
    PutField(f, GameSaveData::kPlaceAtSpawn, z, 1);
}

void PutQuestsComplete(std::fstream& f, int count)
{
    for (int q = 0; q < count; ++q) {
        // The condition field must be at least four bytes wide for 0xFFFFFFFF, or Place throws.
        PutField(f, GameSaveData::kQuestConditions, static_cast<uint32_t>(q), 0xFFFFFFFFu);
        PutQuest(f, q, false, true);
    }
}

std::vector<uint8_t> ReadBytes(fs::path const& path)
{
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration; a file that cannot
    // be opened yields an empty vector.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

uint64_t ReadLe(std::vector<uint8_t> const& save, size_t at, int bytes)
{
    uint64_t v = 0;
    // Bytes are taken from the highest down and earlier ones are shifted up, so bytes 0x34 0x12
    // give 0x1234.
    for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | save.at(at + k);
    return v;
}

uint64_t ReadField(std::vector<uint8_t> const& save, hvfw::SaveField const& field, uint32_t index)
{
    // A value of 0 passes Place's width check for any field, so only the index is checked.
    return ReadLe(save, Place(field, index, 0), static_cast<int>(field.GetSize()));
}

uint64_t ReadField(std::string const& save, hvfw::SaveField const& field, uint32_t index)
{
    size_t const at = Place(field, index, 0);
    uint64_t v = 0;
    for (int k = static_cast<int>(field.GetSize()) - 1; k >= 0; --k)
        v = v << 8 | static_cast<uint8_t>(save.at(at + static_cast<size_t>(k)));
    return v;
}

} // namespace testsupport
