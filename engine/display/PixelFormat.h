#ifndef HV_DISPLAY_PIXELFORMAT_H
#define HV_DISPLAY_PIXELFORMAT_H

#include <cstdint>

namespace hv {
namespace PixelFormat {

// Layout of the texel data handed to an upload. Values are stored in data files: keep them.
// The fixed width makes any value read from a file a valid (if unknown) format.
enum ePixelFormat : int32_t
{
    eRGBA8888 = 0, // four bytes a texel
    eRGBA4444 = 1,
    eRGBA5551 = 2,
    eRGB565 = 3,
    eByte0 = 4, // 4 to 8: one byte per component
    eByte1 = 5,
    eByte2 = 6,
    eByte3 = 7,
    eByte4 = 8,
};

} // namespace PixelFormat
} // namespace hv

#endif
