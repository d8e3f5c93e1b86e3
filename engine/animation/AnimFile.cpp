/*
 * Parses a tile animation's control image in two passes. ParseHeader decodes the fixed header,
 * checks its codes and checks that the layer and sequence tables fit. ParseSequences then walks
 * each sequence's frame entries and series in file order with a running cursor. Every end offset
 * is computed in 64 bits and checked against the size before its bytes are read.
 */
#include "engine/animation/AnimFile.h"

#include "engine/animation/LittleEndian.h"
#include "engine/core/SCOPEDHVFILE.h"

namespace hv {

namespace {

char const kReader[] = "AnimFile";

// True when [start, end) lies in the file; otherwise says which field overran it.
bool InFile(uint64_t end, uint32_t size, std::string const& path, char const* field, uint32_t index)
{
    // Equal passes: a block may end exactly at the file's end.
    if (end <= size)
        return true;
    FileDiagnostic(kReader, path, "%s %u: needs %llu bytes, the file has %u", field, index,
                   static_cast<unsigned long long>(end), size);
    return false;
}

} // namespace

AnimFile::AnimFile()
{
    Clear();
}

AnimFile::~AnimFile() = default;

void AnimFile::Clear()
{
    m_pImage.reset();
    m_Header = Header();
    m_Format = TADTexFormatInfo::Get(0);
    m_Layers.clear();
    m_Sequences.clear();
}

bool AnimFile::Load(std::unique_ptr<uint8_t[]> image, uint32_t size, std::string const& path)
{
    // Drops the previous file first so its layers and sequences cannot mix with the new one.
    Clear();
    m_pImage = std::move(image);
    if (m_pImage == nullptr || !ParseHeader(size, path) || !ParseSequences(size, path)) {
        Clear();
        return false;
    }
    return true;
}

bool AnimFile::ParseHeader(uint32_t size, std::string const& path)
{
    // Every fixed field below is read at an offset under 36, so this one check covers them all.
    if (size < HEADER_SIZE) {
        FileDiagnostic(kReader, path, "header: %u of %u bytes", size, HEADER_SIZE);
        return false;
    }
    uint8_t const* p = m_pImage.get();
    Header& h = m_Header;
    h.m_uUnpackedTexSize = LittleEndian::U32(p + 4);
    h.m_uMaxStoredFrameSize = LittleEndian::U32(p + 8);
    h.m_uMaxUnpackedFrameSize = LittleEndian::U32(p + 12);
    h.m_uSequenceCount = LittleEndian::U32(p + 16);
    h.m_uTexelOffset = LittleEndian::U32(p + 20);
    h.m_uLayerCount = LittleEndian::U16(p + 24);
    h.m_uTextureWidth = LittleEndian::U16(p + 26);
    h.m_uTextureHeight = LittleEndian::U16(p + 28);
    h.m_uTileWidth = p[30];
    h.m_uTileHeight = p[32];
    h.m_uTexFormat = p[34];
    h.m_uStorageMode = p[35];

    m_Format = TADTexFormatInfo::Get(h.m_uTexFormat);
    if (h.m_uStorageMode != eStoragePerFrame && h.m_uStorageMode != eStorageOneTexture) {
        FileDiagnostic(kReader, path, "storage mode: %u is neither 0 nor 2", h.m_uStorageMode);
        return false;
    }
    if (!m_Format.m_bKnown) {
        FileDiagnostic(kReader, path, "texel format: unknown code %u", h.m_uTexFormat);
        return false;
    }
    if (h.m_uTileWidth == 0 || h.m_uTileHeight == 0) {
        FileDiagnostic(kReader, path, "tile %s: 0", h.m_uTileWidth == 0 ? "width" : "height");
        return false;
    }
    // Only one-texture files with compressed texels need the unpacked size here; per-frame files
    // are checked on their frame sizes once the sequences are known.
    if (h.m_uStorageMode == eStorageOneTexture && m_Format.m_bCompressed && h.m_uUnpackedTexSize == 0) {
        FileDiagnostic(kReader, path, "unpacked texture size: 0");
        return false;
    }

    // Example: 3 layers give 36 + 3 * 8 = 60; 2 sequences then end the table at 60 + 2 * 16 = 92,
    // which the file must reach.
    uint64_t const layersEnd = HEADER_SIZE + uint64_t(h.m_uLayerCount) * LAYER_ENTRY_SIZE;
    if (!InFile(layersEnd, size, path, "layer count", h.m_uLayerCount))
        return false;
    uint64_t const sequencesEnd = layersEnd + uint64_t(h.m_uSequenceCount) * SEQUENCE_ENTRY_SIZE;
    if (!InFile(sequencesEnd, size, path, "sequence count", h.m_uSequenceCount))
        return false;

    // Every record lies within the table checked above, so the loop reads without further checks.
    m_Layers.reserve(h.m_uLayerCount);
    for (uint32_t i = 0; i < h.m_uLayerCount; ++i) {
        uint8_t const* r = p + HEADER_SIZE + i * LAYER_ENTRY_SIZE;
        m_Layers.push_back({LittleEndian::U32(r), Fixed::FromRaw(LittleEndian::I32(r + 4))});
    }
    return true;
}

bool AnimFile::ParseSequences(uint32_t size, std::string const& path)
{
    uint8_t const* const p = m_pImage.get();
    uint32_t const count = m_Header.m_uSequenceCount;
    uint32_t const records = HEADER_SIZE + m_Header.m_uLayerCount * LAYER_ENTRY_SIZE;
    // Past the record table, so no further check can overflow 64 bits.
    uint64_t cursor = records + uint64_t(count) * SEQUENCE_ENTRY_SIZE;
    bool anyFrames = false;

    m_Sequences.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t const* r = p + records + i * SEQUENCE_ENTRY_SIZE;
        uint32_t const frames = LittleEndian::U32(r + 8);
        // The count is kept as 16 bits in the entry and in each series, so a larger one is refused
        // rather than truncated.
        if (frames > 0xFFFFu) {
            FileDiagnostic(kReader, path, "sequence %u frame count: %u is over 65535", i, frames);
            return false;
        }
        Sequence& s = m_Sequences[i];
        s.m_Entry = {LittleEndian::U32(r), static_cast<uint16_t>(frames), r[12], r[13], r[14], r[15]};
        // Records whether any sequence has frames, which gates the per-frame size checks after the
        // loop.
        anyFrames = anyFrames || frames != 0;

        // Example: a cursor at 92 and 10 frames give 92 + 10 * 12 = 212 as the end of this
        // sequence's frame entries.
        uint64_t const framesEnd = cursor + uint64_t(frames) * FRAME_ENTRY_SIZE;
        if (!InFile(framesEnd, size, path, "frame entries of sequence", i))
            return false;
        s.m_Frames.reserve(frames);
        for (uint32_t f = 0; f < frames; ++f) {
            uint8_t const* e = p + cursor + f * FRAME_ENTRY_SIZE;
            s.m_Frames.push_back(
                {LittleEndian::U32(e), LittleEndian::U32(e + 4), LittleEndian::U16(e + 8), LittleEndian::U16(e + 10)});
        }
        // The series of this sequence start right after its frame entries.
        cursor = framesEnd;

        uint64_t const pointSize = AnimSeries::StoredSize(frames, PointSeries::ENTRY_SIZE);
        // All point series of the sequence are checked as one block before any is built; each
        // takes 4 name bytes plus one entry per frame.
        if (!InFile(cursor + s.m_Entry.m_uPointSeries * pointSize, size, path, "point series of sequence", i))
            return false;
        for (uint32_t k = 0; k < s.m_Entry.m_uPointSeries; ++k, cursor += pointSize)
            s.m_Points.emplace_back(p + cursor, static_cast<uint16_t>(frames));

        uint64_t const rectSize = AnimSeries::StoredSize(frames, RectSeries::ENTRY_SIZE);
        if (!InFile(cursor + s.m_Entry.m_uRectSeries * rectSize, size, path, "rect series of sequence", i))
            return false;
        for (uint32_t k = 0; k < s.m_Entry.m_uRectSeries; ++k, cursor += rectSize)
            s.m_Rects.emplace_back(p + cursor, static_cast<uint16_t>(frames));

        uint64_t const markerSize = AnimSeries::StoredSize(frames, CallbackSeries::ENTRY_SIZE);
        if (!InFile(cursor + s.m_Entry.m_uMarkerSeries * markerSize, size, path, "marker series of sequence", i))
            return false;
        for (uint32_t k = 0; k < s.m_Entry.m_uMarkerSeries; ++k, cursor += markerSize)
            s.m_Markers.emplace_back(p + cursor, static_cast<uint16_t>(frames));
    }

    // Frame sizes matter only for per-frame storage and only if some frame exists; a file whose
    // sequences are all empty passes with zeros.
    if (m_Header.m_uStorageMode == eStoragePerFrame && anyFrames) {
        if (m_Header.m_uMaxStoredFrameSize == 0) {
            FileDiagnostic(kReader, path, "largest stored frame size: 0");
            return false;
        }
        if (m_Format.m_bCompressed && m_Header.m_uMaxUnpackedFrameSize == 0) {
            FileDiagnostic(kReader, path, "largest unpacked frame size: 0");
            return false;
        }
    }
    return true;
}

} // namespace hv
