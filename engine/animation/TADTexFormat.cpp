/*
 * Maps a control-file texel code to how its data loads and uploads, and sizes an upload under the
 * GL's row alignment.
 */
#include "engine/animation/TADTexFormat.h"

namespace hv {

TADTexFormatInfo TADTexFormatInfo::Get(uint8_t code)
{
    using TextureFormat::eLuminanceAlpha;
    using TextureFormat::eRGBA;
    switch (code) {
    case eTADBytes1:
        return {true, false, eRGBA, PixelFormat::eByte1, 0, 4};
    case eTADBytes3:
        return {true, false, eRGBA, PixelFormat::eByte3, 0, 4};
    case eTADBytes4:
        return {true, false, eRGBA, PixelFormat::eByte4, 0, 4};
    case eTADBytes5:
        return {true, false, eRGBA, PixelFormat::eByte2, 0, 4};
    case eTAD5551:
        return {true, false, eRGBA, PixelFormat::eRGBA5551, 2, 2};
    case eTAD4444:
        return {true, false, eRGBA, PixelFormat::eRGBA4444, 2, 2};
    case eTADBytes:
        return {true, false, eRGBA, PixelFormat::eByte0, 0, 4};
    case eTADZip5551:
        return {true, true, eRGBA, PixelFormat::eRGBA5551, 2, 2};
    case eTADZip4444:
        return {true, true, eRGBA, PixelFormat::eRGBA4444, 2, 2};
    case eTADZipLumAlpha:
        return {true, true, eLuminanceAlpha, PixelFormat::eByte0, 1, 2};
    }
    // Any code not listed, such as 0 or 2, lands here with m_bKnown false.
    return {false, false, eRGBA, PixelFormat::eByte0, 0, 4};
}

uint64_t TADTexFormatInfo::UploadSize(uint32_t width, uint32_t height) const
{
    // Zero in either side reads nothing; this also keeps height - 1 from wrapping.
    if (width == 0 || height == 0)
        return 0;
    uint64_t row = static_cast<uint64_t>(width) * m_uUploadBytes;
    // Rows round up to a multiple of 4, but the last row needs none: width 5 at 2 bytes gives row
    // 10 and stride 12, so height 3 reads 12 * 2 + 10 = 34 bytes.
    uint64_t stride = (row + 3u) & ~uint64_t(3u);
    return stride * (height - 1u) + row;
}

} // namespace hv
