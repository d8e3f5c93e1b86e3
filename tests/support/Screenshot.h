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

// The screenshot the host wrote into dir for a frame ("frame-000123.png").
Screenshot ReadFrame(std::string const& dir, int frame);

// Whether two screenshots differ anywhere in the rectangle [l, r) x [t, bottom).
bool RegionDiffers(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom);

// How many pixels of the rectangle differ between two screenshots.
long DiffCount(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom);

// How many pixels of the rectangle of b are not a's pixels dy rows lower: near none when
// the whole view moved up by dy between the two frames.
int ShiftMisses(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom, int dy);

// A placeholder animation's fill colour as a screenshot shows it, as 0xRRGGBB.
uint32_t FillRgb(char const* animation);

// The pixels of the box [x0, x1) x [y0, y1) (the whole shot by default) in a placeholder
// animation's fill colour: how many, and their mean x (-1 when none).
struct Fill {
    long n = 0;
    int meanX = -1;
};
Fill FillOf(Screenshot const& shot, char const* animation, int x0 = 0, int y0 = 0, int x1 = 1 << 20,
            int y1 = 1 << 20);
// Just the count, over the whole shot.
int FillCount(Screenshot const& shot, char const* animation);

// The share of the shot covered by one colour when one covers more than half of it; 0
// when none does.
double FlatShare(Screenshot const& shot);

// How many pixels are exactly rgb (0xRRGGBB).
long ColourCount(Screenshot const& shot, uint32_t rgb);

// How many placeholder labels in the shot end with text: light capitals of the
// placeholder font at this scale (2 or more) on a dark plate a glyph pixel wider all
// round, the way the placeholder backgrounds name their areas, read also where the view
// stands a fraction of a pixel off the picture's grid. Only the end of a label is read,
// as things in front may cover its start; the text must be whole and the plate must end
// after it ("AREA 1" is not found in "AREA 10").
int LabelEndings(Screenshot const& shot, std::string const& text, int scale = 2);

} // namespace testsupport

#endif
