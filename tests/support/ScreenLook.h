#ifndef TESTS_SUPPORT_SCREENLOOK_H
#define TESTS_SUPPORT_SCREENLOOK_H

// What the frame last shown on the device's screen looks like, for picture tests that fail
// on a view that shows nothing: the share of the colour that covers more than half of it
// (0 when none does) and of the blank red that stands where a background has no picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/Device.h"

namespace testsupport {

struct ScreenLook {
    double flat = 1.0;
    double blank = 1.0;
};

inline ScreenLook LookAtScreen()
{
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ScreenLook look;
    if (!device::ReadPixels(rgba, width, height) || width <= 0 || height <= 0)
        return look;
    size_t const count = rgba.size() / 4;
    auto colour = [&rgba](size_t i) {
        uint8_t const* p = rgba.data() + 4 * i;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    // A colour that covers more than half the view is the one the majority vote leaves.
    uint32_t candidate = 0;
    long votes = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t const c = colour(i);
        if (votes == 0)
            candidate = c;
        votes += c == candidate ? 1 : -1;
    }
    long most = 0, blank = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t const c = colour(i);
        most += c == candidate ? 1 : 0;
        blank += c == 0xFF0000u ? 1 : 0;
    }
    double const total = static_cast<double>(count);
    look.flat = most * 2 > static_cast<long>(count) ? most / total : 0.0;
    look.blank = blank / total;
    return look;
}

} // namespace testsupport

#endif
