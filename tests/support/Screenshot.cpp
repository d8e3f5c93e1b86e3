#include "tests/support/Screenshot.h"

#include <png.h>

#include <cstdio>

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

} // namespace testsupport
