#include "tests/support/Screenshot.h"

#include <png.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace testsupport {

Screenshot ReadScreenshot(std::string const& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Screenshot shot;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return shot;
    image.format = PNG_FORMAT_RGBA;
    shot.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, shot.rgba.data(), 0, nullptr)) {
        shot.rgba.clear();
        return shot;
    }
    shot.width = static_cast<int>(image.width);
    shot.height = static_cast<int>(image.height);
    return shot;
}

Screenshot ReadFrame(std::string const& dir, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    return ReadScreenshot(dir + name);
}

bool RegionDiffers(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom)
{
    for (int y = t; y < bottom; ++y)
        for (int x = l; x < r; ++x)
            if (a.Rgb(x, y) != b.Rgb(x, y))
                return true;
    return false;
}

long DiffCount(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom)
{
    long n = 0;
    for (int y = t; y < bottom; ++y)
        for (int x = l; x < r; ++x)
            n += a.Rgb(x, y) != b.Rgb(x, y) ? 1 : 0;
    return n;
}

int ShiftMisses(Screenshot const& a, Screenshot const& b, int l, int t, int r, int bottom, int dy)
{
    int misses = 0;
    for (int y = t; y < bottom; ++y)
        for (int x = l; x < r; ++x)
            if (a.Rgb(x, y + dy) != b.Rgb(x, y))
                ++misses;
    return misses;
}

uint32_t FillRgb(char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return static_cast<uint32_t>(v | v >> 5); };
    return (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
}

Fill FillOf(Screenshot const& shot, char const* animation, int x0, int y0, int x1, int y1)
{
    uint32_t const rgb = FillRgb(animation);
    Fill f;
    long sum = 0;
    for (int y = y0; y < y1 && y < shot.height; ++y)
        for (int x = x0; x < x1 && x < shot.width; ++x)
            if (shot.Rgb(x, y) == rgb) {
                sum += x;
                ++f.n;
            }
    if (f.n > 0)
        f.meanX = static_cast<int>(sum / f.n);
    return f;
}

int FillCount(Screenshot const& shot, char const* animation)
{
    return static_cast<int>(FillOf(shot, animation).n);
}

double FlatShare(Screenshot const& shot)
{
    if (shot.Empty())
        return 0.0;
    std::unordered_map<uint32_t, long> counts;
    long most = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            most = std::max(most, ++counts[shot.Rgb(x, y)]);
    long const total = static_cast<long>(shot.width) * shot.height;
    return most * 2 > total ? static_cast<double>(most) / static_cast<double>(total) : 0.0;
}

long ColourCount(Screenshot const& shot, uint32_t rgb)
{
    long n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            n += shot.Rgb(x, y) == rgb ? 1 : 0;
    return n;
}

int LabelEndings(Screenshot const& shot, std::string const& text, int scale)
{
    if (shot.Empty() || text.empty() || scale < 1)
        return 0;
    // The plate's end in font cells: a cell of margin above, below and after the text,
    // ink where a glyph is. What stands before it is not read.
    content::Image plate(content::BitmapFont::TextWidth(text, 1) + 1, content::BitmapFont::TextHeight(1) + 2);
    content::BitmapFont::Draw(plate, 0, 1, text, content::Colour{255, 255, 255, 255}, 1);
    int const w = plate.Width(), h = plate.Height();
    // The view may stand a fraction of a pixel off the background's grid, so that each
    // pixel blends two of the picture's: at such a scale one pixel of every cell is still
    // pure, the same one in each, and only those are read.
    auto grey = [](uint8_t const* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 24; };
    auto light = [&](int x, int y) {
        uint8_t const* p = shot.At(x, y);
        return grey(p) && std::min({p[0], p[1], p[2]}) >= 192;
    };
    auto dark = [&](int x, int y) {
        uint8_t const* p = shot.At(x, y);
        return grey(p) && std::max({p[0], p[1], p[2]}) <= 64;
    };
    std::vector<std::pair<int, int>> found;
    for (int top = 0; top + (h - 1) * scale < shot.height; ++top) {
        for (int left = 0; left + w * scale < shot.width; ++left) {
            bool whole = true;
            for (int y = 0; y < h && whole; ++y)
                for (int x = 0; x < w && whole; ++x)
                    whole = plate.At(x, y).a != 0 ? light(left + x * scale, top + y * scale)
                                                  : dark(left + x * scale, top + y * scale);
            // The text goes on where the cell past the plate holds ink between dark
            // margins: another glyph of the same plate.
            bool goesOn = whole && dark(left + w * scale, top) && dark(left + w * scale, top + (h - 1) * scale);
            bool inked = false;
            for (int y = 1; y + 1 < h && goesOn && !inked; ++y)
                inked = light(left + w * scale, top + y * scale);
            bool const ends = !(goesOn && inked);
            if (!whole || !ends)
                continue;
            // Where the view sits on the grid, the neighbouring pixel of each cell reads
            // the same: one plate.
            bool seen = false;
            for (auto const& [l, t] : found)
                seen = seen || (std::abs(l - left) < scale && std::abs(t - top) < scale);
            if (!seen)
                found.push_back({left, top});
        }
    }
    return static_cast<int>(found.size());
}

} // namespace testsupport
