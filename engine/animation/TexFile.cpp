/*
 * Loads and checks the texel file of a tile animation. Load clears, picks one-texture or per-frame
 * loading from the control file's storage mode, and clears again on refusal, so a failed load
 * keeps nothing. One-texture loading reads the whole file, unpacks it when compressed, then checks
 * that the texels and every frame's layer blocks lie inside the image. Per-frame loading either
 * reads the stored file into memory or keeps it open, then checks each chunk and both frame-size
 * maxima against its length. FrameLayer reads little-endian fields from blocks that MeasureLayers
 * has already measured.
 */
#include "engine/animation/TexFile.h"

#include <new>

#include <zlib.h>

#include "engine/animation/AnimFile.h"
#include "engine/animation/LittleEndian.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"

namespace hv {

namespace {

// Reader name that heads each diagnostic from this file.
char const kTexReader[] = "TexFile";
// Deflate cannot expand by more than this.
uint64_t const kMaxDeflateRatio = 1032;
// Cap on any unpack, 64 MiB, whatever the packed size.
uint64_t const kMaxUnpackedBytes = 64u << 20;

} // namespace

uint32_t TexFile::FrameLayer::GetLayerHash() const
{
    return LittleEndian::U32(m_pBlock);
}

uint32_t TexFile::FrameLayer::GetTileCount() const
{
    return LittleEndian::U32(m_pBlock + 4);
}

int16_t TexFile::FrameLayer::GetTileX(uint32_t tile) const
{
    // Tile corners follow the 8-byte header at 4 bytes each, so tile 2's x is at byte 8 + 2 * 4 =
    // 16.
    return LittleEndian::I16(m_pBlock + HEADER_SIZE + tile * 4u);
}

int16_t TexFile::FrameLayer::GetTileY(uint32_t tile) const
{
    return LittleEndian::I16(m_pBlock + HEADER_SIZE + tile * 4u + 2u);
}

Fixed TexFile::FrameLayer::GetTileU(uint32_t tile) const
{
    // Coordinates follow all n corners, 8 bytes each: with 3 tiles, tile 1's u is at 8 + 12 + 8 =
    // 28.
    return Fixed::FromRaw(LittleEndian::I32(m_pBlock + HEADER_SIZE + GetTileCount() * 4u + tile * 8u));
}

Fixed TexFile::FrameLayer::GetTileV(uint32_t tile) const
{
    return Fixed::FromRaw(LittleEndian::I32(m_pBlock + HEADER_SIZE + GetTileCount() * 4u + tile * 8u + 4u));
}

uint64_t TexFile::UnpackBound(uint32_t packed)
{
    // For example, 10 packed bytes bound to 10 * 1032 + 64 = 10,384; from about 65,000 packed
    // bytes on, the 64 MiB cap is the answer.
    uint64_t const bound = uint64_t(packed) * kMaxDeflateRatio + 64u;
    return bound < kMaxUnpackedBytes ? bound : kMaxUnpackedBytes;
}

TexFile::TexFile() : m_uImageSize(0), m_uTexelOffset(0) {}

TexFile::~TexFile() = default;

void TexFile::Clear()
{
    m_pFile.reset();
    m_pImage.reset();
    m_uImageSize = 0;
    m_uTexelOffset = 0;
}

bool TexFile::MeasureLayers(uint8_t const* pData, uint32_t size, uint32_t offset, uint32_t blocks, uint32_t& end,
                            uint64_t& tiles)
{
    // Kept in 64 bits so offset plus many large blocks cannot wrap below size.
    uint64_t at = offset;
    tiles = 0;
    for (uint32_t b = 0; b < blocks; ++b) {
        // The header must lie inside before its tile count is read to size the block.
        if (at + FrameLayer::HEADER_SIZE > size)
            return false;
        FrameLayer layer(pData + at);
        // Each block's length comes from its own tile count (8 + 12n bytes), so blocks can only be
        // walked one after another.
        at += layer.GetSize();
        if (at > size)
            return false;
        tiles += layer.GetTileCount();
    }
    // Matters when blocks is 0: the loop never runs, and offset itself may lie past size.
    if (at > size)
        return false;
    // Fits 32 bits, since at is at most size here.
    end = static_cast<uint32_t>(at);
    return true;
}

uint8_t const* TexFile::GetTexels() const
{
    return m_pImage == nullptr ? nullptr : m_pImage.get() + m_uTexelOffset;
}

bool TexFile::ReadChunk(uint32_t offset, uint32_t size, uint8_t* pDest) const
{
    // With no open file (one-texture or streamed-memory loads) every read fails.
    FILE* file = m_pFile == nullptr ? nullptr : m_pFile->Get();
    // Offsets beyond the signed 32-bit range are refused because the seek takes an int32_t.
    if (file == nullptr || offset > 0x7FFFFFFFu || FileSystem::FileSeek(file, static_cast<int32_t>(offset), 0) != 0)
        return false;
    // A zero-byte read succeeds without touching the file; otherwise any short read fails.
    return size == 0 || FileSystem::FileRead(pDest, 1, size, file) == size;
}

bool TexFile::Load(std::string const& path, AnimFile const& anim, bool streamedMemory)
{
    // Clears first so a reload drops the previous file and image.
    Clear();
    bool const ok = anim.GetHeader().m_uStorageMode == AnimFile::eStorageOneTexture
                        ? LoadOneTexture(path, anim)
                        : LoadPerFrame(path, anim, streamedMemory);
    if (!ok)
        Clear();
    return ok;
}

bool TexFile::LoadImage(std::string const& path)
{
    uint32_t size = 0;
    m_pImage.reset(static_cast<uint8_t*>(Loader::LoadFile(path, &size)));
    m_uImageSize = size;
    // A null result from the loader makes the caller's load fail.
    return m_pImage != nullptr;
}

bool TexFile::LoadOneTexture(std::string const& path, AnimFile const& anim)
{
    AnimFile::Header const& h = anim.GetHeader();
    if (!LoadImage(path))
        return false;

    // A packed image is unpacked whole; the streamed-memory flag changes nothing here,
    // since the unpacked image stays in memory anyway.
    if (anim.GetFormat().m_bCompressed) {
        // Refuses a declared size deflate cannot reach before allocating it, so a bad header
        // cannot ask for more than the 64 MiB cap.
        if (h.m_uUnpackedTexSize > UnpackBound(m_uImageSize)) {
            FileDiagnostic(kTexReader, path, "unpacked texture size: %u bytes cannot come from %u packed bytes",
                           h.m_uUnpackedTexSize, m_uImageSize);
            return false;
        }
        // The nothrow allocation turns lack of memory into a diagnostic instead of an exception.
        std::unique_ptr<uint8_t[]> unpacked(new (std::nothrow) uint8_t[h.m_uUnpackedTexSize]);
        if (unpacked == nullptr) {
            FileDiagnostic(kTexReader, path, "unpacked texture size: no memory for %u bytes", h.m_uUnpackedTexSize);
            return false;
        }
        // uncompress takes the buffer size in and writes back the bytes produced; a stream needing
        // more room fails with Z_BUF_ERROR.
        uLongf length = h.m_uUnpackedTexSize;
        int const result = uncompress(unpacked.get(), &length, m_pImage.get(), m_uImageSize);
        if (result != Z_OK) {
            FileDiagnostic(kTexReader, path, "texel data: does not unpack to %u bytes (zlib %d)", h.m_uUnpackedTexSize,
                           result);
            return false;
        }
        // The packed bytes are freed here; every offset checked below refers to the unpacked image
        // and its actual length.
        m_pImage = std::move(unpacked);
        m_uImageSize = static_cast<uint32_t>(length);
    }

    // For example, 64 x 32 texels at 2 upload bytes give 128 * 31 + 128 = 4,096 bytes.
    uint64_t const texels = anim.GetFormat().UploadSize(h.m_uTextureWidth, h.m_uTextureHeight);
    // Summed in 64 bits so a large offset plus texels cannot wrap.
    if (uint64_t(h.m_uTexelOffset) + texels > m_uImageSize) {
        FileDiagnostic(kTexReader, path, "texel offset: %u + %llu texel bytes is past the %u-byte image",
                       h.m_uTexelOffset, static_cast<unsigned long long>(texels), m_uImageSize);
        return false;
    }
    m_uTexelOffset = h.m_uTexelOffset;

    std::vector<AnimFile::Sequence> const& sequences = anim.GetSequences();
    for (uint32_t s = 0; s < sequences.size(); ++s) {
        // Every frame of a sequence has its sequence's count of layer blocks.
        uint32_t const blocks = sequences[s].m_Entry.m_uLayerBlocks;
        for (uint32_t f = 0; f < sequences[s].m_Frames.size(); ++f) {
            uint32_t end = 0;
            uint64_t tiles = 0;
            // Only the bounds matter, end and tiles are dropped; this check is what lets
            // FrameLayer and GetFrameLayer read later without one.
            if (!MeasureLayers(m_pImage.get(), m_uImageSize, sequences[s].m_Frames[f].m_uOffset, blocks, end,
                               tiles)) {
                FileDiagnostic(kTexReader, path, "layer blocks of sequence %u frame %u: past the %u-byte image", s, f,
                               m_uImageSize);
                return false;
            }
        }
    }
    return true;
}

bool TexFile::LoadPerFrame(std::string const& path, AnimFile const& anim, bool streamedMemory)
{
    AnimFile::Header const& h = anim.GetHeader();
    uint32_t length = 0;
    // Streamed memory reads the whole stored file; otherwise the file stays open for ReadChunk
    // while playing.
    if (streamedMemory) {
        if (!LoadImage(path))
            return false;
        length = m_uImageSize;
    } else {
        m_pFile.reset(new SCOPEDHVFILE());
        if (!m_pFile->OpenForReading(kTexReader, path, true))
            return false;
        length = m_pFile->GetLength();
    }

    std::vector<AnimFile::Sequence> const& sequences = anim.GetSequences();
    for (uint32_t s = 0; s < sequences.size(); ++s) {
        for (uint32_t f = 0; f < sequences[s].m_Frames.size(); ++f) {
            AnimFile::FrameEntry const& e = sequences[s].m_Frames[f];
            // A 64-bit sum keeps a huge offset plus size from wrapping under length.
            if (uint64_t(e.m_uOffset) + e.m_uStoredSize > length) {
                FileDiagnostic(kTexReader, path, "chunk of sequence %u frame %u: %u bytes at %u are past the %u-byte file",
                               s, f, e.m_uStoredSize, e.m_uOffset, length);
                return false;
            }
        }
    }
    // Frame buffers are sized by these, so they must be what this file can need.
    if (h.m_uMaxStoredFrameSize > length) {
        FileDiagnostic(kTexReader, path, "largest stored frame size: %u is over the %u-byte file",
                       h.m_uMaxStoredFrameSize, length);
        return false;
    }
    // The unpacked maximum may not exceed what the largest stored frame can unpack to, which also
    // caps it at 64 MiB.
    if (h.m_uMaxUnpackedFrameSize > UnpackBound(h.m_uMaxStoredFrameSize)) {
        FileDiagnostic(kTexReader, path, "largest unpacked frame size: %u cannot come from %u stored bytes",
                       h.m_uMaxUnpackedFrameSize, h.m_uMaxStoredFrameSize);
        return false;
    }
    return true;
}

} // namespace hv
