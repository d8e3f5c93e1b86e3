#ifndef TESTS_SUPPORT_CONTENT_TILEANIMWRITER_H
#define TESTS_SUPPORT_CONTENT_TILEANIMWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"
#include "tests/support/content/Image.h"

// Writes tile animations: the ".anim" control file and the ".tex" texel file, the
// mirror of the engine's tile-animation loader. Offsets, sizes and the header's largest
// sizes are worked out from the description; tests damage the result by hand.
namespace content {

struct AnimTile {
    int16_t x, y;   // top-left corner in animation pixels
    int32_t u, v;   // raw 16.16 texture coordinates of its top-left texel
};

struct AnimLayerBlock {
    uint32_t layer; // layer name hash
    std::vector<AnimTile> tiles;
};

struct AnimFrame {
    std::vector<AnimLayerBlock> blocks;
    // Per-frame storage: the frame's own texture, in the format's texel layout.
    uint16_t width = 0, height = 0;
    Bytes texels;
    // Per-frame storage: reuse the chunk of this earlier frame of the sequence (-1: none).
    int sharesChunkOf = -1;
};

struct AnimPoint {
    int16_t x, y;
};
struct AnimRect {
    int16_t left, top, right, bottom;
};
// Series shorter than the sequence are padded with nil entries.
struct AnimPointSeries {
    uint32_t name;
    std::vector<AnimPoint> points;
};
struct AnimRectSeries {
    uint32_t name;
    std::vector<AnimRect> rects;
};
struct AnimMarkerSeries {
    uint32_t type;
    std::vector<uint32_t> values;
};

struct AnimSequence {
    uint32_t name;
    // Every frame has the first frame's number of layer blocks.
    std::vector<AnimFrame> frames;
    std::vector<AnimPointSeries> points;
    std::vector<AnimRectSeries> rects;
    std::vector<AnimMarkerSeries> markers;
};

struct AnimLayer {
    uint32_t name;
    int32_t depth; // raw 16.16
};

struct TileAnimDesc {
    uint8_t storage = 2; // 2: one texture; 0: a texture per frame
    uint8_t format = 22; // texel format code
    uint8_t tileWidth = 8, tileHeight = 8;
    // One texture: its size and texels. Per frame the size only feeds the quarter texel.
    uint16_t textureWidth = 0, textureHeight = 0;
    Bytes texels;
    std::vector<AnimLayer> layers;
    std::vector<AnimSequence> sequences;
};

struct TileAnimFiles {
    Bytes anim;
    Bytes tex;
};

class TileAnimWriter {
public:
    // Header field offsets in the ".anim", for damaging files.
    static constexpr uint32_t kUnpackedTexSize = 4;
    static constexpr uint32_t kMaxStoredFrame = 8;
    static constexpr uint32_t kMaxUnpackedFrame = 12;
    static constexpr uint32_t kSequenceCount = 16;
    static constexpr uint32_t kTexelOffset = 20;
    static constexpr uint32_t kLayerCount = 24;
    static constexpr uint32_t kTextureWidth = 26;
    static constexpr uint32_t kTextureHeight = 28;
    static constexpr uint32_t kTileWidth = 30;
    static constexpr uint32_t kTileHeight = 32;
    static constexpr uint32_t kFormat = 34;
    static constexpr uint32_t kStorage = 35;
    static constexpr uint32_t kHeaderSize = 36;

    static TileAnimFiles Build(TileAnimDesc const& desc);
    // name.anim and name.tex in folder.
    static bool Write(std::string const& folder, std::string const& name, TileAnimFiles const& files);
    static bool Write(std::string const& folder, std::string const& name, TileAnimDesc const& desc);

    // Codes 40 to 42 are zlib streams.
    static bool IsCompressed(uint8_t format);
    // The picture in a code's texel layout, rows padded to 4 bytes as uploads read them.
    static Bytes EncodeTexels(Image const& image, uint8_t format);
    // 1.0 = the whole texture.
    static int32_t TexCoord(int texel, int size) { return size == 0 ? 0 : static_cast<int32_t>((int64_t(texel) << 16) / size); }
};

} // namespace content

#endif
