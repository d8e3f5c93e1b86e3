#pragma once
// The save a host run writes below its data root, read and patched by host tests.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The "SaveGame.bin" below root; empty when the run wrote none.
std::filesystem::path FindSave(std::string const& root);

// Runs command (a host run with nothing to do) to its end and sets *save to the fresh save
// it wrote below root; a fatal failure when the run fails or writes none, so call it under
// ASSERT_NO_FATAL_FAILURE.
void WriteFreshSave(std::string const& command, std::string const& root, std::filesystem::path* save);

// Writes the low `bytes` bytes of value at `at`, least significant first, as the title stores them.
void PutLe(std::fstream& f, std::streamoff at, uint64_t value, int bytes);

// The story begun with zones 2 to zone + 1 open (zone counts from 0), that zone current and
// to be entered at the spawn point of `area`; its tapestry marked seen when asked.
void PutZoneCurrent(std::fstream& f, int zone, int area, bool tapestrySeen);

// Quests 0 to count - 1 complete: condition bits 0-31 set (64 bits a quest from 1408),
// none in progress (two progress bytes a quest from 1568).
void PutQuestsComplete(std::fstream& f, int count);

// A whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(std::filesystem::path const& path);

// The little-endian value of `bytes` bytes at `at`; throws past the end, failing the test.
uint64_t ReadLe(std::vector<uint8_t> const& save, size_t at, int bytes);

} // namespace testsupport
