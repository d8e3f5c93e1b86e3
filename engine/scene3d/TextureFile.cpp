/*
 * Reads a texture file into a block of texels the object owns, and uploads that block to a GL
 * texture. The file is a header whose first four words are pixel format, width, height and
 * compressed size, followed by texels that are either raw or zlib-compressed. Load checks every
 * size against the header and the bytes read before it allocates, and any failure leaves the
 * object cleared. UpdateTexture passes the texels on directly when their rows already suit GL's
 * word-aligned reading, and otherwise passes a repacked copy.
 */
#include "engine/scene3d/TextureFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <zlib.h>

#include "engine/core/Loader.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/display/GLTexture.h"

// The header words are taken as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "texture files are little-endian");

namespace hv {

namespace {

char const kReader[] = "TextureFile";
// Far beyond any texture the device can hold: a size past it is a damaged header.
uint64_t const kMaxTexelBytes = 64u << 20;
// Sizes are narrowed to 16 bits for the upload.
uint32_t const kMaxSide = 0xFFFFu;

// Frees a LoadFile block on every way out.
class LoadedFile
{
public:
    explicit LoadedFile(void* p) : m_p(p) {}
    ~LoadedFile() { Loader::UnloadFile(m_p); }
    LoadedFile(LoadedFile const&) = delete;
    LoadedFile& operator=(LoadedFile const&) = delete;
    uint8_t const* Bytes() const { return static_cast<uint8_t const*>(m_p); }

private:
    void* m_p;
};

uint32_t WordAlign(uint32_t bytes)
{
    // Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
    return (bytes + 3u) & ~3u;
}

} // namespace

TextureFile::TextureFile() : m_ePixelFormat(PixelFormat::eRGBA8888), m_uWidth(0), m_uHeight(0) {}

TextureFile::~TextureFile() = default;

uint32_t TextureFile::BytesPerTexel(PixelFormat::ePixelFormat format)
{
    switch (format) {
    case PixelFormat::eRGBA8888:
        return 4;
    case PixelFormat::eRGBA4444:
    case PixelFormat::eRGBA5551:
    case PixelFormat::eRGB565:
        return 2;
    case PixelFormat::eByte0:
    case PixelFormat::eByte1:
    case PixelFormat::eByte2:
    case PixelFormat::eByte3:
    case PixelFormat::eByte4:
        return 1;
    }
    // An unknown format gives 0, so Load computes zero texel bytes and keeps no texel block for
    // it.
    return 0;
}

void TextureFile::Clear()
{
    m_pTexels.reset();
    m_ePixelFormat = PixelFormat::eRGBA8888;
    m_uWidth = 0;
    m_uHeight = 0;
}

bool TextureFile::Load(std::string const& path)
{
    // Cleared first, so a failed load never leaves the previous texture's texels behind.
    Clear();
    uint32_t size = 0;
    LoadedFile file(Loader::LoadFile(path, &size));
    if (file.Bytes() == nullptr) {
        FileDiagnostic(kReader, path, "cannot be read");
        return false;
    }
    if (size < kHeaderSize) {
        FileDiagnostic(kReader, path, "%u bytes, shorter than the %u-byte header", size, kHeaderSize);
        return false;
    }
    uint32_t header[4];
    // Copied out rather than read through a cast, so the loaded block needs no particular
    // alignment.
    std::memcpy(header, file.Bytes(), sizeof header);
    PixelFormat::ePixelFormat format = static_cast<PixelFormat::ePixelFormat>(header[0]);
    uint32_t width = header[1];
    uint32_t height = header[2];
    uint32_t packed = header[3];
    uint32_t available = size - kHeaderSize;
    // Capping the sides first keeps the product below 2^34 and lets UpdateTexture narrow them to
    // 16 bits.
    if (width > kMaxSide || height > kMaxSide) {
        FileDiagnostic(kReader, path, "%u x %u texels is past the largest texture", width, height);
        return false;
    }
    // Example: 256 × 128 in RGBA4444 needs 256 × 128 × 2 = 65536 bytes.
    uint64_t bytes = static_cast<uint64_t>(width) * height * BytesPerTexel(format);
    if (bytes > kMaxTexelBytes) {
        FileDiagnostic(kReader, path, "%llu bytes of texels is past the largest texture",
                       static_cast<unsigned long long>(bytes));
        return false;
    }
    // A packed size of 0 means the texels follow raw; any bytes past them are ignored.
    if (packed == 0 && bytes > available) {
        FileDiagnostic(kReader, path, "%u bytes of texels where %llu are needed", available,
                       static_cast<unsigned long long>(bytes));
        return false;
    }
    if (packed > available) {
        FileDiagnostic(kReader, path, "compressed size %u runs past the end (%u bytes)", packed, available);
        return false;
    }

    std::unique_ptr<uint8_t[]> texels;
    // Zero bytes, from a zero side or an unknown format, load successfully with no texel block.
    if (bytes != 0) {
        // nothrow, so running out of memory becomes a failed load rather than an exception.
        texels.reset(new (std::nothrow) uint8_t[bytes]);
        if (!texels) {
            FileDiagnostic(kReader, path, "no memory for %llu bytes", static_cast<unsigned long long>(bytes));
            return false;
        }
        if (packed == 0) {
            std::memcpy(texels.get(), file.Bytes() + kHeaderSize, bytes);
        } else {
            // got carries the capacity in and the inflated length out; a stream that ends early
            // can return Z_OK with a smaller got, which the length check rejects.
            uLongf got = static_cast<uLongf>(bytes);
            int result = uncompress(texels.get(), &got, file.Bytes() + kHeaderSize, packed);
            if (result != Z_OK || got != bytes) {
                FileDiagnostic(kReader, path, "does not inflate to its %llu bytes of texels (zlib %d, %lu bytes)",
                               static_cast<unsigned long long>(bytes), result, static_cast<unsigned long>(got));
                return false;
            }
        }
    }
    // Members change only here, after every check has passed.
    m_ePixelFormat = format;
    m_uWidth = width;
    m_uHeight = height;
    m_pTexels = std::move(texels);
    return true;
}

void TextureFile::UpdateTexture(GLTexture& texture) const
{
    uint16_t width = static_cast<uint16_t>(m_uWidth);
    uint16_t height = static_cast<uint16_t>(m_uHeight);
    uint32_t row = m_uWidth * BytesPerTexel(m_ePixelFormat);
    if (m_pTexels == nullptr || row == 0) {
        texture.Update(width, height, m_ePixelFormat, nullptr);
        return;
    }
    // GL reads rows that start on word boundaries, and takes a texel of a byte format
    // as one to four bytes as the texture's GL format says; packed formats are always
    // two. Unless the file's rows already fit every such reading, they are handed over
    // at word-aligned strides in a buffer long enough for the widest reading.
    bool packed16 = BytesPerTexel(m_ePixelFormat) == 2;
    // Examples: RGBA8888 at width 3 has row 12, stride 12 and widest 12, so it goes straight
    // through. A byte format at width 5 has row 5, stride 8 and widest 20, so its rows go 8 bytes
    // apart in 20 × height bytes.
    uint32_t widest = WordAlign(m_uWidth * (packed16 ? 2u : 4u));
    uint32_t stride = WordAlign(row);
    if (stride == row && row >= widest) {
        texture.Update(width, height, m_ePixelFormat, m_pTexels.get());
        return;
    }
    // Zero-filled, so the padding and the tail of the buffer read as zeros.
    std::vector<uint8_t> padded(static_cast<size_t>(std::max(stride, widest)) * m_uHeight, 0);
    for (uint32_t y = 0; y < m_uHeight; ++y)
        std::memcpy(&padded[static_cast<size_t>(y) * stride], m_pTexels.get() + static_cast<size_t>(y) * row, row);
    texture.Update(width, height, m_ePixelFormat, padded.data());
}

} // namespace hv
