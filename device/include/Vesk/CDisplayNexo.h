#pragma once
// The display module: the screen's size for the current model.
#include <cstdint>

namespace Tarvex {
namespace Vesk {

// Height comes first, then width: callers read the two leading 16-bit fields.
struct tDisplayScreenStats {
    uint16_t height;
    uint16_t width;
    uint16_t pitch; // pixels per row: equal to width
    uint16_t depth; // bits per pixel (32)
};

class CDisplayNexo {
public:
    CDisplayNexo();
    ~CDisplayNexo();

    // Screen statistics of the device's current model. The argument selects the
    // screen; this device has one, and every value gives the same record. The record
    // is the device's own and stays valid for the life of the process.
    const tDisplayScreenStats* GetScreenStats(int screen) const;
};

} // namespace Vesk
} // namespace Tarvex
