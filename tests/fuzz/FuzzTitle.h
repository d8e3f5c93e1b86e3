#ifndef TESTS_FUZZ_FUZZTITLE_H
#define TESTS_FUZZ_FUZZTITLE_H

// What the tile-animation fuzz targets share: a temporary title folder on the simulated
// device with the search paths over it, made once per process, and the checks of what
// the loader promises. A broken promise aborts, which the fuzzer reports.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "device/Device.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimFrame.h"
#include "engine/core/PathRegistry.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/support/content/TileAnimWriter.h"

namespace fuzz {

class FuzzTitle {
public:
    // The title, with the debug lines of earlier inputs dropped (the device keeps them all).
    static FuzzTitle& Begin()
    {
        static FuzzTitle title;
        device::ClearDebugLines();
        return title;
    }

    std::string AnimFolder() const { return m_sRoot + "/AnimData"; }

    void Write(std::string const& file, uint8_t const* data, size_t size) const
    {
        Require(content::WriteFile(AnimFolder() + "/" + file, content::Bytes(data, data + size)));
    }

private:
    FuzzTitle()
    {
        m_sRoot = TempRoot() + "/hv-fuzz-XXXXXX";
        Require(mkdtemp(&m_sRoot[0]) != nullptr);
        device::SetRoot(m_sRoot);
        device::SetTitleFolder(m_sRoot);
        device::SetDebugEcho(false);
        hv::PathRegistry::Create();
    }
    ~FuzzTitle()
    {
        hv::PathRegistry::Destroy();
        std::error_code ignored;
        std::filesystem::remove_all(m_sRoot, ignored);
    }

    std::string m_sRoot;
};

// frames frames of one 8 x 8 tile each, in that format and storage; texels from bytes.
inline content::TileAnimDesc SmallAnimation(uint8_t format, uint8_t storage, int frames, uint8_t const* bytes, size_t size)
{
    content::TileAnimDesc d;
    d.format = format;
    d.storage = storage;
    d.layers.push_back({1u, 0});
    content::AnimSequence seq{2u, {}, {}, {}, {}};
    content::Image atlas(8 * frames, 8);
    for (int f = 0; f < frames; ++f) {
        content::Image own(8, 8);
        for (int i = 0; i < 64; ++i) {
            uint8_t const v = size == 0 ? 0 : bytes[(f * 64 + i) % size];
            content::Colour const c{v, static_cast<uint8_t>(v * 3), static_cast<uint8_t>(v * 7), 255};
            own.Set(i % 8, i / 8, c);
            atlas.Set(f * 8 + i % 8, i / 8, c);
        }
        content::AnimFrame frame;
        int32_t const u = storage == 2 ? content::TileAnimWriter::TexCoord(f * 8, 8 * frames) : 0;
        frame.blocks.push_back({1u, {{0, 0, u, 0}}});
        if (storage == 0) {
            frame.width = 8;
            frame.height = 8;
            frame.texels = content::TileAnimWriter::EncodeTexels(own, format);
        }
        seq.frames.push_back(frame);
    }
    d.sequences.push_back(seq);
    d.textureWidth = static_cast<uint16_t>(storage == 2 ? 8 * frames : 8);
    d.textureHeight = 8;
    if (storage == 2)
        d.texels = content::TileAnimWriter::EncodeTexels(atlas, format);
    return d;
}


// A refused file is the empty animation: nothing to look up, nothing to draw.
inline void CheckEmpty(hv::TileAnimData& data)
{
    Require(!data.IsLoaded());
    Require(data.GetNumSequences() == 0 && data.GetNumLayers() == 0);
    Require(data.GetFrameEntry(0, 0) == nullptr && data.GetSequenceFrameCount(0) == 0);
    Require(data.GetMaxMarkerCount() == 0);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    Require(holder != nullptr && !holder->LoadFrame(0, 0) && !holder->HasLayer());
}

// Every frame of every sequence through one holder, every tile and series entry read:
// whatever loads must be safe to walk. Returns the frames that loaded.
inline uint32_t WalkEverything(hv::TileAnimData& data)
{
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    Require(holder != nullptr);
    uint32_t loaded = 0, sum = 0;
    for (uint32_t s = 0; s < data.GetNumSequences() && s <= 0xFFFFu; ++s) {
        hv::TileAnimData::SequenceData const* seq = data.GetSequenceData(s);
        uint16_t const frames = data.GetSequenceFrameCount(static_cast<uint16_t>(s));
        for (uint32_t f = 0; f < frames; ++f) {
            for (hv::PointSeries const& p : seq->m_Points)
                sum += static_cast<uint16_t>(p.GetEntry(f).x);
            for (hv::RectSeries const& r : seq->m_Rects)
                sum += static_cast<uint16_t>(r.GetEntry(f).bottom);
            for (hv::CallbackSeries const& m : seq->m_Markers)
                sum += m.GetValue(f);
            // A refused frame keeps what the holder held (or nothing): that must stay safe to walk.
            if (holder->LoadFrame(static_cast<uint16_t>(s), static_cast<uint16_t>(f)))
                ++loaded;
            else
                Require(holder->GetFrameEntry() != data.GetFrameEntry(static_cast<uint16_t>(s), static_cast<uint16_t>(f)) ||
                        holder->GetFrameEntry() == nullptr);
            if (!holder->IsLoaded())
                continue;
            holder->ResetCursors();
            for (; holder->HasLayer(); holder->NextLayer()) {
                hv::TexFile::FrameLayer const layer = holder->GetLayer();
                for (uint32_t t = 0; t < layer.GetTileCount(); ++t)
                    sum += static_cast<uint32_t>(layer.GetTileX(t)) +
                           static_cast<uint32_t>(layer.GetTileU(t).GetRaw());
            }
        }
    }
    // Keeps the reads.
    volatile uint32_t sink = sum;
    (void)sink;
    return loaded;
}

} // namespace fuzz

#endif
