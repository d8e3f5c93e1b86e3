#pragma once
// The save a host run writes below its data root, read and patched by host tests.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/curriculum/SaveField.h"
#include "src/common/activity/shell/save/GameSaveData.h"

namespace testsupport {

// The "SaveGame.bin" below root; empty when the run wrote none.
std::filesystem::path FindSave(std::string const& root);

// Runs command (a host run with nothing to do) to its end and sets *save to the fresh save
// it wrote below root; a fatal failure when the run fails or writes none, so call it under
// ASSERT_NO_FATAL_FAILURE.
void WriteFreshSave(std::string const& command, std::string const& root, std::filesystem::path* save);

// Writes the low `bytes` bytes of value at `at`, least significant first, as the title stores
// them. Tests name what they write with PutField instead.
void PutLe(std::fstream& f, std::streamoff at, uint64_t value, int bytes);

// Writes value to element index of a save field (GameSaveData::kFields or the framework's),
// at the field's own place and width. An index past the field, or a value wider than it,
// throws, failing the test.
void PutField(std::fstream& f, hvfw::SaveField const& field, uint32_t index, uint64_t value);
// The same for a field of one element.
void PutField(std::fstream& f, hvfw::SaveField const& field, uint64_t value);
// The same on a save read whole into memory.
void SetField(std::string& save, hvfw::SaveField const& field, uint32_t index, uint64_t value);

// One element of a save field and the value a test gives it.
struct FieldValue {
    hvfw::SaveField field;
    uint32_t index;
    uint64_t value;
};
void PutFields(std::fstream& f, std::vector<FieldValue> const& values);

// Quest q's two progress bytes.
void PutQuest(std::fstream& f, int quest, bool inProgress, bool complete);

// The story begun with zones 2 to zone + 1 open (zone counts from 0), that zone current and
// to be entered at the spawn point of `area`; its tapestry marked seen when asked.
void PutZoneCurrent(std::fstream& f, int zone, int area, bool tapestrySeen);

// Quests 0 to count - 1 complete with condition bits 0-31 set, none in progress.
void PutQuestsComplete(std::fstream& f, int count);

// A whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(std::filesystem::path const& path);

// The little-endian value of `bytes` bytes at `at`; throws past the end, failing the test.
// Tests name what they read with ReadField instead.
uint64_t ReadLe(std::vector<uint8_t> const& save, size_t at, int bytes);

// Element index of a save field, its bytes as stored (not sign-extended); throws for an
// index past the field or a save too short for it, failing the test.
uint64_t ReadField(std::vector<uint8_t> const& save, hvfw::SaveField const& field, uint32_t index = 0);
uint64_t ReadField(std::string const& save, hvfw::SaveField const& field, uint32_t index = 0);

} // namespace testsupport
