#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A screenshot the host wrote, as RGBA rows; empty when the file cannot be read.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return rgba.empty(); }
    uint8_t const* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // The pixel as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const
    {
        uint8_t const* p = At(x, y);
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

Screenshot ReadScreenshot(std::string const& path);

} // namespace testsupport

#endif
