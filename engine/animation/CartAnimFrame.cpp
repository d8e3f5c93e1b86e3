/*
 * Holds one frame of a per-frame animation at a time, read from the data's texture file into
 * buffers sized once, in the constructor, from the control file's largest frame sizes. LoadFrame
 * reads only when the asked frame lies in a different chunk from the held one. LoadToBuffer either
 * reads a compressed chunk into the read buffer and zlib-unpacks it into the unpack buffer, or
 * reads a raw chunk straight into the unpack buffer. LoadFrame then checks that layers and texels
 * fit, calls SetFrame and uploads the texels to the data's shared texture or the holder's own.
 */
#include "engine/animation/CartAnimFrame.h"

#include <algorithm>
#include <new>

#include <zlib.h>

#include "engine/animation/TileAnimData.h"

namespace hv {

namespace {

uint32_t RoundUp(uint32_t v, uint32_t to)
{
    // Worked in 64 bits so that values near the top do not wrap: RoundUp(1000, 16) gives 1008;
    // past 32 bits the result is the largest multiple of to that fits, for the powers of two
    // passed here.
    uint64_t r = (uint64_t(v) + to - 1u) / to * to;
    return r > 0xFFFFFFFFu ? 0xFFFFFFFFu & ~(to - 1u) : static_cast<uint32_t>(r);
}

std::unique_ptr<uint8_t[]> Allocate(uint32_t bytes, uint32_t& capacity)
{
    // A zero size or a failed allocation leaves a null buffer with capacity 0, which the size
    // checks in Unpack and LoadToBuffer then refuse.
    std::unique_ptr<uint8_t[]> p(bytes == 0 ? nullptr : new (std::nothrow) uint8_t[bytes]);
    capacity = p == nullptr ? 0 : bytes;
    return p;
}

} // namespace

CartAnimFrame::CartAnimFrame(TileAnimData& data) : CartAnimFrame(data, true) {}

CartAnimFrame::CartAnimFrame(TileAnimData& data, bool readsFile)
    : TileAnimFrame(data)
    , m_uUnpackCapacity(0)
    , m_uReadCapacity(0)
    , m_bBufferOverwritten(false)
    , m_bSharedTexture(data.IsSharedTexture())
    , m_pUnpacked(nullptr)
    , m_uUnpackedSize(0)
    , m_pTexture(&m_OwnTexture)
    , m_OwnTexture(data.GetFormat().m_eTextureFormat)
    , m_pTexels(nullptr)
{
    AnimFile::Header const& h = data.GetHeader();
    bool const compressed = data.GetFormat().m_bCompressed;
    // Raw chunks land in the unpack buffer as stored, so it must hold the largest stored
    // one too, whatever the file says of unpacked sizes.
    uint32_t const unpack = compressed ? h.m_uMaxUnpackedFrameSize
                                       : std::max(h.m_uMaxUnpackedFrameSize, h.m_uMaxStoredFrameSize);
    // Compressed data always needs room to unpack into, and raw chunks read from the file land
    // here too; a holder that does neither gets no unpack buffer.
    if (compressed || readsFile)
        m_pUnpackBuffer = Allocate(RoundUp(unpack, 16), m_uUnpackCapacity);
    // Only compressed chunks read from the file pass through the read buffer.
    if (compressed && readsFile)
        m_pReadBuffer = Allocate(RoundUp(h.m_uMaxStoredFrameSize, 4), m_uReadCapacity);

    if (m_bSharedTexture)
        m_pTexture = &data.GetTexture();
    else
        m_OwnTexture.Allocate();
}

CartAnimFrame::~CartAnimFrame() = default;

AnimFile::FrameEntry const* CartAnimFrame::StoredFrame(uint16_t sequence, uint16_t frame) const
{
    AnimFile::FrameEntry const* e = m_Data.GetFrameEntry(sequence, frame);
    // A stored size over the header's maximum is refused before any read, since every buffer was
    // sized from that maximum.
    return e != nullptr && e->m_uStoredSize <= m_Data.GetHeader().m_uMaxStoredFrameSize ? e : nullptr;
}

bool CartAnimFrame::Unpack(uint8_t const* pChunk, uint32_t size)
{
    // Bounded by both the header's maximum and the real capacity, so a failed allocation returns
    // false before zlib runs, and a frame unpacking to more than room fails inside uncompress.
    uint32_t const room = std::min(m_Data.GetHeader().m_uMaxUnpackedFrameSize, m_uUnpackCapacity);
    if (room == 0)
        return false;
    uLongf length = room;
    // Set before uncompress, because a failed call may already have written part of its output.
    m_bBufferOverwritten = true;
    if (uncompress(m_pUnpackBuffer.get(), &length, pChunk, size) != Z_OK)
        return false;
    m_pUnpacked = m_pUnpackBuffer.get();
    m_uUnpackedSize = static_cast<uint32_t>(length);
    return true;
}

void CartAnimFrame::UseInPlace(uint8_t const* pChunk, uint32_t size)
{
    m_pUnpacked = pChunk;
    m_uUnpackedSize = size;
}

bool CartAnimFrame::LoadToBuffer(uint16_t sequence, uint16_t frame)
{
    AnimFile::FrameEntry const* e = StoredFrame(sequence, frame);
    if (e == nullptr)
        return false;
    TexFile const& tex = m_Data.GetTexFile();
    if (m_Data.GetFormat().m_bCompressed) {
        // The chunk must fit the read buffer; it is read there and then unpacked into the unpack
        // buffer.
        return e->m_uStoredSize <= m_uReadCapacity && tex.ReadChunk(e->m_uOffset, e->m_uStoredSize, m_pReadBuffer.get()) &&
               Unpack(m_pReadBuffer.get(), e->m_uStoredSize);
    }
    if (e->m_uStoredSize > m_uUnpackCapacity)
        return false;
    m_bBufferOverwritten = true;
    if (!tex.ReadChunk(e->m_uOffset, e->m_uStoredSize, m_pUnpackBuffer.get()))
        return false;
    UseInPlace(m_pUnpackBuffer.get(), e->m_uStoredSize);
    return true;
}

bool CartAnimFrame::LoadFrame(uint16_t sequence, uint16_t frame)
{
    AnimFile::FrameEntry const* e = m_Data.GetFrameEntry(sequence, frame);
    AnimFile::SequenceEntry const* s = m_Data.GetSequenceEntry(sequence);
    // Nothing was read: the frame held stays.
    if (e == nullptr || s == nullptr)
        return false;
    if (e == GetFrameEntry()) {
        ResetCursors();
        return true;
    }
    // Frames that share a chunk are not read again. A refused chunk leaves the frame
    // held as it was; one whose read or unpacking wrote into the buffer has spoilt it,
    // so the holder forgets it rather than draw it.
    if (!IsLoaded() || e->m_uOffset != GetFrameEntry()->m_uOffset) {
        // Cleared so that only this call's writes decide whether the held frame is forgotten.
        m_bBufferOverwritten = false;
        if (!LoadToBuffer(sequence, frame)) {
            if (m_bBufferOverwritten)
                Forget();
            return false;
        }
    }

    uint32_t layersEnd = 0;
    uint64_t tiles = 0;
    // Layer blocks that do not measure out, or texels that would run past the unpacked bytes,
    // leave the buffer unusable, so the frame is forgotten.
    if (!TexFile::MeasureLayers(m_pUnpacked, m_uUnpackedSize, 0, s->m_uLayerBlocks, layersEnd, tiles) ||
        (tiles != 0 && TexFile::TexelStart(layersEnd) + m_Data.GetFormat().UploadSize(e->m_uWidth, e->m_uHeight) >
                           m_uUnpackedSize)) {
        Forget();
        return false;
    }
    SetFrame(s, e, m_pUnpacked);
    if (tiles != 0) {
        // The texels start where the check above measured them, at TexelStart(layersEnd).
        m_pTexels = m_pUnpacked + TexFile::TexelStart(layersEnd);
        UploadTextures();
        SetTileSizes(e->m_uWidth, e->m_uHeight);
    } else {
        m_pTexels = nullptr;
        SetTileSizes(0, 0);
    }
    return true;
}

void CartAnimFrame::UploadTextures()
{
    AnimFile::FrameEntry const* e = GetFrameEntry();
    // Nothing is sent for a frame of zero size, one without tiles, or once
    // UnloadOffscreenResources has cleared the texels.
    if (e == nullptr || e->m_uWidth == 0 || e->m_uHeight == 0 || m_pTexels == nullptr)
        return;
    PixelFormat::ePixelFormat const format = m_Data.GetFormat().m_ePixelFormat;
    // A texture of unchanged size is refreshed in place.
    if (m_pTexture->GetWidth() == e->m_uWidth && m_pTexture->GetHeight() == e->m_uHeight)
        m_pTexture->UpdateSubRegion(0, 0, e->m_uWidth, e->m_uHeight, format, m_pTexels);
    else
        m_pTexture->Update(e->m_uWidth, e->m_uHeight, format, m_pTexels);
}

void CartAnimFrame::UnloadOffscreenResources()
{
    Forget();
    m_pTexels = nullptr;
    if (!m_bSharedTexture)
        m_OwnTexture.Free();
}

} // namespace hv
