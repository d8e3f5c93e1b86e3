/*
 * Builds an animation's .anim index and its .tex data. When storage is 0, each frame gets its own
 * chunk (layer blocks, padding to 16 bytes, texels), compressed on its own. Any other storage
 * value puts every frame's blocks into one image, followed by one shared texture, compressed as a
 * whole. The frame table in .anim points into .tex by offset and stored size, and each sequence's
 * point, rect and marker series follow it. EncodeTexels produces the texel bytes that both layouts
 * carry.
 */
#include "tests/support/content/TileAnimWriter.h"

#include <algorithm>

#include <zlib.h>

namespace content {

namespace {

// Uses zlib level 9; the buffer is sized by compressBound and trimmed to the written length.
Bytes Compress(Bytes const& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

void PadTo16(Bytes& out)
{
    while (out.size() % 16 != 0)
        out.push_back(0);
}

// Each block writes its layer, its tile count, then all tile positions, then all texture
// coordinates, in two separate runs.
void PutLayerBlocks(Bytes& out, AnimFrame const& frame)
{
    for (AnimLayerBlock const& b : frame.blocks) {
        PutU32(out, b.layer);
        PutU32(out, static_cast<uint32_t>(b.tiles.size()));
        for (AnimTile const& t : b.tiles) {
            PutU16(out, static_cast<uint16_t>(t.x));
            PutU16(out, static_cast<uint16_t>(t.y));
        }
        for (AnimTile const& t : b.tiles) {
            PutI32(out, t.u);
            PutI32(out, t.v);
        }
    }
}

struct FrameEntry {
    uint32_t offset = 0, stored = 0;
};

struct TexLayout {
    Bytes tex;
    std::vector<std::vector<FrameEntry>> frames; // per sequence
    uint32_t unpackedSize = 0, texelOffset = 0, maxStored = 0, maxUnpacked = 0;
};

// Frame offsets count from the start of the unpacked image, and stored stays 0. texelOffset marks
// where the shared texture begins after the padded blocks.
TexLayout LayOutOneTexture(TileAnimDesc const& desc)
{
    TexLayout t;
    Bytes image;
    for (AnimSequence const& s : desc.sequences) {
        t.frames.emplace_back();
        for (AnimFrame const& f : s.frames) {
            t.frames.back().push_back({static_cast<uint32_t>(image.size()), 0});
            PutLayerBlocks(image, f);
        }
    }
    PadTo16(image);
    t.texelOffset = static_cast<uint32_t>(image.size());
    image.insert(image.end(), desc.texels.begin(), desc.texels.end());
    t.unpackedSize = static_cast<uint32_t>(image.size());
    t.tex = TileAnimWriter::IsCompressed(desc.format) ? Compress(image) : image;
    return t;
}

// sharesChunkOf reuses the entry of an earlier frame in the same sequence; an index equal to or
// after the frame is ignored. maxUnpacked and maxStored record the largest chunk before and after
// compression, and texelOffset stays 0.
TexLayout LayOutPerFrame(TileAnimDesc const& desc)
{
    TexLayout t;
    for (AnimSequence const& s : desc.sequences) {
        t.frames.emplace_back();
        std::vector<FrameEntry>& entries = t.frames.back();
        for (size_t i = 0; i < s.frames.size(); ++i) {
            AnimFrame const& f = s.frames[i];
            if (f.sharesChunkOf >= 0 && static_cast<size_t>(f.sharesChunkOf) < i) {
                entries.push_back(entries[f.sharesChunkOf]);
                continue;
            }
            Bytes chunk;
            PutLayerBlocks(chunk, f);
            PadTo16(chunk);
            chunk.insert(chunk.end(), f.texels.begin(), f.texels.end());
            t.maxUnpacked = std::max(t.maxUnpacked, static_cast<uint32_t>(chunk.size()));
            if (TileAnimWriter::IsCompressed(desc.format))
                chunk = Compress(chunk);
            entries.push_back({static_cast<uint32_t>(t.tex.size()), static_cast<uint32_t>(chunk.size())});
            t.maxStored = std::max(t.maxStored, static_cast<uint32_t>(chunk.size()));
            t.tex.insert(t.tex.end(), chunk.begin(), chunk.end());
        }
    }
    return t;
}

// Writes the name, then exactly frames values: missing entries are filled with nil and extra ones
// are dropped.
template <typename T, typename Put>
void PutSeries(Bytes& out, uint32_t name, std::vector<T> const& entries, size_t frames, T nil, Put put)
{
    PutU32(out, name);
    for (size_t i = 0; i < frames; ++i)
        put(out, i < entries.size() ? entries[i] : nil);
}

} // namespace

bool TileAnimWriter::IsCompressed(uint8_t format)
{
    // Formats 40 to 42 are zlib-stored; 20 and 21 share texel layouts with 40 and 41.
    return format >= 40 && format <= 42;
}

TileAnimFiles TileAnimWriter::Build(TileAnimDesc const& desc)
{
    TexLayout const t = desc.storage == 0 ? LayOutPerFrame(desc) : LayOutOneTexture(desc);

    Bytes a;
    PutU32(a, 0);
    PutU32(a, desc.storage == 0 ? 0 : t.unpackedSize);
    PutU32(a, t.maxStored);
    PutU32(a, t.maxUnpacked);
    PutU32(a, static_cast<uint32_t>(desc.sequences.size()));
    PutU32(a, t.texelOffset);
    PutU16(a, static_cast<uint16_t>(desc.layers.size()));
    PutU16(a, desc.textureWidth);
    PutU16(a, desc.textureHeight);
    // Tile width and tile height are each followed by a zero byte.
    for (uint8_t b : {desc.tileWidth, uint8_t(0), desc.tileHeight, uint8_t(0), desc.format, desc.storage})
        a.push_back(b);

    for (AnimLayer const& l : desc.layers) {
        PutU32(a, l.name);
        PutI32(a, l.depth);
    }
    for (AnimSequence const& s : desc.sequences) {
        PutU32(a, s.name);
        PutU32(a, 0);
        PutU32(a, static_cast<uint32_t>(s.frames.size()));
        // The block count comes from the first frame only.
        a.push_back(static_cast<uint8_t>(s.frames.empty() ? 0 : s.frames[0].blocks.size()));
        a.push_back(static_cast<uint8_t>(s.points.size()));
        a.push_back(static_cast<uint8_t>(s.rects.size()));
        a.push_back(static_cast<uint8_t>(s.markers.size()));
    }
    for (size_t si = 0; si < desc.sequences.size(); ++si) {
        AnimSequence const& s = desc.sequences[si];
        for (size_t f = 0; f < s.frames.size(); ++f) {
            PutU32(a, t.frames[si][f].offset);
            PutU32(a, t.frames[si][f].stored);
            PutU16(a, desc.storage == 0 ? s.frames[f].width : 0);
            PutU16(a, desc.storage == 0 ? s.frames[f].height : 0);
        }
        size_t const n = s.frames.size();
        // 0x8000 is -32768 as int16 and fills frames that a series does not cover.
        int16_t const nil = static_cast<int16_t>(0x8000);
        for (AnimPointSeries const& p : s.points)
            PutSeries(a, p.name, p.points, n, AnimPoint{nil, nil}, [](Bytes& o, AnimPoint const& e) {
                PutU16(o, static_cast<uint16_t>(e.x));
                PutU16(o, static_cast<uint16_t>(e.y));
            });
        for (AnimRectSeries const& r : s.rects)
            PutSeries(a, r.name, r.rects, n, AnimRect{nil, nil, nil, nil}, [](Bytes& o, AnimRect const& e) {
                for (int16_t v : {e.left, e.top, e.right, e.bottom})
                    PutU16(o, static_cast<uint16_t>(v));
            });
        for (AnimMarkerSeries const& m : s.markers)
            PutSeries(a, m.type, m.values, n, 0u, [](Bytes& o, uint32_t v) { PutU32(o, v); });
    }
    return TileAnimFiles{a, t.tex};
}

bool TileAnimWriter::Write(std::string const& folder, std::string const& name, TileAnimFiles const& files)
{
    // If writing the .anim file fails, the .tex file is not attempted.
    return WriteFile(folder + "/" + name + ".anim", files.anim) && WriteFile(folder + "/" + name + ".tex", files.tex);
}

bool TileAnimWriter::Write(std::string const& folder, std::string const& name, TileAnimDesc const& desc)
{
    return Write(folder, name, Build(desc));
}

Bytes TileAnimWriter::EncodeTexels(Image const& image, uint8_t format)
{
    Bytes out;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Colour const c = image.At(x, y);
            switch (format) {
            case 20:
            case 40:
                // 5551: for example, r=255, g=0, b=128, a=255 gives (31<<11)|(0<<6)|(16<<1)|1 =
                // 0xF821.
                PutU16(out, static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a >> 7)));
                break;
            case 21:
            case 41:
                PutU16(out, static_cast<uint16_t>(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4)));
                break;
            case 42:
                // The grey value is the rounded mean of the three channels, followed by alpha.
                out.push_back(static_cast<uint8_t>((c.r + c.g + c.b + 1) / 3));
                out.push_back(c.a);
                break;
            default:
                for (uint8_t v : {c.r, c.g, c.b, c.a})
                    out.push_back(v);
                break;
            }
        }
        // Each row is padded to a multiple of 4 bytes: 3 texels of 2 bytes each give 6 bytes,
        // padded to 8.
        while (out.size() % 4 != 0)
            out.push_back(0);
    }
    return out;
}

} // namespace content
