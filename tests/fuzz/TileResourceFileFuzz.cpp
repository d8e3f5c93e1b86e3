// Fuzzes the tile index (".til") and tile data ("-tiled.tex") files of tiled backgrounds.
// The input is two little-endian bytes giving the index's length, the index, then the
// data file. Two properties:
// - any bytes: the reader refuses the files (no picture) or reads every tile into the
//   tile buffer, or refuses it, without writing a byte past the buffer;
// - a small picture made from the input's bytes, written by the tiled-background writer,
//   reads back tile for tile as the writer encoded it.
//
// Built by the fuzz build against hv and the content writers (tests/support/content).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/animation/TileResourceFile.h"
#include "tests/fuzz/FuzzTitle.h"
#include "tests/support/content/TiledBackgroundWriter.h"

namespace {

constexpr uint32_t kBuffer = hv::TileResourceFile::kMaxTileBytes;
constexpr uint32_t kGuard = 64;
constexpr int kTile = 32;

std::string LevelsFolder(fuzz::FuzzTitle const& title)
{
    std::string folder = title.AnimFolder();
    folder.resize(folder.size() - std::strlen("/AnimData"));
    return folder + "/Levels";
}

void WriteFiles(std::string const& levels, content::Bytes const& index, content::Bytes const& data)
{
    fuzz::Require(content::WriteFile(levels + "/Fuzz.til", index));
    fuzz::Require(content::WriteFile(levels + "/Fuzz-tiled.tex", data));
}

// Reads a tile into the buffer and checks the guard past it was not touched.
bool ReadTile(hv::TileResourceFile& file, uint16_t column, uint16_t row, uint8_t* buffer)
{
    std::memset(buffer + kBuffer, 0xA5, kGuard);
    bool const ok = file.LoadTile(column, row, buffer, kBuffer);
    for (uint32_t i = 0; i < kGuard; ++i)
        fuzz::Require(buffer[kBuffer + i] == 0xA5);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz::FuzzTitle const& title = fuzz::FuzzTitle::Begin();
    std::string const levels = LevelsFolder(title);
    static uint8_t buffer[kBuffer + kGuard];

    // Any bytes as the two files.
    size_t const indexLength = std::min<size_t>(size - 2, data[0] | size_t(data[1]) << 8);
    content::Bytes const index(data + 2, data + 2 + indexLength);
    content::Bytes const tiles(data + 2 + indexLength, data + size);
    WriteFiles(levels, index, tiles);
    {
        hv::TileResourceFile file;
        if (!file.Initialize("Fuzz")) {
            fuzz::Require(file.GetColumns() == 0 && file.GetRows() == 0);
            fuzz::Require(!ReadTile(file, 0, 0, buffer));
        } else {
            // The first tiles and the last: enough to reach every kind of entry.
            uint32_t const count = uint32_t(file.GetColumns()) * file.GetRows();
            for (uint32_t i = 0; i < count && i < 64; ++i)
                ReadTile(file, static_cast<uint16_t>(i % file.GetColumns()), static_cast<uint16_t>(i / file.GetColumns()),
                         buffer);
            if (count > 0)
                ReadTile(file, static_cast<uint16_t>(file.GetColumns() - 1), static_cast<uint16_t>(file.GetRows() - 1),
                         buffer);
            // Outside the picture nothing is read.
            fuzz::Require(!ReadTile(file, file.GetColumns(), 0, buffer));
        }
    }

    // The writer's round trip: a 3 x 2 tile picture coloured by the input.
    uint16_t const format = data[0] & 1 ? content::TiledBackgroundWriter::kFormat5551
                                        : content::TiledBackgroundWriter::kFormat4444;
    content::Image picture(3 * kTile, 2 * kTile);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            // Runs of one byte's colour, so identical tiles and empty ones turn up.
            uint8_t const v = size > 2 ? data[2 + size_t(y / 8 * 12 + x / 8) % (size - 2)] : data[0];
            picture.Set(x, y, content::Colour{v, static_cast<uint8_t>(v * 5), static_cast<uint8_t>(v * 11),
                                              static_cast<uint8_t>(v & 0x80 ? 0 : 255)});
        }
    content::TiledBackgroundFiles const files = content::TiledBackgroundWriter::Build(picture, kTile, format);
    WriteFiles(levels, files.index, files.data);
    hv::TileResourceFile file;
    fuzz::Require(file.Initialize("Fuzz"));
    fuzz::Require(file.GetColumns() == 3 && file.GetRows() == 2 && file.GetPixelFormat() == format);
    for (uint16_t row = 0; row < 2; ++row)
        for (uint16_t column = 0; column < 3; ++column) {
            fuzz::Require(ReadTile(file, column, row, buffer));
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x) {
                    content::Colour const c = picture.At(column * kTile + x, row * kTile + y);
                    bool const empty = file.FindTileIndexData(column, row).m_uSize == 0;
                    uint16_t const want = empty ? 0 : content::TiledBackgroundWriter::Encode(c, format);
                    size_t const at = (size_t(y) * kTile + x) * 2;
                    fuzz::Require((buffer[at] | buffer[at + 1] << 8) == want);
                }
        }
    return 0;
}
