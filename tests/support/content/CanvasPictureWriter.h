#ifndef TESTS_SUPPORT_CONTENT_CANVASPICTUREWRITER_H
#define TESTS_SUPPORT_CONTENT_CANVASPICTUREWRITER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

// Writes the paint canvas's files. A picture is the canvas's CPU copy byte for byte:
// width x height x 4 bytes, no header; in the 16-bit formats (1: 4444, 3: 565) the
// texels fill the first half, little-endian, and the second half is spare (written as
// zeros here). A thumbnail is (width / 4) x (height / 4) 16-bit texels, every fourth
// texel of every fourth row. The mirror of the canvas's Load, Save and thumbnails.
namespace content {

struct CanvasPictureDesc {
    uint32_t pixelFormat = 1; // 0 RGBA8888 (texel value = the bytes R, G, B, A in memory), 1 4444, 3 565
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> texels; // row 0 (the canvas's bottom row) first
};

Bytes CanvasPictureBytes(CanvasPictureDesc const& desc);
bool WriteCanvasPicture(std::string const& path, CanvasPictureDesc const& desc);
// The thumbnail of a picture in format 1 or 3; empty for format 0.
Bytes CanvasThumbnailBytes(CanvasPictureDesc const& desc);

// A picture drawn with characters: rows[0] is the canvas's row 0, each character a
// texel looked up in the key (missing characters give 0).
CanvasPictureDesc CanvasPictureFromRows(uint32_t pixelFormat, std::vector<std::string> const& rows,
                                        std::map<char, uint32_t> const& key);
// The texel value a picture of the format holds for R, G, B, A bytes, as the canvas's
// read-back stores it.
uint32_t CanvasTexel(uint32_t pixelFormat, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace content

#endif
