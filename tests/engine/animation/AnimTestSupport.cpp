/*
 * Builds tile animation descriptions for the animation tests and runs the fixture around them.
 * QuadFrames draws every frame as four single-colour tiles, either packed into one shared texture
 * row or with each frame in its own 16 x 16 texture. It takes its colours from TileColour, so a
 * test can later check the pixels. PlainSequence and PlainAnim give minimal sequences on a white
 * tile. AnimTest::SetUp starts the display before the path registry and TearDown stops them in
 * reverse. DrawFrame batches a loaded frame's tiles as quads and flushes, and ExpectFrameShows
 * reads the screen back against the same colours.
 */
#include "tests/engine/animation/AnimTestSupport.h"

#include "engine/core/PathRegistry.h"
#include "engine/platform/GraphicsUtil2D_pf.h"

namespace animtest {

content::Colour TileColour(uint8_t format, int frame, int tile)
{
    // The colour index runs over eight slots: frame 0 uses slots 0 to 3, frame 1 slots 4 to 7, and
    // frame 2 starts again at 0, so neighbouring frames differ.
    int const i = (frame * 4 + tile) % 8;
    // Format 42 gets greys instead, the slot times 255 / 7 in integer division: slot 3 gives 109
    // and slot 7 gives 255.
    if (format == 42) {
        uint8_t const grey = static_cast<uint8_t>(i * 255 / 7);
        return {grey, grey, grey, 255};
    }
    static content::Colour const colours[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                              {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255},
                                              {255, 0, 255, 255}, {0, 0, 0, 255}};
    return colours[i];
}

Rgba ToRgba(content::Colour c)
{
    return Rgba{c.r, c.g, c.b, c.a};
}

content::TileAnimDesc QuadFrames(uint8_t format, uint8_t storage, int frames)
{
    content::TileAnimDesc d;
    d.storage = storage;
    d.format = format;
    d.tileWidth = kTile;
    d.tileHeight = kTile;
    d.layers.push_back({kLayer, 0});

    // One texture: every tile in a row, the row's width a power of two.
    int atlasWidth = kTile;
    // The atlas width doubles from one tile until every tile of every frame fits in one row. Two
    // frames need 64 pixels, so the width goes 8, 16, 32, 64; three frames need 96 and get 128.
    while (atlasWidth < frames * 4 * kTile)
        atlasWidth *= 2;
    // The shared image is used only in storage 2; otherwise it is given zero width.
    content::Image atlas(storage == 2 ? atlasWidth : 0, kTile);

    content::AnimSequence seq{kSequence, {}, {}, {}, {}};
    for (int f = 0; f < frames; ++f) {
        content::AnimFrame frame;
        content::AnimLayerBlock block{kLayer, {}};
        content::Image own(kFrameSize, kFrameSize);
        for (int t = 0; t < 4; ++t) {
            int const x = t % 2 * kTile, y = t / 2 * kTile;
            content::Colour const c = TileColour(format, f, t);
            if (storage == 2) {
                // In the atlas, tile t of frame f sits at x = (f * 4 + t) * kTile; its u is that
                // slot over the atlas width, and its v is 0.
                int const slot = (f * 4 + t) * kTile;
                atlas.FillRect(slot, 0, slot + kTile, kTile, c);
                block.tiles.push_back({int16_t(x), int16_t(y), content::TileAnimWriter::TexCoord(slot, atlasWidth), 0});
            } else {
                // In per-frame storage each tile is painted at its own place in the frame's image,
                // so its texture coordinates follow its position over kFrameSize.
                own.FillRect(x, y, x + kTile, y + kTile, c);
                block.tiles.push_back({int16_t(x), int16_t(y), content::TileAnimWriter::TexCoord(x, kFrameSize),
                                       content::TileAnimWriter::TexCoord(y, kFrameSize)});
            }
        }
        frame.blocks.push_back(block);
        // Only per-frame storage gives each frame its own size and texels; storage 2 leaves them
        // unset and stores the atlas once in the description.
        if (storage != 2) {
            frame.width = kFrameSize;
            frame.height = kFrameSize;
            frame.texels = content::TileAnimWriter::EncodeTexels(own, format);
        }
        seq.frames.push_back(frame);
    }
    d.sequences.push_back(seq);
    if (storage == 2) {
        d.textureWidth = static_cast<uint16_t>(atlasWidth);
        d.textureHeight = kTile;
        d.texels = content::TileAnimWriter::EncodeTexels(atlas, format);
    } else {
        d.textureWidth = kFrameSize;
        d.textureHeight = kFrameSize;
    }
    return d;
}

content::AnimSequence PlainSequence(uint32_t name, int frames)
{
    content::AnimSequence seq{name, {}, {}, {}, {}};
    for (int f = 0; f < frames; ++f) {
        content::AnimFrame frame;
        // Every frame shows one tile at (0, 0) with texture coordinates (0, 0) on kLayer.
        frame.blocks.push_back({kLayer, {{0, 0, 0, 0}}});
        seq.frames.push_back(frame);
    }
    return seq;
}

content::TileAnimDesc PlainAnim(std::vector<content::AnimSequence> const& sequences)
{
    content::TileAnimDesc d;
    // Storage 2: one white texture is shared by every frame of every sequence passed in.
    d.storage = 2;
    d.format = 22;
    d.tileWidth = kTile;
    d.tileHeight = kTile;
    d.layers.push_back({kLayer, 0});
    content::Image white(kTile, kTile);
    white.Fill({255, 255, 255, 255});
    d.textureWidth = kTile;
    d.textureHeight = kTile;
    d.texels = content::TileAnimWriter::EncodeTexels(white, 22);
    d.sequences = sequences;
    return d;
}

uint32_t GetU32At(content::Bytes const& b, size_t at)
{
    // Reads little-endian: bytes 01 02 03 04 give 0x04030201. The top byte is widened to uint32_t
    // before the 24-bit shift, so it is not shifted into the sign bit of a promoted int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

void PutU32At(content::Bytes& b, size_t at, uint32_t v)
{
    // Writes the lowest byte first, matching GetU32At.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU16At(content::Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

} // namespace animtest

void AnimTest::SetUp()
{
    // The display is started before the path registry is created. The screen, debug lines and GL
    // call counts are reset last, so each test counts only its own lines and calls.
    DisplayTest::SetUp();
    StartDisplay(device::Model::Tablet);
    hv::PathRegistry::Create();
    ClearScreen();
    device::ClearDebugLines();
    ResetGLCalls();
}

void AnimTest::TearDown()
{
    // Teardown runs in reverse order: the registry goes before the display.
    hv::PathRegistry::Destroy();
    DisplayTest::TearDown();
}

void AnimTest::Write(std::string const& name, content::TileAnimDesc const& desc) const
{
    // A failed write fails the test, but ASSERT_TRUE returns only from this helper, so the caller
    // goes on.
    ASSERT_TRUE(content::TileAnimWriter::Write(AnimFolder(), name, desc));
}

void AnimTest::Write(std::string const& name, content::TileAnimFiles const& files) const
{
    ASSERT_TRUE(content::TileAnimWriter::Write(AnimFolder(), name, files));
}

int AnimTest::Logged(std::string const& text)
{
    return CountDebugLines(text);
}

void AnimTest::ClearScreen()
{
    ClearScreenTo(0, 0, 0);
}

void AnimTest::DrawFrame(hv::TileAnimFrame& holder, hv::TileAnimData const& data, hv::RenderBuffer2D& buffer, int x,
                         int y)
{
    using hv::Fixed;
    hv::AnimFile::Header const& h = data.GetHeader();
    // Half a texel in at the top left, a quarter at the bottom right, as tiles are drawn.
    Fixed const inU = data.GetQuarterTexelU() * Fixed(2), inV = data.GetQuarterTexelV() * Fixed(2);
    Fixed const tileU = holder.GetTileUSize(), tileV = holder.GetTileVSize();
    buffer.SetTexture(holder.GetTexture());
    // Each layer is walked with the holder's cursors. A layer with no tiles is skipped, because
    // the do-while below reads a tile before it asks NextTile.
    for (holder.ResetCursors(); holder.HasLayer(); holder.NextLayer()) {
        hv::TexFile::FrameLayer const layer = holder.GetLayer();
        if (layer.GetTileCount() == 0)
            continue;
        do {
            uint32_t const i = holder.GetTileIndex();
            Fixed const x0(x + layer.GetTileX(i)), y0(y + layer.GetTileY(i));
            Fixed const x1 = x0 + Fixed(h.m_uTileWidth), y1 = y0 + Fixed(h.m_uTileHeight);
            Fixed const u = layer.GetTileU(i), v = layer.GetTileV(i);
            // a is the top-left corner. b, c and d copy it and move to the top-right, bottom-left
            // and bottom-right, taking u + tileU and v + tileV on the far edges; every vertex is
            // white.
            hv::RenderBuffer2D::Vertex a{x0, y0, Fixed(0), u + inU, v + inV, {255, 255, 255, 255}};
            hv::RenderBuffer2D::Vertex b = a, c = a, d = a;
            b.x = x1;
            b.u = u + tileU;
            c.y = y1;
            c.v = v + tileV;
            d.x = x1;
            d.y = y1;
            d.u = b.u;
            d.v = c.v;
            buffer.AddQuad(a, b, c, d);
        } while (holder.NextTile());
    }
    // Flushing here puts the quads on screen before the caller reads the pixels.
    buffer.Flush();
}

void AnimTest::ExpectFrameShows(hv::TileAnimFrame& holder, hv::TileAnimData const& data, uint8_t format, int frame)
{
    ClearScreen();
    // Sequence 0 is the only sequence QuadFrames writes.
    ASSERT_TRUE(holder.LoadFrame(0, static_cast<uint16_t>(frame))) << "frame " << frame;
    hv::RenderBuffer2D buffer;
    DrawFrame(holder, data, buffer, 0, 0);
    Frame const f = ReadFrame();
    for (int t = 0; t < 4; ++t) {
        int const x = t % 2 * animtest::kTile, y = t / 2 * animtest::kTile;
        // Each tile's kTile x kTile square must show TileColour for this format and frame.
        EXPECT_TRUE(f.RectIs(x, y, x + animtest::kTile, y + animtest::kTile,
                             animtest::ToRgba(animtest::TileColour(format, frame, t))))
            << "format " << int(format) << " frame " << frame << " tile " << t;
    }
    // Nothing outside the frame.
    EXPECT_TRUE(f.RectIs(animtest::kFrameSize, 0, animtest::kFrameSize + 4, animtest::kFrameSize, kBlack));
}
