/*
 * Cuts a picture into square tiles and writes them as a ".til" index plus a data file of
 * zlib-compressed tiles. Build walks the tiles row by row and encodes every texel with Encode. It
 * skips wholly transparent tiles and keeps a map from raw texels to stored streams, so repeated
 * tiles point at one copy. Decode reverses Encode, for tests that check the colours a file shows.
 */
#include "tests/support/content/TiledBackgroundWriter.h"

#include <map>

#include <zlib.h>

namespace content {

namespace {

Bytes Deflate(Bytes const& data)
{
    // Sizes the buffer for zlib's worst case, then shrinks it to the length compress2 reports;
    // level 9 is maximum compression, and any failure yields an empty stream.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK)
        return Bytes();
    out.resize(size);
    return out;
}

uint8_t Bits(uint8_t v, int bits)
{
    // Keeps only the top bits of a channel, e.g. 200 kept to 5 bits gives 25.
    return static_cast<uint8_t>(v >> (8 - bits));
}

uint8_t Widen(uint32_t v, int bits)
{
    // Scales a value of that many bits back to 0..255 with rounding: 25 of 5 bits gives
    // (25*255+15)/31 = 206.
    uint32_t const max = (1u << bits) - 1u;
    return static_cast<uint8_t>((v * 255u + max / 2) / max);
}

} // namespace

uint16_t TiledBackgroundWriter::Encode(Colour c, uint16_t format)
{
    // 5551 puts red in bits 15-11, green in 10-6 and blue in 5-1, with bit 0 set when alpha is at
    // least 128; any other code is packed as 4444, red in the top nibble and alpha in the bottom.
    if (format == kFormat5551)
        return static_cast<uint16_t>(Bits(c.r, 5) << 11 | Bits(c.g, 5) << 6 | Bits(c.b, 5) << 1 | (c.a >= 128 ? 1 : 0));
    return static_cast<uint16_t>(Bits(c.r, 4) << 12 | Bits(c.g, 4) << 8 | Bits(c.b, 4) << 4 | Bits(c.a, 4));
}

Colour TiledBackgroundWriter::Decode(uint16_t t, uint16_t format)
{
    // One-bit alpha decodes only to 0 or 255.
    if (format == kFormat5551)
        return Colour{Widen(t >> 11 & 31, 5), Widen(t >> 6 & 31, 5), Widen(t >> 1 & 31, 5),
                      static_cast<uint8_t>(t & 1 ? 255 : 0)};
    return Colour{Widen(t >> 12 & 15, 4), Widen(t >> 8 & 15, 4), Widen(t >> 4 & 15, 4), Widen(t & 15, 4)};
}

TiledBackgroundFiles TiledBackgroundWriter::Build(Image const& picture, int tileSize, uint16_t format)
{
    TiledBackgroundFiles f;
    // Rounds up to whole tiles, so a 100-pixel-wide picture cut into 32-pixel tiles gives 4
    // columns; a tile size of zero or less gives an empty grid behind a bare header.
    int const columns = tileSize <= 0 ? 0 : (picture.Width() + tileSize - 1) / tileSize;
    int const rows = tileSize <= 0 ? 0 : (picture.Height() + tileSize - 1) / tileSize;
    PutU16(f.index, static_cast<uint16_t>(columns));
    PutU16(f.index, static_cast<uint16_t>(rows));
    // The header is columns, rows, a zero word, the format and a zero half-word, kHeaderSize bytes
    // in all.
    PutU32(f.index, 0);
    PutU16(f.index, format);
    PutU16(f.index, 0);
    // Identical tiles share one stored stream, as the engine's slots share them.
    struct Stored {
        uint32_t offset, size;
    };
    std::map<Bytes, Stored> stored;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Bytes texels;
            // A tile counts as empty only if every source texel has alpha 0; its texels are still
            // encoded but never stored.
            bool empty = true;
            for (int y = 0; y < tileSize; ++y) {
                for (int x = 0; x < tileSize; ++x) {
                    Colour const c = picture.At(column * tileSize + x, row * tileSize + y);
                    empty = empty && c.a == 0;
                    PutU16(texels, Encode(c, format));
                }
            }
            // Empty tiles keep the {0, 0} entry.
            Stored entry{0, 0};
            if (!empty) {
                // The map is keyed by the uncompressed texels, so only the first occurrence is
                // deflated and appended; its offset is the data size before the append.
                auto it = stored.find(texels);
                if (it == stored.end()) {
                    Bytes const packed = Deflate(texels);
                    it = stored.emplace(texels, Stored{static_cast<uint32_t>(f.data.size()),
                                                       static_cast<uint32_t>(packed.size())}).first;
                    f.data.insert(f.data.end(), packed.begin(), packed.end());
                }
                entry = it->second;
            }
            PutU32(f.index, entry.offset);
            PutU32(f.index, entry.size);
        }
    }
    return f;
}

bool TiledBackgroundWriter::Write(std::string const& folder, std::string const& name, TiledBackgroundFiles const& files)
{
    // The data file is written only when the index write succeeds.
    return WriteFile(folder + "/" + name + ".til", files.index) &&
           WriteFile(folder + "/" + name + "-tiled.tex", files.data);
}

bool TiledBackgroundWriter::Write(std::string const& folder, std::string const& name, Image const& picture,
                                  int tileSize, uint16_t format)
{
    return Write(folder, name, Build(picture, tileSize, format));
}

} // namespace content
