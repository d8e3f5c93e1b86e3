#ifndef HV_ANIMATION_TADTEXFORMAT_H
#define HV_ANIMATION_TADTEXFORMAT_H

#include <cstdint>

#include "engine/display/PixelFormat.h"
#include "engine/display/TextureFormat.h"

namespace hv {

// Texel layouts of tile-animation textures, as coded in the control file.
enum TADTexFormat : uint8_t
{
    eTADBytes1 = 1,
    eTADBytes3 = 3,
    eTADBytes4 = 4,
    eTADBytes5 = 5,
    eTAD5551 = 20,
    eTAD4444 = 21,
    eTADBytes = 22,
    eTADZip5551 = 40, // 40 to 42: zlib streams
    eTADZip4444 = 41,
    eTADZipLumAlpha = 42,
};

// What a code means for loading and uploading.
struct TADTexFormatInfo
{
    bool m_bKnown;
    bool m_bCompressed;
    TextureFormat::eTextureFormat m_eTextureFormat;
    PixelFormat::ePixelFormat m_ePixelFormat;
    // The size table the engine reports (PixelsToTexSize); 0 for byte layouts.
    uint8_t m_uTexSizeBytes;
    // What an upload really reads per texel.
    uint8_t m_uUploadBytes;

    // Unknown codes give m_bKnown false; such files are refused.
    static TADTexFormatInfo Get(uint8_t code);

    // Bytes an upload of width x height reads, rows padded to the GL's 4-byte unpack alignment.
    uint64_t UploadSize(uint32_t width, uint32_t height) const;
};

} // namespace hv

#endif
