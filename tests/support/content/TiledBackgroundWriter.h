#ifndef TESTS_SUPPORT_CONTENT_TILEDBACKGROUNDWRITER_H
#define TESTS_SUPPORT_CONTENT_TILEDBACKGROUNDWRITER_H

#include <cstdint>
#include <string>

#include "tests/support/content/Content.h"
#include "tests/support/content/Image.h"

// Writes tiled backgrounds: the ".til" index (a 12-byte header, then an {offset, size}
// entry per tile, row after row) and the "-tiled.tex" data (each distinct tile once, as
// a zlib stream of its 16-bit texels). The mirror of the engine's tile file reader.
namespace content {

struct TiledBackgroundFiles {
    Bytes index;
    Bytes data;
};

class TiledBackgroundWriter {
public:
    static constexpr uint32_t kHeaderSize = 12;
    static constexpr uint32_t kEntrySize = 8;
    static constexpr uint16_t kFormat4444 = 1;
    static constexpr uint16_t kFormat5551 = 2;

    // The picture cut into tileSize x tileSize tiles (its size rounded up to whole tiles,
    // the rest transparent). Tiles with the same texels are stored once and share an
    // offset; a wholly transparent tile is stored as an empty entry (size 0).
    static TiledBackgroundFiles Build(Image const& picture, int tileSize, uint16_t format);
    // name.til and name-tiled.tex in folder.
    static bool Write(std::string const& folder, std::string const& name, TiledBackgroundFiles const& files);
    static bool Write(std::string const& folder, std::string const& name, Image const& picture, int tileSize,
                      uint16_t format);

    // One texel in the format's 16-bit layout, and the colour it shows.
    static uint16_t Encode(Colour c, uint16_t format);
    static Colour Decode(uint16_t texel, uint16_t format);
    // The byte offset of the entry of (column, row) in an index of that many columns.
    static uint32_t EntryAt(uint32_t columns, uint32_t column, uint32_t row)
    {
        return kHeaderSize + kEntrySize * (row * columns + column);
    }
};

} // namespace content

#endif
