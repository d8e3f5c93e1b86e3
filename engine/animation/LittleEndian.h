#ifndef HV_ANIMATION_LITTLEENDIAN_H
#define HV_ANIMATION_LITTLEENDIAN_H

#include <cstdint>

namespace hv {

// Field reads from content images: little-endian whatever the host, and byte by byte,
// so a field at an odd offset is as good as any other.
class LittleEndian
{
public:
    static uint16_t U16(uint8_t const* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
    static int16_t I16(uint8_t const* p) { return static_cast<int16_t>(U16(p)); }
    static uint32_t U32(uint8_t const* p)
    {
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    static int32_t I32(uint8_t const* p) { return static_cast<int32_t>(U32(p)); }
};

} // namespace hv

#endif
