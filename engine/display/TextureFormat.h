#ifndef HV_DISPLAY_TEXTUREFORMAT_H
#define HV_DISPLAY_TEXTUREFORMAT_H

#include <cstdint>

namespace hv {
namespace TextureFormat {

// How a texture is stored on the GPU. Values are stored in data files: keep them.
// The fixed width makes any value read from a file a valid (if unknown) format.
enum eTextureFormat : int32_t
{
    eAlpha = 0,
    eRGB = 1,
    eRGBA = 2,
    eLuminance = 3,
    eLuminanceAlpha = 4,
};

} // namespace TextureFormat
} // namespace hv

#endif
